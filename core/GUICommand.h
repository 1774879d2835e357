#ifndef GUICOMMAND_H
#define GUICOMMAND_H

#include "resources/GUIStreamableObject.h"
#include "Include/Core/Utils/RefCounted.h"
#include "Include/Core/Utils/SharedPtr.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"

// The base of every action the framework runs through its command queue. A
// command is shared by reference count (passed around only as a SharedPtr), has a
// priority (lower values run first), a delay until its next execution and a
// finished flag, and carries a list of additional commands that run once it has
// finished.
//
// The command handler decides when Do runs; the command decides through its
// finished flag whether it runs once or again. The commands of the system
// construct the base with priority 0, delay 0 and finished set, so that each runs
// once, at once.
//
// A streamed command record holds "CommandClassID" (read by the loader that
// creates the command), the derived class's "ClassVersion" and fields, and then
// the base part that CGUICommand::ReadFromStream reads, which every derived
// ReadFromStream calls last.
class CGUICommand : public CGUIStreamableObject, public NSmartPtr::RefCounted
{
public:
    static const char XMLTAG_COMMANDCLASSID[];
    static const char XMLTAG_ADDITIONALCMDCOUNT[];
    static const char XMLTAG_REMOVE_AFTER_EXECUTION[];

    // An additional command and whether it leaves the list after it has run.
    struct AdditionalCmd_t
    {
        AdditionalCmd_t() : bRemoveAfterExecution(false) {}

        NSmartPtr::SharedPtr<CGUICommand> pkCommand;
        bool bRemoveAfterExecution;
    };
    typedef eC_TListDoubleLinked<AdditionalCmd_t> AdditionalCmdList_t;

    // Reads one complete command record (its "CommandClassID" first) from the
    // current reader and returns the command, or null for a record without one.
    typedef NSmartPtr::SharedPtr<CGUICommand> (*CommandLoader_t)();

    // The loader ReadFromStream reads additional command records with: creating a
    // command from its class ID is the work of the class factories, which install
    // it. Null removes it.
    static void SetCommandLoader(CommandLoader_t pfnLoader);

    CGUICommand(unsigned int uiPriority, unsigned int uiTimeUntilNextExecution, bool bFinished);
    virtual ~CGUICommand();

    // Reads the base part of the record: "ClassVersion", "AdditionalCmdCount" and,
    // that many times, "RemoveAfterExecution" followed by one command record.
    // Records without a command are passed over.
    virtual void ReadFromStream();
    // Writes the base part in the order ReadFromStream reads it, then the closing
    // tag when bWriteClassID is set. The derived class writes the class tag, the
    // class ID and its own fields before.
    virtual void WriteToStream(const bool bWriteClassID);

    // The action itself. It may clear the finished flag to run again, and change
    // its delay to run periodically.
    virtual void Do() = 0;

    // Appends an additional command; duplicates are allowed.
    void AddAdditionalCmd(const NSmartPtr::SharedPtr<CGUICommand>& pkCommand,
                          bool bRemoveAfterExecution);
    const AdditionalCmdList_t& GetAdditionalCmds() const { return m_kAdditionalCmds; }

    // Runs the additional commands in list order, at once: each one's Do, then, if
    // it finished, its own additional commands the same way; one that did not
    // finish is handed to the command handler to be repeated through the queue.
    // Entries marked for removal leave the list after they have run; the others
    // run again the next time this command finishes. An exception ends the walk
    // and passes to the caller. After a Do that called SkipAdditionalCmdsOnce it
    // runs nothing.
    void ExecuteAdditionalCmds();

    // The delay is stored by the command handler under its queue lock, which also
    // has the queues re-sorted. An unchanged value changes nothing.
    void SetTimeUntilNextExecution(unsigned int uiTime);
    unsigned int GetTimeUntilNextExecution() const { return m_uiTimeUntilNextExecution; }

    unsigned int GetPriority() const { return m_uiPriority; }
    bool IsFinished() const { return m_bFinished; }
    void SetFinished(bool bFinished) { m_bFinished = bFinished; }

    // The order of the command queue on shared pointers. Two null pointers are
    // equal, a null and a set one are not, two set ones are when their priorities
    // are. A null left side is never greater, a set one is greater than null, two
    // set ones compare their priorities unsigned. (SharedPtr's own == stays the
    // identity that lists use to find an element.)
    static bool PriorityEqual(const NSmartPtr::SharedPtr<CGUICommand>& pkLeft,
                              const NSmartPtr::SharedPtr<CGUICommand>& pkRight);
    static bool PriorityGreater(const NSmartPtr::SharedPtr<CGUICommand>& pkLeft,
                                const NSmartPtr::SharedPtr<CGUICommand>& pkRight);

protected:
    enum
    {
        COMMAND_CLASS_VERSION = 1,
        COMMAND_OLDEST_CLASS_VERSION = 0
    };

    // Called from Do when the action did not happen: the additional commands,
    // which follow up on it, do not run after this execution.
    void SkipAdditionalCmdsOnce() { m_bSkipAdditionalCmds = true; }

private:
    friend class CGUICommandHandler;

    static CommandLoader_t ms_pfnCommandLoader;

    bool m_bFinished;
    bool m_bSkipAdditionalCmds;
    unsigned int m_uiTimeUntilNextExecution;
    unsigned int m_uiPriority;
    AdditionalCmdList_t m_kAdditionalCmds;
};

#endif
