#ifndef GUIANIMATIONHANDLER_H
#define GUIANIMATIONHANDLER_H

#include "core/GUIIDTypes.h"
#include "comps/eC/code/eC_String.h"
#include "Include/Core/Utils/eC_TIntIndex.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"

class CGUIAnimation;
class CGUIAnimationChain;
class CGUIAnimationObserver;
class CGUIObject;

// Owns every animation and every animation chain of the running system. Each
// registers itself at construction and gets a unique ID (animations and chains
// count apart); the handler finds them by ID, starts and stops chains for the
// commands, deletes the animations of a GUI object being destroyed, and loads
// animation files.
//
// An animation file, in either stream form: "Animations", the file header,
// "AnimationCount" and that many animation records (each its
// "AnimationClassID" and the type's record), "AnimationChainCount" and that many
// chain records, "/Animations".
//
// A service of the component manager, created at its first use. GUI task only.
class CGUIAnimationHandler
{
public:
    // What happens to the animations of a destroyed GUI object.
    enum ObjectDeathPolicy_t
    {
        STOP_ANIMATIONS = 0,
        DELETE_ANIMATIONS = 1
    };

    // Creates and registers the handler unless one is registered.
    static void CreateInstance();
    static void DeleteInstance();

    // Deletes all animations, then all chains.
    ~CGUIAnimationHandler();

    // Register and return the new ID; null is ignored (0).
    AnimationHandle_t AddAnimation(CGUIAnimation* pkAnimation);
    AnimationHandle_t AddAnimationChain(CGUIAnimationChain* pkChain);

    // Unlinks and deletes a registered animation; false (and nothing deleted)
    // for one that is not registered.
    bool RemoveAnimation(CGUIAnimation* pkAnimation);
    // The first registered animation with the ID, or null.
    CGUIAnimation* GetAnimation(unsigned int uiID) const;

    // Act on the first registered chain with the ID; nothing for an unknown ID.
    void StartAnimationChain(const unsigned int& uiID);
    void StopAnimationChain(const unsigned int& uiID);
    void StopAllAnimationChains();

    unsigned int GetDefaultStepTime() const { return m_uiDefaultStepTime; }

    // Called by every GUI object's destructor: acts by the object-death policy.
    void NotifyOfDestruction(CGUIObject* pkObject);
    // Deletes every animation of the object.
    void RemoveAllAnimations(CGUIObject* pkObject);
    // Stops every animation of the object and lets go of the object; its ID stays,
    // so a later start looks the object up again.
    void StopAllAnimations(CGUIObject* pkObject);

    // Called by an animation whose ID changed.
    void NotifyOfIDChange(CGUIAnimation* pkAnimation, AnimationHandle_t uiOldID);

    // Called by the destructors: unlink without deleting.
    void NotifyOfDestruction(CGUIAnimation* pkAnimation);
    void NotifyOfDestruction(CGUIAnimationChain* pkChain);
    // Takes the observer out of every registered animation.
    void NotifyOfDestruction(CGUIAnimationObserver* pkObserver);

    void RemoveAllAnimations();
    void RemoveAllAnimationChains();

    // Loads an animation file through the current stream reader; the name gets
    // the reader's suffix and the prefix "animations_" when the resource manager
    // asks for them. A file that cannot be opened, or any failure but a broken
    // record, is logged and thrown; a broken record is logged and what was read
    // before it stays registered. Returns true whenever it returns.
    bool ReadAnimationsFromFile(const eC_String& kFileName);
    // Reads the body of an animation file from the current stream reader.
    void ReadFromStream();

    unsigned int GetAnimationCount() const { return m_kAnimations.GetQuantity(); }
    unsigned int GetAnimationChainCount() const { return m_kChains.GetQuantity(); }

private:
    typedef eC_TListDoubleLinked<CGUIAnimation*> AnimationList_t;
    typedef eC_TListDoubleLinked<CGUIAnimationChain*> ChainList_t;

    CGUIAnimationHandler();
    CGUIAnimationHandler(const CGUIAnimationHandler&);
    CGUIAnimationHandler& operator=(const CGUIAnimationHandler&);

    CGUIAnimationChain* GetAnimationChain(unsigned int uiID) const;
    // The animation read last carries its streamed ID; one that another
    // animation carries already is kept and reported.
    void CheckStreamedID(CGUIAnimation* pkAnimation) const;

    // Per ID: how many registered animations carry it, and the first of them in
    // list order (null when not known: after that one left or took another ID).
    struct IDEntry_t
    {
        unsigned int uiCount;
        AnimationList_t::Node* pkFirst;
    };
    // Lookups by ID and by address cost the same however many animations a file
    // brings. When the index cannot grow (out of memory) it is given up, and the
    // list is searched as it is, until the list is empty again.
    bool IsIndexed() const { return m_bIndexed; }
    void Index(AnimationList_t::Node* pkNode);
    void Unlink(AnimationList_t::Node* pkNode);
    void AddID(AnimationHandle_t uiID, AnimationList_t::Node* pkNode, bool bLast);
    void DropID(AnimationHandle_t uiID, const CGUIAnimation* pkAnimation);
    void GiveUpIndex();
    AnimationList_t::Node* FindAnimationNode(const CGUIAnimation* pkAnimation) const;
    bool CarriesID(AnimationHandle_t uiID) const;

    AnimationList_t m_kAnimations;
    ChainList_t m_kChains;
    eC_TIntIndex<AnimationList_t::Node*> m_kNodes;
    mutable eC_TIntIndex<IDEntry_t> m_kIDs;
    bool m_bIndexed;
    unsigned char m_ubObjectDeathPolicy;
    unsigned int m_uiDefaultStepTime;
};

#endif
