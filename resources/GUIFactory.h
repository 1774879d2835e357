#ifndef GUIFACTORY_H
#define GUIFACTORY_H

#include "Include/Core/Utils/RefCounted.h"
#include "Include/Core/Utils/eC_TArray.h"

#include <cstdint>

class CGUIAnimation;
class CGUIBehaviourDecorator;
class CGUICommand;
class CGUILayouter;
class CGUIObject;
class CGUIText;

// The class IDs of the streamed families: negative for the framework's classes,
// positive for the application's; 0 is "none" (and an invalid control).
enum ControlClassID_t : int32_t
{
};
enum LayouterClassID_t : int32_t
{
};
enum BehaviourClassID_t : int32_t
{
};
enum CommandClassID_t : int32_t
{
};
enum TextTypeID_t : int32_t
{
};
// Streamed as "AnimationClassID".
enum AnimationType_t : int32_t
{
};

// Turns a class ID read from a stream into a new, default-constructed object,
// owned by the caller, which then reads its own fields. The factory manager asks
// its factories in turn; each returns null for an ID it does not know, as the
// base does for every ID.
//
// A derived factory may keep its classes in the descriptor arrays: classes
// register themselves, often from static objects before the system starts, and
// the factory's creation operations look them up with CreateRegistered.
class CGUIFactory : public NSmartPtr::RefCounted
{
public:
    // One registered class: its ID, its name (not owned, for reference only) and
    // the function that constructs it. An unfilled descriptor holds ID 0, "" and
    // no creator.
    template <typename ID_t, typename Object_t>
    struct Descriptor_t
    {
        typedef Object_t* (*Creator_t)();

        Descriptor_t() : eClassID(static_cast<ID_t>(0)), pcClassName(""), pfnCreate(nullptr) {}
        Descriptor_t(ID_t eID, const char* pcName, Creator_t pfnCreator)
            : eClassID(eID), pcClassName(pcName), pfnCreate(pfnCreator)
        {
        }

        ID_t eClassID;
        const char* pcClassName;
        Creator_t pfnCreate;
    };
    typedef Descriptor_t<ControlClassID_t, CGUIObject> ControlDescriptor;
    typedef Descriptor_t<BehaviourClassID_t, CGUIBehaviourDecorator> BehaviourDescriptor;
    typedef Descriptor_t<CommandClassID_t, CGUICommand> CommandDescriptor;
    typedef Descriptor_t<LayouterClassID_t, CGUILayouter> LayouterDescriptor;
    typedef Descriptor_t<TextTypeID_t, CGUIText> TextTypeDescriptor;
    typedef Descriptor_t<AnimationType_t, CGUIAnimation> AnimationDescriptor;

    CGUIFactory() {}
    virtual ~CGUIFactory() {}

    virtual CGUIObject* CreateControl(const ControlClassID_t& eClassID);
    virtual CGUILayouter* CreateLayouter(const LayouterClassID_t& eClassID);
    virtual CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eClassID);
    virtual CGUICommand* CreateCommand(const CommandClassID_t& eClassID);
    virtual CGUIText* CreateText(const TextTypeID_t& eClassID);
    virtual CGUIAnimation* CreateAnimation(const AnimationType_t& eClassID);

    // Append the descriptor to its family's array; a repeated ID is kept too, and
    // the first one registered wins. False only when memory runs out. Animations
    // have no register operation: a derived factory fills that array itself.
    bool RegisterControl(ControlDescriptor kDescriptor);
    bool RegisterBehaviour(BehaviourDescriptor kDescriptor);
    bool RegisterCommand(CommandDescriptor kDescriptor);
    bool RegisterLayouter(LayouterDescriptor kDescriptor);
    bool RegisterText(TextTypeDescriptor kDescriptor);

    const eC_TArray<ControlDescriptor>& GetControlDescriptors() const { return m_kControlDescriptors; }
    const eC_TArray<BehaviourDescriptor>& GetBehaviourDescriptors() const { return m_kBehaviourDescriptors; }
    const eC_TArray<CommandDescriptor>& GetCommandDescriptors() const { return m_kCommandDescriptors; }
    const eC_TArray<LayouterDescriptor>& GetLayouterDescriptors() const { return m_kLayouterDescriptors; }
    const eC_TArray<TextTypeDescriptor>& GetTextTypeDescriptors() const { return m_kTextTypeDescriptors; }
    const eC_TArray<AnimationDescriptor>& GetAnimationDescriptors() const { return m_kAnimationDescriptors; }

protected:
    // A new object of the first descriptor with the ID, or null when there is none.
    template <typename ID_t, typename Object_t>
    static Object_t* CreateRegistered(const eC_TArray<Descriptor_t<ID_t, Object_t> >& kDescriptors, ID_t eClassID)
    {
        for (unsigned int i = 0; i < kDescriptors.GetQuantity(); ++i)
        {
            if (kDescriptors[i].eClassID == eClassID)
                return kDescriptors[i].pfnCreate ? kDescriptors[i].pfnCreate() : nullptr;
        }
        return nullptr;
    }

    eC_TArray<ControlDescriptor> m_kControlDescriptors;
    eC_TArray<BehaviourDescriptor> m_kBehaviourDescriptors;
    eC_TArray<CommandDescriptor> m_kCommandDescriptors;
    eC_TArray<LayouterDescriptor> m_kLayouterDescriptors;
    eC_TArray<TextTypeDescriptor> m_kTextTypeDescriptors;
    eC_TArray<AnimationDescriptor> m_kAnimationDescriptors;

private:
    CGUIFactory(const CGUIFactory&);
    CGUIFactory& operator=(const CGUIFactory&);
};

#endif
