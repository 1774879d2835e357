#include "comps/eC/code/GUIException.h"

#include "comps/eC/code/GUITrace.h"

eC_String CGUIException::Report() const
{
    return eC_String("A CGUIException is thrown: ");
}

namespace
{
// A copy that found no room is the null string where its source is not.
bool Lost(const eC_String& kCopy, const eC_String& kSource)
{
    return kCopy.IsNull() && !kSource.IsNull();
}
}  // namespace

void CGUIException::Say(const char* pcCaller, const char* pcBefore, const char* pcAfter) const
{
    // A join with the null string keeps the other side, so each step is checked.
    const eC_String kReport = Report();
    eC_String kLine = kReport.IsNull() ? eC_String() : pcBefore + kReport;
    if (!kLine.IsNull() && *pcAfter)
        kLine += pcAfter;
    CGUITrace::LogError(pcCaller, kLine);
}

CGUIStreamingException::CGUIStreamingException(const eC_String& kFileName, unsigned int uiLine,
                                               const eC_String& kExpectedTag,
                                               const eC_String& kReadTag)
    : m_kFileName(kFileName), m_uiLine(uiLine), m_kExpectedTag(kExpectedTag), m_kReadTag(kReadTag),
      m_bPieceLost(Lost(m_kFileName, kFileName) || Lost(m_kExpectedTag, kExpectedTag) || Lost(m_kReadTag, kReadTag)),
      m_bReported(false)
{
}

CGUIStreamingException::CGUIStreamingException(const CGUIStreamingException& kOther)
    : CGUIStreamingException(kOther.m_kFileName, kOther.m_uiLine, kOther.m_kExpectedTag, kOther.m_kReadTag)
{
    m_bPieceLost = m_bPieceLost || kOther.m_bPieceLost;
    m_bReported = kOther.m_bReported;
}

CGUIStreamingException& CGUIStreamingException::operator=(const CGUIStreamingException& kOther)
{
    if (this == &kOther)
        return *this;
    m_kFileName = kOther.m_kFileName;
    m_uiLine = kOther.m_uiLine;
    m_kExpectedTag = kOther.m_kExpectedTag;
    m_kReadTag = kOther.m_kReadTag;
    m_bPieceLost = kOther.m_bPieceLost || Lost(m_kFileName, kOther.m_kFileName) ||
                  Lost(m_kExpectedTag, kOther.m_kExpectedTag) || Lost(m_kReadTag, kOther.m_kReadTag);
    m_bReported = kOther.m_bReported;
    return *this;
}

void CGUIStreamingException::SetFileName(const eC_String& kFileName)
{
    m_kFileName = kFileName;
    m_bPieceLost = m_bPieceLost || Lost(m_kFileName, kFileName);
}

eC_String CGUIStreamingException::Report() const
{
    return ReportCommonMessage();
}

eC_String CGUIStreamingException::ReportCommonMessage() const
{
    // A name or a tag whose copy found no room would leave the report without it:
    // then none at all.
    const eC_String kLine(m_uiLine);
    if (m_bPieceLost || kLine.IsNull())
        return eC_String();
    // A join that finds no room leaves the null string, which the pieces after it
    // must not start again.
    eC_String kText("Problem encountered while streaming file ");
    const auto Add = [&kText](const auto& kPiece) {
        if (!kText.IsNull())
            kText += kPiece;
    };
    Add(m_kFileName);
    Add(" (Line ");
    Add(kLine);
    Add(") \n");
    if (!m_kExpectedTag.IsEmpty())
    {
        Add("Expected tag: ");
        Add(m_kExpectedTag);
        Add(". ");
    }
    if (!m_kReadTag.IsEmpty())
    {
        Add("Read tag: ");
        Add(m_kReadTag);
        Add(". ");
    }
    if (!m_kExpectedTag.IsEmpty() || !m_kReadTag.IsEmpty())
        Add("\n");
    return kText;
}

CGUIStreamingControlException::CGUIStreamingControlException(
    const eC_String& kFileName, unsigned int uiLine, const eC_String& kExpectedTag,
    const eC_String& kReadTag, CGUIObject* pkObject)
    : CGUIStreamingException(kFileName, uiLine, kExpectedTag, kReadTag), m_pkObject(pkObject), m_bRecordRefused(false)
{
}

CGUIStreamingControlException::CGUIStreamingControlException(const CGUIStreamingException& kOther)
    : CGUIStreamingException(kOther), m_pkObject(nullptr), m_bRecordRefused(false)
{
}
