#ifndef GUIHOTKEYSBEHAVIOUR_H
#define GUIHOTKEYSBEHAVIOUR_H

#include "core/GUIIDTypes.h"
#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "Include/Core/Utils/SharedPtr.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"
#include "dynamics/GUIDeleteNotification.h"

class CGUICommand;

// The class tag of the hotkeys behaviour's records.
extern const char* const HOTKEY_BHVR_XMLTAG;

// Sits on a composite object and maps key events to clicks or key ups of objects
// inside it, and to commands. Every mapping that matches a key acts, in the order
// added, and the last one decides the result; a matching mapping that is switched
// off ends the walk with false. A mapped click may delete the composite (and with
// it this behaviour): the walk then ends.
class CGUIHotkeysBehaviour : public CGUIBehaviourDecorator, public CGUIDeleteNotification
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -3;
    static constexpr unsigned int HOTKEYSBEHAVIOUR_CLASS_VERSION = 3;
    static const char XMLTAG_KEY_ID[];

    struct HotKeyMap_t
    {
        GUIKeyIdentifier_t eKey;
        unsigned int uiModifiers;
        bool bCheckModifiers;
        ObjectHandle_t uiMappedObject;
        // Called directly: without the clickable check and without its behaviour.
        bool bObjectIsAbstract;
        NSmartPtr::SharedPtr<CGUICommand> pkCommand;
        bool bIsActivated;
    };

    // Which handler of the mapped object a match calls.
    enum CallSlot
    {
        CALL_SLOT_KEY_DOWN = 0,
        CALL_SLOT_KEY_UP = 1
    };

    // With bMarkEventAlwaysHandled a match that reaches an object counts as handled.
    explicit CGUIHotkeysBehaviour(bool bMarkEventAlwaysHandled);

    // The same flag and a copy of every mapping (the commands shared).
    virtual CGUIBehaviourDecorator* Clone() const;

    // "MarkEventAlwaysHandled", "NumberOfKeyMappings" n, then n mappings without
    // command, appended to those present.
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    virtual bool DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const unsigned int& uiModifiers);
    virtual bool DoKeyUp(const GUIKeyIdentifier_t& eKeyID, const unsigned int& uiModifiers);

    // Appends a mapping; duplicates are allowed.
    void AddHotKeyMap(GUIKeyIdentifier_t eKey, unsigned int uiModifiers, bool bCheckModifiers,
                      ObjectHandle_t uiMappedObject, bool bObjectIsAbstract,
                      NSmartPtr::SharedPtr<CGUICommand> pkCommand, bool bIsActivated);
    bool HandleHotKeyContent(GUIKeyIdentifier_t eKey, unsigned int uiModifiers, CallSlot eSlot);

    const eC_TListDoubleLinked<HotKeyMap_t>& GetHotKeyMaps() const { return m_kMaps; }
    bool GetMarkEventAlwaysHandled() const { return m_bMarkEventAlwaysHandled; }

private:
    eC_TListDoubleLinked<HotKeyMap_t> m_kMaps;
    bool m_bMarkEventAlwaysHandled;
};

#endif
