/*
 * Turns each drawing call a RecordingBitmap receives into one formatted line appended to m_kCalls,
 * and draws nothing. Every override builds its text through Record, a printf-style helper, so all
 * lines share one shape: the call name, then its arguments in order, with colours and flags in hex
 * and floats through %g. Source bitmaps are named through Source by role and type ID, so a test
 * can tell which kind of bitmap was passed without comparing pointers. Vertex lists are expanded
 * point by point into the same line.
 */
#include "tests/support/RecordingBitmap.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{
// Gives "<role> <type ID>", or "<role> none" for a null bitmap, e.g. "alpha none" when a blit has
// no alpha source.
std::string Source(const char* pcRole, const rUDO_Bitmap* pkBitmap)
{
    return std::string(pcRole) + " " + (pkBitmap ? std::to_string(pkBitmap->GetType()) : std::string("none"));
}
}

void RecordingBitmap::Record(const char* pcFormat, ...)
{
    // A formatted line longer than 511 characters is cut off by vsnprintf, which still ends the
    // buffer with a terminator.
    char acText[512];
    va_list kArgs;
    va_start(kArgs, pcFormat);
    std::vsnprintf(acText, sizeof(acText), pcFormat, kArgs);
    va_end(kArgs);
    // The text is copied into a std::string, so nothing refers to the stack buffer after the call.
    m_kCalls.push_back(acText);
}

void RecordingBitmap::FillRect(unsigned int uiWidth, unsigned int uiHeight, int iX, int iY, unsigned int uiColor,
                               unsigned int uiFlags)
{
    // %08X pads the colour to eight hex digits, so 0xFF0000 prints as 00FF0000, while the flags
    // print without padding.
    Record("FillRect %ux%u at %d,%d colour %08X flags %X", uiWidth, uiHeight, iX, iY, uiColor, uiFlags);
}

void RecordingBitmap::DrawLine(const rUDO_Vector2& kStart, const rUDO_Vector2& kEnd, unsigned int uiColor,
                               unsigned int uiFlags, float fStartWidth, float fEndWidth)
{
    Record("DrawLine %g,%g to %g,%g colour %08X flags %X widths %g %g", kStart.x, kStart.y, kEnd.x, kEnd.y, uiColor,
           uiFlags, fStartWidth, fEndWidth);
}

void RecordingBitmap::DrawPolygon(const rUDO_Coord2D* pkPoints, unsigned int uiCount, unsigned int uiColor,
                                  unsigned int uiFlags)
{
    // The points are built first and passed as one %s so that their count can vary; each point
    // adds " x,y", giving e.g. "DrawPolygon 0,0 5,0 5,5 colour ...". A uiCount of 0 leaves just
    // "DrawPolygon colour ...".
    std::string kPoints;
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        char acPoint[48];
        std::snprintf(acPoint, sizeof(acPoint), " %g,%g", pkPoints[i].x, pkPoints[i].y);
        kPoints += acPoint;
    }
    Record("DrawPolygon%s colour %08X flags %X", kPoints.c_str(), uiColor, uiFlags);
}

void RecordingBitmap::DrawDot(float fX, float fY, float fRadius, unsigned int uiColor, unsigned int uiFlags)
{
    Record("DrawDot %g,%g radius %g colour %08X flags %X", fX, fY, fRadius, uiColor, uiFlags);
}

void RecordingBitmap::Blit(rUDO_Bitmap* pkSource, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                           unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags, unsigned char ubAlpha,
                           unsigned int uiColorKey)
{
    // Each Source call makes a temporary string that lives until the end of the full expression,
    // so its c_str stays valid while Record formats it.
    Record("Blit %s %ux%u from %u,%u at %d,%d flags %X alpha %u key %X", Source("src", pkSource).c_str(), uiWidth,
           uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiFlags, ubAlpha, uiColorKey);
}

void RecordingBitmap::BlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiWidth,
                                unsigned int uiHeight, unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY,
                                unsigned int uiFlags, unsigned char ubAlpha)
{
    Record("BlitAlpha %s %s %ux%u from %u,%u at %d,%d flags %X alpha %u", Source("src", pkSource).c_str(),
           Source("alpha", pkAlpha).c_str(), uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiFlags, ubAlpha);
}

void RecordingBitmap::BlitColor(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight,
                                unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor,
                                unsigned int uiFlags, unsigned char ubAlpha)
{
    // Unlike the other blits, this line also records the mask's own width, height and pitch, read
    // from pkMask itself, before the requested area.
    Record("BlitColor %s %ux%u pitch %u %ux%u from %u,%u at %d,%d colour %08X flags %X alpha %u",
           Source("mask", pkMask).c_str(), pkMask->GetWidth(), pkMask->GetHeight(), pkMask->GetPitch(), uiWidth,
           uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiColor, uiFlags, ubAlpha);
}

void RecordingBitmap::StretchBlit(rUDO_Bitmap* pkSource, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                                  unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiDstWidth,
                                  unsigned int uiDstHeight, int iDstX, int iDstY, unsigned int uiFlags,
                                  unsigned char ubAlpha, unsigned int uiColorKey)
{
    Record("StretchBlit %s %ux%u from %u,%u to %ux%u at %d,%d flags %X alpha %u key %X",
           Source("src", pkSource).c_str(), uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight, iDstX,
           iDstY, uiFlags, ubAlpha, uiColorKey);
}

void RecordingBitmap::StretchBlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiSrcWidth,
                                       unsigned int uiSrcHeight, unsigned int uiSrcX, unsigned int uiSrcY,
                                       unsigned int uiDstWidth, unsigned int uiDstHeight, int iDstX, int iDstY,
                                       unsigned int uiFlags, unsigned char ubAlpha)
{
    Record("StretchBlitAlpha %s %s %ux%u from %u,%u to %ux%u at %d,%d flags %X alpha %u",
           Source("src", pkSource).c_str(), Source("alpha", pkAlpha).c_str(), uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY,
           uiDstWidth, uiDstHeight, iDstX, iDstY, uiFlags, ubAlpha);
}

void RecordingBitmap::RotBlit(rUDO_Bitmap* pkSource, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                              unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX, float fCenterY, float fAngle,
                              unsigned int uiFlags, float fScaleX, float fScaleY, float fPivotU, float fPivotV,
                              unsigned char ubAlpha, unsigned int uiColorKey)
{
    // The angle uses %.6f (six decimal places) rather than %g (six significant digits), so
    // 0.0000012 reads 0.000001 and not 1.2e-06.
    Record("RotBlit %s %ux%u from %u,%u about %g,%g angle %.6f flags %X scale %g,%g pivot %g,%g alpha %u key %X",
           Source("src", pkSource).c_str(), uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, fCenterX, fCenterY, fAngle,
           uiFlags, fScaleX, fScaleY, fPivotU, fPivotV, ubAlpha, uiColorKey);
}

void RecordingBitmap::RotBlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiSrcWidth,
                                   unsigned int uiSrcHeight, unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX,
                                   float fCenterY, float fAngle, unsigned int uiFlags, float fScaleX, float fScaleY,
                                   float fPivotU, float fPivotV, unsigned char ubAlpha)
{
    Record("RotBlitAlpha %s %s %ux%u from %u,%u about %g,%g angle %.6f flags %X scale %g,%g pivot %g,%g alpha %u",
           Source("src", pkSource).c_str(), Source("alpha", pkAlpha).c_str(), uiSrcWidth, uiSrcHeight, uiSrcX,
           uiSrcY, fCenterX, fCenterY, fAngle, uiFlags, fScaleX, fScaleY, fPivotU, fPivotV, ubAlpha);
}

void RecordingBitmap::RenderPrimitivePoly(const void* pVertices, unsigned int uiCount, unsigned int uiStride,
                                          unsigned int uiFlags, unsigned int uiColor)
{
    // Only the first two floats of each vertex are read; any further data within the stride is
    // ignored.
    std::string kPoints;
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        float afPoint[2];
        // memcpy reads the floats without assuming the vertex address is float-aligned, and
        // size_t(i) keeps i * uiStride from wrapping in unsigned int. With uiStride 12, vertex 2
        // is read from byte 24.
        std::memcpy(afPoint, static_cast<const unsigned char*>(pVertices) + size_t(i) * uiStride, sizeof afPoint);
        char acPoint[48];
        std::snprintf(acPoint, sizeof(acPoint), " %g,%g", afPoint[0], afPoint[1]);
        kPoints += acPoint;
    }
    Record("RenderPrimitivePoly%s stride %u colour %08X flags %X", kPoints.c_str(), uiStride, uiColor, uiFlags);
}
