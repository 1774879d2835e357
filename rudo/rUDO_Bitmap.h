#ifndef RUDO_BITMAP_H
#define RUDO_BITMAP_H

#include "rudo/eC_MixedType.h"
#include "rudo/rUDO_Coord2D.h"
#include "rudo/rUDO_Matrix3.h"
#include "rudo/rUDO_Vector2.h"

#include <cstddef>
#include <cstdint>

class rUDO_Primitive;
class rUDO_Screen;
class rUDO_Matrix2;
class rUDO_Vector3;

// Pixel-format type IDs, stored in every bitmap.
enum rUDO_BitmapType : unsigned int
{
    rUDO_BITMAP_RGB32 = 1,
    rUDO_BITMAP_RGB32RLE8 = 2,  // read-only run-length palette image, 8-bit code units
    rUDO_BITMAP_RGB32RLE16 = 3, // read-only run-length palette image, 16-bit code units
    rUDO_BITMAP_ARGB32 = 4,
    rUDO_BITMAP_A8 = 5,
    rUDO_BITMAP_RGB565 = 6,
    rUDO_BITMAP_ARGB4444 = 10
};

// Bytes a pixel of the format; 0 for the run-length formats, whose memory holds no rows
// of pixels, and for an unknown type ID.
inline unsigned int rUDO_BytesPerPixel(unsigned int uiType)
{
    switch (uiType)
    {
    case rUDO_BITMAP_RGB32:
    case rUDO_BITMAP_ARGB32:
        return 4;
    case rUDO_BITMAP_RGB565:
    case rUDO_BITMAP_ARGB4444:
        return 2;
    case rUDO_BITMAP_A8:
        return 1;
    default:
        return 0;
    }
}

// The address of pixel (x, y) in rows a pitch apart: y rows of the pitch and x pixels of
// uiBytes bytes past the first pixel.
inline unsigned char* rUDO_PixelAddress(void* pFirst, size_t uiPitch, unsigned int uiX, unsigned int uiY,
                                        unsigned int uiBytes)
{
    return static_cast<unsigned char*>(pFirst) + size_t(uiY) * uiPitch + size_t(uiX) * uiBytes;
}

// Flags of the drawing operations. Values are shared where the operations differ.
const unsigned int rUDO_BLIT_COLORKEY = 0x1;
// A fill (and an alpha blit) has no colour key: in its flags the key's bit keeps the
// drawing on the class's own loops, away from the optimised ones.
const unsigned int rUDO_FILL_COLORKEY = rUDO_BLIT_COLORKEY;
const unsigned int rUDO_LINE_STARTCAP = 0x1;
const unsigned int rUDO_LINE_ENDCAP = 0x2;
const unsigned int rUDO_POLY_RENDERSTATE = 0x1;
const unsigned int rUDO_POLY_EXTRUDE = 0x80;
const unsigned int rUDO_LINE_AA = 0x10000;
const unsigned int rUDO_LINE_HQAA = 0x20000;
const unsigned int rUDO_LINE_QUALITY = 0xF0000; // the bits a line hands to its round caps
const unsigned int rUDO_BLIT_BILINEAR = 0x40000;
// An alpha blit of an RGB565 colour through an A8 alpha bitmap stores the colour with the
// alpha instead of blending it.
const unsigned int rUDO_BLIT_COPYALPHA = 0x200000;
// The caller guarantees the drawing lies inside the clip rectangle; nothing is clipped.
const unsigned int rUDO_NOCLIP = 0x100000;
const unsigned int rUDO_LINE_NARROW = 0x1000000;
const unsigned int rUDO_LINE_HALFEXTEND = 0x4000000;
const unsigned int rUDO_LINE_PATTERN = 0x8000000;
const unsigned int rUDO_LINE_PATTERN_CONTINUE = 0x10000000;
const unsigned int rUDO_LINE_PATTERN_FIT = 0x20000000;
// Set by the line entry on every clipped wide line.
const unsigned int rUDO_LINE_ONEDGE = 0x40000000;

// Bitmaps are refused beyond this many pixels a side, and with a side of 0.
const unsigned int rUDO_BITMAP_MAX_SIDE = 16384;

// The abstract bitmap: every drawing surface is an object of one of its pixel-format
// subclasses, and the screen is one too. The base holds what all formats share and
// gives the operations a format may leave out an empty body.
class rUDO_Bitmap
{
public:
    // Creation flags 0: the bitmap owns its pixel memory (also memory passed in) and
    // frees it; any other value: the memory belongs to the caller (1 frame buffers,
    // 2 views into other memory).
    rUDO_Bitmap(unsigned int uiWidth, unsigned int uiHeight, unsigned char ubFlags);

    virtual void Release();
    virtual void* Lock() = 0;
    virtual void Unlock(unsigned int uiX1, unsigned int uiY1, unsigned int uiX2, unsigned int uiY2) = 0;

    virtual void Blit(rUDO_Bitmap* pkSource, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                      unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags, unsigned char ubAlpha,
                      unsigned int uiColorKey);
    virtual void BlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiWidth, unsigned int uiHeight,
                           unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags,
                           unsigned char ubAlpha);
    virtual void BlitColor(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                           unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor, unsigned int uiFlags,
                           unsigned char ubAlpha);
    virtual void Blit2Color(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                            unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor1, unsigned int uiColor2,
                            unsigned int uiFlags, unsigned char ubAlpha);
    virtual void StretchBlit(rUDO_Bitmap* pkSource, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                             unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiDstWidth,
                             unsigned int uiDstHeight, int iDstX, int iDstY, unsigned int uiFlags,
                             unsigned char ubAlpha, unsigned int uiColorKey);
    virtual void StretchBlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiSrcWidth,
                                  unsigned int uiSrcHeight, unsigned int uiSrcX, unsigned int uiSrcY,
                                  unsigned int uiDstWidth, unsigned int uiDstHeight, int iDstX, int iDstY,
                                  unsigned int uiFlags, unsigned char ubAlpha);
    virtual void StretchBlitColor(rUDO_Bitmap* pkMask, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                                  unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiDstWidth,
                                  unsigned int uiDstHeight, int iDstX, int iDstY, unsigned int uiColor,
                                  unsigned int uiFlags, unsigned char ubAlpha);
    virtual void StretchBlit2Color(rUDO_Bitmap* pkMask, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                                   unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiDstWidth,
                                   unsigned int uiDstHeight, int iDstX, int iDstY, unsigned int uiColor1,
                                   unsigned int uiColor2, unsigned int uiFlags, unsigned char ubAlpha);
    virtual void RotBlit(rUDO_Bitmap* pkSource, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                         unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX, float fCenterY, float fAngle,
                         unsigned int uiFlags, float fScaleX, float fScaleY, float fPivotU, float fPivotV,
                         unsigned char ubAlpha, unsigned int uiColorKey);
    virtual void RotBlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiSrcWidth,
                              unsigned int uiSrcHeight, unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX,
                              float fCenterY, float fAngle, unsigned int uiFlags, float fScaleX, float fScaleY,
                              float fPivotU, float fPivotV, unsigned char ubAlpha);
    virtual void RotBlitColor(rUDO_Bitmap* pkMask, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                              unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX, float fCenterY,
                              unsigned int uiColor, float fAngle, unsigned int uiFlags, float fScaleX, float fScaleY,
                              float fPivotU, float fPivotV, unsigned char ubAlpha);
    virtual void RotBlit2Color(rUDO_Bitmap* pkMask, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                               unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX, float fCenterY,
                               unsigned int uiColor1, unsigned int uiColor2, float fAngle, unsigned int uiFlags,
                               float fScaleX, float fScaleY, float fPivotU, float fPivotV, unsigned char ubAlpha);

    virtual void DrawLine(const rUDO_Vector2& kStart, const rUDO_Vector2& kEnd, unsigned int uiColor,
                          unsigned int uiFlags, float fStartWidth, float fEndWidth) = 0;
    virtual void DrawPolygon(const rUDO_Coord2D* pkPoints, unsigned int uiCount, unsigned int uiColor,
                             unsigned int uiFlags) = 0;
    virtual void DrawDot(float fX, float fY, float fRadius, unsigned int uiColor, unsigned int uiFlags);

    // Colour word of this bitmap's format; the whole bitmap, the clip rectangle plays no part.
    virtual void Clear(unsigned int uiColor) = 0;
    // Colour 0xAARRGGBB, blended with its alpha when below 255.
    virtual void FillRect(unsigned int uiWidth, unsigned int uiHeight, int iX, int iY, unsigned int uiColor,
                          unsigned int uiFlags) = 0;

    // Inclusive bounds, cut to the bitmap; an inverted rectangle collapses onto the
    // column x2 or the row y2.
    virtual void SetCliprect(unsigned int uiX1, unsigned int uiY1, unsigned int uiX2, unsigned int uiY2);
    // A clip rectangle that lets nothing through (an inclusive rectangle always holds
    // at least one pixel). The next SetCliprect ends it.
    virtual void SetEmptyCliprect();

    virtual void SetPalette(unsigned int, unsigned int);
    virtual unsigned int GetPalette(unsigned int);

    virtual unsigned int ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const;
    virtual unsigned int ColorFromARGB(unsigned char ubA, unsigned char ubR, unsigned char ubG,
                                       unsigned char ubB) const;
    virtual unsigned int PremulColorFromARGB(unsigned char ubA, unsigned char ubR, unsigned char ubG,
                                             unsigned char ubB) const;
    virtual bool ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                            unsigned char& rubB) const;
    virtual bool HasAlpha() const;

    virtual void SetView(float fAspect, const rUDO_Vector2& kScale, const rUDO_Vector2& kOffset, float fNear,
                         float fFar, float fFieldOfView);
    // Colour 0x00RRGGBB. Tab, line feed, carriage return and blank move the pen.
    virtual void DebugText(const char* pcText, unsigned int uiX, unsigned int uiY, unsigned int uiColor);
    // Returns the width, which it also writes.
    virtual unsigned int DebugTextMeasure(const char* pcText, unsigned int uiX, unsigned int uiY,
                                          unsigned int& ruiWidth, unsigned int& ruiHeight);
    virtual rUDO_Screen* GetScreen() const;
    // Sets a new size (never beyond the size the pixel memory was made for, as the
    // memory and pitch stay) and recomputes the view for it.
    virtual void RecalculatePrescaleMatrix(unsigned int uiWidth, unsigned int uiHeight, float fNear, float fFar,
                                           float fFieldOfViewX, float fFieldOfViewY);
    virtual ~rUDO_Bitmap();

    // Draws one debug-font glyph with a colour word; returns its width (0 without a glyph).
    virtual unsigned int DebugFontChar(unsigned char ubCharacter, unsigned int uiX, unsigned int uiY,
                                       unsigned int uiColor);
    virtual void RenderPrimitivePoly(const void* pVertices, unsigned int uiCount, unsigned int uiStride,
                                     unsigned int uiFlags, unsigned int uiColor);

    // Draws a primitive as dots, a polyline or one filled polygon (flags of
    // rUDO_Primitive.h): as it is, moved by a 2D matrix (a 3D primitive then draws
    // nothing), or moved by a 3D matrix, clipped in depth and projected with the view.
    virtual void DrawPrimitive(rUDO_Primitive* pkPrimitive, unsigned int uiFlags);
    virtual void DrawPrimitive(rUDO_Primitive* pkPrimitive, const rUDO_Matrix2& rkMatrix,
                               const rUDO_Vector2& rkOffset, unsigned int uiFlags);
    virtual void DrawPrimitive(rUDO_Primitive* pkPrimitive, const rUDO_Matrix3& rkMatrix,
                               const rUDO_Vector3& rkOffset, unsigned int uiFlags);
    // The one drawing of the three: the matrix is an rUDO_Matrix2 with mode bit 0x400,
    // else an rUDO_Matrix3 (or null); mode bit 0x100 draws in 2D without projection;
    // the mode's low byte names the positions (1: 2D, 4: 3D).
    void DrawPrimitive(rUDO_Primitive* pkPrimitive, const void* pMatrix, const void* pOffset, unsigned int uiFlags,
                       unsigned int uiMode);

    // The value of render state n of the owning screen; null without a screen or for
    // a state outside 0..33.
    const eC_MixedType* GetState(unsigned int uiState) const;

    // Clip a fill rectangle, or a blit of the source (called on the destination), to
    // the clip rectangle. False when nothing remains: ClipFillrect then leaves its
    // arguments alone, ClipBlitrect sets width and height to 0.
    bool ClipFillrect(unsigned int& ruiWidth, unsigned int& ruiHeight, int& riX, int& riY) const;
    bool ClipBlitrect(const rUDO_Bitmap* pkSource, unsigned int& ruiWidth, unsigned int& ruiHeight,
                      unsigned int& ruiSrcX, unsigned int& ruiSrcY, int& riDstX, int& riDstY) const;

    // The address of pixel (x, y): y rows of the pitch and x pixels of uiBytes bytes past
    // the first pixel; uiBytes 0 takes the format's own size (a mask read byte by byte
    // passes 1). Null without pixel memory.
    unsigned char* PixelAt(unsigned int uiX, unsigned int uiY, unsigned int uiBytes = 0) const
    {
        if (m_pPixels == nullptr)
            return nullptr;
        return rUDO_PixelAddress(m_pPixels, m_uiPitch, uiX, uiY, uiBytes != 0 ? uiBytes : rUDO_BytesPerPixel(m_uiType));
    }

    // True when render state 29 of the owning screen is exactly 1.
    bool UseOptimizedLoops() const;

    // Where an unclipped drawing starts and how much of it fits: a negative position
    // starts at the first pixel, and the rectangle is cut to the bitmap (and to the
    // source) so that no byte outside is touched. False when nothing remains.
    bool BoundFillrect(unsigned int& ruiWidth, unsigned int& ruiHeight, int& riX, int& riY) const;
    bool BoundBlitrect(const rUDO_Bitmap* pkSource, unsigned int& ruiWidth, unsigned int& ruiHeight,
                       unsigned int& ruiSrcX, unsigned int& ruiSrcY, int& riDstX, int& riDstY) const;

    unsigned int GetType() const { return m_uiType; }
    unsigned int GetWidth() const { return m_uiWidth; }
    unsigned int GetHeight() const { return m_uiHeight; }
    void* GetPixels() const { return m_pPixels; }
    unsigned int GetPitch() const { return m_uiPitch; }
    bool IsLocked() const { return m_ubLocked != 0; }
    unsigned char GetCreationFlags() const { return m_ubCreationFlags; }
    int GetClipX1() const { return m_iClipX1; }
    int GetClipY1() const { return m_iClipY1; }
    int GetClipX2() const { return m_iClipX2; }
    int GetClipY2() const { return m_iClipY2; }
    bool IsClipEmpty() const { return m_bClipEmpty; }
    const rUDO_Matrix3& GetProjection() const { return m_kProjection; }
    const rUDO_Vector2& GetViewCenter() const { return m_kViewCenter; }
    const rUDO_Vector2& GetViewOffset() const { return m_kViewOffset; }
    const rUDO_Vector2& GetViewScale() const { return m_kViewScale; }
    float GetViewAspect() const { return m_fAspect; }
    float GetNear() const { return m_fNear; }
    float GetFar() const { return m_fFar; }
    float GetFieldOfView() const { return m_fFieldOfView; }

    rUDO_Bitmap(const rUDO_Bitmap&) = delete;
    rUDO_Bitmap& operator=(const rUDO_Bitmap&) = delete;

protected:
    // For the format constructors: the given memory, or memory of the library of the
    // owning screen (none for non-zero creation flags).
    void* AcquirePixelMemory(unsigned int uiType, void* pPixels) const;
    // For the format destructors: frees the pixel memory when the bitmap owns it.
    void ReleasePixelMemory();

    void UpdateViewStates(float fViewScale);
    // The view centre and projection for a size, from the near distance and the
    // tangents of the half fields of view; the view offset, scale and aspect are set.
    void SetProjection(unsigned int uiWidth, unsigned int uiHeight, float fN, float fTX, float fTY);
    // For subclasses whose size is known only after construction: the size, the
    // limit of later resizing and the clip rectangle follow.
    void SetSize(unsigned int uiWidth, unsigned int uiHeight);

    unsigned int m_uiType;
    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    // The size the pixel memory holds: resizing never goes beyond it.
    unsigned int m_uiMaxWidth;
    unsigned int m_uiMaxHeight;
    rUDO_Screen* m_pkScreen;
    void* m_pPixels;
    unsigned int m_uiPitch;
    unsigned char m_ubLocked;
    unsigned char m_ubCreationFlags;
    rUDO_Matrix3 m_kProjection;
    int m_iClipX1;
    int m_iClipY1;
    int m_iClipX2;
    int m_iClipY2;
    bool m_bClipEmpty;
    float m_fAspect;
    float m_fNear;
    float m_fFar;
    float m_fFieldOfView;
    rUDO_Vector2 m_kViewOffset;
    rUDO_Vector2 m_kViewScale;
    rUDO_Vector2 m_kViewCenter;
};

#endif
