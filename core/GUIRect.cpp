/*
 * Implements CGUIRect's geometry and its streaming. Constructors, Assign, InterSect and Normalise
 * recompute the valid flag through UpdateValid, while Union and the moves keep it as it is. Union
 * and InterSect treat an invalid rectangle as empty. The stream holds width and height, which
 * ReadFromStream turns back into corners.
 */
#include "core/GUIRect.h"

#include "comps/eC/code/GUIException.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "resources/GUIStreamableObject.h"
#include "comps/eC/code/GUITrace.h"

const char CGUIRect::XMLTAG_X[] = "X";
const char CGUIRect::XMLTAG_Y[] = "Y";
const char CGUIRect::XMLTAG_WIDTH[] = "Width";
const char CGUIRect::XMLTAG_HEIGHT[] = "Height";

namespace
{
inline float Min(float fA, float fB)
{
    return fA < fB ? fA : fB;
}

inline float Max(float fA, float fB)
{
    return fA > fB ? fA : fB;
}
}

CGUIRect::CGUIRect() : m_bValid(false), m_fX1(0.0f), m_fY1(0.0f), m_fX2(0.0f), m_fY2(0.0f)
{
}

CGUIRect::CGUIRect(const CGUIPoint& kTopLeft, const float& fWidth, const float& fHeight)
{
    Assign(kTopLeft, fWidth, fHeight);
}

CGUIRect::CGUIRect(const float& fX1, const float& fY1, const float& fX2, const float& fY2)
{
    Assign(fX1, fY1, fX2, fY2);
}

void CGUIRect::Assign(const CGUIPoint& kTopLeft, const float& fWidth, const float& fHeight)
{
    // Top-left (10, 20), width 30 and height 0 give (10, 20, 40, 20), invalid for lack of height;
    // a negative width gives reversed, invalid corners.
    Assign(kTopLeft.m_fX, kTopLeft.m_fY, kTopLeft.m_fX + fWidth, kTopLeft.m_fY + fHeight);
}

void CGUIRect::Assign(const float& fX1, const float& fY1, const float& fX2, const float& fY2)
{
    m_fX1 = fX1;
    m_fY1 = fY1;
    m_fX2 = fX2;
    m_fY2 = fY2;
    UpdateValid();
}

bool CGUIRect::Overlaps(const CGUIRect& kOther) const
{
    if (!m_bValid || !kOther.m_bValid)
        return false;
    // The comparisons are strict: (0, 0, 10, 10) and (10, 0, 20, 10) share only the edge x = 10,
    // and 10 < 10 fails.
    return kOther.m_fX1 < m_fX2 && m_fX1 < kOther.m_fX2 && kOther.m_fY1 < m_fY2 &&
           m_fY1 < kOther.m_fY2;
}

void CGUIRect::Union(const CGUIRect& kOther)
{
    if (!kOther.m_bValid)
        return;
    if (!m_bValid)
    {
        *this = kOther;
        return;
    }
    // Both rectangles are valid here, so the grown corners stay ordered and the flag needs no
    // update: (0, 0, 10, 10) with (5, 5, 20, 8) gives (0, 0, 20, 10).
    m_fX1 = Min(m_fX1, kOther.m_fX1);
    m_fY1 = Min(m_fY1, kOther.m_fY1);
    m_fX2 = Max(m_fX2, kOther.m_fX2);
    m_fY2 = Max(m_fY2, kOther.m_fY2);
}

void CGUIRect::InterSect(const CGUIRect& kOther)
{
    if (!m_bValid)
        return;
    if (!kOther.m_bValid)
    {
        m_bValid = false;
        return;
    }
    // Disjoint rectangles leave reversed corners: (0, 0, 10, 10) with (20, 0, 30, 10) gives (20,
    // 0, 10, 10), which UpdateValid marks invalid.
    m_fX1 = Max(m_fX1, kOther.m_fX1);
    m_fY1 = Max(m_fY1, kOther.m_fY1);
    m_fX2 = Min(m_fX2, kOther.m_fX2);
    m_fY2 = Min(m_fY2, kOther.m_fY2);
    UpdateValid();
}

void CGUIRect::Normalise()
{
    // A rectangle flagged invalid is left as it is, reversed corners included.
    if (!m_bValid || (m_fX1 < m_fX2 && m_fY1 < m_fY2))
        return;
    if (m_fX1 > m_fX2)
    {
        const float fSwap = m_fX1;
        m_fX1 = m_fX2;
        m_fX2 = fSwap;
    }
    if (m_fY1 > m_fY2)
    {
        const float fSwap = m_fY1;
        m_fY1 = m_fY2;
        m_fY2 = fSwap;
    }
    UpdateValid();
}

void CGUIRect::Move(const CGUIPoint& kOffset)
{
    Move(kOffset.m_fX, kOffset.m_fY);
}

void CGUIRect::Move(float fDX, float fDY)
{
    m_fX1 += fDX;
    m_fY1 += fDY;
    m_fX2 += fDX;
    m_fY2 += fDY;
}

void CGUIRect::MoveTo(float fX, float fY)
{
    // Width and height must be read before the corners change, since afterwards they would no
    // longer hold the old size. (5, 5, 15, 25) moved to (0, 0) becomes (0, 0, 10, 20).
    const float fWidth = GetWidth();
    const float fHeight = GetHeight();
    m_fX1 = fX;
    m_fY1 = fY;
    m_fX2 = fX + fWidth;
    m_fY2 = fY + fHeight;
}

void CGUIRect::ReadFromStream()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Compared unsigned like every class version, so a negative one is too new.
    const unsigned int uiVersion =
        static_cast<unsigned int>(kReader.ReadInt(CGUIStreamableObject::XMLTAG_CLASSVERSION));
    if (uiVersion > RECT_CLASS_VERSION)
    {
        CGUITrace::LogError(eC_String("CGUIRect::ReadFromStream: Incompatible class version! Current version is ") +
                            eC_String(RECT_CLASS_VERSION) + ", read version is " +
                            eC_String(uiVersion) + ".\n");
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    }
    const float fX = kReader.ReadFloat(XMLTAG_X);
    const float fY = kReader.ReadFloat(XMLTAG_Y);
    const float fWidth = kReader.ReadFloat(XMLTAG_WIDTH);
    const float fHeight = kReader.ReadFloat(XMLTAG_HEIGHT);
    // Assign recomputes validity, so a streamed negative or zero width or height loads as an
    // invalid rectangle.
    Assign(fX, fY, fX + fWidth, fY + fHeight);
}

void CGUIRect::WriteToStream() const
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteInt(static_cast<int>(RECT_CLASS_VERSION), CGUIStreamableObject::XMLTAG_CLASSVERSION);
    kWriter.WriteFloat(m_fX1, XMLTAG_X);
    kWriter.WriteFloat(m_fY1, XMLTAG_Y);
    // The stream holds width and height rather than the second corner, as ReadFromStream expects.
    kWriter.WriteFloat(GetWidth(), XMLTAG_WIDTH);
    kWriter.WriteFloat(GetHeight(), XMLTAG_HEIGHT);
}
