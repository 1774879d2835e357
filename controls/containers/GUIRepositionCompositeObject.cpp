/*
 * A composite whose children are stacked by CGUILayoutHelper from a base point, a gap between
 * children and a border space once a record is loaded. Its three fields sit before the composite
 * data in version 1 records, after it in version 2, and after it inside their own comment tags
 * from version 3 on. Writing always uses the newest layout.
 */
#include "Include/Core/Control/GUIRepositionCompositeObject.h"

#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

// Without a base point and with no gap or border, the object stays a plain composite until a
// record sets them.
CGUIRepositionCompositeObject::CGUIRepositionCompositeObject()
    : m_eBasePoint(CGUILayoutHelper::REPOSITION_NONE), m_fGapBetweenChildren(0.0f), m_fBorderSpace(0.0f)
{
    SetXMLTag("GUIRepositionCompositeObject");
}

CGUIRepositionCompositeObject::CGUIRepositionCompositeObject(
    CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth, const float& fHeight,
    const CGUILayoutHelper::RepositionAlignment_t& eBasePoint, const float& fGapBetweenChildren,
    const ObjectHandle_t& uiID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, uiID),
      m_eBasePoint(eBasePoint),
      m_fGapBetweenChildren(fGapBetweenChildren),
      m_fBorderSpace(0.0f)
{
    SetXMLTag("GUIRepositionCompositeObject");
}

void CGUIRepositionCompositeObject::ReadFields()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // The base point is stored as an int, and only its low byte becomes the alignment.
    m_eBasePoint = static_cast<CGUILayoutHelper::RepositionAlignment_t>(
        static_cast<unsigned char>(kReader.ReadInt("BasePoint")));
    // A NaN or infinite gap or border would stack the children nowhere.
    m_fGapBetweenChildren = CGUILayoutHelper::ReadFiniteFloat("GapBetweenChildren", 0.0f);
    m_fBorderSpace = CGUILayoutHelper::ReadFiniteFloat("BorderSpace", 0.0f);
}

void CGUIRepositionCompositeObject::ReadFromStream()
{
    // Versions older than REPOSITIONCOMPOSITEOBJECT_OLDEST_CLASS_VERSION are not accepted by the
    // header read.
    const unsigned int uiVersion = ReadStreamingHeader(REPOSITIONCOMPOSITEOBJECT_CLASS_VERSION,
                                                       REPOSITIONCOMPOSITEOBJECT_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    if (uiVersion <= 1)
    {
        ReadFields();
        CGUICompositeObject::ReadFromStream();
    }
    else
    {
        CGUICompositeObject::ReadFromStream();
        if (uiVersion >= 3)
            kReader.DeleteCommentTag("GUIRepositionCompositeObject");
        ReadFields();
        if (uiVersion >= 3)
            kReader.DeleteCommentTag("/GUIRepositionCompositeObject");
    }
    // The children are restacked only after the composite data has been read, because the children
    // exist only from that point.
    CGUILayoutHelper::RepositionChildren(this, m_fBorderSpace, m_fGapBetweenChildren, m_eBasePoint, true, true);
}

void CGUIRepositionCompositeObject::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID,
                         REPOSITIONCOMPOSITEOBJECT_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    kWriter.WriteCommentTag("GUIRepositionCompositeObject");
    kWriter.WriteInt(m_eBasePoint, "BasePoint");
    kWriter.WriteFloat(m_fGapBetweenChildren, "GapBetweenChildren");
    kWriter.WriteFloat(m_fBorderSpace, "BorderSpace");
    kWriter.WriteCommentTag("/GUIRepositionCompositeObject");
    WriteStreamingFooter(bWriteClassID);
}
