#include "comps/eC/code/GUIException.h"

eC_String CGUIException::Report() const
{
    return eC_String("A CGUIException is thrown: ");
}

CGUIStreamingException::CGUIStreamingException(const eC_String& kFileName, unsigned int uiLine,
                                               const eC_String& kExpectedTag,
                                               const eC_String& kReadTag)
    : m_kFileName(kFileName), m_uiLine(uiLine), m_kExpectedTag(kExpectedTag), m_kReadTag(kReadTag),
      m_bReported(false)
{
}

eC_String CGUIStreamingException::Report() const
{
    return ReportCommonMessage();
}

eC_String CGUIStreamingException::ReportCommonMessage() const
{
    eC_String kText = eC_String("Problem encountered while streaming file ") + m_kFileName;
    kText += " (Line ";
    kText += eC_String(m_uiLine);
    kText += ") \n";
    if (!m_kExpectedTag.IsEmpty())
        kText += eC_String("Expected tag: ") + m_kExpectedTag + ". ";
    if (!m_kReadTag.IsEmpty())
        kText += eC_String("Read tag: ") + m_kReadTag + ". ";
    if (!m_kExpectedTag.IsEmpty() || !m_kReadTag.IsEmpty())
        kText += "\n";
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
