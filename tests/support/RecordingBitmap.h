/*
 * Declares a test bitmap whose drawing methods only append one text line per call to the public
 * m_kCalls, and whose colour packing is fixed so that those lines can be compared exactly. The
 * drawing bodies are in RecordingBitmap.cpp, and all of them go through the private Record.
 */
#ifndef RECORDING_BITMAP_H
#define RECORDING_BITMAP_H

#include "tests/support/TestBitmap.h"

#include <string>
#include <vector>

// A bitmap that draws nothing and records every drawing call it gets, one line of
// text each, with its arguments: what a graphics wrapper asked the library for.
// Sources are named by their type ID ("src 6", "alpha 5", "alpha none"); colour
// words are made as 0xAARRGGBB.
class RecordingBitmap : public TestBitmap
{
public:
    RecordingBitmap(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight, rUDO_Screen* pkScreen)
        : TestBitmap(uiType, uiWidth, uiHeight, 4, pkScreen)
    {
    }

    // Holds one line per drawing call, in arrival order. Nothing in this class clears it, so a
    // test empties it itself between steps it wants to compare separately.
    std::vector<std::string> m_kCalls;

    // Packs the channels into 0xAARRGGBB. For example, A 0x80, R 0x12, G 0x34 and B 0x56 give
    // 0x80123456, which the %08X in the records prints as 80123456.
    unsigned int ColorFromARGB(unsigned char ubA, unsigned char ubR, unsigned char ubG,
                               unsigned char ubB) const override
    {
        return unsigned(ubA) << 24 | unsigned(ubR) << 16 | unsigned(ubG) << 8 | ubB;
    }

    void FillRect(unsigned int uiWidth, unsigned int uiHeight, int iX, int iY, unsigned int uiColor,
                  unsigned int uiFlags) override;
    void DrawLine(const rUDO_Vector2& kStart, const rUDO_Vector2& kEnd, unsigned int uiColor, unsigned int uiFlags,
                  float fStartWidth, float fEndWidth) override;
    void DrawPolygon(const rUDO_Coord2D* pkPoints, unsigned int uiCount, unsigned int uiColor,
                     unsigned int uiFlags) override;
    void DrawDot(float fX, float fY, float fRadius, unsigned int uiColor, unsigned int uiFlags) override;
    void Blit(rUDO_Bitmap* pkSource, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
              unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags, unsigned char ubAlpha,
              unsigned int uiColorKey) override;
    void BlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiWidth, unsigned int uiHeight,
                   unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags,
                   unsigned char ubAlpha) override;
    // Records the mask's size and pitch as well as the requested area and colour.
    void BlitColor(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                   unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor, unsigned int uiFlags,
                   unsigned char ubAlpha) override;
    void StretchBlit(rUDO_Bitmap* pkSource, unsigned int uiSrcWidth, unsigned int uiSrcHeight, unsigned int uiSrcX,
                     unsigned int uiSrcY, unsigned int uiDstWidth, unsigned int uiDstHeight, int iDstX, int iDstY,
                     unsigned int uiFlags, unsigned char ubAlpha, unsigned int uiColorKey) override;
    void StretchBlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiSrcWidth,
                          unsigned int uiSrcHeight, unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiDstWidth,
                          unsigned int uiDstHeight, int iDstX, int iDstY, unsigned int uiFlags,
                          unsigned char ubAlpha) override;
    // Records the rotation centre, angle, scale and pivot. The colour key is recorded here but not
    // in RotBlitAlpha.
    void RotBlit(rUDO_Bitmap* pkSource, unsigned int uiSrcWidth, unsigned int uiSrcHeight, unsigned int uiSrcX,
                 unsigned int uiSrcY, float fCenterX, float fCenterY, float fAngle, unsigned int uiFlags,
                 float fScaleX, float fScaleY, float fPivotU, float fPivotV, unsigned char ubAlpha,
                 unsigned int uiColorKey) override;
    void RotBlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                      unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX, float fCenterY, float fAngle,
                      unsigned int uiFlags, float fScaleX, float fScaleY, float fPivotU, float fPivotV,
                      unsigned char ubAlpha) override;

    // The (x, y) floats of each vertex, uiStride bytes apart.
    void RenderPrimitivePoly(const void* pVertices, unsigned int uiCount, unsigned int uiStride, unsigned int uiFlags,
                             unsigned int uiColor) override;

private:
    // Works like printf: it formats the arguments with vsnprintf into a 512-byte buffer and
    // appends the result to m_kCalls.
    void Record(const char* pcFormat, ...);
};

#endif
