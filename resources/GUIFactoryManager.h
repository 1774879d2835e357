#ifndef GUIFACTORYMANAGER_H
#define GUIFACTORYMANAGER_H

#include "resources/GUIStreamReader.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "Include/Core/Utils/SharedPtr.h"
#include "comps/eC/code/eC_String.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"

class CGUIAnimation;
class CGUIBehaviourDecorator;
class CGUICommand;
class CGUIFactory;
class CGUILayouter;
class CGUIObject;
class CGUIText;
class eC_File;

// Turns streamed records into live objects through an ordered chain of class
// factories: the first factory that knows a record's class ID creates the
// object, which then reads its own fields. Composite objects stream their
// children through the same manager, so loading is re-entrant. A service of the
// component registry, created at first use.
class CGUIFactoryManager
{
public:
    static void CreateInstance();
    static void DeleteInstance();

    // Deletes the factories it was given to delete, and takes its command loader
    // away from the commands.
    ~CGUIFactoryManager();

    // Appends a factory to the chain; with bDeleteAtDestruction the manager owns it.
    void AddUserFactory(CGUIFactory* pkFactory, const bool& bDeleteAtDestruction);
    // Logs and throws CGUIException when the chain is empty.
    void CheckNofFactoryEntries();

    // Control records nest at most this deep, the dialog's root being the first
    // level: each level costs the GUI task's stack a record loader and a composite's
    // reader, and the task has 32 KB.
    static constexpr unsigned int MAX_NESTING_DEPTH = 24;
    // A fragment's file is loaded inside the records that named it, through the
    // fragment's loader and this manager's file loaders, whose frames take the
    // stack of about two levels of records with the sanitizers: its records count
    // this many levels deeper, a margin included.
    static constexpr unsigned int FRAGMENT_FILE_LEVELS = 3;

    // Loads the dialog file name + the current reader's suffix (".xml", ".bin"),
    // or the plain name when that does not exist, and returns its root control.
    // A file that no source has is logged and thrown as CGUIException; a broken
    // file is logged and gives null, or the root as far as it was read when only
    // its final closing tag is missing.
    CGUIObject* LoadDialogFromFile(const eC_String& kName);
    // The same for a file opened by the caller, which keeps it. A file of another
    // version gives null; a failure that is not the file's is rethrown.
    CGUIObject* LoadDialogFromFile(eC_File* pkFile);

    // Reads one control record (opening tag, "ControlClassID", the control's own
    // record, closing tag) and returns the new control. A record that cannot be
    // read throws CGUIStreamingControlException, which carries the control as far
    // as it was read (or none); when the record itself was refused as corrupt, the
    // exception says so and the object is the catcher's to delete. While a
    // factory constructs the control, global property -1 is false, so that
    // constructors leave the standard images to the record. Records nested deeper than MAX_NESTING_DEPTH are
    // refused; the exception then carries nothing, and the tree read so far is
    // deleted. So is a record that finds less than RECORD_HEAP_RESERVE of the heap
    // free: the dialog would run the heap dry.
    CGUIObject* LoadDialogFromStream();
    // The heap a control record must find free before it is read: room for the
    // control and what it reads, and for refusing the dialog when that is short.
    // Every text taken beside it leaves it free.
    static constexpr unsigned int RECORD_HEAP_RESERVE = CGUITextIntake::HEAP_RESERVE;
    // Refuses the dialog being read as LoadDialogFromStream refuses one that runs
    // out of memory: logs the text, throws CGUIStreamingControlException with no
    // object, and the tree read so far is deleted.
    [[noreturn]] void RefuseDialog(const eC_String& kText);
    // A dialog's whole load stays bounded, the dialog files its records load in
    // turn (fragments, and theirs) included: one load begins at most this many
    // fragments, and none after one of them was refused for want of memory (the
    // heap reserve of the records), since every further one would find the heap as
    // short. A fragment may stand in every row of a list, so the budget leaves room
    // for that; the nine levels of ten fragments that a hostile image can name
    // (10^8 loads) end after it.
    static constexpr unsigned int MAX_FRAGMENTS_PER_LOAD = 64;
    // Whether the fragment file kName may be loaded now. A fragment loaded while no
    // dialog loads is a load of its own and always may. The first refusal of a
    // load logs one line naming the dialog and the reason; later ones are silent.
    // Every fragment admitted counts, whether its file then loads or not.
    bool AdmitFragment(const eC_String& kName);

    // Read one record of the family; class ID 0 gives null. An unknown or broken
    // record is logged, and the exception reaches the owner of the record.
    CGUILayouter* LoadLayouterFromStream();
    CGUIBehaviourDecorator* LoadBehaviourFromStream();
    // A new animation registers itself with the animation handler, which owns it.
    CGUIAnimation* LoadAnimationFromStream();
    CGUIText* LoadTextFromStream();
    // An empty pointer for class ID 0.
    NSmartPtr::SharedPtr<CGUICommand> LoadCommandFromStream();

    // Skips the rest of a record of the XML form up to its closing tag; nested
    // records of the same tag are skipped whole. A reader without tags cannot skip:
    // the record is refused with CGUIStreamingException.
    bool SkipWholeObject(const eC_String& kTag, const eC_String& kID);
    // The skip option: when set, unknown or broken records are skipped (XML only) instead of
    // failing the load. Off by default.
    void SetSkipUnknownRecords(bool bSkip) { m_bSkipUnknown = bSkip; }

    FileType_t GetFileType() const { return m_eFileType; }
    void SetFileType(FileType_t eFileType) { m_eFileType = eFileType; }

private:
    struct FactoryEntry
    {
        bool bDeleteAtDestruction;
        CGUIFactory* pkFactory;
    };

    enum
    {
        DIALOG_FILE_VERSION = 1
    };

    CGUIFactoryManager();
    CGUIFactoryManager(const CGUIFactoryManager&);
    CGUIFactoryManager& operator=(const CGUIFactoryManager&);

    CGUIObject* LoadControlRecord();
    // The result of a load that ended in a control exception: the object it
    // carries, or null when its record was refused (the object is then deleted).
    static CGUIObject* TakeObject(CGUIStreamingControlException& e);
    // The first factory's control for the class ID, or null.
    CGUIObject* CreateControl(int iClassID);
    // A record no factory knew (no object), or whose object failed to read (what
    // the read threw, if it was a streaming failure): skipped where the skip
    // option allows (returns the object), otherwise logged and thrown.
    CGUIObject* RefuseControlRecord(const eC_String& kTag, int iClassID, CGUIObject* pkObject,
                                    const CGUIStreamingException* pkFailure);

    [[noreturn, gnu::noinline, gnu::cold]] void RefuseOutOfMemory();
    // What a refused dialog's line is followed by: the cut-off is marked and the
    // exception thrown.
    [[noreturn]] void CutOff();

    // One dialog file's load, which may run inside another's (a fragment's file is
    // read while its dialog's records are): it keeps the file's name and the
    // cut-off state of the enclosing load and gives them back when it ends, and the
    // outermost load starts the accounting of fragments.
    class FileLoad;

    // A record family's lines: the loader that says them, the start of its text
    // for an unknown class (the class and ".\n" follow), of its text for an object
    // whose record could not be read (the class and the reason follow), and the
    // whole last line of a record that did not load.
    struct RecordMessages_t
    {
        const char* pcCaller;
        const char* pcUnknown;
        const char* pcRefused;
        const char* pcFailed;
    };
    template <typename Object_t, typename Create_t>
    Object_t* LoadRecord(const char* pcIDTag, Create_t pfnCreate, const RecordMessages_t& kMessages);
    // As RefuseControlRecord for the other families; returns only when skipped.
    void RefuseRecord(const eC_String& kTag, int iClassID, bool bCreated, const CGUIStreamingException* pkFailure,
                      const RecordMessages_t& kMessages);

    eC_String m_kCurrentFileName;
    eC_TListDoubleLinked<FactoryEntry> m_kFactories;
    bool m_bSkipUnknown;
    FileType_t m_eFileType;
    // Levels of control records open at present, and whether the load that is
    // running was cut off (too deep, out of memory): the enclosing records then
    // fail without a line of their own, and the tree goes.
    unsigned int m_uiNestingDepth;
    bool m_bDialogCutOff;
    // Dialog files loading at present, the outermost one's name, the fragments its
    // load has begun, and why no further fragment of it is loaded (nothing, the
    // budget, memory; kept with the refused fragment's name for the one line).
    unsigned int m_uiFileDepth;
    eC_String m_kDialogName;
    unsigned int m_uiFragments;
    enum FragmentStop_t
    {
        FRAGMENTS_GO_ON,
        FRAGMENTS_SPENT,
        FRAGMENTS_OUT_OF_MEMORY
    } m_eFragmentStop;
    eC_String m_kRefusedFragment;
    bool m_bFragmentStopLogged;
};

#endif
