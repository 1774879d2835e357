/*
 * Sets an object's position and size as fractions of its parent's width and height. DoLayout
 * applies each non-negative factor through CGUILayoutHelper and then invalidates the object's
 * area. A negative factor, which is the default when reading, leaves that value as it is. The four
 * factors are streamed as floats.
 */
#include "dynamics/GUILayouterPercentage.h"

#include "dynamics/GUILayoutHelper.h"
#include "Include/Core/Control/GUICompositeObject.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

CGUILayouterPercentage::CGUILayouterPercentage(CGUIObject* pkObject, float fX, float fY, float fWidth,
                                               float fHeight)
    : CGUILayouter(pkObject), m_fX(fX), m_fY(fY), m_fWidth(fWidth), m_fHeight(fHeight)
{
    SetXMLTag("GUILayouterPercentage");
}

void CGUILayouterPercentage::DoLayout(eMovedEdges_t)
{
    CGUIObject* pkObject = GetAssociatedObject();
    const CGUICompositeObject* pkParent = pkObject ? pkObject->GetParent() : nullptr;
    if (!pkParent)
        return;
    // A factor of 0.25 on a parent 400 wide gives x = 100; a factor of 0 is accepted and puts the
    // object at the parent's left edge.
    if (m_fX >= 0.0f)
        CGUILayoutHelper::SetRelXPos(*pkObject, pkParent->GetWidth() * m_fX);
    if (m_fY >= 0.0f)
        CGUILayoutHelper::SetRelYPos(*pkObject, pkParent->GetHeight() * m_fY);
    if (m_fWidth >= 0.0f)
        CGUILayoutHelper::SetWidth(*pkObject, pkParent->GetWidth() * m_fWidth);
    if (m_fHeight >= 0.0f)
        CGUILayoutHelper::SetHeight(*pkObject, pkParent->GetHeight() * m_fHeight);
    // Invalidated even when every factor is negative and nothing changed.
    pkObject->InvalidateArea();
}

void CGUILayouterPercentage::ReadFromStream()
{
    ReadStreamingHeader(LAYOUTERPERCENTAGE_CLASS_VERSION, 0);
    // -1 is the fallback passed for each factor, and a negative factor leaves its value alone.
    m_fX = CGUILayoutHelper::ReadFiniteFloat("XPercentage", -1.0f);
    m_fY = CGUILayoutHelper::ReadFiniteFloat("YPercentage", -1.0f);
    m_fWidth = CGUILayoutHelper::ReadFiniteFloat("WidthPercentage", -1.0f);
    m_fHeight = CGUILayoutHelper::ReadFiniteFloat("HeightPercentage", -1.0f);
}

void CGUILayouterPercentage::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_CLASS_ID, LAYOUTERPERCENTAGE_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteFloat(m_fX, "XPercentage");
    kWriter.WriteFloat(m_fY, "YPercentage");
    kWriter.WriteFloat(m_fWidth, "WidthPercentage");
    kWriter.WriteFloat(m_fHeight, "HeightPercentage");
    WriteStreamingFooter(bWriteClassID);
}
