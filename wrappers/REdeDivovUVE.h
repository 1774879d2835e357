#ifndef REDEDIVOVUVE_H
#define REDEDIVOVUVE_H

#include "wrappers/GfxWrap.h"
#include "Include/Core/Utils/eC_TCheckedAllocator.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_Coord2D.h"

class eImg_Bitmap;
class rUDO;
class rUDO_Primitive;
class rUDO_Screen;

// The graphics wrapper on the own graphics library: one rUDO screen per layer of the
// display environment, the drawing state mirrored into every screen's render states,
// each primitive mapped onto one library call, images kept as library bitmaps of the
// main screen's format, and the end of each redraw pass (flip, hand-over of the
// buffers, copy-back) in Refresh.
//
// On the board the environment holds one RGB565 layer over the board's frame
// buffers; the screen draws into them and never frees them.
class REdeDivovUVE : public CGfxWrap
{
public:
    // A bitmap over memory the wrapper does not own (a glyph's coverage bytes), re-
    // pointed before each use; it draws nothing itself.
    class CModifyableBitmap : public rUDO_Bitmap
    {
    public:
        CModifyableBitmap() : rUDO_Bitmap(0, 0, 2) {}
        void Point(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight, void* pPixels,
                   unsigned int uiPitch);

        void* Lock() override { return nullptr; }
        void Unlock(unsigned int, unsigned int, unsigned int, unsigned int) override {}
        void DrawLine(const rUDO_Vector2&, const rUDO_Vector2&, unsigned int, unsigned int, float, float) override
        {
        }
        void DrawPolygon(const rUDO_Coord2D*, unsigned int, unsigned int, unsigned int) override {}
        void Clear(unsigned int) override {}
        void FillRect(unsigned int, unsigned int, int, int, unsigned int, unsigned int) override {}
    };

    // Creates the wrapper with its screens and registers it. False without an
    // environment (logged) or when a wrapper is registered already. Throws
    // CGUIException (logged) when the library or the screens cannot be set up.
    static bool CreateInstance(CGfxEnv* pkGfxEnv);

    // The rUDO bitmap type of an image type; 0 for a type without a bitmap class.
    static unsigned int RUDOTypeOf(unsigned int uiImageType);

    explicit REdeDivovUVE(CGfxEnv* pkGfxEnv);
    virtual ~REdeDivovUVE();

    virtual unsigned int GetVirtualScreenWidth();
    virtual unsigned int GetVirtualScreenHeight();
    virtual unsigned int GetPhysicalScreenWidth() { return m_uiScreenWidth; }
    virtual unsigned int GetPhysicalScreenHeight() { return m_uiScreenHeight; }
    virtual float SetLineWidth(const float& fWidth);
    virtual void SetCliprect(const CGUIRect& kNewClipRect);
    virtual bool DrawToScreen();
    virtual void SetTargetLayer(const unsigned int& uiLayerID);
    virtual bool ImageExists(ImageResource_t eImageID) const;
    virtual void SetOptimizedBlit(const bool& bOptimized);
    virtual void SetFilteredBlit(const bool& bFiltered);

    virtual void Line(const float& fX1, const float& fY1, const float& fX2, const float& fY2);
    virtual void Rect(const float& fX1, const float& fY1, const float& fX2, const float& fY2);
    virtual void FilledRect(const float& fX1, const float& fY1, const float& fX2, const float& fY2);
    virtual void Ellipse(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                         const bool& bFilled);
    virtual void Arc(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                     const float& fStartAngle, const float& fEndAngle, const float& fRotation,
                     const bool& bFilled);
    virtual void Ring(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                      const float& fWidth, const float& fStartAngle, const float& fEndAngle,
                      const float& fRotation, const bool& bFilled);
    // Only the last (or only) rectangle of a pass shows the frame. Where the environment
    // copies the shown areas back, the copy waits for the next pass that draws: that
    // pass copies only what it does not redraw itself.
    virtual bool Refresh(const RefreshCall_t eRefreshCallType);
    // Deletes the bitmap planes, then releases the layer screens; no layer is left
    // to walk.
    virtual void DestroyScreen();

    virtual bool SetNOFImagesImpl(unsigned int uiNOFImages);
    virtual void LoadImgImpl(const eC_String& kPath, const ImageResource_t& eImageID);
    // The image uses the caller's memory in place and never frees it.
    virtual void LoadImgImpl(void* pData, const unsigned int& uiWidth, const unsigned int& uiHeight,
                             const unsigned int& uiImageType, const ImageResource_t& eImageID);
    virtual void UnloadImg(const ImageResource_t& eImageID);
    // A nominal size: 5 bytes a pixel with transparency, else 4.
    virtual unsigned int GetImageSize(const ImageResource_t& eImageID) const;
    virtual unsigned int GetImgWidthImpl(const ImageResource_t& eImageID) const;
    virtual unsigned int GetImgHeightImpl(const ImageResource_t& eImageID) const;
    virtual void BlitImgExtImpl(const ImageResource_t& eImageID, const unsigned int& uiSrcX,
                                const unsigned int& uiSrcY, const unsigned int& uiSrcWidth,
                                const unsigned int& uiSrcHeight, const float& fX, const float& fY,
                                const float& fWidth, const float& fHeight, const unsigned char& ubAlpha,
                                const float& fAngle, const float& fRotCenterX, const float& fRotCenterY);
    // Paints the 8-bit coverage image in the foreground colour.
    virtual void BlitImgExtImpl(const CGUIImageData& kImageData, const float& fX, const float& fY);
    virtual void SetForegroundColorImpl(const unsigned char& ubRed, const unsigned char& ubGreen,
                                        const unsigned char& ubBlue, const unsigned char& ubAlpha);

    // Creates the layer screens; nothing when they exist.
    virtual void CreateScreen();
    // Planes on the library: textures in the first layer screen's format.
    virtual CGUIBitmapPlane* CreateGfxDependentBitmap(unsigned int uiPlaneID, const CGUIObject& kOwner,
                                                      const float& fWidth, const float& fHeight);
    // The image's record, or null when it does not exist.
    virtual eImg_Bitmap* GetImage(const ImageResource_t& eImageID) const;
    // Draws srcWidth x srcHeight 0xAARRGGBB pixels of the caller's memory with the
    // placement rules of the image blit.
    virtual void BlitMemoryImpl(void* pData, const unsigned int& uiSrcX, const unsigned int& uiSrcY,
                                const unsigned int& uiSrcWidth, const unsigned int& uiSrcHeight, const float& fX,
                                const float& fY, const float& fWidth, const float& fHeight,
                                const unsigned char& ubAlpha, const float& fAngle, const float& fRotCenterX,
                                const float& fRotCenterY);
    // Locks the main screen and makes it the render bitmap; throws without one.
    virtual void InitMainLayer();

    // Blends one non-main layer onto the main screen.
    void MergeLayer(const unsigned int& uiIndex);
    // Gives every layer screen the default 2D view of the virtual screen.
    void SetDefault2DView();

    // The first layer's screen.
    rUDO_Screen* GetScreen() const;
    rUDO_Bitmap* GetRenderBitmap() const { return m_pkRenderBitmap; }
    // Null is ignored.
    void SetRenderBitmap(rUDO_Bitmap* pkBitmap);
    unsigned int GetBlitFlags() const { return m_uiBlitFlags; }
    unsigned int GetSurfaceImageType() const { return m_uiSurfaceImageType; }
    unsigned int GetNumberOfLayerScreens() const { return m_uiNOFLayers; }
    rUDO_Screen* GetLayerScreen(unsigned int uiIndex) const;

protected:
    struct LayerEntry_t
    {
        unsigned int uiLayerID;
        unsigned int uiBufferCount;
        rUDO_Screen* pkScreen;
    };

    // Starts the library and the image loader and sizes the image table.
    bool Init();
    // Before a pass draws: the areas the last shown pass drew, less those this pass
    // redraws, copied back into the drawing buffer.
    virtual void StartRedrawGUI();

    // Creates the screen of one layer and fills its entry (also with a null screen).
    void CreateScreen(unsigned int uiIndex, unsigned int uiLayerID, unsigned int uiType, unsigned int uiWidth,
                      unsigned int uiHeight, unsigned int uiBufferCount, void** ppBuffers);
    // The library's screen over the buffers; tests put a recording screen here.
    virtual rUDO_Screen* NewLayerScreen(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight,
                                        unsigned int uiBufferCount, void** ppBuffers, unsigned char ubFlags);

    rUDO* m_pkRUDO;
    rUDO_Bitmap* m_pkRenderBitmap;
    LayerEntry_t* m_pkLayers;
    unsigned int m_uiNOFLayers;
    unsigned int m_uiMainLayerIndex;
    eC_TArray<eImg_Bitmap*> m_kImages;
    unsigned int m_uiBlitFlags;
    CModifyableBitmap* m_pkModifyableBitmap;

private:
    // A rectangle of whole pixels, its edges included.
    struct PixelBox_t
    {
        int iX1, iY1, iX2, iY2;
    };

    static const unsigned int NO_MAIN_LAYER = 0xFFFFFFFFu;

    // The colour word of the foreground colour on the render bitmap; with a
    // translucent colour, blending is switched on and R, G and B are scaled by the
    // alpha factor.
    unsigned int TranslucentStrokeColor();
    void SetBlending(bool bOn);
    // Draws a built outline as lines or filled (primitive mode bits), anti-aliased, and
    // releases it; a null outline is logged.
    void DrawOutline(const char* pcMethod, rUDO_Primitive* pkPrimitive, unsigned int uiMode);
    // The plain, stretched or rotated blit, with or without alpha, that the placement
    // asks for. A null alpha bitmap with bWithAlpha takes the colour pixels' alpha.
    void DrawBitmap(rUDO_Bitmap* pkColor, rUDO_Bitmap* pkAlpha, bool bWithAlpha,
                    unsigned int uiSrcX, unsigned int uiSrcY, unsigned int uiSrcWidth, unsigned int uiSrcHeight,
                    float fX, float fY, float fWidth, float fHeight, unsigned char ubAlpha, float fAngle,
                    float fRotCenterX, float fRotCenterY);
    // The image slot of an ID, or null when the ID lies outside the table.
    eImg_Bitmap** Slot(const ImageResource_t& eImageID);
    void FreeImage(const ImageResource_t& eImageID);

    // The pixels the last shown pass drew that the drawing buffer still lacks. As
    // many as the pass had rectangles, so they grow only where the heap has room:
    // without it the whole screen is copied back.
    eC_TCheckedVector<PixelBox_t> m_kCopyBack;
    // The bitmap plane drawn into, or null while drawing goes to the screen.
    const CGUIBitmapPlane* TargetPlane();

    // The corners of a translucent filled rectangle, shared by all calls.
    static rUDO_Coord2D ms_akCorners[4];

    REdeDivovUVE(const REdeDivovUVE&);
    REdeDivovUVE& operator=(const REdeDivovUVE&);
};

#endif
