/*
 * Draws one primitive shape inside the object's rectangle: a line in one of four directions, an
 * ellipse, a rectangle, an arc or a ring. It uses a fill colour and a border colour held as colour
 * properties. Both constructors run Init, which registers the two colour properties and derives
 * m_fInset from the line thickness, and then set the colours through SetSlot, which also
 * invalidates the area. DoDraw fills over the full rectangle and strokes outlines on a rectangle
 * shrunk by m_fInset. Streaming reads several older layouts, writes one, and recomputes the inset
 * after each read.
 */
#include "Include/Core/Control/GUIGeometryObject.h"

#include "comps/eC/code/GUITrace.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

CGUIGeometryObject::CGUIGeometryObject()
    : m_ubShape(PS_RECTANGLE),
      m_fThickness(1.0f),
      m_bFilled(false),
      m_fStartAngle(0.0f),
      m_fEndAngle(90.0f),
      m_fRotationAngle(0.0f),
      m_fRingWidth(20.0f),
      m_fInset(0.0f)
{
    // Init runs after the initializer list, so the inset comes from a thickness of 1, which gives
    // 0.
    Init();
    // Border and fill get the same value here, replacing the fill default that Init registers.
    SetSlot(INDEX_BORDERCOLOR, 0xFF000000u);
    SetSlot(INDEX_COLOR, 0xFF000000u);
}

CGUIGeometryObject::CGUIGeometryObject(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                       const float& fWidth, const float& fHeight, const unsigned int& uiColor,
                                       PrimitiveShape_t eShape, const float& fThickness, const bool& bFilled,
                                       const ObjectHandle_t& uiID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, uiID),
      m_ubShape(eShape),
      m_fThickness(fThickness),
      m_bFilled(bFilled),
      m_fStartAngle(0.0f),
      m_fEndAngle(90.0f),
      m_fRotationAngle(0.0f),
      m_fRingWidth(20.0f),
      m_fInset(0.0f)
{
    Init();
    SetSlot(INDEX_BORDERCOLOR, 0xFF000000u);
    // Only the fill takes the caller's colour; the border gets the same value as in the default
    // constructor.
    SetSlot(INDEX_COLOR, uiColor);
}

void CGUIGeometryObject::Init()
{
    SetFocussable(false);
    SetXMLTag("GUIGeometryObject");
    AddColorProperty(INDEX_BORDERCOLOR, false, 0xFF000000u, 0);
    AddColorProperty(INDEX_COLOR, false, 0xFFFFFFFFu, 0);
    // Half of the thickness beyond one pixel, so a stroke drawn on the inset rectangle stays
    // inside the bounds: a thickness of 5 gives an inset of 2.
    m_fInset = (m_fThickness - 1.0f) * 0.5f;
}

void CGUIGeometryObject::SetSlot(unsigned int uiIndex, unsigned int uiColor)
{
    // Every colour change goes through here, so the area is repainted.
    SetColorProperty(uiIndex, uiColor);
    InvalidateArea();
}

void CGUIGeometryObject::SetColor(const unsigned int& uiColor)
{
    SetSlot(INDEX_COLOR, uiColor);
}

bool CGUIGeometryObject::DoDraw()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float fX = GetAbsXPos();
    const float fY = GetAbsYPos();
    const float fW = GetWidth();
    const float fH = GetHeight();
    const float fD = m_fInset;
    const CGUIRect kFull(fX, fY, fX + fW, fY + fH);
    const CGUIRect kInset(fX + fD, fY + fD, fX + fW - fD, fY + fH - fD);
    // A thickness of 0 turns off lines and outlines; fills still draw.
    const bool bLines = m_fThickness != 0.0f;

    // The colours' alpha goes through the wrapper's alpha factor.
    kGfx.SetForegroundColor(GetColorValue(INDEX_COLOR));
    kGfx.SetLineWidth(m_fThickness);
    // Lines use the fill colour. Only closed shapes switch to the border colour, and only after
    // their fill is drawn.
    const auto SetBorderColor = [&]() { kGfx.SetForegroundColor(GetColorValue(INDEX_BORDERCOLOR)); };
    switch (m_ubShape)
    {
    // The diagonals run between the inset corners, so a thick line does not spill past the bounds.
    case PS_LINE_TOPLEFT_BOTTOMRIGHT:
        if (bLines)
            kGfx.Line(CGUIRect(fX + fD, fY + fD, fX + fW - fD, fY + fH - fD));
        break;
    case PS_LINE_BOTTOMLEFT_TOPRIGHT:
        if (bLines)
            kGfx.Line(CGUIRect(fX + fD, fY + fH - fD, fX + fW - fD, fY + fD));
        break;
    // Straight lines run through the middle over the full length; with a width of 10 the vertical
    // line sits at x + 4.5.
    case PS_LINE_VERTICAL:
        if (bLines)
            kGfx.Line(CGUIRect(fX + fW * 0.5f - 0.5f, fY, fX + fW * 0.5f - 0.5f, fY + fH));
        break;
    case PS_LINE_HORIZONTAL:
        if (bLines)
            kGfx.Line(CGUIRect(fX, fY + fH * 0.5f - 0.5f, fX + fW, fY + fH * 0.5f - 0.5f));
        break;
    // The fill covers the full rectangle first, then the outline is drawn on the inset rectangle
    // in the border colour, so the outline lies on top.
    case PS_ELLIPSE:
        if (m_bFilled)
            kGfx.Ellipse(kFull, true);
        if (bLines)
        {
            SetBorderColor();
            kGfx.Ellipse(kInset, false);
        }
        break;
    case PS_RECTANGLE:
        if (m_bFilled)
            kGfx.FilledRect(kFull);
        if (bLines)
        {
            SetBorderColor();
            kGfx.Rect(kInset);
        }
        break;
    case PS_ARC:
        if (m_bFilled)
            kGfx.Arc(kFull, m_fStartAngle, m_fEndAngle, m_fRotationAngle, true);
        if (bLines)
        {
            SetBorderColor();
            kGfx.Arc(kInset, m_fStartAngle, m_fEndAngle, m_fRotationAngle, false);
        }
        break;
    case PS_RING:
        if (m_bFilled)
            kGfx.Ring(kFull, m_fRingWidth, m_fStartAngle, m_fEndAngle, m_fRotationAngle, true);
        if (bLines)
        {
            SetBorderColor();
            kGfx.Ring(kInset, m_fRingWidth, m_fStartAngle, m_fEndAngle, m_fRotationAngle, false);
        }
        break;
    // Reached for a shape value outside the known ones, such as one read from a stream; nothing is
    // drawn.
    default:
        CGUITrace::LogError("CGUIGeometryObject::DoDraw: Illegal shape. \n");
        break;
    }
    return true;
}

void CGUIGeometryObject::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(GEOMETRYOBJECT_CLASS_VERSION, 0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Up to version 1 the fields come before the object's data and only the fill colour is read,
    // so the border keeps its value.
    if (uiVersion <= 1)
    {
        SetSlot(INDEX_COLOR, kReader.ReadHex("Color"));
        m_ubShape = static_cast<unsigned char>(kReader.ReadInt("PrimitiveShape"));
        m_fThickness = kReader.ReadFloat("Thickness");
        m_bFilled = kReader.ReadBool("Filled");
        CGUIObject::ReadFromStream();
    }
    else
    {
        CGUIObject::ReadFromStream();
        kReader.DeleteCommentTag("GUIGeometryObject");
        // Version 2 stores one colour, used for both fill and border.
        if (uiVersion == 2)
        {
            const unsigned int uiColor = kReader.ReadHex("Color");
            SetSlot(INDEX_COLOR, uiColor);
            SetSlot(INDEX_BORDERCOLOR, uiColor);
            m_ubShape = static_cast<unsigned char>(kReader.ReadInt("PrimitiveShape"));
            m_fThickness = kReader.ReadFloat("Thickness");
            m_bFilled = kReader.ReadBool("Filled");
        }
        else
        {
            m_ubShape = static_cast<unsigned char>(kReader.ReadInt("PrimitiveShape"));
            m_fThickness = kReader.ReadFloat("Thickness");
            SetColorProperty(INDEX_BORDERCOLOR, kReader.ReadColor("BorderColor"));
            SetColorProperty(INDEX_COLOR, kReader.ReadColor("FillColor"));
            m_bFilled = kReader.ReadBool("Filled");
            // From version 3 the angles reset to their defaults and are read only from version 4
            // on; the ring width is read only from version 5 on and is kept otherwise.
            m_fStartAngle = 0.0f;
            m_fEndAngle = 90.0f;
            m_fRotationAngle = 0.0f;
            if (uiVersion >= 4)
            {
                m_fStartAngle = kReader.ReadFloat("StartAngle");
                m_fEndAngle = kReader.ReadFloat("EndAngle");
                m_fRotationAngle = kReader.ReadFloat("RotationAngle");
            }
            if (uiVersion >= 5)
                m_fRingWidth = kReader.ReadFloat("RingWidth");
        }
        kReader.DeleteCommentTag("/GUIGeometryObject");
    }
    // The thickness may have changed, so the inset is derived again before the repaint.
    m_fInset = (m_fThickness - 1.0f) * 0.5f;
    InvalidateArea();
}

void CGUIGeometryObject::WriteToStream(const bool bWriteClassID)
{
    // Writes one layout, the one read by the branch for version 5 and above, with every field
    // present.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, GEOMETRYOBJECT_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIGeometryObject");
    kWriter.WriteInt(m_ubShape, "PrimitiveShape");
    kWriter.WriteFloat(m_fThickness, "Thickness");
    kWriter.WriteColor(GetColorProperty(INDEX_BORDERCOLOR), "BorderColor");
    kWriter.WriteColor(GetColorProperty(INDEX_COLOR), "FillColor");
    kWriter.WriteBool(m_bFilled, "Filled");
    kWriter.WriteFloat(m_fStartAngle, "StartAngle");
    kWriter.WriteFloat(m_fEndAngle, "EndAngle");
    kWriter.WriteFloat(m_fRotationAngle, "RotationAngle");
    kWriter.WriteFloat(m_fRingWidth, "RingWidth");
    kWriter.WriteCommentTag("/GUIGeometryObject");
    WriteStreamingFooter(bWriteClassID);
}
