#include "comps/eC/code/GUITrace.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/eC_PlatformFile.h"
#include "comps/eC/code/eC_Platform.h"
#include "Include/Core/Utils/eC_TSafeIterator.h"

CGUITrace* CGUITrace::ms_pkInstance = nullptr;

namespace
{
// The line a target writes without the heap; only the one task inside the
// log's lock uses it.
unsigned char s_aubLine[CGUITrace::LINE_BUFFER_BYTES];
}  // namespace

// The line "file(line): " type "caller: " message, its parts 8-bit texts (a byte
// per character, as eC_String reads them) or strings, each part there or not; the
// line ends at its last part or at a zero character, as a string written to the
// targets does. It holds seven pointers and nothing more: the log is called in
// handlers just after an exception unwound the stack, where the 32-bit sanitized
// build can find stale stack poisoning under a frame's object of 32 bytes or more.
class CGUITrace::CLine
{
public:
    CLine()
        : m_pkFile(nullptr), m_pkLine(nullptr), m_pcType(nullptr), m_pkType(nullptr), m_pcCaller(nullptr),
          m_pcMessage(nullptr), m_pkMessage(nullptr)
    {
    }

    void SetPosition(const eC_String& kFile, const eC_String& kLine)
    {
        m_pkFile = &kFile;
        m_pkLine = &kLine;
    }
    void SetType(const char* pcType) { m_pcType = pcType; }
    void SetType(const eC_String& kType) { m_pkType = &kType; }
    // The reporting class and method, which the line puts before its message with
    // a colon and a blank; set before the message.
    void SetCaller(const char* pcCaller) { m_pcCaller = pcCaller; }
    void SetMessage(const char* pcMessage) { m_pcMessage = pcMessage; }
    // A message that is the null string is one that its caller could not make
    // for want of memory (a text, even an empty one, is never null): the line
    // says so, under the caller's name where it has one (that needs no heap),
    // instead of leaving the type alone without a line end.
    void SetMessage(const eC_String& kMessage)
    {
        if (kMessage.GetInternalUTF16() != glob_empty_string_placeholder_UTF16)
            m_pkMessage = &kMessage;
        else if (m_pcCaller)
            m_pcMessage = "The text of a line did not fit into the free memory.\n";
        else
            m_pcMessage = "CGUITrace::Log: The text of a line did not fit into the free memory.\n";
    }

    // The parts joined into kText; false when the heap could not hold them.
    bool Join(eC_String& kText) const
    {
        unsigned int uiLength = 0;
        ForEachPart([&](const char* pcText, const eC_String* pkText) {
            if (pcText)
            {
                kText += pcText;
                for (const char* pc = pcText; *pc; ++pc)
                    ++uiLength;
            }
            else
            {
                kText += *pkText;
                uiLength += pkText->GetLength();
            }
            return true;
        });
        // A join that ran out of memory left a shorter string, or none.
        return kText.GetLength() == uiLength;
    }

    // Writes the line into the log's own buffer, terminated, as UTF-8 or as 8-bit
    // text without the characters above 255 (as the targets convert a string).
    // A longer line is cut after the last whole character that fits; one that
    // ends with a line end keeps it, so that the next line starts a line of its
    // own. Returns the bytes written.
    unsigned int Encode(bool bUTF8) const
    {
        unsigned int uiTotal = 0;
        unsigned short usLast = 0;
        ForEachUnit([&](unsigned short usUnit) {
            uiTotal += EncodeUnit(usUnit, bUTF8, nullptr);
            usLast = usUnit;
            return true;
        });
        const bool bKeepEnd = uiTotal >= LINE_BUFFER_BYTES && usLast == '\n';
        const unsigned int uiRoom = LINE_BUFFER_BYTES - 1 - (bKeepEnd ? 1 : 0);
        unsigned int uiUsed = 0;
        ForEachUnit([&](unsigned short usUnit) {
            if (uiUsed + EncodeUnit(usUnit, bUTF8, nullptr) > uiRoom)
                return false;
            uiUsed += EncodeUnit(usUnit, bUTF8, s_aubLine + uiUsed);
            return true;
        });
        if (bKeepEnd)
            s_aubLine[uiUsed++] = '\n';
        s_aubLine[uiUsed] = 0;
        return uiUsed;
    }

private:
    // Calls fnPart with each part there, in order (an 8-bit text, or null and a
    // string), while it returns true.
    template <typename Part_t>
    void ForEachPart(const Part_t& fnPart) const
    {
        if (m_pkFile && m_pkLine &&
            !(fnPart(nullptr, m_pkFile) && fnPart("(", nullptr) && fnPart(nullptr, m_pkLine) && fnPart("): ", nullptr)))
            return;
        if ((m_pcType || m_pkType) && !fnPart(m_pcType, m_pkType))
            return;
        if (m_pcCaller && !(fnPart(m_pcCaller, nullptr) && fnPart(": ", nullptr)))
            return;
        if (m_pcMessage || m_pkMessage)
            fnPart(m_pcMessage, m_pkMessage);
    }

    // Calls fnUnit with each character up to the end of the line while it
    // returns true.
    template <typename Unit_t>
    void ForEachUnit(const Unit_t& fnUnit) const
    {
        ForEachPart([&](const char* pcText, const eC_String* pkText) {
            if (pcText)
            {
                for (const char* pc = pcText; *pc; ++pc)
                    if (!fnUnit(static_cast<unsigned char>(*pc)))
                        return false;
                return true;
            }
            // Every part is one or the other; the check keeps the compiler from
            // seeing a path with neither.
            if (!pkText)
                return true;
            const unsigned short* pusUnits = pkText->GetInternalUTF16();
            const unsigned int uiLength = pkText->GetLength();
            for (unsigned int i = 0; i < uiLength; ++i)
                if (pusUnits[i] == 0 || !fnUnit(pusUnits[i]))
                    return false;
            return true;
        });
    }

    // The bytes of one character, written to pubOut unless it is null (room for
    // three bytes); the string's own encoder decides them for UTF-8.
    static unsigned int EncodeUnit(unsigned short usUnit, bool bUTF8, unsigned char* pubOut)
    {
        if (!bUTF8)
        {
            if (usUnit > 0xFF)
                return 0;
            if (pubOut)
                *pubOut = static_cast<unsigned char>(usUnit);
            return 1;
        }
        const unsigned short ausUnit[] = {usUnit, 0};
        unsigned char aubBytes[4];
        const unsigned int uiBytes = eC_String::UTF16ToUTF8(ausUnit, pubOut ? aubBytes : nullptr);
        for (unsigned int i = 0; pubOut && i < uiBytes; ++i)
            pubOut[i] = aubBytes[i];
        return uiBytes;
    }

    const eC_String* m_pkFile;
    const eC_String* m_pkLine;
    const char* m_pcType;
    const eC_String* m_pkType;
    const char* m_pcCaller;
    const char* m_pcMessage;
    const eC_String* m_pkMessage;
};

void CGUITrace::CreateInstance()
{
    if (ms_pkInstance)
        return;
    CGUITrace* pkTrace = new CGUITrace;
    if (!pkTrace)
        return;
    CGUIComponentManager::GetInstance().SetTrace(pkTrace);
    // Without its lock the log drops every line; that is all that out of memory
    // can do to it here.
    pkTrace->m_kLock.Create("GUILOG");
    ms_pkInstance = pkTrace;
}

void CGUITrace::DeleteInstance()
{
    // The destructor clears the registry's entry and the instance.
    delete static_cast<CGUITrace*>(CGUIComponentManager::GetInstance().Find(CGUIComponentManager::ENTRY_TRACE));
}

void CGUITrace::LogError(const eC_String& kMessage)
{
    LogTyped("ERROR: ", nullptr, &kMessage, nullptr);
}

void CGUITrace::LogInfo(const eC_String& kMessage)
{
    LogTyped("INFO: ", nullptr, &kMessage, nullptr);
}

void CGUITrace::LogError(const char* pcMessage)
{
    LogTyped("ERROR: ", nullptr, nullptr, pcMessage);
}

void CGUITrace::LogInfo(const char* pcMessage)
{
    LogTyped("INFO: ", nullptr, nullptr, pcMessage);
}

void CGUITrace::LogError(const char* pcCaller, const eC_String& kText)
{
    LogTyped("ERROR: ", pcCaller, &kText, nullptr);
}

void CGUITrace::LogError(const char* pcCaller, const char* pcText)
{
    LogTyped("ERROR: ", pcCaller, nullptr, pcText);
}

void CGUITrace::LogTyped(const char* pcType, const char* pcCaller, const eC_String* pkMessage,
                         const char* pcMessage)
{
    // A log that cannot be created (no memory) loses the line instead of stopping
    // the system, as a line that finds the lock taken does.
    CGUITrace* pkTrace = CGUIComponentManager::GetInstance().FindTrace();
    if (!pkTrace)
        return;
    // The type stays 8-bit text: a string of it would need the heap.
    CLine kLine;
    kLine.SetType(pcType);
    kLine.SetCaller(pcCaller);
    if (pkMessage)
        kLine.SetMessage(*pkMessage);
    else
        kLine.SetMessage(pcMessage);
    pkTrace->Emit(kLine);
}

CGUITrace::CGUITrace() : m_pkStdOutTrace(nullptr), m_pkFileTrace(nullptr), m_pkDebuggerTrace(nullptr) {}

CGUITrace::~CGUITrace()
{
    // Each target's observer destructor detaches it from the log.
    delete m_pkStdOutTrace;
    delete m_pkFileTrace;
    delete m_pkDebuggerTrace;
    m_pkStdOutTrace = nullptr;
    m_pkFileTrace = nullptr;
    m_pkDebuggerTrace = nullptr;
    CGUIComponentManager::GetInstance().SetTrace(nullptr);
    // A log created after this one must not find a dangling instance.
    if (ms_pkInstance == this)
        ms_pkInstance = nullptr;
}

namespace
{
// Leaves the log's lock also when a target throws.
class LockHolder
{
public:
    explicit LockHolder(eC_Semaphore& kLock) : m_kLock(kLock) {}
    ~LockHolder() { m_kLock.Leave(); }

private:
    LockHolder(const LockHolder&);
    LockHolder& operator=(const LockHolder&);

    eC_Semaphore& m_kLock;
};
}  // namespace

void CGUITrace::Log(const eC_String& kType, const eC_String& kMessage, const eC_String& kFile,
                    const eC_String& kLine)
{
    CLine kText;
    if (!kFile.IsEmpty() && !kLine.IsEmpty())
        kText.SetPosition(kFile, kLine);
    kText.SetType(kType);
    kText.SetMessage(kMessage);
    Emit(kText);
}

void CGUITrace::Emit(const CLine& kLine)
{
    if (!m_kLock.Enter(0))
        return;
    LockHolder kHolder(m_kLock);

    eC_String kText;
    if (kLine.Join(kText))
    {
        // The observers are notified as the subject notifies them, through a walk
        // that registers with their list: one that the heap cannot register (the
        // list's first) would visit nobody, and the line is written as below.
        eC_TSafeIterator<CGUIObserver*> kIter = GetObserverList().GetBeginSafe();
        if (kIter.GetList())
        {
            for (; kIter.GetNode(); ++kIter)
                kIter.GetNode()->value->OnNotification(kText);
            return;
        }
    }
    // A failure that says nothing is the worst kind: when the heap cannot hold
    // the line, the targets write it from its parts, in their order.
    for (const ListNode<CGUIObserver*>* pkNode = GetObservers().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        if (pkNode->value == m_pkStdOutTrace)
            m_pkStdOutTrace->WriteWithoutHeap(kLine);
        else if (pkNode->value == m_pkFileTrace)
            m_pkFileTrace->WriteWithoutHeap(kLine);
    }
}

void CGUITrace::CreateStdOutTrace()
{
    if (m_pkStdOutTrace)
        return;
    m_pkStdOutTrace = new CStdOutTrace;
    if (m_pkStdOutTrace)
        AddObserver(m_pkStdOutTrace);
}

void CGUITrace::CreateFileTrace(const eC_String& kFileName)
{
    if (m_pkFileTrace)
        return;
    unsigned char* pubName = kFileName.ToUTF8_Alloc();
    if (!pubName)
        return;
    eC_PlatformFile* pkFile =
        new eC_PlatformFile(reinterpret_cast<const char*>(pubName), eC_File::FS_WRITEACCESS);
    delete[] pubName;
    if (!pkFile)
        return;
    m_pkFileTrace = new CFileTrace(pkFile);
    if (!m_pkFileTrace)
    {
        delete pkFile;
        return;
    }
    AddObserver(m_pkFileTrace);
}

void CGUITrace::CreateDebuggerTrace()
{
    if (m_pkDebuggerTrace)
        return;
    m_pkDebuggerTrace = new CDebuggerTrace;
    if (m_pkDebuggerTrace)
        AddObserver(m_pkDebuggerTrace);
}

void CGUITrace::CStdOutTrace::OnNotification(const eC_String& kMessage)
{
    unsigned char* pubText = kMessage.ToUTF8_Alloc();
    if (!pubText)
    {
        CLine kLine;
        kLine.SetMessage(kMessage);
        WriteWithoutHeap(kLine);
        return;
    }
    // One whole line per write, so that lines of different tasks do not mix.
    eC_PlatformStringOut(reinterpret_cast<const char*>(pubText));
    delete[] pubText;
}

void CGUITrace::CStdOutTrace::WriteWithoutHeap(const CLine& kLine)
{
    kLine.Encode(true);
    eC_PlatformStringOut(reinterpret_cast<const char*>(s_aubLine));
}

CGUITrace::CFileTrace::~CFileTrace()
{
    delete m_pkFile;
}

void CGUITrace::CFileTrace::OnNotification(const eC_String& kMessage)
{
    char* pcText = kMessage.ToASCII_Alloc();
    if (!pcText)
    {
        CLine kLine;
        kLine.SetMessage(kMessage);
        WriteWithoutHeap(kLine);
        return;
    }
    unsigned int uiLength = 0;
    while (pcText[uiLength])
        ++uiLength;
    // A log cannot report its own write failures.
    m_pkFile->Write8(reinterpret_cast<const unsigned char*>(pcText), uiLength);
    delete[] pcText;
}

void CGUITrace::CFileTrace::WriteWithoutHeap(const CLine& kLine)
{
    // A log cannot report its own write failures.
    m_pkFile->Write8(s_aubLine, kLine.Encode(false));
}

void CGUITrace::CDebuggerTrace::OnNotification(const eC_String&) {}
