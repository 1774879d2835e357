#ifndef GFXWRAP_H
#define GFXWRAP_H

#include "core/GUICommonEnums.h"
#include "core/GUIIDTypes.h"
#include "core/GUIRect.h"
#include "comps/eC/code/eC_Semaphore.h"
#include "comps/eC/code/eC_String.h"
#include "Include/Core/Utils/eC_TArray.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"

class CGfxEnv;
class CGUIBitmapPlane;
class CGUIImageData;
class CGUINinePatch;
class CGUIObject;

// The one drawing interface of the system. Every control draws through it, every
// change of the picture reaches the screen through its list of invalidated
// rectangles, and once per pass of the main loop RedrawGUI has the object tree
// redraw exactly those rectangles and tells the implementation to show them.
//
// The class is abstract: whatever touches pixels is implemented on the graphics
// library. The base keeps the drawing state shared by all implementations (clip,
// line width, global alpha, rendering offset) and the invalidation merge. The
// front ends (FilledRect of a rectangle, SetForegroundColor, ...) add the rendering
// offset and multiply alpha before they call the implementation.
//
// A singleton of the component registry: the constructor registers it.
class CGfxWrap
{
public:
    // Where a rectangle stands in its redraw pass, as Refresh is told.
    enum RefreshCall_t
    {
        REFRESH_SINGLE = 0,
        REFRESH_FIRST = 1,
        REFRESH_MIDDLE = 2,
        REFRESH_LAST = 3
    };

    // Image slots at start: framework images have IDs down to -77, 0 is none.
    static const unsigned int cuiNOFImageResources = 159;
    // The slot of an image is its ID plus this.
    static const int ciImageIDOffset = 77;

    // Deletes the registered wrapper through the registry.
    static void DeleteInstance();

    virtual unsigned int GetVirtualScreenWidth() = 0;
    virtual unsigned int GetVirtualScreenHeight() = 0;
    virtual void SetScreenSize(const unsigned int& uiWidth, const unsigned int& uiHeight);
    virtual unsigned int GetPhysicalScreenWidth() = 0;
    virtual unsigned int GetPhysicalScreenHeight() = 0;
    virtual unsigned int GetScreenVerticalPPI() const { return 72; }
    virtual unsigned int GetScreenHorizontalPPI() const { return 72; }
    virtual void StoreWrapperState() {}
    virtual void RestoreWrapperState() {}
    // Returns the previous width.
    virtual float SetLineWidth(const float& fWidth);
    virtual void RedrawGUI();
    // Implementations call this base first: the clip becomes the rectangle cut to
    // the rectangle being redrawn, so nothing is ever drawn outside it (and outside a
    // redraw pass, where there is none, the clip is invalid).
    virtual void SetCliprect(const CGUIRect& kNewClipRect) = 0;
    virtual void ResetCliprect();
    virtual void GetCliprect(CGUIRect& kClipRect) const;
    // Called before each invalidated rectangle is drawn.
    virtual void ClearInvalidRect() {}
    // Draws the image into the rectangle with its corners (the borders' size)
    // unscaled, its edges stretched along one axis and its centre along both. An
    // image at least as large as the rectangle is shrunk into it whole.
    virtual void BlitImgNinePatch(const ImageResource_t& eImageID, const CGUIRect& kRect,
                                  unsigned int uiTop, unsigned int uiBottom, unsigned int uiLeft,
                                  unsigned int uiRight, const unsigned char& ubAlpha);
    // Makes the plane the drawing target (ID 0: the screen); while a plane is the
    // target, the whole plane is the area being drawn. False for an ID that names
    // no plane, which leaves the target as it was.
    virtual bool DrawToBitmap(unsigned int uiPlaneID);
    // Makes the screen the target again, with its redraw rectangle and clip; false
    // when it is the target already.
    virtual bool DrawToScreen();
    // A new array (owned by the caller) with the plane's pixels.
    virtual eC_TArray<unsigned char>* GetBitmapPlaneData(const unsigned int& uiPlaneID);
    virtual void SetTargetLayer(const unsigned int& uiLayerID) { (void)uiLayerID; }
    virtual void SetRenderingOffset(const float& fX, const float& fY);
    // Creates a plane for the object under the next free ID and returns the ID.
    virtual unsigned int CreateBitmapPlane(const CGUIObject& kOwner, const float& fWidth, const float& fHeight);
    virtual bool SupportCompressedFonts() const { return false; }
    // Gives the image data its own copy of width x height bytes of glyph coverage.
    virtual void LoadGlyphData(CGUIImageData* pkImageData, const unsigned int& uiWidth,
                               const unsigned int& uiHeight, unsigned char* pubData);
    virtual void UnloadGlyphData(CGUIImageData* pkImageData) { (void)pkImageData; }
    virtual unsigned int GetNOFImages() { return m_uiNOFImages; }
    // The display's image type (CGUICommonEnums::ImageType_t), whose top byte is its
    // bytes per pixel: the format of dynamic images such as video frames.
    unsigned int GetSurfaceImageType() const { return m_uiSurfaceImageType; }
    virtual bool ImageExists(ImageResource_t eImageID) const = 0;
    virtual void SetOptimizedBlit(const bool& bOptimized) { m_bOptimizedBlit = bOptimized; }
    virtual void SetFilteredBlit(const bool& bFiltered) { m_bFilteredBlit = bFiltered; }
    virtual void SetWindowCaption(const eC_String& kCaption);
    // A new byte array of that size (null when memory ran out); the caller releases it.
    virtual unsigned char* GetWorkingMemory(const unsigned int& uiSize);
    virtual void ReleaseWorkingMemory(unsigned char* pubMemory);
    virtual void ResetWorkingMemory() {}
    virtual void SyncWorkingMemory() {}

    virtual ~CGfxWrap();

    // The coordinate forms of the primitives; they take coordinates as they are.
    virtual void Line(const float& fX1, const float& fY1, const float& fX2, const float& fY2) = 0;
    virtual void Rect(const float& fX1, const float& fY1, const float& fX2, const float& fY2) = 0;
    virtual void FilledRect(const float& fX1, const float& fY1, const float& fX2, const float& fY2) = 0;
    virtual void Ellipse(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                         const bool& bFilled) = 0;
    virtual void Arc(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                     const float& fStartAngle, const float& fEndAngle, const float& fRotation,
                     const bool& bFilled) = 0;
    virtual void Ring(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                      const float& fWidth, const float& fStartAngle, const float& fEndAngle,
                      const float& fRotation, const bool& bFilled) = 0;
    // Shows one redrawn rectangle; the code tells where it stands in its pass.
    virtual bool Refresh(const RefreshCall_t eRefreshCallType) = 0;
    // Has the GUI root draw everything that overlaps the rectangle.
    virtual void StartHandleDraw(const CGUIRect& kAbsRect);
    virtual void StartRedrawGUI() {}
    virtual void EndRedrawGUI() {}
    virtual void DestroyScreen() {}
    virtual bool SetNOFImagesImpl(unsigned int uiNOFImages)
    {
        (void)uiNOFImages;
        return false;
    }
    virtual void LoadImgImpl(const eC_String& kPath, const ImageResource_t& eImageID) = 0;
    virtual void LoadImgImpl(void* pData, const unsigned int& uiWidth, const unsigned int& uiHeight,
                             const unsigned int& uiImageType, const ImageResource_t& eImageID) = 0;
    virtual void RefreshImage(const ImageResource_t& eImageID, void* pData)
    {
        (void)eImageID;
        (void)pData;
    }
    virtual void UnloadImg(const ImageResource_t& eImageID) { (void)eImageID; }
    virtual unsigned int GetImageSize(const ImageResource_t& eImageID) const = 0;
    virtual unsigned int GetImgWidthImpl(const ImageResource_t& eImageID) const = 0;
    virtual unsigned int GetImgHeightImpl(const ImageResource_t& eImageID) const = 0;
    virtual void BlitImgExtImpl(const ImageResource_t& eImageID, const unsigned int& uiSrcX,
                                const unsigned int& uiSrcY, const unsigned int& uiSrcWidth,
                                const unsigned int& uiSrcHeight, const float& fX, const float& fY,
                                const float& fWidth, const float& fHeight, const unsigned char& ubAlpha,
                                const float& fAngle, const float& fRotCenterX,
                                const float& fRotCenterY) = 0;
    virtual void BlitImgExtImpl(const CGUIImageData& kImageData, const float& fX, const float& fY) = 0;
    virtual void SetForegroundColorImpl(const unsigned char& ubRed, const unsigned char& ubGreen,
                                        const unsigned char& ubBlue, const unsigned char& ubAlpha) = 0;
    // The plane factory: implementations make planes of their own kind.
    virtual CGUIBitmapPlane* CreateGfxDependentBitmap(unsigned int uiPlaneID, const CGUIObject& kOwner,
                                                      const float& fWidth, const float& fHeight);
    // Ends drawing into the target plane; false with the screen as target.
    virtual bool FinishDrawToBitmap();

    // Adds a rectangle in screen pixels to the invalidated list, merged with every
    // stored rectangle it overlaps. Invalid rectangles, and calls made while a
    // redraw pass draws, are ignored.
    void InvalidateRect(const CGUIRect& kInvalidRect);

    // Front ends of the primitives: the rendering offset is added to the corners.
    // (An implementation that overrides the coordinate forms hides these names in
    // its own scope; controls draw through a CGfxWrap reference, where both show.)
    void Line(const CGUIRect& kRect);
    void Rect(const CGUIRect& kRect);
    void FilledRect(const CGUIRect& kRect);
    void Ellipse(const CGUIRect& kRect, const bool& bFilled);
    void Arc(const CGUIRect& kRect, const float& fStartAngle, const float& fEndAngle,
             const float& fRotation, const bool& bFilled);
    void Ring(const CGUIRect& kRect, const float& fWidth, const float& fStartAngle,
              const float& fEndAngle, const float& fRotation, const bool& bFilled);

    // Colour as 0xAARRGGBB, or as bytes; the alpha is multiplied by the alpha factor.
    void SetForegroundColor(const unsigned int& uiColor);
    void SetForegroundColor(const unsigned char& ubRed, const unsigned char& ubGreen,
                            const unsigned char& ubBlue, const unsigned char& ubAlpha = 255);

    void GetRenderingOffset(float& fX, float& fY) const;

    // Images by ID. An ID is legal when ID + 77, taken unsigned, is below the number
    // of image slots; 0 is no image.
    bool IsImageIDLegal(const ImageResource_t& eImageID) const;
    // Both loads run under the wrapper's semaphore and do nothing for an image that
    // is loaded already.
    void LoadImg(const eC_String& kPath, const ImageResource_t& eImageID);
    void LoadImg(void* pData, const unsigned int& uiWidth, const unsigned int& uiHeight,
                 const unsigned int& uiImageType, const ImageResource_t& eImageID);
    // 0 for no image, an image not loaded and (logged) an illegal ID.
    unsigned int GetImgWidth(const ImageResource_t& eImageID) const;
    unsigned int GetImgHeight(const ImageResource_t& eImageID) const;
    // The source rectangle into the destination rectangle, turned by the angle
    // (degrees) about the point at the fractions rotCenter of the destination. The
    // rendering offset is added and the alpha multiplied by the alpha factor.
    void BlitImgExt(const ImageResource_t& eImageID, const unsigned int& uiSrcX, const unsigned int& uiSrcY,
                    const unsigned int& uiSrcWidth, const unsigned int& uiSrcHeight, const float& fX,
                    const float& fY, const float& fWidth, const float& fHeight, const unsigned char& ubAlpha,
                    const float& fAngle, const float& fRotCenterX, const float& fRotCenterY);
    // The whole image, unscaled.
    void BlitImg(const ImageResource_t& eImageID, const float& fX, const float& fY);
    // Stretched into the rectangle, or cropped to it without stretching.
    void BlitImgExt(const ImageResource_t& eImageID, const float& fX, const float& fY, const float& fWidth,
                    const float& fHeight, const bool& bStretch, const unsigned char& ubAlpha = 255);
    void BlitImgExt(const ImageResource_t& eImageID, const CGUIRect& kRect, const bool& bStretch,
                    const unsigned char& ubAlpha = 255);
    void BlitImgNinePatch(const ImageResource_t& eImageID, const CGUIRect& kRect, const CGUINinePatch& kNinePatch,
                          const unsigned char& ubAlpha);

    // Texts and fonts go to the installed font wrapper (defined beside it); Text
    // adds the rendering offset, the others pass their arguments as they are.
    void Text(const float& fX, const float& fY, const eC_String* pkText);
    void SetFont(const FontResource_t& eFontID);
    void SetFontSpacing(const float& fSpacing);
    void RequiredSpace(const eC_String* pkText, float& fWidth, float& fHeight);
    void FittingNumChars(const eC_String* pkText, float fMaxWidth, unsigned int& uiNumChars, const bool& bFromEnd);
    void RequiredSpaceOfPrefix(const eC_String* pkText, unsigned int uiCount, unsigned int uiKnown, float fKnownWidth,
                               float& fWidth, float& fHeight);
    unsigned int FittingPrefix(const eC_String* pkText, unsigned int uiStart, unsigned int uiEnd, float fMaxWidth,
                               float* pfWidths = nullptr, unsigned int uiCapacity = 0, float* pfHeight = nullptr);
    void RequiredSpaceOfPairs(const eC_String* pkText, unsigned short usLeft, bool bHasLeft, float* pfWidths);
    unsigned int FittingNumCharsInRange(const eC_String* pkText, unsigned int uiStart, unsigned int uiEnd,
                                        float fMaxWidth);
    void TextPart(const float& fX, const float& fY, const eC_String* pkText, unsigned int uiStart, unsigned int uiEnd,
                  float fPenAtStart);
    int GetAscender();
    int GetDescender();
    int GetInternalLeading();
    float GetTextXPosAdjustment(CGUICommonEnums::HorAligned_t eAlignment);
    float GetTextYPosAdjustment(CGUICommonEnums::VerAligned_t eAlignment);
    bool SetNOFFonts(unsigned int uiNOFFonts);
    unsigned int GetNOFFonts();
    void LoadFont(const FontResource_t& eFontID);
    void UnloadFont(const FontResource_t& eFontID);

    // The product of the alphas of the objects being drawn; the object tree sets it
    // while it draws (with the factor = alpha / 255) and restores it afterwards.
    unsigned char GetGlobalAlpha() const { return m_ubGlobalAlpha; }
    float GetGlobalAlphaFactor() const { return m_fGlobalAlphaFactor; }
    void SetGlobalAlpha(const unsigned char& ubAlpha) { m_ubGlobalAlpha = ubAlpha; }
    void SetGlobalAlphaFactor(const float& fFactor) { m_fGlobalAlphaFactor = fFactor; }

    // The rectangle being redrawn; invalid outside a redraw pass.
    const CGUIRect& GetCurrentInvalidatedRect() const { return m_kInvalidatedRect; }
    // The stored rectangles awaiting the next pass, in insertion order.
    const eC_TListDoubleLinked<CGUIRect>& GetInvalidatedRectList() const { return m_kInvalidatedRectList; }
    bool IsRedrawing() const { return m_bInRedraw; }

    float GetLineWidth() const { return m_fLineWidth; }
    unsigned int GetForegroundColor() const { return m_uiForegroundColor; }
    const eC_String& GetName() const { return m_kName; }
    bool GetOptimizedBlit() const { return m_bOptimizedBlit; }
    bool GetFilteredBlit() const { return m_bFilteredBlit; }

    // The plane with the ID; for ID 0, and (logged) for an ID that names no plane,
    // the dummy plane.
    CGUIBitmapPlane& GetBitmapPlane(unsigned int uiPlaneID);
    // A 1 x 1 plane with ID 0, made on first use.
    CGUIBitmapPlane& GetDummyBitmap();
    // The first free ID; the table grows by one slot when none is free.
    unsigned int GetFreeBitmapID();
    void DeleteBitmapPlane(unsigned int uiPlaneID);
    // Deletes every plane of the object.
    void DeleteBitmapPlanes(const CGUIObject* pkOwner);
    // 0 while drawing goes to the screen.
    unsigned int GetCurrentTargetPlaneID() const { return m_uiCurrentTargetPlaneID; }
    // Deletes all planes; the GUI root calls it at shutdown.
    void DeInit();

    // The wrapper's lock around image loading and the growth of the image store.
    eC_Semaphore& GetSemaphore() { return m_kSemaphore; }

protected:
    // Registers the new wrapper with the component registry.
    CGfxWrap();

    unsigned int m_uiScreenWidth;
    unsigned int m_uiScreenHeight;
    eC_TListDoubleLinked<CGUIRect> m_kInvalidatedRectList;
    CGUIRect m_kInvalidatedRect;
    CGUIRect m_kClipRect;
    float m_fLineWidth;
    // Set by the implementation; the wrapper forwards nothing while there is none.
    CGfxEnv* m_pkGfxEnv;
    unsigned int m_uiNOFImages;
    // 0xAARRGGBB, written by the implementation's SetForegroundColorImpl.
    unsigned int m_uiForegroundColor;
    unsigned char m_ubGlobalAlpha;
    float m_fGlobalAlphaFactor;
    bool m_bDrewLastPass;
    eC_Semaphore m_kSemaphore;
    float m_fRenderingOffsetX;
    float m_fRenderingOffsetY;
    eC_String m_kName;
    bool m_bOptimizedBlit;
    bool m_bFilteredBlit;
    unsigned int m_uiSurfaceImageType;
    CGUIBitmapPlane* m_pkDummyBitmapPlane;
    CGUIObject* m_pkDummyObject;
    // The plane with ID n lives in slot n - 1; empty slots hold null.
    eC_TArray<CGUIBitmapPlane*> m_kBitmapPlanes;
    // The screen's state while a plane is the target.
    CGUIRect m_kSavedInvalidatedRect;
    CGUIRect m_kSavedClipRect;
    unsigned int m_uiCurrentTargetPlaneID;
    bool m_bInRedraw;

private:
    // Ends a pass: empties the list and leaves no current rectangle.
    void FinishRedraw();
    // The alpha multiplied by the alpha factor, truncated.
    unsigned char ScaledAlpha(const unsigned char& ubAlpha) const;
    // Logs an illegal ID for the method; true when the ID is legal.
    bool CheckImageID(const ImageResource_t& eImageID, const char* pcMethod) const;

    CGfxWrap(const CGfxWrap&);
    CGfxWrap& operator=(const CGfxWrap&);
};

#endif
