#ifndef GUITRACE_H
#define GUITRACE_H

#include "core/GUIObserver.h"
#include "core/GUISubject.h"
#include "comps/eC/code/eC_Semaphore.h"
#include "comps/eC/code/eC_String.h"

class eC_PlatformFile;

// The system's single log. Each line is handed to the log's targets (standard
// output, a log file, a debugger channel), which observe the log and receive the
// line as a string notification, in the order in which they were created. The log
// is created at its first use and registered with the component manager; it stays
// for the whole run.
//
// Any task may log. A line that finds another task writing is dropped rather than
// making its task wait: the log's lock is only tried, never waited for.
class CGUITrace : public CGUISubject
{
public:
    // Creates and registers the log unless it exists.
    static void CreateInstance();
    // Deletes the registered log, if any, where the system stops (the host's run
    // ends) and no other task logs any more. A line logged afterwards creates a
    // new log.
    static void DeleteInstance();

    // The system's two ways of logging: the message begins with the reporting class
    // and method ("CGUIClass::Method: text") and carries its own line end.
    static void LogError(const eC_String& kMessage);
    static void LogInfo(const eC_String& kMessage);
    // The same for a message given as 8-bit text, which then needs no heap: most
    // lines that say the memory ran out are of this kind.
    static void LogError(const char* pcMessage);
    static void LogInfo(const char* pcMessage);
    // The same for a message in two parts: the reporting class and method as
    // 8-bit text ("CGUIClass::Method"), and the text after its colon and blank,
    // which carries the line end. A line whose text is made of numbers and names
    // where the heap may be short is logged so: when its caller could not make the
    // text, the line still says who could not.
    static void LogError(const char* pcCaller, const eC_String& kText);
    // And with both parts 8-bit text, which needs no heap at all.
    static void LogError(const char* pcCaller, const char* pcText);

    virtual ~CGUITrace();

    // The log's own buffer for a line that the heap cannot hold: where a line
    // cannot be joined or converted for want of memory, each target writes it
    // through this buffer, cut after the last whole character that fits (with its
    // line end kept). 256 bytes hold every line of the system's own texts whole
    // (the longest is about 200 characters) with room for the names and numbers
    // they carry, and cost the board no more than that in static memory.
    static constexpr unsigned int LINE_BUFFER_BYTES = 256;

    // Emits one line: "file(line): " when both file and line are given, then
    // type and message as they stand. No line end is added.
    void Log(const eC_String& kType, const eC_String& kMessage, const eC_String& kFile,
             const eC_String& kLine);

    // Each creates its target once; a later call does nothing, whatever it passes.
    void CreateStdOutTrace();
    // The file is opened for writing through the platform file layer; on the panel
    // that layer opens no files, so nothing reaches a file there.
    void CreateFileTrace(const eC_String& kFileName);
    void CreateDebuggerTrace();

private:
    // A line in its parts, which the targets can write without the heap.
    class CLine;

    // Writes each line to the standard output as UTF-8.
    class CStdOutTrace : public CGUIObserver
    {
    public:
        virtual ~CStdOutTrace() {}
        virtual void OnNotification(const eC_String& kMessage);
        using CGUIObserver::OnNotification;
        // Writes the line through the log's own buffer.
        void WriteWithoutHeap(const CLine& kLine);
    };

    // Writes each line as 8-bit text to its file, which it owns.
    class CFileTrace : public CGUIObserver
    {
    public:
        explicit CFileTrace(eC_PlatformFile* pkFile) : m_pkFile(pkFile) {}
        virtual ~CFileTrace();
        virtual void OnNotification(const eC_String& kMessage);
        using CGUIObserver::OnNotification;
        // Writes the line through the log's own buffer.
        void WriteWithoutHeap(const CLine& kLine);

    private:
        CFileTrace(const CFileTrace&);
        CFileTrace& operator=(const CFileTrace&);

        eC_PlatformFile* m_pkFile;
    };

    // The panel has no debugger channel: lines are accepted and discarded.
    class CDebuggerTrace : public CGUIObserver
    {
    public:
        virtual ~CDebuggerTrace() {}
        virtual void OnNotification(const eC_String& kMessage);
        using CGUIObserver::OnNotification;
    };

    CGUITrace();
    CGUITrace(const CGUITrace&);
    CGUITrace& operator=(const CGUITrace&);

    // The message is *pkMessage, or pcMessage where there is no string; behind the
    // caller's name when there is one.
    static void LogTyped(const char* pcType, const char* pcCaller, const eC_String* pkMessage,
                         const char* pcMessage);
    // Hands the line to the observers under the lock, joined into one string,
    // when the heap holds the string and the walk over them; otherwise the log's
    // own targets write it from its parts (an observer of another kind takes a
    // line only as a string and misses it).
    void Emit(const CLine& kLine);

    CStdOutTrace* m_pkStdOutTrace;
    CFileTrace* m_pkFileTrace;
    CDebuggerTrace* m_pkDebuggerTrace;
    eC_Semaphore m_kLock;

    static CGUITrace* ms_pkInstance;
};

#endif
