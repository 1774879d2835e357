/*
 * Implements the class-version header and footer of streamed records and the handling of an
 * object's record tag. The tag is stored only through TakeXMLTag, which also records whether the
 * tag was lost to a failed allocation, so copies and version messages can tell.
 * ReadStreamingHeader reads the version from the current reader; for a version outside the
 * accepted range it writes its message without the heap and throws. A class writing its record
 * calls WriteStreamingHeader, then writes its fields, then calls WriteStreamingFooter with the
 * same flag.
 */
#include "resources/GUIStreamableObject.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/eC_Printf.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "comps/eC/code/GUITrace.h"

const char CGUIStreamableObject::XMLTAG_CLASSVERSION[] = "ClassVersion";

CGUIStreamableObject::CGUIStreamableObject(const CGUIStreamableObject& kOther) : m_bXMLTagLost(false)
{
    TakeXMLTag(kOther.m_kXMLTag, kOther.m_bXMLTagLost);
}

CGUIStreamableObject& CGUIStreamableObject::operator=(const CGUIStreamableObject& kOther)
{
    if (this != &kOther)
        TakeXMLTag(kOther.m_kXMLTag, kOther.m_bXMLTagLost);
    return *this;
}

void CGUIStreamableObject::SetXMLTag(const eC_String& kXMLTag)
{
    // A null string given here counts as lost; an empty, non-null one does not.
    TakeXMLTag(kXMLTag, kXMLTag.IsNull());
}

void CGUIStreamableObject::TakeXMLTag(const eC_String& kXMLTag, bool bLost)
{
    m_kXMLTag = kXMLTag;
    // A copy that comes out null from a non-null source means the assignment itself found no room,
    // so the flag is set even though the source was intact. A source already lost stays lost.
    m_bXMLTagLost = bLost || (m_kXMLTag.IsNull() && !kXMLTag.IsNull());
}

unsigned int CGUIStreamableObject::ReadStreamingHeader(const unsigned int& uiCurrentVersion,
                                                       const unsigned int& uiOldestVersion) const
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = static_cast<unsigned int>(kReader.ReadInt(XMLTAG_CLASSVERSION));
    const bool bTooNew = uiVersion > uiCurrentVersion;
    // For current 3 and oldest 2, versions 2 and 3 are returned, 1 is too old and 4 too new; with
    // oldest 0 any version up to 3 passes.
    if (!bTooNew && (uiOldestVersion == 0 || uiVersion >= uiOldestVersion))
        return uiVersion;

    // The class's tag opens the line as its caller; both lines are made without
    // the heap, which a record read on a short heap may have used up. A tag that
    // found no room leaves a line without its class: the header's reader says
    // that its text did not fit instead.
    if (m_bXMLTagLost)
    {
        // Without a tag to name, only an empty line under this method's name is logged before the
        // throw.
        CGUITrace::LogError("CGUIStreamableObject::ReadStreamingHeader", eC_String());
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    }
    char acTag[64];
    // acTag holds 64 bytes, and the suffix's size includes its NUL, so a name that fills acTag
    // still fits with the suffix.
    char acCaller[sizeof(acTag) + sizeof("::ReadFromStream")];
    eC_snprintf(acCaller, sizeof(acCaller), "%s::ReadFromStream",
                CGUITextIntake::NameOf(m_kXMLTag, acTag, sizeof(acTag)));
    if (bTooNew)
        CGUITextIntake::Say(acCaller, "Incompatible class version! Current version is %u, read version is %u.\n",
                            uiCurrentVersion, uiVersion);
    else
        CGUITextIntake::Say(acCaller,
                            "Incompatible class version!\nVersions before %u are not supported anymore. Current "
                            "version is %u, read version is %u.\nTo solve this problem, please run the KVD "
                            "converter.\n",
                            uiOldestVersion, uiCurrentVersion, uiVersion);
    throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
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
    // The version is written even without the class ID, because ReadStreamingHeader always reads
    // it.
    kWriter.WriteInt(static_cast<int>(uiClassVersion), XMLTAG_CLASSVERSION);
}

void CGUIStreamableObject::WriteStreamingFooter(const bool& bWriteClassID) const
{
    // This must match the flag given to WriteStreamingHeader; otherwise the record's closing tag
    // is missing, or one is written that was never opened.
    if (bWriteClassID)
        CGUIStreamWriter::GetInstance().WriteCommentTag("/" + m_kXMLTag);
}
