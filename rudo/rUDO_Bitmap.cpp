/*
 * Holds what every bitmap format shares: its size and the largest size its memory allows, an
 * inclusive clip rectangle, the view settings and the projection matrix built from them, and the
 * bookkeeping for its pixel memory. The blit, dot, glyph and colour operations here draw or
 * convert nothing and return zero or false. DebugText and DebugTextMeasure walk a string with the
 * same pen rules and call DebugFontChar for each glyph. DrawPrimitive reads colour, sizes and
 * pattern settings from the screen's render state. It picks the primitive's own positions or
 * transforms them into the shared coordinate buffer, clips and projects 3D positions with the
 * projection matrix around the view centre, and hands the results to DrawDot, DrawLine or
 * RenderPrimitivePoly. The Clip functions fit rectangles to the clip rectangle, and the Bound
 * functions fit them to the whole bitmap.
 */
#include "rudo/rUDO_Bitmap.h"

#include "rudo/rUDO.h"
#include "rudo/rUDO_BitmapMix.h"
#include "rudo/rUDO_Clipper.h"
#include "rudo/rUDO_DebugFont.h"
#include "rudo/rUDO_Matrix2.h"
#include "rudo/rUDO_PolyDraw.h"
#include "rudo/rUDO_Primitive.h"
#include "rudo/rUDO_RenderState.h"
#include "rudo/rUDO_Screen.h"

#include "comps/eC/code/eC_Memory.h"

#include <cmath>
#include <cstring>

namespace
{
// Degrees to radians, as a float.
const float kDegreesToRadians = 0.017453292f;

// The near distance is never below 2, so 0.5 becomes 2; this keeps the projection divisor away
// from zero.
float NearDistance(float fNear)
{
    return fNear >= 2.0f ? fNear : 2.0f;
}
}

rUDO_Bitmap::rUDO_Bitmap(unsigned int uiWidth, unsigned int uiHeight, unsigned char ubFlags)
    : m_uiType(0), m_uiWidth(uiWidth), m_uiHeight(uiHeight), m_uiMaxWidth(uiWidth), m_uiMaxHeight(uiHeight),
      m_pkScreen(nullptr), m_pPixels(nullptr),
      m_uiPitch(0), m_ubLocked(0), m_ubCreationFlags(ubFlags), m_iClipX1(0), m_iClipY1(0),
      m_iClipX2(static_cast<int>(uiWidth - 1)), m_iClipY2(static_cast<int>(uiHeight - 1)), m_bClipEmpty(false),
      m_fAspect(0.0f), m_fNear(0.0f), m_fFar(0.0f), m_fFieldOfView(0.0f)
{
    // A bitmap without a size is a placeholder whose owner sets it later; it has no view.
    if (uiWidth == 0 || uiHeight == 0)
        return;

    // The defaults are what SetView gives for them; no render state is touched yet.
    m_fAspect = 1.0f;
    m_fNear = 2.0f;
    m_fFar = 5000.0f;
    m_fFieldOfView = 90.0f;
    m_kViewOffset = rUDO_Vector2(0.0f, 0.0f);
    m_kViewScale = rUDO_Vector2(1.0f, 1.0f);
    m_kViewCenter = rUDO_Vector2(static_cast<float>(uiWidth) * 0.5f, static_cast<float>(uiHeight) * 0.5f);
    // These equal SetProjection's result for near 2 and a 90-degree field, where tan 45° = 1. A
    // width of 320 gives 160 / (2 × 1) = 80, and the depth term is 1 / 2.
    m_kProjection(0, 0) = static_cast<float>(uiWidth) * 0.25f;
    m_kProjection(1, 1) = static_cast<float>(uiHeight) * 0.25f;
    m_kProjection(2, 2) = 0.5f;
}

rUDO_Bitmap::~rUDO_Bitmap() {}

void rUDO_Bitmap::Release()
{
    // The object deletes itself, so it must come from new, and the caller must not touch the
    // pointer afterwards.
    delete this;
}

// In this class the blit operations draw nothing.
void rUDO_Bitmap::Blit(rUDO_Bitmap*, unsigned int, unsigned int, unsigned int, unsigned int, int, int,
                       unsigned int, unsigned char, unsigned int)
{
}

void rUDO_Bitmap::BlitAlpha(rUDO_Bitmap*, rUDO_Bitmap*, unsigned int, unsigned int, unsigned int, unsigned int,
                            int, int, unsigned int, unsigned char)
{
}

void rUDO_Bitmap::BlitColor(rUDO_Bitmap*, unsigned int, unsigned int, unsigned int, unsigned int, int, int,
                            unsigned int, unsigned int, unsigned char)
{
}

void rUDO_Bitmap::Blit2Color(rUDO_Bitmap*, unsigned int, unsigned int, unsigned int, unsigned int, int, int,
                             unsigned int, unsigned int, unsigned int, unsigned char)
{
}

void rUDO_Bitmap::StretchBlit(rUDO_Bitmap*, unsigned int, unsigned int, unsigned int, unsigned int, unsigned int,
                              unsigned int, int, int, unsigned int, unsigned char, unsigned int)
{
}

void rUDO_Bitmap::StretchBlitAlpha(rUDO_Bitmap*, rUDO_Bitmap*, unsigned int, unsigned int, unsigned int,
                                   unsigned int, unsigned int, unsigned int, int, int, unsigned int, unsigned char)
{
}

void rUDO_Bitmap::StretchBlitColor(rUDO_Bitmap*, unsigned int, unsigned int, unsigned int, unsigned int,
                                   unsigned int, unsigned int, int, int, unsigned int, unsigned int, unsigned char)
{
}

void rUDO_Bitmap::StretchBlit2Color(rUDO_Bitmap*, unsigned int, unsigned int, unsigned int, unsigned int,
                                    unsigned int, unsigned int, int, int, unsigned int, unsigned int, unsigned int,
                                    unsigned char)
{
}

void rUDO_Bitmap::RotBlit(rUDO_Bitmap*, unsigned int, unsigned int, unsigned int, unsigned int, float, float, float,
                          unsigned int, float, float, float, float, unsigned char, unsigned int)
{
}

void rUDO_Bitmap::RotBlitAlpha(rUDO_Bitmap*, rUDO_Bitmap*, unsigned int, unsigned int, unsigned int, unsigned int,
                               float, float, float, unsigned int, float, float, float, float, unsigned char)
{
}

void rUDO_Bitmap::RotBlitColor(rUDO_Bitmap*, unsigned int, unsigned int, unsigned int, unsigned int, float, float,
                               unsigned int, float, unsigned int, float, float, float, float, unsigned char)
{
}

void rUDO_Bitmap::RotBlit2Color(rUDO_Bitmap*, unsigned int, unsigned int, unsigned int, unsigned int, float, float,
                                unsigned int, unsigned int, float, unsigned int, float, float, float, float,
                                unsigned char)
{
}

void rUDO_Bitmap::DrawDot(float, float, float, unsigned int, unsigned int) {}

void rUDO_Bitmap::SetCliprect(unsigned int uiX1, unsigned int uiY1, unsigned int uiX2, unsigned int uiY2)
{
    // The right and bottom edges are limited to the last pixel, and the left and top edges then to
    // those. At width 100, (120, 5, 200, 50) becomes a single column at x = 99. Any earlier empty
    // state is cleared.
    unsigned int uiRight = uiX2 < m_uiWidth ? uiX2 : m_uiWidth - 1;
    unsigned int uiBottom = uiY2 < m_uiHeight ? uiY2 : m_uiHeight - 1;
    unsigned int uiLeft = uiX1 <= uiRight ? uiX1 : uiRight;
    unsigned int uiTop = uiY1 <= uiBottom ? uiY1 : uiBottom;
    m_iClipX1 = static_cast<int>(uiLeft);
    m_iClipY1 = static_cast<int>(uiTop);
    m_iClipX2 = static_cast<int>(uiRight);
    m_iClipY2 = static_cast<int>(uiBottom);
    m_bClipEmpty = false;
}

// The maximum size rises along with the size, and the clip rectangle is reset to the whole bitmap.
void rUDO_Bitmap::SetSize(unsigned int uiWidth, unsigned int uiHeight)
{
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;
    m_uiMaxWidth = uiWidth;
    m_uiMaxHeight = uiHeight;
    SetCliprect(0, 0, uiWidth - 1, uiHeight - 1);
}

void rUDO_Bitmap::SetEmptyCliprect()
{
    // The coordinates stay a valid one-pixel rectangle for code that reads them
    // without asking IsClipEmpty; the clip functions refuse everything.
    m_iClipX1 = 0;
    m_iClipY1 = 0;
    m_iClipX2 = 0;
    m_iClipY2 = 0;
    m_bClipEmpty = true;
}

void rUDO_Bitmap::SetPalette(unsigned int, unsigned int) {}

unsigned int rUDO_Bitmap::GetPalette(unsigned int)
{
    return 0;
}

unsigned int rUDO_Bitmap::ColorFromRGB(unsigned char, unsigned char, unsigned char) const
{
    return 0;
}

// The alpha is dropped, so a format that overrides only ColorFromRGB serves both calls.
unsigned int rUDO_Bitmap::ColorFromARGB(unsigned char, unsigned char ubR, unsigned char ubG, unsigned char ubB) const
{
    return ColorFromRGB(ubR, ubG, ubB);
}

unsigned int rUDO_Bitmap::PremulColorFromARGB(unsigned char ubA, unsigned char ubR, unsigned char ubG,
                                              unsigned char ubB) const
{
    // Each channel is scaled by alpha / 255 before conversion; R = 200 with A = 128 gives 25600 /
    // 255, about 100.
    unsigned char ubPremulR = static_cast<unsigned char>(rUDO_Div255(uint32_t(ubR) * ubA));
    unsigned char ubPremulG = static_cast<unsigned char>(rUDO_Div255(uint32_t(ubG) * ubA));
    unsigned char ubPremulB = static_cast<unsigned char>(rUDO_Div255(uint32_t(ubB) * ubA));
    return ColorFromARGB(ubA, ubPremulR, ubPremulG, ubPremulB);
}

bool rUDO_Bitmap::ColorToRGB(unsigned int, unsigned char&, unsigned char&, unsigned char&) const
{
    return false;
}

bool rUDO_Bitmap::HasAlpha() const
{
    return false;
}

rUDO_Screen* rUDO_Bitmap::GetScreen() const
{
    return m_pkScreen;
}

void rUDO_Bitmap::UpdateViewStates(float fViewScale)
{
    // The textured rasteriser's cached frame depends on the projection.
    if (m_pkScreen == nullptr)
        return;
    // The view scale goes into the screen's render state for the rasterisers, and the texture
    // frame is marked stale so that it is rebuilt from the new projection.
    rUDO_RenderState& rkStates = m_pkScreen->GetRenderState();
    rkStates.Set(rUDO_RenderState::rUDO_RS_VIEWSCALE, fViewScale);
    rkStates.Set(rUDO_RenderState::rUDO_RS_TEXFRAMEVALID, false);
}

void rUDO_Bitmap::SetView(float fAspect, const rUDO_Vector2& kScale, const rUDO_Vector2& kOffset, float fNear,
                          float fFar, float fFieldOfView)
{
    float fN = NearDistance(fNear);
    // Half the field of view in radians. The same tangent serves both axes, and SetProjection
    // applies the aspect on the y axis only.
    float fT = std::tan(fFieldOfView * 0.5f * kDegreesToRadians);

    m_fAspect = fAspect;
    m_fNear = fN;
    m_fFar = fFar;
    m_fFieldOfView = fFieldOfView;
    m_kViewOffset = kOffset;
    m_kViewScale = kScale;
    SetProjection(m_uiWidth, m_uiHeight, fN, fT, fT);
}

// The aspect, view scale and view offset from the last SetView stay as they are. Each axis gets
// its own field of view, and only the x field is kept in m_fFieldOfView.
void rUDO_Bitmap::RecalculatePrescaleMatrix(unsigned int uiWidth, unsigned int uiHeight, float fNear, float fFar,
                                            float fFieldOfViewX, float fFieldOfViewY)
{
    // The pixel memory and pitch stay, so a larger size would reach past the memory.
    if (uiWidth > m_uiMaxWidth)
        uiWidth = m_uiMaxWidth;
    if (uiHeight > m_uiMaxHeight)
        uiHeight = m_uiMaxHeight;
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;
    SetCliprect(0, 0, uiWidth - 1, uiHeight - 1);

    float fN = NearDistance(fNear);
    float fTX = std::tan(fFieldOfViewX * 0.5f * kDegreesToRadians);
    float fTY = std::tan(fFieldOfViewY * 0.5f * kDegreesToRadians);
    m_fNear = fN;
    m_fFar = fFar;
    m_fFieldOfView = fFieldOfViewX;
    SetProjection(uiWidth, uiHeight, fN, fTX, fTY);
}

void rUDO_Bitmap::SetProjection(unsigned int uiWidth, unsigned int uiHeight, float fN, float fTX, float fTY)
{
    // The centre is half the size plus the view offset; 320×240 with offset (10, 0) gives (170,
    // 120).
    m_kViewCenter = rUDO_Vector2(static_cast<float>(uiWidth) * 0.5f + m_kViewOffset.x,
                                 static_cast<float>(uiHeight) * 0.5f + m_kViewOffset.y);

    m_kProjection = rUDO_Matrix3::ZERO;
    // Screen x is centre + P00 / w × x with w = z × P22 = z / near. At 320 wide, near 2 and 90°,
    // P00 = 80, so x = 10 at z = 20 lands 80 / 10 × 10 = 80 pixels off centre.
    m_kProjection(0, 0) = (static_cast<float>(uiWidth) * 0.5f) / (fN * fTX) * m_kViewScale.x;
    m_kProjection(1, 1) = (static_cast<float>(uiHeight) * 0.5f) / (fN * fTY) * m_kViewScale.y * m_fAspect;
    m_kProjection(2, 2) = 1.0f / fN;
    // The stored view scale is P00, which DrawPrimitive multiplies into depth-scaled sizes.
    UpdateViewStates(m_kProjection(0, 0));
}

void rUDO_Bitmap::DebugText(const char* pcText, unsigned int uiX, unsigned int uiY, unsigned int uiColor)
{
    if (pcText == nullptr)
        return;
    // The 0x00RRGGBB colour is converted to the bitmap's format once, before the loop.
    unsigned int uiWord = ColorFromRGB(static_cast<unsigned char>((uiColor >> 16) & 0xFF),
                                       static_cast<unsigned char>((uiColor >> 8) & 0xFF),
                                       static_cast<unsigned char>(uiColor & 0xFF));
    unsigned int uiPenX = uiX;
    unsigned int uiPenY = uiY;
    for (const unsigned char* pubChar = reinterpret_cast<const unsigned char*>(pcText); *pubChar != 0; ++pubChar)
    {
        switch (*pubChar)
        {
        case '\t':
            // A tab moves to the next multiple of 64 and always advances: pen 70 goes to 128, and
            // pen 64 also goes to 128.
            uiPenX = (uiPenX & ~63u) + 64u;
            break;
        case '\n':
            // A new line moves down by the font height plus 2 and returns to the starting x.
            uiPenY += DebugFont_GetHeight() + 2;
            uiPenX = uiX;
            break;
        case '\r':
            break;
        case ' ':
            uiPenX += 4;
            break;
        default:
            // A character without a glyph still moves the pen by one pixel.
            uiPenX += DebugFontChar(*pubChar, uiPenX, uiPenY, uiWord) + 1;
            break;
        }
    }
}

unsigned int rUDO_Bitmap::DebugTextMeasure(const char* pcText, unsigned int uiX, unsigned int,
                                           unsigned int& ruiWidth, unsigned int& ruiHeight)
{
    ruiWidth = 0;
    // The height counts one line of font height plus 1 even for an empty string, and each newline
    // adds height plus 2, as in drawing.
    ruiHeight = DebugFont_GetHeight() + 1;
    if (pcText == nullptr)
        return ruiWidth;
    unsigned int uiPenX = uiX;
    for (const unsigned char* pubChar = reinterpret_cast<const unsigned char*>(pcText); *pubChar != 0; ++pubChar)
    {
        switch (*pubChar)
        {
        case '\t':
            uiPenX = (uiPenX & ~63u) + 64u;
            break;
        case '\n':
            // Widths are measured from uiX, but tabs use the absolute pen. With uiX = 10 a tab
            // reaches 64, which counts as 54.
            if (uiPenX - uiX > ruiWidth)
                ruiWidth = uiPenX - uiX;
            uiPenX = uiX;
            ruiHeight += DebugFont_GetHeight() + 2;
            break;
        case '\r':
            break;
        case ' ':
            uiPenX += 4;
            break;
        default:
        {
            // Unlike drawing, a character without a glyph takes no room.
            const unsigned char* pubPixels = nullptr;
            unsigned int uiGlyphWidth = 0;
            unsigned int uiGlyphHeight = 0;
            if (DebugFont_GetChar(*pubChar, pubPixels, uiGlyphWidth, uiGlyphHeight))
                uiPenX += uiGlyphWidth + 1;
            break;
        }
        }
    }
    // The last line has no newline, so it is measured here.
    if (uiPenX - uiX > ruiWidth)
        ruiWidth = uiPenX - uiX;
    return ruiWidth;
}

// In this class no glyph is drawn and the advance is 0.
unsigned int rUDO_Bitmap::DebugFontChar(unsigned char, unsigned int, unsigned int, unsigned int)
{
    return 0;
}

void rUDO_Bitmap::RenderPrimitivePoly(const void*, unsigned int, unsigned int, unsigned int, unsigned int) {}

// Render state belongs to the screen, so a bitmap without a screen has none.
const eC_MixedType* rUDO_Bitmap::GetState(unsigned int uiState) const
{
    if (m_pkScreen == nullptr)
        return nullptr;
    return m_pkScreen->GetRenderState().GetValue(uiState);
}

bool rUDO_Bitmap::UseOptimizedLoops() const
{
    // Only the exact value 1 turns the optimised loops on; a missing state means off.
    const eC_MixedType* pkState = GetState(rUDO_RenderState::rUDO_RS_OPTIMIZEDBLIT);
    return pkState != nullptr && pkState->GetInt() == 1;
}

bool rUDO_Bitmap::ClipFillrect(unsigned int& ruiWidth, unsigned int& ruiHeight, int& riX, int& riY) const
{
    // An empty flag or an inverted rectangle refuses everything.
    if (m_bClipEmpty || m_iClipX1 > m_iClipX2 || m_iClipY1 > m_iClipY2)
        return false;
    if (riX > m_iClipX2 || riY > m_iClipY2)
        return false;
    // The inclusive far edges are taken in 64 bits. With clip 0..99, x = -10 and width 50, the
    // right edge is 39; the left cut of 10 then gives x = 0 and width 40.
    int64_t iRight = int64_t(riX) + ruiWidth - 1;
    int64_t iBottom = int64_t(riY) + ruiHeight - 1;
    if (iRight < m_iClipX1 || iBottom < m_iClipY1)
        return false;

    int64_t iWidth = ruiWidth;
    int64_t iHeight = ruiHeight;
    if (iRight > m_iClipX2)
        iWidth -= iRight - m_iClipX2;
    if (iBottom > m_iClipY2)
        iHeight -= iBottom - m_iClipY2;
    if (riX < m_iClipX1)
    {
        iWidth -= int64_t(m_iClipX1) - riX;
        riX = m_iClipX1;
    }
    if (riY < m_iClipY1)
    {
        iHeight -= int64_t(m_iClipY1) - riY;
        riY = m_iClipY1;
    }
    ruiWidth = static_cast<unsigned int>(iWidth);
    ruiHeight = static_cast<unsigned int>(iHeight);
    return true;
}

bool rUDO_Bitmap::ClipBlitrect(const rUDO_Bitmap* pkSource, unsigned int& ruiWidth, unsigned int& ruiHeight,
                               unsigned int& ruiSrcX, unsigned int& ruiSrcY, int& riDstX, int& riDstY) const
{
    // Sums are taken in 64 bits: a huge width must not wrap around into a small one.
    bool bValid = pkSource != nullptr && !m_bClipEmpty && m_iClipX1 <= m_iClipX2 && m_iClipY1 <= m_iClipY2;
    // The source start must lie inside the source bitmap before any trimming.
    if (bValid && (ruiSrcX >= pkSource->m_uiWidth || ruiSrcY >= pkSource->m_uiHeight))
        bValid = false;

    int64_t iWidth = ruiWidth;
    int64_t iHeight = ruiHeight;
    int64_t iSrcX = ruiSrcX;
    int64_t iSrcY = ruiSrcY;
    int64_t iDstX = riDstX;
    int64_t iDstY = riDstY;
    if (bValid)
    {
        // The width is first trimmed to what the source still holds from its start.
        if (iSrcX + iWidth > pkSource->m_uiWidth)
            iWidth = int64_t(pkSource->m_uiWidth) - iSrcX;
        if (iSrcY + iHeight > pkSource->m_uiHeight)
            iHeight = int64_t(pkSource->m_uiHeight) - iSrcY;
        // The clip far edges are used exclusively here (X2 + 1), so the tests compare one-past-end
        // positions.
        if (iDstX > int64_t(m_iClipX2) + 1 || iDstY > int64_t(m_iClipY2) + 1)
            bValid = false;
        else if (iDstX + iWidth < m_iClipX1 || iDstY + iHeight < m_iClipY1)
            bValid = false;
    }
    if (!bValid)
    {
        // On refusal only the size is zeroed; the positions stay as passed.
        ruiWidth = 0;
        ruiHeight = 0;
        return false;
    }

    // A cut on the destination moves the source start by the same amount. Destination x -5 with
    // clip x1 0 and source x 10, width 30, gives a cut of 5: width 25, source 15, destination 0.
    if (iDstX < m_iClipX1)
    {
        int64_t iCut = m_iClipX1 - iDstX;
        iWidth -= iCut;
        iSrcX += iCut;
        iDstX = m_iClipX1;
    }
    if (iDstY < m_iClipY1)
    {
        int64_t iCut = m_iClipY1 - iDstY;
        iHeight -= iCut;
        iSrcY += iCut;
        iDstY = m_iClipY1;
    }
    // The far edges are trimmed to one past the clip's last pixel.
    if (iDstX + iWidth > int64_t(m_iClipX2) + 1)
        iWidth = int64_t(m_iClipX2) + 1 - iDstX;
    if (iDstY + iHeight > int64_t(m_iClipY2) + 1)
        iHeight = int64_t(m_iClipY2) + 1 - iDstY;

    ruiWidth = static_cast<unsigned int>(iWidth);
    ruiHeight = static_cast<unsigned int>(iHeight);
    ruiSrcX = static_cast<unsigned int>(iSrcX);
    ruiSrcY = static_cast<unsigned int>(iSrcY);
    riDstX = static_cast<int>(iDstX);
    riDstY = static_cast<int>(iDstY);
    return true;
}

bool rUDO_Bitmap::BoundFillrect(unsigned int& ruiWidth, unsigned int& ruiHeight, int& riX, int& riY) const
{
    // A negative value in either coordinate resets both, so (-3, 40) becomes (0, 0).
    if (riX < 0 || riY < 0)
    {
        riX = 0;
        riY = 0;
    }
    // These bounds are the whole bitmap, not the clip rectangle.
    if (unsigned(riX) >= m_uiWidth || unsigned(riY) >= m_uiHeight)
        return false;
    // The subtraction cannot wrap, because x < width was just checked.
    if (ruiWidth > m_uiWidth - unsigned(riX))
        ruiWidth = m_uiWidth - unsigned(riX);
    if (ruiHeight > m_uiHeight - unsigned(riY))
        ruiHeight = m_uiHeight - unsigned(riY);
    return ruiWidth != 0 && ruiHeight != 0;
}

bool rUDO_Bitmap::BoundBlitrect(const rUDO_Bitmap* pkSource, unsigned int& ruiWidth, unsigned int& ruiHeight,
                                unsigned int& ruiSrcX, unsigned int& ruiSrcY, int& riDstX, int& riDstY) const
{
    if (pkSource == nullptr)
        return false;
    // A source position that is negative as a signed value starts at the first pixel.
    if (ruiSrcX > 0x7FFFFFFFu || ruiSrcY > 0x7FFFFFFFu)
    {
        ruiSrcX = 0;
        ruiSrcY = 0;
    }
    if (ruiSrcX >= pkSource->m_uiWidth || ruiSrcY >= pkSource->m_uiHeight)
        return false;
    // The destination is bounded first, and the width is then trimmed again to what the source
    // holds.
    if (!BoundFillrect(ruiWidth, ruiHeight, riDstX, riDstY))
        return false;
    if (ruiWidth > pkSource->m_uiWidth - ruiSrcX)
        ruiWidth = pkSource->m_uiWidth - ruiSrcX;
    if (ruiHeight > pkSource->m_uiHeight - ruiSrcY)
        ruiHeight = pkSource->m_uiHeight - ruiSrcY;
    return ruiWidth != 0 && ruiHeight != 0;
}

void* rUDO_Bitmap::AcquirePixelMemory(unsigned int uiType, void* pPixels) const
{
    // Memory that is passed in is used as it is; otherwise the screen's library allocates it for
    // the type, the creation flags and the current size.
    if (pPixels != nullptr)
        return pPixels;
    rUDO* pkLibrary = m_pkScreen != nullptr ? m_pkScreen->GetLibrary() : nullptr;
    if (pkLibrary == nullptr)
        return nullptr;
    return pkLibrary->AllocBitmapBuffer(uiType, m_ubCreationFlags, m_uiWidth, m_uiHeight);
}

void rUDO_Bitmap::ReleasePixelMemory()
{
    rUDO* pkLibrary = m_pkScreen != nullptr ? m_pkScreen->GetLibrary() : nullptr;
    // Without a library, only memory the bitmap owns (flags 0) is freed. The pointer is cleared in
    // every case, so a second call passes null.
    if (pkLibrary != nullptr)
        pkLibrary->FreeBitmapBuffer(m_pPixels, m_ubCreationFlags);
    else if (m_ubCreationFlags == 0)
        eC_Free(m_pPixels);
    m_pPixels = nullptr;
}

// ---- Primitives ----

namespace
{
// The last pattern step a patterned 3D polyline drew with.
float s_vScale = 0.0f;

// Only these bits of the caller's flags reach the polygon and dot rasterisers.
const unsigned int kPolygonPassOn = 0x30380u; // anti-aliasing, quality, extrusion
const unsigned int kLinePassOn = 0x7F030380u; // the same and the pattern flags

// The caps of one polyline segment.
unsigned int SegmentCaps(unsigned int uiFlags, bool bClosed, bool bFirstDrawn, bool bEndsAtLast, bool b3D,
                         bool bDepthClipped)
{
    // For an open polyline with FIRSTCAP and LASTCAP, the first drawn segment gets a start cap,
    // the segment ending at the last vertex gets an end cap, and the segments between get none.
    // With JOINTCAPS, every other segment ends in a cap.
    unsigned int uiCaps = 0;
    const bool bJoints = (uiFlags & rUDO_PRIMITIVE_JOINTCAPS) != 0;
    // A closed polyline with joint caps has a cap at every joint: each segment's end.
    if (bClosed && bJoints)
        uiCaps |= rUDO_LINE_ENDCAP;
    else if ((uiFlags & (bEndsAtLast ? rUDO_PRIMITIVE_LASTCAP : rUDO_PRIMITIVE_JOINTCAPS)) != 0)
        uiCaps |= rUDO_LINE_ENDCAP;
    if (bClosed && bJoints)
    {
        // Its joints are capped already; a start cap only where the depth range cut the
        // segment open.
        if (b3D && bDepthClipped)
            uiCaps |= rUDO_LINE_STARTCAP;
    }
    else if (bFirstDrawn && (uiFlags & rUDO_PRIMITIVE_FIRSTCAP) != 0)
        uiCaps |= rUDO_LINE_STARTCAP;
    return uiCaps;
}

rUDO_Vector3 ReadVector3(const unsigned char* pubPositions, unsigned int uiStride, unsigned int uiIndex)
{
    rUDO_Vector3 k;
    // The record is copied out, so any stride and alignment can be read, including strides longer
    // than the record when other attributes are interleaved.
    std::memcpy(&k, pubPositions + size_t(uiIndex) * uiStride, sizeof k);
    return k;
}

rUDO_Vector2 ReadVector2(const unsigned char* pubPositions, unsigned int uiStride, unsigned int uiIndex)
{
    rUDO_Vector2 k;
    std::memcpy(&k, pubPositions + size_t(uiIndex) * uiStride, sizeof k);
    return k;
}
} // namespace

void rUDO_Bitmap::DrawPrimitive(rUDO_Primitive* pkPrimitive, unsigned int uiFlags)
{
    // With no matrix, a 3D primitive's positions are used as projected 3D input (mode 4), and a 2D
    // primitive's are drawn directly (mode 0x101).
    if (pkPrimitive != nullptr)
        DrawPrimitive(pkPrimitive, nullptr, nullptr, uiFlags, pkPrimitive->IsThreeD() ? 4u : 0x101u);
}

void rUDO_Bitmap::DrawPrimitive(rUDO_Primitive* pkPrimitive, const rUDO_Matrix2& rkMatrix,
                                const rUDO_Vector2& rkOffset, unsigned int uiFlags)
{
    // A 2D matrix applies only to 2D primitives; a 3D primitive draws nothing here.
    if (pkPrimitive != nullptr && !pkPrimitive->IsThreeD())
        DrawPrimitive(pkPrimitive, &rkMatrix, &rkOffset, uiFlags, 0x501u);
}

void rUDO_Bitmap::DrawPrimitive(rUDO_Primitive* pkPrimitive, const rUDO_Matrix3& rkMatrix,
                                const rUDO_Vector3& rkOffset, unsigned int uiFlags)
{
    if (pkPrimitive != nullptr)
        DrawPrimitive(pkPrimitive, &rkMatrix, &rkOffset, uiFlags, pkPrimitive->IsThreeD() ? 0x204u : 0x201u);
}

void rUDO_Bitmap::DrawPrimitive(rUDO_Primitive* pkPrimitive, const void* pMatrix, const void* pOffset,
                                unsigned int uiFlags, unsigned int uiMode)
{
    rUDO_Screen* pkScreen = GetScreen();
    if (pkPrimitive == nullptr || pkScreen == nullptr)
        return;
    rUDO_RenderState& rkStates = pkScreen->GetRenderState();
    const unsigned int uiColor = static_cast<unsigned int>(rkStates.GetInt(rUDO_RenderState::rUDO_RS_COLOR));
    const float fViewScale = rkStates.GetFloat(rUDO_RenderState::rUDO_RS_VIEWSCALE);

    // Per-vertex colours and pattern factors, at the attribute stream's stride.
    const unsigned int uiAttributeStride = pkPrimitive->GetElementSize(1);
    const unsigned char* pubColors = nullptr;
    const unsigned char* pubFactors = nullptr;
    if (pkPrimitive->GetCount(1) != 0)
    {
        pubColors = static_cast<const unsigned char*>(pkPrimitive->GetBuffer(1, rUDO_PRIM_COLOR));
        pubFactors = static_cast<const unsigned char*>(pkPrimitive->GetBuffer(1, rUDO_PRIM_FACTOR));
    }

    enum Kind_t { POLYGON, POLYLINE, DOTS } eKind;
    unsigned int uiPolyFlags = 0;
    unsigned int uiLineFlags = 0;
    unsigned int uiCapFlags = uiFlags;
    float fSize = 0.0f;
    // The polygon flag takes precedence over lines, and lines over dots; with none of them set
    // nothing is drawn.
    if ((uiFlags & rUDO_PRIMITIVE_POLYGON) != 0)
    {
        eKind = POLYGON;
        uiPolyFlags = (uiFlags & kPolygonPassOn) | rUDO_POLY_RENDERSTATE;
    }
    else if ((uiFlags & rUDO_PRIMITIVE_LINES) != 0)
    {
        eKind = POLYLINE;
        uiLineFlags = uiFlags & kLinePassOn;
        // With a line pattern, all cap flags are dropped before the caps are worked out.
        if (rkStates.GetBool(rUDO_RenderState::rUDO_RS_LINEPATTERN))
        {
            uiCapFlags &= ~(rUDO_PRIMITIVE_JOINTCAPS | rUDO_PRIMITIVE_FIRSTCAP | rUDO_PRIMITIVE_LASTCAP);
            uiLineFlags |= rUDO_LINE_PATTERN;
        }
        fSize = rkStates.GetFloat(rUDO_RenderState::rUDO_RS_LINEWIDTH);
    }
    else if ((uiFlags & rUDO_PRIMITIVE_DOTS) != 0)
    {
        eKind = DOTS;
        uiPolyFlags = uiFlags & kPolygonPassOn;
        fSize = rkStates.GetFloat(rUDO_RenderState::rUDO_RS_DOTRADIUS);
    }
    else
        return;

    const bool b2D = (uiMode & 0x100u) != 0;
    const float fP00 = m_kProjection(0, 0);
    const float fP11 = m_kProjection(1, 1);
    const float fP22 = m_kProjection(2, 2);
    const bool bDepthScale = !b2D && (uiFlags & rUDO_PRIMITIVE_DEPTHSCALE) != 0;
    // The size is later divided by w = z × P22, giving size × viewscale / z: size 4, P00 = 80 and
    // z = 40 give 8 pixels.
    if (bDepthScale)
        fSize = fSize * fViewScale * fP22;

    // Positions by the mode's low byte; a buffer the heap could not hold means no data.
    unsigned int uiCount = pkPrimitive->GetVertexCount();
    // No more vertices are read than the position stream holds.
    if (uiCount > pkPrimitive->GetCount(0))
        uiCount = pkPrimitive->GetCount(0);
    const unsigned char* pubPositions = nullptr;
    unsigned int uiStride = 0;
    bool bProjectedBuffer = false;
    const unsigned int uiSource = uiMode & 0xFFu;
    // Only source modes 1 and 4 read positions; any other low byte draws nothing.
    if (uiSource != 1 && uiSource != 4)
        return;
    if (pMatrix == nullptr)
    {
        pubPositions = static_cast<const unsigned char*>(pkPrimitive->GetBuffer(0, 0));
        uiStride = pkPrimitive->GetElementSize(0);
        bProjectedBuffer = uiSource == 4;
    }
    else if ((uiMode & 0x400u) != 0)
    {
        // A 2D matrix transforms into the shared coordinate buffer, and uiStride becomes that
        // buffer's stride.
        if (rUDO_Primitive::ResizeGlobalCoordBuffer(uiCount))
        {
            void* pShared = rUDO_Primitive::GetSharedCoords(uiStride);
            pkPrimitive->Transform2d(*static_cast<const rUDO_Matrix2*>(pMatrix),
                                     *static_cast<const rUDO_Vector2*>(pOffset), pShared, 0);
            pubPositions = static_cast<const unsigned char*>(pShared);
        }
    }
    else
    {
        if (rUDO_Primitive::ResizeGlobalCoordBuffer(uiCount))
        {
            void* pShared = rUDO_Primitive::GetSharedCoords(uiStride);
            pkPrimitive->Transform3d(*static_cast<const rUDO_Matrix3*>(pMatrix),
                                     *static_cast<const rUDO_Vector3*>(pOffset), pShared, 0);
            pubPositions = static_cast<const unsigned char*>(pShared);
        }
        // A 3D transform always yields positions that still need projecting.
        bProjectedBuffer = true;
    }
    // A 3D drawing reads (x, y, z) records: a 2D stream has none.
    if (pubPositions == nullptr || uiCount == 0 || (!b2D && uiStride < 12))
        return;
    // Room for twice the vertex count, the same limit ZClipPolyline is given, because depth
    // clipping can add vertices.
    if (bProjectedBuffer && !rUDO_Primitive::ResizeGlobalProjectedBuffer(2 * uiCount))
        return;
    if (!b2D)
        rUDO_Clipper::InitRangeV(m_fNear, m_fFar, 0.0001f);

    const bool bClosed = (uiCapFlags & rUDO_PRIMITIVE_CLOSED) != 0;
    // Segment k of n: closed polylines start with the segment from the last vertex back.
    const unsigned int uiSegments = eKind != POLYLINE ? 0 : (bClosed ? uiCount : uiCount - 1);
    auto SegmentStart = [&](unsigned int k) { return bClosed ? (k == 0 ? uiCount - 1 : k - 1) : k; };
    auto SegmentEnd = [&](unsigned int k) { return bClosed ? (k == 0 ? 0 : k) : k + 1; };

    if (b2D)
    {
        if (eKind == DOTS)
        {
            for (unsigned int i = 0; i < uiCount; ++i)
            {
                const rUDO_Vector2 kPoint = ReadVector2(pubPositions, uiStride, i);
                DrawDot(kPoint.x, kPoint.y, fSize, uiColor, uiPolyFlags);
            }
        }
        else if (eKind == POLYLINE)
        {
            for (unsigned int k = 0; k < uiSegments; ++k)
            {
                const unsigned int uiEnd = SegmentEnd(k);
                const unsigned int uiCaps =
                    SegmentCaps(uiCapFlags, bClosed, k == 0, uiEnd == uiCount - 1, false, false);
                DrawLine(ReadVector2(pubPositions, uiStride, SegmentStart(k)), ReadVector2(pubPositions, uiStride, uiEnd),
                         uiColor, uiLineFlags | uiCaps, fSize, fSize);
            }
        }
        else
            RenderPrimitivePoly(pubPositions, uiCount, uiStride, uiPolyFlags, uiColor);
        return;
    }

    const float fCX = m_kViewCenter.x;
    const float fCY = m_kViewCenter.y;
    if (eKind == DOTS)
    {
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            const rUDO_Vector3 kPoint = ReadVector3(pubPositions, uiStride, i);
            // A dot outside the depth range is skipped whole.
            if (!(kPoint.z >= m_fNear && kPoint.z <= m_fFar))
                continue;
            const float fW = kPoint.z * fP22;
            const float fRadius = bDepthScale ? fSize * (1.0f / fW) : fSize;
            unsigned int uiDotColor = uiColor;
            // A per-vertex colour replaces the render-state colour for that dot.
            if (pubColors != nullptr)
                std::memcpy(&uiDotColor, pubColors + size_t(i) * uiAttributeStride, sizeof uiDotColor);
            DrawDot(fCX + (fP00 / fW) * kPoint.x, fCY + (fP11 / fW) * kPoint.y, fRadius, uiDotColor, uiPolyFlags);
        }
        return;
    }

    if (eKind == POLYLINE)
    {
        const bool bPatterned = (uiLineFlags & rUDO_LINE_PATTERN) != 0;
        const float fKeptPeriod = rkStates.GetFloat(rUDO_RenderState::rUDO_RS_PATTERNPERIOD);
        bool bFirstDrawn = true;
        for (unsigned int k = 0; k < uiSegments; ++k)
        {
            const unsigned int uiStart = SegmentStart(k);
            const unsigned int uiEnd = SegmentEnd(k);
            rUDO_Vector3 kA = ReadVector3(pubPositions, uiStride, uiStart);
            rUDO_Vector3 kB = ReadVector3(pubPositions, uiStride, uiEnd);
            float fT0 = 0.0f, fT1 = 0.0f;
            // The clipper moves kA and kB into the depth range and reports in fT0 and fT1 the
            // fractions cut from the start and the end.
            const unsigned int uiClip = rUDO_Clipper::ZClipLinePara(kA, kB, fT0, fT1);
            // Each segment's pattern length starts from the polyline's own period, so a
            // cut segment does not shorten the pattern of those after it.
            float fFactor = fKeptPeriod;
            if (pubFactors != nullptr)
                std::memcpy(&fFactor, pubFactors + size_t(uiStart) * uiAttributeStride, sizeof fFactor);
            const float fStep = rkStates.GetFloat(rUDO_RenderState::rUDO_RS_PATTERNSTEP);
            if (uiClip == rUDO_Clipper::CLIP_OUTSIDE)
            {
                if (bPatterned)
                {
                    // A hidden segment still advances the phase by its full length, so the
                    // segments after it stay in step.
                    const float fPhase = rkStates.GetFloat(rUDO_RenderState::rUDO_RS_PATTERNPHASE) + fFactor * fStep;
                    rkStates.Set(rUDO_RenderState::rUDO_RS_PATTERNPHASE, fPhase);
                }
                continue;
            }
            if (bPatterned)
            {
                s_vScale = fStep;
                // The phase advances past the cut front, and the period shrinks to the kept part:
                // factor 10 with fT0 = 0.2 and fT1 = 0.3 gives 0.5 × 10 = 5.
                const float fPhase = rkStates.GetFloat(rUDO_RenderState::rUDO_RS_PATTERNPHASE) + fFactor * fStep * fT0;
                rkStates.Set(rUDO_RenderState::rUDO_RS_PATTERNPHASE, fPhase);
                const float fPeriod = (1.0f - (fT0 + fT1)) * fFactor;
                rkStates.Set(rUDO_RenderState::rUDO_RS_PATTERNPERIOD, fPeriod);
            }
            const float fWA = kA.z * fP22;
            const float fWB = kB.z * fP22;
            // With depth scaling the width at each end follows that end's depth, and an end beyond
            // the far distance gets width 0.
            const float fWidthA = !bDepthScale ? fSize : (kA.z > m_fFar ? 0.0f : fSize * (1.0f / fWA));
            const float fWidthB = !bDepthScale ? fSize : (kB.z > m_fFar ? 0.0f : fSize * (1.0f / fWB));
            const unsigned int uiCaps = SegmentCaps(uiCapFlags, bClosed, bFirstDrawn, uiEnd == uiCount - 1, true,
                                                    uiClip == rUDO_Clipper::CLIP_CLIPPED);
            // The first segment actually drawn takes the start cap, so a hidden first segment
            // passes it on.
            bFirstDrawn = false;
            DrawLine(rUDO_Vector2(fCX + (fP00 / fWA) * kA.x, fCY + (fP11 / fWA) * kA.y),
                     rUDO_Vector2(fCX + (fP00 / fWB) * kB.x, fCY + (fP11 / fWB) * kB.y), uiColor,
                     uiLineFlags | rUDO_LINE_PATTERN_FIT | uiCaps, fWidthA, fWidthB);
            // The cut tail is added after drawing, so the next segment's phase covers the whole of
            // this one.
            if (bPatterned && fT1 != 0.0f)
            {
                const float fPhase = rkStates.GetFloat(rUDO_RenderState::rUDO_RS_PATTERNPHASE) + fFactor * fStep * fT1;
                rkStates.Set(rUDO_RenderState::rUDO_RS_PATTERNPHASE, fPhase);
            }
        }
        if (bPatterned)
            rkStates.Set(rUDO_RenderState::rUDO_RS_PATTERNPERIOD, fKeptPeriod);
        return;
    }

    unsigned int uiStrideProjected = 0;
    rUDO_Vector3* pkProjected = static_cast<rUDO_Vector3*>(rUDO_Primitive::GetSharedProjected(uiStrideProjected));
    const rUDO_Vector3* pkIn = reinterpret_cast<const rUDO_Vector3*>(pubPositions);
    unsigned int uiClipped = uiCount;
    // The polygon is depth-clipped into the shared projected buffer; if no vertex remains, nothing
    // is drawn.
    if (rUDO_Clipper::ZClipPolyline(pkIn, pkProjected, uiClipped, true, 2 * uiCount) == 0)
        return;
    // The clipped vertices are projected in place.
    pkPrimitive->Project3d(m_fNear, m_fFar, m_kProjection, m_kViewCenter, pkProjected, pkProjected, uiClipped, 0);
    const int iCulling = rkStates.GetInt(rUDO_RenderState::rUDO_RS_CULLING);
    // Culling 0 draws both orientations. A value of 1 draws only orientation 1, and any other
    // value draws only the other orientations.
    if (iCulling != 0 && (iCulling == 1) != (rUDO_Orientation2D_Polygon(uiClipped, pkProjected) == 1))
        return;
    // Projected vertices are packed rUDO_Vector3 records, hence stride 12.
    RenderPrimitivePoly(pkProjected, uiClipped, 12, uiPolyFlags, uiColor);
}
