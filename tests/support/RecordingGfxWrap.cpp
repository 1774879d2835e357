/*
 * Implements RecordingGfxWrap, a graphics wrapper that records calls instead of drawing. Shape
 * calls go into m_kCalls through Record, together with the clip rectangle, global alpha and line
 * width current at the call; Mark adds entries that carry only that state. Image loads, blits,
 * nine-patches, colours, refreshes and redrawn areas each go to a list of their own, and
 * ClearRecords empties all of these lists. Working memory, redraw starts and nine-patches still
 * reach CGfxWrap after being recorded, while refresh and image loading stop here.
 */
#include "tests/support/RecordingGfxWrap.h"

#include "wrappers/GUIBitmapPlane.h"
#include "wrappers/GUIImageData.h"

#include <cstdio>

std::string RectText(const CGUIRect& kRect)
{
    char acText[96];
    // Each coordinate prints with %g, e.g. "0,0,99.5,20", and " invalid" is appended for a
    // rectangle that is not valid.
    std::snprintf(acText, sizeof(acText), "%g,%g,%g,%g%s", kRect.GetX1(), kRect.GetY1(), kRect.GetX2(),
                  kRect.GetY2(), kRect.IsValid() ? "" : " invalid");
    return acText;
}

RecordingGfxWrap::RecordingGfxWrap(unsigned int uiWidth, unsigned int uiHeight)
    : m_bRefuseSlots(false), m_uiSlotsBeyond(0), m_uiWidth(uiWidth), m_uiHeight(uiHeight)
{
}

void RecordingGfxWrap::Mark(const std::string& kName)
{
    // A Mark entry leaves kRect default-constructed; only its name and the drawing state matter.
    Call kCall;
    kCall.kWhat = kName;
    GetCliprect(kCall.kClip);
    kCall.ubGlobalAlpha = GetGlobalAlpha();
    kCall.fLineWidth = GetLineWidth();
    m_kCalls.push_back(kCall);
}

void RecordingGfxWrap::ClearRecords()
{
    m_kCalls.clear();
    m_kRedrawn.clear();
    m_kRefreshes.clear();
    m_kColors.clear();
    m_kBlits.clear();
    m_kLoads.clear();
    m_kNinePatches.clear();
}

std::vector<std::string> RecordingGfxWrap::Pending() const
{
    std::vector<std::string> kResult;
    // Reads the base's invalidated list in list order as it stands, without changing it.
    for (ListNode<CGUIRect>* pkNode = GetInvalidatedRectList().GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        kResult.push_back(RectText(pkNode->value));
    return kResult;
}

std::vector<std::string> RecordingGfxWrap::Names() const
{
    std::vector<std::string> kResult;
    for (const Call& kCall : m_kCalls)
        kResult.push_back(kCall.kWhat);
    return kResult;
}

void RecordingGfxWrap::Record(const char* pcWhat, float fX1, float fY1, float fX2, float fY2)
{
    Call kCall;
    kCall.kWhat = pcWhat;
    kCall.kRect = CGUIRect(fX1, fY1, fX2, fY2);
    GetCliprect(kCall.kClip);
    kCall.ubGlobalAlpha = GetGlobalAlpha();
    kCall.fLineWidth = GetLineWidth();
    m_kCalls.push_back(kCall);
}

void RecordingGfxWrap::Line(const float& fX1, const float& fY1, const float& fX2, const float& fY2)
{
    Record("Line", fX1, fY1, fX2, fY2);
}

void RecordingGfxWrap::Rect(const float& fX1, const float& fY1, const float& fX2, const float& fY2)
{
    Record("Rect", fX1, fY1, fX2, fY2);
}

void RecordingGfxWrap::FilledRect(const float& fX1, const float& fY1, const float& fX2, const float& fY2)
{
    Record("FilledRect", fX1, fY1, fX2, fY2);
}

void RecordingGfxWrap::Ellipse(const float& fX1, const float& fY1, const float& fX2, const float& fY2, const bool&)
{
    Record("Ellipse", fX1, fY1, fX2, fY2);
}

void RecordingGfxWrap::Arc(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                           const float& fAngle1, const float& fAngle2, const float&, const bool&)
{
    Record("Arc", fX1, fY1, fX2, fY2);
    // Appended to the entry Record has just pushed, so back() is this call's entry.
    m_kCalls.back().fAngle1 = fAngle1;
    m_kCalls.back().fAngle2 = fAngle2;
}

void RecordingGfxWrap::Ring(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                            const float& fWidth, const float& fAngle1, const float& fAngle2, const float&, const bool&)
{
    Record("Ring", fX1, fY1, fX2, fY2);
    m_kCalls.back().fAngle1 = fAngle1;
    m_kCalls.back().fAngle2 = fAngle2;
    m_kCalls.back().fRingWidth = fWidth;
}

void RecordingGfxWrap::SetImageSize(ImageResource_t eImageID, unsigned int uiWidth, unsigned int uiHeight)
{
    // A size of 0 by 0 removes the entry, so the width and height read back as 0 again, as for an
    // image that was never loaded.
    if (uiWidth == 0 && uiHeight == 0)
        m_kImageSizes.erase(eImageID);
    else
        m_kImageSizes[eImageID] = std::make_pair(uiWidth, uiHeight);
}

void RecordingGfxWrap::RecordLoad(const std::string& kWhat)
{
    // A semaphore that cannot be taken at once is held by the caller.
    const bool bLocked = !GetSemaphore().Enter(0);
    // Enter(0) tries without waiting. If it does take the semaphore, it is released at once so the
    // probe leaves the semaphore as it found it.
    if (!bLocked)
        GetSemaphore().Leave();
    m_kLoads.push_back(kWhat + (bLocked ? " locked" : ""));
}

void RecordingGfxWrap::LoadImgImpl(const eC_String& kPath, const ImageResource_t& eImageID)
{
    char* pcPath = kPath.ToASCII_Alloc();
    RecordLoad(std::string(pcPath ? pcPath : "") + " " + std::to_string(eImageID));
    delete[] pcPath;
    // A 1 by 1 size marks the image as loaded without any pixel data.
    SetImageSize(eImageID, 1, 1);
}

void RecordingGfxWrap::LoadImgImpl(void*, const unsigned int&, const unsigned int&, const unsigned int&,
                                   const ImageResource_t& eImageID)
{
    RecordLoad("memory " + std::to_string(eImageID));
    SetImageSize(eImageID, 1, 1);
}

void RecordingGfxWrap::UnloadImg(const ImageResource_t& eImageID)
{
    RecordLoad("unload " + std::to_string(eImageID));
    SetImageSize(eImageID, 0, 0);
}

bool RecordingGfxWrap::SetNOFImagesImpl(unsigned int uiNOFImages)
{
    if (m_bRefuseSlots || uiNOFImages <= m_uiNOFImages)
        return false;
    RecordLoad("slots " + std::to_string(uiNOFImages));
    // The requested count is logged, but the stored count adds m_uiSlotsBeyond. A request for 5
    // with 3 beyond stores 8, so a later request for 6 or 8 is refused and only one above 8 is
    // accepted.
    m_uiNOFImages = uiNOFImages + m_uiSlotsBeyond;
    return true;
}

unsigned int RecordingGfxWrap::GetImgWidthImpl(const ImageResource_t& eImageID) const
{
    const auto kFound = m_kImageSizes.find(eImageID);
    return kFound != m_kImageSizes.end() ? kFound->second.first : 0;
}

unsigned int RecordingGfxWrap::GetImgHeightImpl(const ImageResource_t& eImageID) const
{
    const auto kFound = m_kImageSizes.find(eImageID);
    return kFound != m_kImageSizes.end() ? kFound->second.second : 0;
}

void RecordingGfxWrap::BlitImgExtImpl(const ImageResource_t& eImageID, const unsigned int& uiSrcX,
                                      const unsigned int& uiSrcY, const unsigned int& uiSrcWidth,
                                      const unsigned int& uiSrcHeight, const float& fX, const float& fY,
                                      const float& fWidth, const float& fHeight, const unsigned char& ubAlpha,
                                      const float& fAngle, const float& fRotCenterX, const float& fRotCenterY)
{
    char acText[200];
    std::snprintf(acText, sizeof(acText), "%d src %u,%u %ux%u dst %g,%g %gx%g alpha %u angle %g centre %g,%g",
                  int(eImageID), uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight, fX, fY, fWidth, fHeight, ubAlpha, fAngle,
                  fRotCenterX, fRotCenterY);
    // Blits by image ID go to m_kBlits as text, not to m_kCalls, so they carry no clip or alpha
    // state.
    m_kBlits.push_back(acText);
}

void RecordingGfxWrap::BlitImgExtImpl(const CGUIImageData& kImageData, const float& fX, const float& fY)
{
    // A blit of image data is recorded as a shape covering the image from fX,fY. For example, a
    // 16x8 image at 4,2 gives 4,2 to 20,10.
    Record("BlitImgExt", fX, fY, fX + static_cast<float>(kImageData.GetWidth()),
           fY + static_cast<float>(kImageData.GetHeight()));
}

unsigned char* RecordingGfxWrap::GetWorkingMemory(const unsigned int& uiSize)
{
    Mark("GetWorkingMemory");
    return CGfxWrap::GetWorkingMemory(uiSize);
}

void RecordingGfxWrap::ReleaseWorkingMemory(unsigned char* pubMemory)
{
    Mark("ReleaseWorkingMemory");
    CGfxWrap::ReleaseWorkingMemory(pubMemory);
}

bool RecordingGfxWrap::Refresh(const RefreshCall_t eRefreshCallType)
{
    // Only the refresh type is kept; nothing is drawn and success is reported.
    m_kRefreshes.push_back(eRefreshCallType);
    return true;
}

void RecordingGfxWrap::StartHandleDraw(const CGUIRect& kAbsRect)
{
    m_kRedrawn.push_back(RectText(kAbsRect));
    CGfxWrap::StartHandleDraw(kAbsRect);
}

void RecordingGfxWrap::SetForegroundColorImpl(const unsigned char& ubRed, const unsigned char& ubGreen,
                                              const unsigned char& ubBlue, const unsigned char& ubAlpha)
{
    // Packed as 0xAARRGGBB, the same layout RecordingBitmap uses.
    m_uiForegroundColor = (static_cast<unsigned int>(ubAlpha) << 24) | (static_cast<unsigned int>(ubRed) << 16) |
                          (static_cast<unsigned int>(ubGreen) << 8) | ubBlue;
    m_kColors.push_back(m_uiForegroundColor);
}

namespace
{
class RecordingPlane : public CGUIBitmapPlane
{
public:
    RecordingPlane(unsigned int uiID, const CGUIObject& kOwner, float fWidth, float fHeight, RecordingGfxWrap& kGfx)
        : CGUIBitmapPlane(uiID, kOwner, fWidth, fHeight), m_kGfx(kGfx)
    {
    }
    virtual void Clear(unsigned char ubRed, unsigned char ubGreen, unsigned char ubBlue, unsigned char ubAlpha)
    {
        char acText[64];
        // Alpha prints first, so red 0x11, green 0x22, blue 0x33 and alpha 0xFF on plane 2 give
        // "plane 2 clear FF112233".
        std::snprintf(acText, sizeof(acText), "plane %u clear %02X%02X%02X%02X", GetID(), ubAlpha, ubRed, ubGreen,
                      ubBlue);
        m_kGfx.Mark(acText);
    }
    virtual void DoDraw() { m_kGfx.Mark("plane " + std::to_string(GetID()) + " draw"); }
    virtual void SetAlphaValues(unsigned char ubA0, unsigned char, unsigned char, unsigned char)
    {
        // Only the first of the four alpha values is kept, keyed by plane ID; a later call for the
        // same plane overwrites it.
        m_kGfx.m_kPlaneAlphas[GetID()] = ubA0;
    }

private:
    RecordingGfxWrap& m_kGfx;
};
}  // namespace

CGUIBitmapPlane* RecordingGfxWrap::CreateGfxDependentBitmap(unsigned int uiPlaneID, const CGUIObject& kOwner,
                                                            const float& fWidth, const float& fHeight)
{
    // Every plane the wrapper creates is a RecordingPlane that holds a reference to this wrapper,
    // so the plane must not outlive it.
    return new RecordingPlane(uiPlaneID, kOwner, fWidth, fHeight, *this);
}

void RecordingGfxWrap::BlitImgNinePatch(const ImageResource_t& eImageID, const CGUIRect& kRect, unsigned int uiTop,
                                        unsigned int uiBottom, unsigned int uiLeft, unsigned int uiRight,
                                        const unsigned char& ubAlpha)
{
    char acText[160];
    std::snprintf(acText, sizeof(acText), "%d %s borders %u,%u,%u,%u alpha %u", int(eImageID),
                  RectText(kRect).c_str(), uiTop, uiBottom, uiLeft, uiRight, ubAlpha);
    m_kNinePatches.push_back(acText);
    // The call is logged in m_kNinePatches first and then still handed to CGfxWrap.
    CGfxWrap::BlitImgNinePatch(eImageID, kRect, uiTop, uiBottom, uiLeft, uiRight, ubAlpha);
}
