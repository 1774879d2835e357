/*
 * Dispatches hotkeys through an ordered list of mappings. Each mapping names a key, optional
 * modifiers, an object inside the associated composite and an optional command. Key-down and
 * key-up both go to HandleHotKeyContent, which walks the mappings in order, passes each match to
 * the mapped object or its behaviour as a click or a key-up, and then executes the mapping's
 * command. The streams carry six values per mapping in a fixed order; commands are not streamed,
 * so mappings read from a file hold none.
 */
#include "dynamics/GUIHotkeysBehaviour.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "core/GUICommand.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "Include/Core/Control/GUIObject.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

const char* const HOTKEY_BHVR_XMLTAG = "GUIHotkeysBehaviour";
const char CGUIHotkeysBehaviour::XMLTAG_KEY_ID[] = "KeyID";

namespace
{
const char cacHandle[] = "CGUIHotkeysBehaviour::HandleHotKeyContent: ";
// The values of one mapping in a record.
const unsigned int cuiValuesPerMapping = 6;
}  // namespace

CGUIHotkeysBehaviour::CGUIHotkeysBehaviour(bool bMarkEventAlwaysHandled)
    : m_bMarkEventAlwaysHandled(bMarkEventAlwaysHandled)
{
    SetXMLTag(HOTKEY_BHVR_XMLTAG);
}

CGUIBehaviourDecorator* CGUIHotkeysBehaviour::Clone() const
{
    CGUIHotkeysBehaviour* pkClone = new CGUIHotkeysBehaviour(m_bMarkEventAlwaysHandled);
    if (pkClone)
        pkClone->m_kMaps = m_kMaps;
    return pkClone;
}

void CGUIHotkeysBehaviour::AddHotKeyMap(GUIKeyIdentifier_t eKey, unsigned int uiModifiers, bool bCheckModifiers,
                                        ObjectHandle_t uiMappedObject, bool bObjectIsAbstract,
                                        NSmartPtr::SharedPtr<CGUICommand> pkCommand, bool bIsActivated)
{
    HotKeyMap_t kMap;
    kMap.eKey = eKey;
    kMap.uiModifiers = uiModifiers;
    kMap.bCheckModifiers = bCheckModifiers;
    kMap.uiMappedObject = uiMappedObject;
    kMap.bObjectIsAbstract = bObjectIsAbstract;
    kMap.pkCommand = pkCommand;
    kMap.bIsActivated = bIsActivated;
    // Mappings are appended, so they are tried in the order added; a second mapping for the same
    // key is kept and handled as well.
    m_kMaps.AddAtEnd(kMap);
}

void CGUIHotkeysBehaviour::ReadFromStream()
{
    ReadStreamingHeader(HOTKEYSBEHAVIOUR_CLASS_VERSION, HOTKEYSBEHAVIOUR_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    m_bMarkEventAlwaysHandled = kReader.ReadBool("MarkEventAlwaysHandled");
    const int iCount = kReader.ReadInt("NumberOfKeyMappings");
    // A count below 1 reads no mappings. Reading never empties the list, so mappings read are
    // added to those already held.
    if (iCount < 1)
        return;
    // A failed check throws with the current line, after the flag has already been read.
    if (!kReader.CheckCount(static_cast<unsigned int>(iCount), cuiValuesPerMapping,
                            "CGUIHotkeysBehaviour::ReadFromStream"))
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    for (int i = 0; i < iCount; ++i)
    {
        // Values are read in the same order WriteToStream writes them: key, modifiers, check flag,
        // activation flag, object ID, abstract flag.
        const GUIKeyIdentifier_t eKey = static_cast<GUIKeyIdentifier_t>(kReader.ReadInt(XMLTAG_KEY_ID));
        const unsigned int uiModifiers = static_cast<unsigned int>(kReader.ReadInt("KeyModifiers"));
        const bool bCheckModifiers = kReader.ReadBool("CheckForModifiers");
        const bool bIsActivated = kReader.ReadBool("IsActivated");
        const ObjectHandle_t uiMappedObject = kReader.ReadObjectID("MappedObjectID");
        const bool bObjectIsAbstract = kReader.ReadBool("ObjectIsAbstract");
        AddHotKeyMap(eKey, uiModifiers, bCheckModifiers, uiMappedObject, bObjectIsAbstract,
                     NSmartPtr::SharedPtr<CGUICommand>(), bIsActivated);
    }
}

void CGUIHotkeysBehaviour::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, HOTKEYSBEHAVIOUR_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteBool(m_bMarkEventAlwaysHandled, "MarkEventAlwaysHandled");
    kWriter.WriteInt(static_cast<int>(m_kMaps.GetQuantity()), "NumberOfKeyMappings");
    for (ListNode<HotKeyMap_t>* pkNode = m_kMaps.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        const HotKeyMap_t& kMap = pkNode->value;
        kWriter.WriteInt(static_cast<int>(kMap.eKey), XMLTAG_KEY_ID);
        kWriter.WriteInt(static_cast<int>(kMap.uiModifiers), "KeyModifiers");
        kWriter.WriteBool(kMap.bCheckModifiers, "CheckForModifiers");
        kWriter.WriteBool(kMap.bIsActivated, "IsActivated");
        kWriter.WriteObjectID(kMap.uiMappedObject, "MappedObjectID");
        kWriter.WriteBool(kMap.bObjectIsAbstract, "ObjectIsAbstract");
    }
    WriteStreamingFooter(bWriteClassID);
}

bool CGUIHotkeysBehaviour::DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const unsigned int& uiModifiers)
{
    return HandleHotKeyContent(eKeyID, uiModifiers, CALL_SLOT_KEY_DOWN);
}

bool CGUIHotkeysBehaviour::DoKeyUp(const GUIKeyIdentifier_t& eKeyID, const unsigned int& uiModifiers)
{
    return HandleHotKeyContent(eKeyID, uiModifiers, CALL_SLOT_KEY_UP);
}

bool CGUIHotkeysBehaviour::HandleHotKeyContent(GUIKeyIdentifier_t eKey, unsigned int uiModifiers, CallSlot eSlot)
{
    // Both failures are logged and leave the key unhandled before any mapping is looked at.
    const CGUIObject* pkOwner = GetAssociatedObject();
    if (!pkOwner)
    {
        CGUITrace::LogError(eC_String(cacHandle) + "The associated object does not exist.\n");
        return false;
    }
    if (!pkOwner->IsCompositeObject())
    {
        CGUITrace::LogError(eC_String(cacHandle) + "The associated object is not a composite object.\n");
        return false;
    }

    bool bResult = false;
    // A handler or command called below may destroy this behaviour together with its object; the
    // guard tells the loop when that has happened.
    Guard kGuard(*this);
    for (ListNode<HotKeyMap_t>* pkNode = m_kMaps.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        const HotKeyMap_t& kMap = pkNode->value;
        // Without bCheckModifiers the key alone decides a match. With it, the modifier value must
        // be equal as a whole, so a mapping with 1 does not match an event with 3.
        if (kMap.eKey != eKey || (kMap.bCheckModifiers && kMap.uiModifiers != uiModifiers))
            continue;
        // A deactivated match ends the whole search with false, even if an earlier mapping set the
        // result or a later one would match.
        if (!kMap.bIsActivated)
            return false;

        // A mapped call before may have changed the tree: the search is fresh.
        CGUIObject* pkMapped = GetAssociatedObject()->GetObjectByID(kMap.uiMappedObject, false);
        // Without the object, the command alone handles the key; with neither, the miss is logged
        // and the next mapping is tried.
        if (!pkMapped)
        {
            if (kMap.pkCommand)
            {
                CGUIComponentManager::GetInstance().GetCommandHandler().Execute(kMap.pkCommand);
                bResult = true;
            }
            else
            {
                CGUITrace::LogError(eC_String(cacHandle) + "The mapped object with ID " +
                                    eC_String(kMap.uiMappedObject) + " for the key content " +
                                    eC_String(static_cast<unsigned int>(eKey)) +
                                    " does not exist in the associated object.\n");
            }
            continue;
        }

        CGUIBehaviour* pkHandler = pkMapped;
        if (!kMap.bObjectIsAbstract && pkMapped->GetBehaviour())
            pkHandler = pkMapped->GetBehaviour();
        // A non-abstract object that is not clickable gets no event, and the result is set to
        // false, dropping a true from an earlier mapping. A key-down reaches the handler as a
        // click at -1, -1.
        if (!kMap.bObjectIsAbstract && !pkMapped->IsClickable())
            bResult = false;
        else if (eSlot == CALL_SLOT_KEY_DOWN)
            bResult = pkHandler->DoClick(-1.0f, -1.0f);
        else
            bResult = pkHandler->DoKeyUp(eKey, uiModifiers);
        // If the call destroyed this behaviour, the list and its node are gone, so the handler's
        // result is returned at once.
        if (kGuard.IsDeleted())
            return bResult;

        if (m_bMarkEventAlwaysHandled)
            bResult = true;
        // The command runs after the object has had the event, and it marks the key handled
        // whatever the handler returned.
        if (kMap.pkCommand)
        {
            CGUIComponentManager::GetInstance().GetCommandHandler().Execute(kMap.pkCommand);
            bResult = true;
        }
    }
    // The last processed mapping decides the result. For example, a first mapping returning true
    // and a second returning false with no command give false, unless m_bMarkEventAlwaysHandled is
    // set.
    return bResult;
}
