#include "resources/GUIStreamableObject.h"

#include "comps/eC/code/GUIException.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "comps/eC/code/GUITrace.h"

const char CGUIStreamableObject::XMLTAG_CLASSVERSION[] = "ClassVersion";

unsigned int CGUIStreamableObject::ReadStreamingHeader(const unsigned int& uiCurrentVersion,
                                                       const unsigned int& uiOldestVersion) const
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = static_cast<unsigned int>(kReader.ReadInt(XMLTAG_CLASSVERSION));

    if (uiVersion > uiCurrentVersion)
    {
        CGUITrace::LogError(m_kXMLTag +
                            "::ReadFromStream: Incompatible class version! Current version is " +
                            eC_String(uiCurrentVersion) + ", read version is " +
                            eC_String(uiVersion) + ".\n");
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    }
    if (uiOldestVersion != 0 && uiVersion < uiOldestVersion)
    {
        CGUITrace::LogError(m_kXMLTag +
                            "::ReadFromStream: Incompatible class version!\nVersions before " +
                            eC_String(uiOldestVersion) +
                            " are not supported anymore. Current version is " +
                            eC_String(uiCurrentVersion) + ", read version is " +
                            eC_String(uiVersion) + ".\n" +
                            "To solve this problem, please run the KVD converter.\n");
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    }
    return uiVersion;
}

void CGUIStreamableObject::WriteStreamingHeader(const bool& bWriteClassID, const char* pcClassIDTag,
                                                const int& iClassID,
                                                const unsigned int& uiClassVersion) const
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    if (bWriteClassID)
    {
        kWriter.WriteCommentTag(m_kXMLTag);
        kWriter.WriteInt(iClassID, pcClassIDTag);
    }
    kWriter.WriteInt(static_cast<int>(uiClassVersion), XMLTAG_CLASSVERSION);
}

void CGUIStreamableObject::WriteStreamingFooter(const bool& bWriteClassID) const
{
    if (bWriteClassID)
        CGUIStreamWriter::GetInstance().WriteCommentTag("/" + m_kXMLTag);
}
