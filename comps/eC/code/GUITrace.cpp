#include "comps/eC/code/GUITrace.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/eC_PlatformFile.h"
#include "comps/eC/code/eC_Platform.h"

CGUITrace* CGUITrace::ms_pkInstance = nullptr;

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
    LogTyped("ERROR: ", kMessage);
}

void CGUITrace::LogInfo(const eC_String& kMessage)
{
    LogTyped("INFO: ", kMessage);
}

void CGUITrace::LogTyped(const char* pcType, const eC_String& kMessage)
{
    // A log that cannot be created (no memory) loses the line instead of stopping
    // the system, as a line that finds the lock taken does.
    CGUITrace* pkTrace = CGUIComponentManager::GetInstance().FindTrace();
    if (pkTrace)
        pkTrace->Log(eC_String(pcType), kMessage, eC_String(), eC_String());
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
    if (!m_kLock.Enter(0))
        return;
    LockHolder kHolder(m_kLock);

    eC_String kText;
    if (!kFile.IsEmpty() && !kLine.IsEmpty())
    {
        kText = kFile;
        kText += "(";
        kText += kLine;
        kText += "): ";
    }
    kText += kType;
    kText += kMessage;
    NotifyObservers(kText);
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
        return;
    // One whole line per write, so that lines of different tasks do not mix.
    eC_PlatformStringOut(reinterpret_cast<const char*>(pubText));
    delete[] pubText;
}

CGUITrace::CFileTrace::~CFileTrace()
{
    delete m_pkFile;
}

void CGUITrace::CFileTrace::OnNotification(const eC_String& kMessage)
{
    char* pcText = kMessage.ToASCII_Alloc();
    if (!pcText)
        return;
    unsigned int uiLength = 0;
    while (pcText[uiLength])
        ++uiLength;
    // A log cannot report its own write failures.
    m_pkFile->Write8(reinterpret_cast<const unsigned char*>(pcText), uiLength);
    delete[] pcText;
}

void CGUITrace::CDebuggerTrace::OnNotification(const eC_String&) {}
