#ifndef RECORDING_GFX_WRAP_H
#define RECORDING_GFX_WRAP_H

#include "wrappers/GfxWrap.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// A graphics wrapper without pixels for tests: it records every drawing call with
// the clip, global alpha and line width in force (glyph blits and working memory included),
// every rectangle a redraw pass draws, and the refresh codes. Being a wrapper, it
// registers itself when constructed; delete it (or CGfxWrap::DeleteInstance) at
// the end of the test.
class RecordingGfxWrap : public CGfxWrap
{
public:
    struct Call
    {
        std::string kWhat;  // "FilledRect", "Line", ..., or the name given to Mark
        CGUIRect kRect;     // the coordinates passed (empty for marks)
        CGUIRect kClip;
        unsigned char ubGlobalAlpha;
        float fLineWidth;
        // Arcs and rings: the two angles as passed, and a ring's width.
        float fAngle1 = 0.0f;
        float fAngle2 = 0.0f;
        float fRingWidth = 0.0f;
    };

    explicit RecordingGfxWrap(unsigned int uiWidth = 800, unsigned int uiHeight = 480);

    // Attaches a display environment (not owned), as an implementation's
    // constructor does.
    void SetGfxEnv(CGfxEnv* pkGfxEnv) { m_pkGfxEnv = pkGfxEnv; }

    // The display's image type that dynamic images take (none until set).
    void SetSurfaceImageType(unsigned int uiImageType) { m_uiSurfaceImageType = uiImageType; }

    // Records a named call, as test objects do from DoDraw.
    void Mark(const std::string& kName);
    void ClearRecords();

    // The rectangles waiting for the next pass, as "x1,y1,x2,y2" each.
    std::vector<std::string> Pending() const;
    // The names of the recorded calls, in order.
    std::vector<std::string> Names() const;

    // The front ends stay visible beside the overridden coordinate forms.
    using CGfxWrap::Arc;
    using CGfxWrap::Ellipse;
    using CGfxWrap::FilledRect;
    using CGfxWrap::Line;
    using CGfxWrap::Rect;
    using CGfxWrap::Ring;

    std::vector<Call> m_kCalls;
    std::vector<std::string> m_kRedrawn;
    std::vector<RefreshCall_t> m_kRefreshes;
    std::vector<unsigned int> m_kColors;
    // Blits that reached the implementation, as "ID src x,y wxh dst x,y wxh alpha A
    // angle D centre u,v".
    std::vector<std::string> m_kBlits;
    // Loads that reached the implementation, as "path ID" or "memory ID", unloads
    // as "unload ID", and growth of the image slots as "slots N", each with
    // " locked" when the wrapper's semaphore was held. A loaded image exists (1 x 1)
    // until it is unloaded.
    std::vector<std::string> m_kLoads;
    // The last alpha each plane was given (SetAlphaValues' first value), by plane ID.
    std::map<unsigned int, unsigned char> m_kPlaneAlphas;
    // Nine-patch blits as asked for, "ID x1,y1,x2,y2 borders T,B,L,R alpha A",
    // before the base splits them into blits.
    std::vector<std::string> m_kNinePatches;
    // SetNOFImagesImpl refuses while this is set.
    bool m_bRefuseSlots;
    // SetNOFImagesImpl grows this many slots beyond those asked for: more than a
    // table that follows the slots can grow to.
    unsigned int m_uiSlotsBeyond;

    // Makes the image exist with the size; a size of 0 x 0 unloads it.
    void SetImageSize(ImageResource_t eImageID, unsigned int uiWidth, unsigned int uiHeight);

    virtual unsigned int GetVirtualScreenWidth() { return m_uiWidth; }
    virtual unsigned int GetVirtualScreenHeight() { return m_uiHeight; }
    virtual unsigned int GetPhysicalScreenWidth() { return m_uiWidth; }
    virtual unsigned int GetPhysicalScreenHeight() { return m_uiHeight; }
    virtual void SetCliprect(const CGUIRect& kNewClipRect) { CGfxWrap::SetCliprect(kNewClipRect); }
    virtual bool ImageExists(ImageResource_t eImageID) const { return m_kImageSizes.count(eImageID) != 0; }
    virtual void Line(const float& fX1, const float& fY1, const float& fX2, const float& fY2);
    virtual void Rect(const float& fX1, const float& fY1, const float& fX2, const float& fY2);
    virtual void FilledRect(const float& fX1, const float& fY1, const float& fX2, const float& fY2);
    virtual void Ellipse(const float& fX1, const float& fY1, const float& fX2, const float& fY2, const bool&);
    virtual void Arc(const float& fX1, const float& fY1, const float& fX2, const float& fY2, const float&,
                     const float&, const float&, const bool&);
    virtual void Ring(const float& fX1, const float& fY1, const float& fX2, const float& fY2, const float&,
                      const float&, const float&, const float&, const bool&);
    virtual bool Refresh(const RefreshCall_t eRefreshCallType);
    virtual void BlitImgNinePatch(const ImageResource_t& eImageID, const CGUIRect& kRect, unsigned int uiTop,
                                  unsigned int uiBottom, unsigned int uiLeft, unsigned int uiRight,
                                  const unsigned char& ubAlpha);
    using CGfxWrap::BlitImgNinePatch;
    virtual void StartHandleDraw(const CGUIRect& kAbsRect);
    virtual void LoadImgImpl(const eC_String& kPath, const ImageResource_t& eImageID);
    virtual void LoadImgImpl(void*, const unsigned int&, const unsigned int&, const unsigned int&,
                             const ImageResource_t& eImageID);
    virtual void UnloadImg(const ImageResource_t& eImageID);
    virtual bool SetNOFImagesImpl(unsigned int uiNOFImages);
    virtual unsigned int GetImageSize(const ImageResource_t&) const { return 0; }
    virtual unsigned int GetImgWidthImpl(const ImageResource_t& eImageID) const;
    virtual unsigned int GetImgHeightImpl(const ImageResource_t& eImageID) const;
    virtual void BlitImgExtImpl(const ImageResource_t& eImageID, const unsigned int& uiSrcX,
                                const unsigned int& uiSrcY, const unsigned int& uiSrcWidth,
                                const unsigned int& uiSrcHeight, const float& fX, const float& fY,
                                const float& fWidth, const float& fHeight, const unsigned char& ubAlpha,
                                const float& fAngle, const float& fRotCenterX, const float& fRotCenterY);
    // Recorded as "BlitImgExt" with the image's rectangle.
    virtual void BlitImgExtImpl(const CGUIImageData& kImageData, const float& fX, const float& fY);
    // Recorded as "GetWorkingMemory" and "ReleaseWorkingMemory"; the memory is the base's.
    virtual unsigned char* GetWorkingMemory(const unsigned int& uiSize);
    virtual void ReleaseWorkingMemory(unsigned char* pubMemory);
    virtual void SetForegroundColorImpl(const unsigned char& ubRed, const unsigned char& ubGreen,
                                        const unsigned char& ubBlue, const unsigned char& ubAlpha);
    // Planes that record their clearing and drawing here, as "plane N clear
    // AARRGGBB" and "plane N draw", and the alpha they are drawn with in
    // m_kPlaneAlphas.
    virtual CGUIBitmapPlane* CreateGfxDependentBitmap(unsigned int uiPlaneID, const CGUIObject& kOwner,
                                                      const float& fWidth, const float& fHeight);

private:
    void Record(const char* pcWhat, float fX1, float fY1, float fX2, float fY2);
    void RecordLoad(const std::string& kWhat);

    std::map<ImageResource_t, std::pair<unsigned int, unsigned int>> m_kImageSizes;

    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
};

// "x1,y1,x2,y2" of a rectangle, with "invalid" appended when it has no area.
std::string RectText(const CGUIRect& kRect);

#endif
