#include "resources/GUIFactoryManager.h"

#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "core/GUICommand.h"
#include "dynamics/GUIAnimation.h"
#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "resources/GUIFactory.h"
#include "dynamics/GUILayouter.h"
#include "Include/Core/Control/GUIObject.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Memory.h"
#include "Include/Core/Control/GUIText.h"
#include "comps/eC/code/eC_File.h"
#include "comps/eC/code/eC_Printf.h"
#include "resources/GUIProperties.h"
#include "resources/GUIResourceFileHandler.h"

namespace
{
// Additional commands inside command records are read through the manager.
NSmartPtr::SharedPtr<CGUICommand> LoadAdditionalCommand()
{
    return CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
}

// While a factory constructs a control, the control's constructor must leave the
// standard images to the record, which sets its own.
const GlobalProperty_t ciStandardImagesProperty = -1;
}  // namespace

void CGUIFactoryManager::CreateInstance()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasFactoryManager())
        return;
    CGUIFactoryManager* pkManager = new CGUIFactoryManager;
    if (pkManager)
        kRegistry.SetFactoryManager(pkManager);
}

void CGUIFactoryManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteFactoryManager();
}

CGUIFactoryManager::CGUIFactoryManager()
    : m_bSkipUnknown(false),
      m_eFileType(FILE_TYPE_XML),
      m_uiNestingDepth(0),
      m_bDialogCutOff(false),
      m_uiFileDepth(0),
      m_uiFragments(0),
      m_eFragmentStop(FRAGMENTS_GO_ON),
      m_bFragmentStopLogged(false)
{
    CGUICommand::SetCommandLoader(&LoadAdditionalCommand);
}

CGUIFactoryManager::~CGUIFactoryManager()
{
    for (ListNode<FactoryEntry>* pkNode = m_kFactories.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        if (pkNode->value.bDeleteAtDestruction)
            delete pkNode->value.pkFactory;
    }
    m_kFactories.RemoveAll();
    CGUICommand::SetCommandLoader(nullptr);
}

void CGUIFactoryManager::AddUserFactory(CGUIFactory* pkFactory, const bool& bDeleteAtDestruction)
{
    FactoryEntry kEntry;
    kEntry.bDeleteAtDestruction = bDeleteAtDestruction;
    kEntry.pkFactory = pkFactory;
    m_kFactories.AddAtEnd(kEntry);
}

void CGUIFactoryManager::CheckNofFactoryEntries()
{
    if (m_kFactories.IsEmpty())
    {
        CGUITrace::LogError("CGUIFactoryManager::CheckNofFactoryEntries: There are no factories in the factory "
                            "list. Please create and add at least the standard factory.\n");
        throw CGUIException();
    }
}

// Every nesting level of a dialog is a level of recursion through the record
// loader and the composite's reader, so the work that is not needed on the way
// down (messages, exceptions, the search of the factories) is kept out of their
// stack frames: the limit on nesting then buys the most levels for the stack.
namespace
{
[[noreturn, gnu::noinline, gnu::cold]] void ThrowNestedTooDeep()
{
    CGUITextIntake::Say("CGUIFactoryManager::LoadDialogFromStream", "Control records nested deeper than %u levels.\n",
                        CGUIFactoryManager::MAX_NESTING_DEPTH);
    CGUIStreamingControlException kTooDeep("", CGUIStreamReader::GetInstance().GetCurrentLine(), "", "", nullptr);
    kTooDeep.SetReported();
    throw kTooDeep;
}

[[noreturn, gnu::noinline, gnu::cold]] void ThrowAsControlException(const CGUIStreamingException& e, CGUIObject* pkObject)
{
    throw CGUIStreamingControlException(e.GetFileName(), e.GetLine(), e.GetExpectedTag(), e.GetReadTag(), pkObject);
}

[[gnu::noinline, gnu::cold]] void LogLoadFailed()
{
    CGUITrace::LogError("CGUIFactoryManager::LoadDialogFromStream: Could not load dialog from streaming file.\n");
}

// The line of a record whose object was made but whose fields could not be read:
// what is refused and why, never that its class is unknown. pkFailure is what the
// read threw, if it was a streaming failure. A line of numbers is made without the
// heap; one that names the tags is joined on it, and where it or a tag found no
// room it is the caller's own line that its text did not fit.
[[gnu::noinline, gnu::cold]] void LogRecordRefused(const char* pcCaller, const char* pcWhat, int iClassID,
                                                   const CGUIStreamingException* pkFailure)
{
    if (pkFailure && pkFailure->IsPieceLost())
    {
        CGUITrace::LogError(pcCaller, eC_String());
        return;
    }
    const unsigned int uiLine = pkFailure ? pkFailure->GetLine() : CGUIStreamReader::GetInstance().GetCurrentLine();
    if (!pkFailure || (pkFailure->GetExpectedTag().IsEmpty() && pkFailure->GetReadTag().IsEmpty()))
    {
        CGUITextIntake::Say(pcCaller, "%s%d is refused: its record could not be read at line %u.\n", pcWhat, iClassID,
                            uiLine);
        return;
    }
    // The reader names both tags: one that is the null string found no room.
    CGUITextIntake::Joined kText;
    kText << pcWhat << iClassID << " is refused: its record could not be read at line " << uiLine << " (expected tag '";
    kText.Name(pkFailure->GetExpectedTag()) << "', read tag '";
    kText.Name(pkFailure->GetReadTag()) << "').\n";
    CGUITrace::LogError(pcCaller, kText.Text());
}
}  // namespace

class CGUIFactoryManager::FileLoad
{
public:
    FileLoad(CGUIFactoryManager& kManager, const eC_String& kName)
        : m_kManager(kManager), m_kOuterName(kManager.m_kCurrentFileName), m_bOuterCutOff(kManager.m_bDialogCutOff)
    {
        kManager.m_kCurrentFileName = kName;
        kManager.m_bDialogCutOff = false;
        if (kManager.m_uiFileDepth > 0)
            kManager.m_uiNestingDepth += FRAGMENT_FILE_LEVELS;
        if (kManager.m_uiFileDepth++ == 0)
        {
            kManager.m_kDialogName = kName;
            kManager.m_uiFragments = 0;
            kManager.m_eFragmentStop = FRAGMENTS_GO_ON;
            kManager.m_kRefusedFragment.Empty();
            kManager.m_bFragmentStopLogged = false;
        }
    }
    ~FileLoad()
    {
        // A fragment cut off for its own sake leaves its dialog's load as it was.
        m_kManager.m_kCurrentFileName = m_kOuterName;
        m_kManager.m_bDialogCutOff = m_bOuterCutOff;
        if (--m_kManager.m_uiFileDepth == 0)
            m_kManager.m_kDialogName.Empty();
        else
            m_kManager.m_uiNestingDepth -= FRAGMENT_FILE_LEVELS;
    }
    FileLoad(const FileLoad&) = delete;
    FileLoad& operator=(const FileLoad&) = delete;

private:
    CGUIFactoryManager& m_kManager;
    const eC_String m_kOuterName;
    const bool m_bOuterCutOff;
};

bool CGUIFactoryManager::AdmitFragment(const eC_String& kName)
{
    if (m_uiFileDepth == 0)
        return true;
    if (m_eFragmentStop == FRAGMENTS_GO_ON && m_uiFragments >= MAX_FRAGMENTS_PER_LOAD)
        m_eFragmentStop = FRAGMENTS_SPENT;
    if (m_eFragmentStop == FRAGMENTS_GO_ON)
    {
        ++m_uiFragments;
        return true;
    }
    if (!m_bFragmentStopLogged)
    {
        m_bFragmentStopLogged = true;
        CGUITextIntake::Joined kText;
        kText << "Dialog '";
        kText.Name(m_kDialogName) << "' ";
        if (m_eFragmentStop == FRAGMENTS_SPENT)
        {
            kText << "has begun " << MAX_FRAGMENTS_PER_LOAD << " fragments, as many as one load may";
        }
        else
        {
            kText << "ran short of memory in its fragment '";
            kText.Name(m_kRefusedFragment) << "'";
        }
        kText << "; '";
        kText.Name(kName) << "' and every further fragment of it are refused.\n";
        CGUITrace::LogError("CGUIFactoryManager::AdmitFragment", kText.Text());
    }
    return false;
}

void CGUIFactoryManager::RefuseDialog(const eC_String& kText)
{
    CGUITrace::LogError(kText);
    CutOff();
}

void CGUIFactoryManager::CutOff()
{
    m_bDialogCutOff = true;
    // Inside a fragment's file only the fragment goes, and its dialog reads on; a
    // further fragment would find the heap as short.
    if (m_uiFileDepth > 1 && m_eFragmentStop == FRAGMENTS_GO_ON)
    {
        m_eFragmentStop = FRAGMENTS_OUT_OF_MEMORY;
        m_kRefusedFragment = m_kCurrentFileName;
    }
    CGUIStreamingControlException kRefused("", CGUIStreamReader::GetInstance().GetCurrentLine(), "", "", nullptr);
    kRefused.SetReported();
    throw kRefused;
}

void CGUIFactoryManager::RefuseOutOfMemory()
{
    // Made without the heap, which is short here.
    char acText[96];
    eC_snprintf(acText, sizeof(acText),
                "Less than %u bytes of memory are free for the next control; the dialog is refused.\n",
                RECORD_HEAP_RESERVE);
    CGUITrace::LogError("CGUIFactoryManager::LoadDialogFromStream", acText);
    CutOff();
}

CGUIObject* CGUIFactoryManager::LoadDialogFromStream()
{
    if (m_uiNestingDepth == 0)
        m_bDialogCutOff = false;
    // A composite's reader calls this for each child: a hostile file must not
    // decide how deep the recursion goes.
    if (m_uiNestingDepth >= MAX_NESTING_DEPTH)
    {
        m_bDialogCutOff = true;
        ThrowNestedTooDeep();
    }
    // Nor how much of the heap its records take: a record starts only with room
    // to spare, so that no allocation of the system fails for a dialog.
    if (!eC_FitsFreeMemory(1, RECORD_HEAP_RESERVE))
        RefuseOutOfMemory();

    ++m_uiNestingDepth;
    try
    {
        CGUIObject* pkObject = LoadControlRecord();
        if (--m_uiNestingDepth == 0)
            m_bDialogCutOff = false;
        return pkObject;
    }
    catch (CGUIStreamingControlException& e)
    {
        if (--m_uiNestingDepth == 0 && m_bDialogCutOff)
        {
            // A tree cut off at the limit is no dialog: it goes, not to the caller.
            m_bDialogCutOff = false;
            delete e.GetObject();
            e.SetObject(nullptr);
        }
        throw;
    }
    catch (...)
    {
        if (--m_uiNestingDepth == 0)
            m_bDialogCutOff = false;
        throw;
    }
}

[[gnu::noinline]] CGUIObject* CGUIFactoryManager::CreateControl(int iClassID)
{
    CGUIProperties& kProperties = CGUIComponentManager::GetInstance().GetProperties();
    // Restored on every way out, before anything else can read it.
    struct PropertyGuard_t
    {
        CGUIProperties& kProperties;
        const bool bSaved;
        ~PropertyGuard_t() { kProperties.SetGlobalBoolProperty(ciStandardImagesProperty, bSaved); }
    } kGuard = {kProperties, kProperties.GetGlobalBoolProperty(ciStandardImagesProperty)};
    kProperties.SetGlobalBoolProperty(ciStandardImagesProperty, false);
    try
    {
        for (ListNode<FactoryEntry>* pkNode = m_kFactories.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        {
            CGUIObject* pkObject = pkNode->value.pkFactory
                                       ? pkNode->value.pkFactory->CreateControl(static_cast<ControlClassID_t>(iClassID))
                                       : nullptr;
            if (pkObject)
                return pkObject;
        }
        return nullptr;
    }
    catch (...)
    {
        CGUITextIntake::Say("CGUIFactoryManager::LoadDialogFromStream",
                            "Can not construct control. ControlID %d. ID is valid, but call to CreateControl "
                            "failed.\n",
                            iClassID);
        throw CGUIException();
    }
}

[[gnu::noinline]] CGUIObject* CGUIFactoryManager::RefuseControlRecord(const eC_String& kTag, int iClassID,
                                                                      CGUIObject* pkObject,
                                                                      const CGUIStreamingException* pkFailure)
{
    if (m_bSkipUnknown && !kTag.IsEmpty())
    {
        SkipWholeObject(kTag, eC_String(iClassID));
        return pkObject;
    }
    CheckNofFactoryEntries();
    // Past the nesting limit, which said so once, every enclosing record fails:
    // one line for each would say nothing more. So do the records around one
    // whose refusal was said: their classes are known, their records only cut.
    if (!pkObject)
    {
        if (!m_bDialogCutOff)
            CGUITextIntake::Say("CGUIFactoryManager::LoadDialogFromStream", "Invalid control ID %d.\n", iClassID);
    }
    else if (!m_bDialogCutOff && !(pkFailure && pkFailure->IsReported()))
        LogRecordRefused("CGUIFactoryManager::LoadDialogFromStream", "The control of class ", iClassID, pkFailure);
    // The partly read control goes with the exception, marked as refused, so that
    // whoever catches it last deletes it, and with it every child read so far.
    CGUIStreamingControlException kRefused("", CGUIStreamReader::GetInstance().GetCurrentLine(), "", "", pkObject);
    kRefused.SetRecordRefused(true);
    kRefused.SetReported();
    throw kRefused;
}

CGUIObject* CGUIFactoryManager::LoadControlRecord()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    CGUIObject* pkObject = nullptr;
    try
    {
        kReader.DeleteCommentTag("");
        const eC_String kTag = kReader.GetCurrentTag();
        const int iClassID = kReader.ReadInt("ControlClassID");
        if (iClassID != 0)
            pkObject = CreateControl(iClassID);

        if (!pkObject)
            return RefuseControlRecord(kTag, iClassID, nullptr, nullptr);
        try
        {
            pkObject->ReadFromStream();
        }
        catch (CGUIStreamingException& e)
        {
            return RefuseControlRecord(kTag, iClassID, pkObject, &e);
        }
        catch (...)
        {
            // Not a fault of the record: the fields count as read.
        }

        kReader.DeleteCommentTag("");
        return pkObject;
    }
    catch (CGUIStreamingControlException&)
    {
        throw;
    }
    catch (CGUIStreamingException& e)
    {
        ThrowAsControlException(e, pkObject);
    }
    catch (...)
    {
        delete pkObject;
        LogLoadFailed();
        throw;
    }
}

void CGUIFactoryManager::RefuseRecord(const eC_String& kTag, int iClassID, bool bCreated,
                                      const CGUIStreamingException* pkFailure, const RecordMessages_t& kMessages)
{
    if (m_bSkipUnknown && !kTag.IsEmpty())
    {
        SkipWholeObject(kTag, eC_String(iClassID));
        return;
    }
    CheckNofFactoryEntries();
    if (!bCreated)
        CGUITextIntake::Say(kMessages.pcCaller, "%s%d.\n", kMessages.pcUnknown, iClassID);
    else if (!(pkFailure && pkFailure->IsReported()))
        LogRecordRefused(kMessages.pcCaller, kMessages.pcRefused, iClassID, pkFailure);
    CGUIStreamingException kRefused("", CGUIStreamReader::GetInstance().GetCurrentLine(), "", "");
    kRefused.SetReported();
    throw kRefused;
}

template <typename Object_t, typename Create_t>
Object_t* CGUIFactoryManager::LoadRecord(const char* pcIDTag, Create_t pfnCreate, const RecordMessages_t& kMessages)
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    Object_t* pkObject = nullptr;
    // The family's last line goes with an unknown class, and with a failure no
    // line has said yet, never after the line of a refused record.
    bool bUnknown = false;
    try
    {
        kReader.DeleteCommentTag("");
        const eC_String kTag = kReader.GetCurrentTag();
        const int iClassID = kReader.ReadInt(pcIDTag);
        if (iClassID == 0)
        {
            kReader.DeleteCommentTag("");
            return nullptr;
        }

        for (ListNode<FactoryEntry>* pkNode = m_kFactories.GetFirstNode(); pkNode && !pkObject;
             pkNode = pkNode->pNext)
        {
            if (pkNode->value.pkFactory)
                pkObject = pfnCreate(*pkNode->value.pkFactory, iClassID);
        }

        if (!pkObject)
        {
            bUnknown = true;
            RefuseRecord(kTag, iClassID, false, nullptr, kMessages);
            return nullptr;
        }
        try
        {
            pkObject->ReadFromStream();
        }
        catch (CGUIStreamingException& e)
        {
            RefuseRecord(kTag, iClassID, true, &e, kMessages);
            return pkObject;
        }
        catch (...)
        {
            RefuseRecord(kTag, iClassID, true, nullptr, kMessages);
            return pkObject;
        }
        kReader.DeleteCommentTag("");
        return pkObject;
    }
    catch (CGUIStreamingException& e)
    {
        delete pkObject;
        if (bUnknown || !e.IsReported())
            CGUITrace::LogError(kMessages.pcFailed);
        throw;
    }
    catch (...)
    {
        delete pkObject;
        CGUITrace::LogError(kMessages.pcFailed);
        throw;
    }
}

CGUILayouter* CGUIFactoryManager::LoadLayouterFromStream()
{
    return LoadRecord<CGUILayouter>(
        "LayouterClassID",
        [](CGUIFactory& kFactory, int iClassID) {
            return kFactory.CreateLayouter(static_cast<LayouterClassID_t>(iClassID));
        },
        RecordMessages_t{"CGUIFactoryManager::LoadLayouterFromStream", "Invalid layouter ID ", "The layouter of class ",
                         "CGUIFactoryManager::LoadLayouterFromStream: Could not load layouter from streaming file.\n"});
}

CGUIBehaviourDecorator* CGUIFactoryManager::LoadBehaviourFromStream()
{
    return LoadRecord<CGUIBehaviourDecorator>(
        "BehaviourClassID",
        [](CGUIFactory& kFactory, int iClassID) {
            return kFactory.CreateBehaviour(static_cast<BehaviourClassID_t>(iClassID));
        },
        RecordMessages_t{
            "CGUIFactoryManager::LoadBehaviourFromStream", "Invalid behaviour ID ", "The behaviour of class ",
            "CGUIFactoryManager::LoadBehaviourFromStream: Could not load behaviour from streaming file.\n"});
}

CGUIText* CGUIFactoryManager::LoadTextFromStream()
{
    return LoadRecord<CGUIText>(
        "TextTypeID",
        [](CGUIFactory& kFactory, int iClassID) { return kFactory.CreateText(static_cast<TextTypeID_t>(iClassID)); },
        RecordMessages_t{"CGUIFactoryManager::LoadTextFromStream", "Invalid text type ID ", "The text of type ",
                         "CGUIFactoryManager::LoadTextFromStream: Could not load text from streaming file.\n"});
}

CGUIAnimation* CGUIFactoryManager::LoadAnimationFromStream()
{
    return LoadRecord<CGUIAnimation>(
        "AnimationClassID",
        [](CGUIFactory& kFactory, int iClassID) {
            return kFactory.CreateAnimation(static_cast<AnimationType_t>(iClassID));
        },
        RecordMessages_t{
            "CGUIFactoryManager::LoadAnimationFromStream", "Invalid animation ID ", "The animation of class ",
            "CGUIFactoryManager::LoadAnimationFromStream: Could not load animation from streaming file.\n"});
}

NSmartPtr::SharedPtr<CGUICommand> CGUIFactoryManager::LoadCommandFromStream()
{
    return NSmartPtr::SharedPtr<CGUICommand>(LoadRecord<CGUICommand>(
        "CommandClassID",
        [](CGUIFactory& kFactory, int iClassID) {
            return kFactory.CreateCommand(static_cast<CommandClassID_t>(iClassID));
        },
        RecordMessages_t{"CGUIFactoryManager::LoadCommandFromStream", "Invalid command ID ", "The command of class ",
                         "CGUIFactoryManager::LoadCommandFromStream: Could not load command from streaming file.\n"}));
}

bool CGUIFactoryManager::SkipWholeObject(const eC_String& kTag, const eC_String& kID)
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const unsigned int uiLine = kReader.GetCurrentLine();
    if (!kReader.HasTags())
    {
        // Without tags no closing tag would ever come: the record is refused.
        CGUITextIntake::Joined kText;
        kText << "Cannot skip a record without tags. ID: ";
        kText.Name(kID) << "\n";
        CGUITrace::LogError("CGUIFactoryManager::SkipWholeObject", kText.Text());
        throw CGUIStreamingException("", uiLine, "", "");
    }
    const eC_String kClosing = "/" + kTag;
    unsigned int uiDepth = 1;
    while (uiDepth > 0)
    {
        kReader.DeleteCommentTag("");
        const eC_String& kRead = kReader.GetCurrentTag();
        if (kRead == kTag)
            ++uiDepth;
        else if (kRead == kClosing)
            --uiDepth;
    }
    CGUITextIntake::Joined kText;
    kText << "skipped corrupted data beginning at line " << uiLine << " ID: ";
    kText.Name(kID) << " Tag: ";
    kText.Name(kTag) << "\n";
    CGUITrace::LogError("CGUIFactoryManager::LoadDialogFromStream", kText.Text());
    return true;
}

CGUIObject* CGUIFactoryManager::TakeObject(CGUIStreamingControlException& e)
{
    CGUIObject* pkObject = e.GetObject();
    e.SetObject(nullptr);
    if (e.IsRecordRefused())
    {
        delete pkObject;
        return nullptr;
    }
    return pkObject;
}

CGUIObject* CGUIFactoryManager::LoadDialogFromFile(const eC_String& kName)
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    CGUIResourceFileHandler& kFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    // Kept apart: the current name is another file's while a fragment loads. A
    // name that could not be had whole is the null string, which names no file;
    // the bare name, which may be another file, is then not tried either.
    const eC_String kSuffixed = kName.IsNull() ? eC_String() : kName + kReader.GetFileSuffix();
    // A fragment's file is loaded while its dialog's name stands here; that name
    // comes back on every way out.
    const eC_String kOuterName = m_kCurrentFileName;
    m_kCurrentFileName = kSuffixed;
    eC_File* pkFile = kFiles.Open(kSuffixed, CGUIResourceFileHandler::BUFFERING_SOURCE_DEFAULT);
    if (!pkFile && !kSuffixed.IsNull())
        pkFile = kFiles.Open(kName, CGUIResourceFileHandler::BUFFERING_SOURCE_DEFAULT);
    if (!pkFile)
    {
        m_kCurrentFileName = kOuterName;
        CGUITextIntake::SayNamed("CGUIFactoryManager::LoadDialogFromFile", "Could not open file '", kName, "'.\n");
        throw CGUIException();
    }

    CGUIObject* pkRoot = nullptr;
    try
    {
        pkRoot = LoadDialogFromFile(pkFile);
    }
    catch (CGUIStreamingControlException& e)
    {
        kFiles.Close(pkFile);
        kReader.ResetStreamingFile();
        e.SetFileName(kSuffixed);
        e.Say("CGUIFactoryManager::LoadDialogFromFile", "Caught streaming control exception. ");
        m_kCurrentFileName = kOuterName;
        return TakeObject(e);
    }
    catch (CGUIStreamingException& e)
    {
        kFiles.Close(pkFile);
        kReader.ResetStreamingFile();
        e.SetFileName(kSuffixed);
        e.Say("CGUIFactoryManager::LoadDialogFromFile", "Caught streaming exception. ");
        m_kCurrentFileName = kOuterName;
        return nullptr;
    }
    catch (...)
    {
        kFiles.Close(pkFile);
        kReader.ResetStreamingFile();
        CGUITextIntake::SayNamed("CGUIFactoryManager::LoadDialogFromFile",
                                 "LoadDialogFromStream: Failed while processing file '", kSuffixed, "'.\n");
        m_kCurrentFileName = kOuterName;
        return nullptr;
    }
    pkFile->Reset();
    kFiles.Close(pkFile);
    m_kCurrentFileName = kOuterName;
    return pkRoot;
}

CGUIObject* CGUIFactoryManager::LoadDialogFromFile(eC_File* pkFile)
{
    if (!pkFile)
    {
        CGUITrace::LogError("CGUIFactoryManager::LoadDialogFromFile: File pointer is NULL.\n");
        return nullptr;
    }
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    pkFile->Reset();
    kReader.SetStreamingFile(pkFile);
    unsigned int uiVersion = 0;
    try
    {
        kReader.DeleteCommentTag("Dialog");
        uiVersion = kReader.ReadStreamingFileHeader();
    }
    catch (...)
    {
        // The reader must not keep a file its caller may close.
        kReader.ResetStreamingFile();
        throw;
    }
    if (uiVersion != DIALOG_FILE_VERSION)
    {
        CGUITextIntake::Say("CGUIFactoryManager::LoadDialogFromFile", "Invalid file version %u.\n", uiVersion);
        kReader.ResetStreamingFile();
        return nullptr;
    }
    const eC_String kName = m_kCurrentFileName.IsEmpty() ? eC_String("Unknown, user file") : m_kCurrentFileName;
    // The current name and the cut-off state are this file's until it ends (the
    // enclosing load's, if any, then come back; the outermost ends empty).
    FileLoad kLoad(*this, kName);

    CGUIObject* pkRoot = nullptr;
    try
    {
        pkRoot = LoadDialogFromStream();
    }
    catch (CGUIStreamingControlException& e)
    {
        kReader.ResetStreamingFile();
        e.SetFileName(kName);
        e.Say("CGUIFactoryManager::LoadDialogFromFile", "Caught streaming control exception.\n");
        return TakeObject(e);
    }
    catch (CGUIStreamingException& e)
    {
        kReader.ResetStreamingFile();
        e.SetFileName(kName);
        e.Say("CGUIFactoryManager::LoadDialogFromFile", "Caught streaming exception.\n");
        return nullptr;
    }
    catch (...)
    {
        kReader.ResetStreamingFile();
        CGUITrace::LogError("CGUIFactoryManager::LoadDialogFromFile: LoadDialogFromStream: Failed while processing "
                            "file.\n");
        throw;
    }
    kReader.ResetStreamingFile();
    return pkRoot;
}

void CGUIComponentManager::SetFactoryManager(CGUIFactoryManager* pkFactoryManager)
{
    Store(ENTRY_FACTORYMANAGER, pkFactoryManager, &DeleteAs<CGUIFactoryManager>);
}

CGUIFactoryManager& CGUIComponentManager::GetFactoryManager()
{
    if (!HasFactoryManager())
        CGUIFactoryManager::CreateInstance();
    return *static_cast<CGUIFactoryManager*>(Require(
        ENTRY_FACTORYMANAGER, "CGUIComponentManager::GetFactoryManager: Could not create the factory manager.\n"));
}
