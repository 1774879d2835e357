#ifndef RUDO_SCREEN_H
#define RUDO_SCREEN_H

#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_RenderState.h"

#include <cstddef>

class rUDO;
class rUDO_Pattern;
class rUDO_Polygon_TextureFrame;
class rUDO_Texture;

// A display surface: one to eight frame-buffer bitmaps of one pixel type, the render
// states all its bitmaps read, and the factories for bitmaps and textures. Drawing on
// the screen draws into its active buffer; Flip rotates the active and the displayed
// buffer. The screen's pixels, pitch and lock mark mirror the active buffer after
// Lock, SetActiveBuffer and Flip.
class rUDO_Screen : public rUDO_Bitmap
{
public:
    enum { MAX_BUFFERS = 8 };

    // For screens whose buffers Init sets up.
    rUDO_Screen(rUDO* pkLibrary, unsigned int uiIdentifier, unsigned int uiType, unsigned int uiWidth,
                unsigned int uiHeight);
    // Sets up uiBufferCount buffers that the library allocates.
    rUDO_Screen(rUDO* pkLibrary, unsigned int uiIdentifier, unsigned int uiType, unsigned int uiWidth,
                unsigned int uiHeight, unsigned int uiBufferCount);
    ~rUDO_Screen() override;

    // Creates the buffers over the given memory (ppBuffers holds uiBufferCount entries
    // or is null; a null entry lets the library allocate that buffer). Always 0; a
    // screen that could not be made whole is no longer valid.
    int Init(unsigned int uiBufferCount, void** ppBuffers, unsigned char ubFlags);
    bool IsValid() const { return m_bValid; }

    // The one factory of bitmaps of every type; null for a type without a class, a
    // side of 0 or beyond rUDO_BITMAP_MAX_SIDE, or pixel memory that could not be had.
    virtual rUDO_Bitmap* CreateBitmap(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight,
                                      unsigned char ubFlags, void* pPixels);
    // As CreateBitmap over memory of a known number of bytes: memory too small for the
    // pixels is refused, and a run-length image (types 2 and 3), whose block comes from
    // a file, is read only within it. Run-length images are wrapped this way only.
    rUDO_Bitmap* CreateBoundedBitmap(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight,
                                     unsigned char ubFlags, void* pMemory, size_t uiMemorySize);
    // Null when the texture could not be set up.
    virtual rUDO_Texture* CreateTexture(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight,
                                        int iLevels);
    // A colour pattern for the given bitmap, or for this screen when it is null; the
    // caller owns it. Null only when memory ran out.
    virtual rUDO_Pattern* CreatePattern(unsigned int* puiColors, unsigned int uiCount, rUDO_Bitmap* pkBitmap);
    // A primitive of uiCount vertices with the streams the format asks for; the caller
    // releases it. Null only when memory ran out.
    virtual rUDO_Primitive* CreatePrimitive(unsigned int uiFormat, unsigned int uiCount, unsigned int uiUnused);
    virtual rUDO_Bitmap* GetActiveBitmap();
    virtual rUDO_Bitmap* GetDisplayBitmap();
    // Null for an index beyond the buffers.
    virtual rUDO_Bitmap* GetBuffer(unsigned int uiIndex);
    // Copies a premultiplied ARGB32 image into the active buffer in straight alpha.
    virtual void PostDivideARGB32(rUDO_Bitmap* pkPremultiplied, unsigned int uiSrcX, unsigned int uiSrcY,
                                  int iDstX, int iDstY, unsigned int uiWidth, unsigned int uiHeight);
    // Indices beyond the buffers are ignored.
    virtual void ShowBuffer(unsigned int uiIndex);
    virtual void SetActiveBuffer(unsigned int uiIndex);
    virtual void Flip(unsigned int uiUnused);
    // Brings the active buffer up to date with a rectangle of the displayed one.
    virtual void CopyBuffer(int iX, int iY, int iWidth, int iHeight);
    virtual void CopyBitmapProperties(rUDO_Bitmap* pkBitmap);

    rUDO_RenderState& GetRenderState() { return m_kRenderState; }
    const rUDO_RenderState& GetRenderState() const { return m_kRenderState; }
    rUDO* GetLibrary() const { return m_pkLibrary; }
    unsigned int GetIdentifier() const { return m_uiIdentifier; }
    unsigned int GetBufferCount() const { return m_uiBufferCount; }
    unsigned int GetActiveIndex() const { return m_uiActive; }
    unsigned int GetDisplayIndex() const { return m_uiDisplay; }
    // 256 rows of 256 bytes: entry [a][v] turns a colour channel v premultiplied by the
    // alpha a back into straight alpha. Only screens of type ARGB32 have it.
    const unsigned char* GetUnpremultiplyTable() const { return m_pubUnpremultiply; }

    // The bitmap interface, forwarded to the active buffer.
    void* Lock() override;
    void Unlock(unsigned int uiX1, unsigned int uiY1, unsigned int uiX2, unsigned int uiY2) override;
    void Blit(rUDO_Bitmap* pkSource, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
              unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags, unsigned char ubAlpha,
              unsigned int uiColorKey) override;
    void BlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiWidth, unsigned int uiHeight,
                   unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags,
                   unsigned char ubAlpha) override;
    void BlitColor(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                   unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor, unsigned int uiFlags,
                   unsigned char ubAlpha) override;
    void Blit2Color(rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight, unsigned int uiSrcX,
                    unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor1, unsigned int uiColor2,
                    unsigned int uiFlags, unsigned char ubAlpha) override;
    void StretchBlit(rUDO_Bitmap* pkSource, unsigned int uiSrcWidth, unsigned int uiSrcHeight, unsigned int uiSrcX,
                     unsigned int uiSrcY, unsigned int uiDstWidth, unsigned int uiDstHeight, int iDstX, int iDstY,
                     unsigned int uiFlags, unsigned char ubAlpha, unsigned int uiColorKey) override;
    void StretchBlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiSrcWidth,
                          unsigned int uiSrcHeight, unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiDstWidth,
                          unsigned int uiDstHeight, int iDstX, int iDstY, unsigned int uiFlags,
                          unsigned char ubAlpha) override;
    void StretchBlitColor(rUDO_Bitmap* pkMask, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                          unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiDstWidth, unsigned int uiDstHeight,
                          int iDstX, int iDstY, unsigned int uiColor, unsigned int uiFlags,
                          unsigned char ubAlpha) override;
    void StretchBlit2Color(rUDO_Bitmap* pkMask, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                           unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiDstWidth,
                           unsigned int uiDstHeight, int iDstX, int iDstY, unsigned int uiColor1,
                           unsigned int uiColor2, unsigned int uiFlags, unsigned char ubAlpha) override;
    void RotBlit(rUDO_Bitmap* pkSource, unsigned int uiSrcWidth, unsigned int uiSrcHeight, unsigned int uiSrcX,
                 unsigned int uiSrcY, float fCenterX, float fCenterY, float fAngle, unsigned int uiFlags,
                 float fScaleX, float fScaleY, float fPivotU, float fPivotV, unsigned char ubAlpha,
                 unsigned int uiColorKey) override;
    void RotBlitAlpha(rUDO_Bitmap* pkSource, rUDO_Bitmap* pkAlpha, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                      unsigned int uiSrcX, unsigned int uiSrcY, float fCenterX, float fCenterY, float fAngle,
                      unsigned int uiFlags, float fScaleX, float fScaleY, float fPivotU, float fPivotV,
                      unsigned char ubAlpha) override;
    void RotBlitColor(rUDO_Bitmap* pkMask, unsigned int uiSrcWidth, unsigned int uiSrcHeight, unsigned int uiSrcX,
                      unsigned int uiSrcY, float fCenterX, float fCenterY, unsigned int uiColor, float fAngle,
                      unsigned int uiFlags, float fScaleX, float fScaleY, float fPivotU, float fPivotV,
                      unsigned char ubAlpha) override;
    void RotBlit2Color(rUDO_Bitmap* pkMask, unsigned int uiSrcWidth, unsigned int uiSrcHeight, unsigned int uiSrcX,
                       unsigned int uiSrcY, float fCenterX, float fCenterY, unsigned int uiColor1,
                       unsigned int uiColor2, float fAngle, unsigned int uiFlags, float fScaleX, float fScaleY,
                       float fPivotU, float fPivotV, unsigned char ubAlpha) override;
    void DrawLine(const rUDO_Vector2& kStart, const rUDO_Vector2& kEnd, unsigned int uiColor, unsigned int uiFlags,
                  float fStartWidth, float fEndWidth) override;
    void DrawPolygon(const rUDO_Coord2D* pkPoints, unsigned int uiCount, unsigned int uiColor,
                     unsigned int uiFlags) override;
    void DrawDot(float fX, float fY, float fRadius, unsigned int uiColor, unsigned int uiFlags) override;
    void DrawPrimitive(rUDO_Primitive* pkPrimitive, unsigned int uiFlags) override;
    void DrawPrimitive(rUDO_Primitive* pkPrimitive, const rUDO_Matrix2& rkMatrix, const rUDO_Vector2& rkOffset,
                       unsigned int uiFlags) override;
    void DrawPrimitive(rUDO_Primitive* pkPrimitive, const rUDO_Matrix3& rkMatrix, const rUDO_Vector3& rkOffset,
                       unsigned int uiFlags) override;
    void Clear(unsigned int uiColor) override;
    void FillRect(unsigned int uiWidth, unsigned int uiHeight, int iX, int iY, unsigned int uiColor,
                  unsigned int uiFlags) override;
    unsigned int GetPalette(unsigned int uiIndex) override;
    unsigned int ColorFromRGB(unsigned char ubR, unsigned char ubG, unsigned char ubB) const override;
    unsigned int ColorFromARGB(unsigned char ubA, unsigned char ubR, unsigned char ubG,
                               unsigned char ubB) const override;
    bool ColorToRGB(unsigned int uiColor, unsigned char& rubR, unsigned char& rubG,
                    unsigned char& rubB) const override;
    void DebugText(const char* pcText, unsigned int uiX, unsigned int uiY, unsigned int uiColor) override;

    // To the screen itself and then to every buffer.
    void SetCliprect(unsigned int uiX1, unsigned int uiY1, unsigned int uiX2, unsigned int uiY2) override;
    void SetEmptyCliprect() override;
    void SetView(float fAspect, const rUDO_Vector2& kScale, const rUDO_Vector2& kOffset, float fNear, float fFar,
                 float fFieldOfView) override;
    void RecalculatePrescaleMatrix(unsigned int uiWidth, unsigned int uiHeight, float fNear, float fFar,
                                   float fFieldOfViewX, float fFieldOfViewY) override;
    // To every buffer only.
    void SetPalette(unsigned int uiFirst, unsigned int uiSecond) override;

private:
    void SetUpBuffers(unsigned int uiBufferCount, void** ppBuffers, unsigned char ubFlags);
    void ReleaseBuffers();
    rUDO_Bitmap* Active() const { return m_uiBufferCount != 0 ? m_apkBuffers[m_uiActive] : nullptr; }

    rUDO_RenderState m_kRenderState;
    unsigned char* m_pubUnpremultiply;
    rUDO_Polygon_TextureFrame* m_pTextureFrame;
    unsigned int m_uiIdentifier;
    rUDO_Bitmap* m_apkBuffers[MAX_BUFFERS];
    unsigned int m_uiBufferCount;
    unsigned int m_uiDisplay;
    unsigned int m_uiActive;
    bool m_bValid;
    rUDO* m_pkLibrary;
};

#endif
