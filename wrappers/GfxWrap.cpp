/*
 * Holds the platform-independent part of the graphics wrapper. It collects invalidated rectangles
 * and runs each redraw pass. It forwards drawing calls with the rendering offset and global alpha
 * applied, checks image IDs before the image implementation runs, and keeps the table of bitmap
 * planes that drawing can be sent to. InvalidateRect merges areas into a list of non-overlapping
 * rectangles. RedrawGUI then draws each one by setting m_kInvalidatedRect, which SetCliprect
 * intersects every clip with, calling the GUI's HandleDraw and then Refresh. Plane IDs are 1-based
 * indices into m_kBitmapPlanes, and ID 0 stands for the screen or the dummy plane.
 */
#include "wrappers/GfxWrap.h"

#include "Include/Core/Control/GUI.h"
#include "wrappers/GUIBitmapPlane.h"
#include "core/GUIComponentManager.h"
#include "core/GUIProfiler.h"
#include "comps/eC/code/GUITrace.h"
#include "wrappers/GfxEnv.h"
#include "wrappers/GUIImageData.h"
#include "wrappers/GUINinePatch.h"
#include "comps/eC/code/eC_Memory.h"
#include "comps/eC/code/eC_Saturate.h"
#include "Include/Core/Utils/eC_TSafeIterator.h"

#include <cstdint>
#include <cstdlib>
#include <new>

// The registry deletes the wrapper; the destructor then sees it is no longer the one registered.
void CGfxWrap::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteGfxWrap();
}

// m_bDrewLastPass starts true, so the first pass that finds nothing invalidated still runs
// FinishRedraw once.
CGfxWrap::CGfxWrap()
    : m_uiScreenWidth(0), m_uiScreenHeight(0), m_fLineWidth(1.0f), m_pkGfxEnv(nullptr),
      m_uiNOFImages(cuiNOFImageResources), m_uiForegroundColor(0), m_ubGlobalAlpha(255),
      m_fGlobalAlphaFactor(1.0f), m_bDrewLastPass(true), m_fRenderingOffsetX(0.0f),
      m_fRenderingOffsetY(0.0f), m_kName("UNDEF"), m_bOptimizedBlit(true), m_bFilteredBlit(true),
      m_uiSurfaceImageType(0), m_pkDummyBitmapPlane(nullptr), m_pkDummyObject(nullptr),
      m_uiCurrentTargetPlaneID(0), m_bInRedraw(false)
{
    // Serialises LoadImg calls, so the existence check and the load happen as one step.
    m_kSemaphore.Create("GfxWrapSemaphore");
    // The wrapper registers itself on construction; SetGfxWrap, further down, stores it with
    // DeleteAs<CGfxWrap> as the deleter.
    CGUIComponentManager::GetInstance().SetGfxWrap(this);
}

CGfxWrap::~CGfxWrap()
{
    // A wrapper deleted directly must not stay registered.
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasGfxWrap() && &kRegistry.GetGfxWrap() == this)
        kRegistry.SetGfxWrap(nullptr);
    // Planes still registered would otherwise be lost with the table.
    DeInit();
    m_kInvalidatedRectList.RemoveAll();
}

void CGfxWrap::SetScreenSize(const unsigned int& uiWidth, const unsigned int& uiHeight)
{
    if (m_pkGfxEnv)
        m_pkGfxEnv->SetScreenSize(uiWidth, uiHeight);
}

void CGfxWrap::SetWindowCaption(const eC_String& kCaption)
{
    if (m_pkGfxEnv)
        m_pkGfxEnv->SetWindowCaption(kCaption);
}

// Returns the old width so a caller can restore it after drawing.
float CGfxWrap::SetLineWidth(const float& fWidth)
{
    const float fPrevious = m_fLineWidth;
    m_fLineWidth = fWidth;
    return fPrevious;
}

// Every clip is cut to the area being redrawn, so drawing can never reach pixels outside it,
// whatever rectangle the caller asks for.
void CGfxWrap::SetCliprect(const CGUIRect& kNewClipRect)
{
    m_kClipRect = kNewClipRect;
    m_kClipRect.InterSect(m_kInvalidatedRect);
}

void CGfxWrap::ResetCliprect()
{
    m_kClipRect = CGUIRect();
}

void CGfxWrap::GetCliprect(CGUIRect& kClipRect) const
{
    kClipRect = m_kClipRect;
}

void CGfxWrap::SetRenderingOffset(const float& fX, const float& fY)
{
    m_fRenderingOffsetX = fX;
    m_fRenderingOffsetY = fY;
}

// Copies the glyph bytes into a new buffer and hands that buffer to pkImageData; the caller keeps
// its own pubData.
void CGfxWrap::LoadGlyphData(CGUIImageData* pkImageData, const unsigned int& uiWidth,
                             const unsigned int& uiHeight, unsigned char* pubData)
{
    if (!pkImageData)
        return;
    const uint64_t ulSize = uint64_t(uiWidth) * uiHeight;
    // The size must fit in unsigned int because the array length is cast to it; e.g. 70000 x 70000
    // is 4.9e9 and is rejected. Zero-sized glyphs pass with any pubData.
    if (ulSize > 0xFFFFFFFFu || (ulSize != 0 && !pubData))
    {
        CGUITrace::LogError("CGfxWrap::LoadGlyphData: no glyph data of " + eC_String(uiWidth) + " x " +
                            eC_String(uiHeight) + " bytes.\n");
        return;
    }
    // For a 0-byte glyph this still yields a zero-length array, so SetData receives a non-null
    // pointer.
    unsigned char* pubCopy = new (std::nothrow) unsigned char[static_cast<unsigned int>(ulSize)];
    if (!pubCopy)
        return;
    if (ulSize != 0)
        eC_Memcpy(pubCopy, pubData, static_cast<size_t>(ulSize));
    pkImageData->SetData(pubCopy);
}

// Memory from here is allocated with new[], so it must go back through ReleaseWorkingMemory, which
// uses delete[].
unsigned char* CGfxWrap::GetWorkingMemory(const unsigned int& uiSize)
{
    return new unsigned char[uiSize];
}

void CGfxWrap::ReleaseWorkingMemory(unsigned char* pubMemory)
{
    delete[] pubMemory;
}

// Without a GUI instance nothing is drawn for the area.
void CGfxWrap::StartHandleDraw(const CGUIRect& kAbsRect)
{
    if (CGUI::ms_pkInstance)
        CGUI::ms_pkInstance->HandleDraw(kAbsRect);
}

void CGfxWrap::InvalidateRect(const CGUIRect& kInvalidRect)
{
    // Ignored while a pass is drawing, so invalidations made by drawing code cannot change the
    // list being iterated.
    if (!kInvalidRect.IsValid() || m_bInRedraw)
        return;

    // Every stored rectangle that the growing union overlaps is swallowed, and the
    // walk starts over, since the grown union may now reach rectangles it passed.
    // So the stored rectangles never overlap and no pixel is drawn twice in a pass.
    CGUIRect kUnion(kInvalidRect);
    ListNode<CGUIRect>* pkNode = m_kInvalidatedRectList.GetFirstNode();
    while (pkNode)
    {
        if (pkNode->value.Overlaps(kUnion))
        {
            kUnion.Union(pkNode->value);
            m_kInvalidatedRectList.Remove(pkNode);
            pkNode = m_kInvalidatedRectList.GetFirstNode();
        }
        else
        {
            pkNode = pkNode->pNext;
        }
    }
    m_kInvalidatedRectList.AddAtEnd(kUnion);
}

// Closes a pass: the list and the current area are emptied, and invalidations are accepted again.
void CGfxWrap::FinishRedraw()
{
    EndRedrawGUI();
    m_kInvalidatedRectList.RemoveAll();
    m_kInvalidatedRect.Assign(0.0f, 0.0f, 0.0f, 0.0f);
    m_bInRedraw = false;
}

namespace
{
// The profiler is only there when the configuration or the application asked
// for it; an inactive one would do nothing anyway.
CGUIProfiler* Profiler()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    return kRegistry.HasProfiler() ? &kRegistry.GetProfiler() : nullptr;
}
}  // namespace

void CGfxWrap::RedrawGUI()
{
    // Each pass starts at full alpha; drawing code may lower the global factor during the pass.
    m_ubGlobalAlpha = 255;
    m_fGlobalAlphaFactor = 1.0f;

    // Geometry changed since the last pass reaches the list here.
    if (CGUI::ms_pkInstance)
        CGUI::ms_pkInstance->UpdateInvalidation();

    StartRedrawGUI();

    // With nothing to draw, one empty pass after a drawing pass still goes through FinishRedraw
    // and the profiler; later empty passes only pair StartRedrawGUI with EndRedrawGUI.
    if (m_kInvalidatedRectList.IsEmpty())
    {
        if (!m_bDrewLastPass)
        {
            EndRedrawGUI();
            return;
        }
        if (CGUIProfiler* pkProfiler = Profiler())
            pkProfiler->StartRedraw();
        m_bDrewLastPass = false;
        FinishRedraw();
        return;
    }

    CGUIProfiler* pkProfiler = Profiler();
    if (pkProfiler)
        pkProfiler->StartRedraw();
    m_bDrewLastPass = true;
    // From here InvalidateRect ignores new areas until FinishRedraw.
    m_bInRedraw = true;
    if (pkProfiler)
        pkProfiler->StartMeasurementFPS();
    // Layers bound to objects follow the positions just committed.
    if (m_pkGfxEnv)
        m_pkGfxEnv->UpdateLayerPositions();

    // The count decides the refresh kind: one rectangle gives REFRESH_SINGLE, three give FIRST,
    // MIDDLE and LAST.
    const unsigned int uiCount = m_kInvalidatedRectList.GetQuantity();
    eC_TSafeIterator<CGUIRect> kIter = m_kInvalidatedRectList.GetBeginSafe();
    for (; kIter.IsInsideList(); ++kIter)
    {
        ListNode<CGUIRect>* pkNode = kIter.GetNode();
        if (!pkNode)
            continue;
        const CGUIRect kRect = pkNode->value;
        if (!kRect.IsValid())
            continue;

        // The area is published before the GUI draws, since SetCliprect intersects every clip with
        // it.
        m_kInvalidatedRect.Assign(kRect.GetX1(), kRect.GetY1(), kRect.GetX2(), kRect.GetY2());
        ClearInvalidRect();
        StartHandleDraw(m_kInvalidatedRect);
        if (pkProfiler)
        {
            pkProfiler->DisplayInvalidation(m_kInvalidatedRect);
            // The overlay lies on top of the last area's drawing, on the whole screen.
            if (pkNode == m_kInvalidatedRectList.GetLastNode())
            {
                // The area is widened to the whole physical screen while the profiler draws, then
                // restored so Refresh still gets the area just drawn.
                m_kInvalidatedRect.Assign(0.0f, 0.0f, static_cast<float>(GetPhysicalScreenWidth()),
                                          static_cast<float>(GetPhysicalScreenHeight()));
                pkProfiler->Draw();
                m_kInvalidatedRect.Assign(kRect.GetX1(), kRect.GetY1(), kRect.GetX2(), kRect.GetY2());
                pkProfiler->EndMeasurementFPS();
            }
        }

        RefreshCall_t eCall = REFRESH_MIDDLE;
        if (uiCount <= 1)
            eCall = REFRESH_SINGLE;
        else if (pkNode == m_kInvalidatedRectList.GetFirstNode())
            eCall = REFRESH_FIRST;
        else if (pkNode == m_kInvalidatedRectList.GetLastNode())
            eCall = REFRESH_LAST;
        // Profiling splits the pass: redraw time ends just before the first refresh, and refresh
        // time ends after the last one.
        if (pkProfiler && (eCall == REFRESH_SINGLE || eCall == REFRESH_FIRST))
        {
            pkProfiler->EndRedraw();
            pkProfiler->StartRefresh();
        }
        Refresh(eCall);
        if (pkProfiler && (eCall == REFRESH_SINGLE || eCall == REFRESH_LAST))
            pkProfiler->EndRefresh();
    }

    FinishRedraw();
}

// The rectangle overloads add the rendering offset to both corners before calling the coordinate
// overload.
void CGfxWrap::Line(const CGUIRect& kRect)
{
    Line(kRect.GetX1() + m_fRenderingOffsetX, kRect.GetY1() + m_fRenderingOffsetY,
         kRect.GetX2() + m_fRenderingOffsetX, kRect.GetY2() + m_fRenderingOffsetY);
}

void CGfxWrap::Rect(const CGUIRect& kRect)
{
    Rect(kRect.GetX1() + m_fRenderingOffsetX, kRect.GetY1() + m_fRenderingOffsetY,
         kRect.GetX2() + m_fRenderingOffsetX, kRect.GetY2() + m_fRenderingOffsetY);
}

void CGfxWrap::FilledRect(const CGUIRect& kRect)
{
    FilledRect(kRect.GetX1() + m_fRenderingOffsetX, kRect.GetY1() + m_fRenderingOffsetY,
               kRect.GetX2() + m_fRenderingOffsetX, kRect.GetY2() + m_fRenderingOffsetY);
}

void CGfxWrap::Ellipse(const CGUIRect& kRect, const bool& bFilled)
{
    Ellipse(kRect.GetX1() + m_fRenderingOffsetX, kRect.GetY1() + m_fRenderingOffsetY,
            kRect.GetX2() + m_fRenderingOffsetX, kRect.GetY2() + m_fRenderingOffsetY, bFilled);
}

void CGfxWrap::Arc(const CGUIRect& kRect, const float& fStartAngle, const float& fEndAngle,
                   const float& fRotation, const bool& bFilled)
{
    Arc(kRect.GetX1() + m_fRenderingOffsetX, kRect.GetY1() + m_fRenderingOffsetY,
        kRect.GetX2() + m_fRenderingOffsetX, kRect.GetY2() + m_fRenderingOffsetY, fStartAngle,
        fEndAngle, fRotation, bFilled);
}

void CGfxWrap::Ring(const CGUIRect& kRect, const float& fWidth, const float& fStartAngle,
                    const float& fEndAngle, const float& fRotation, const bool& bFilled)
{
    Ring(kRect.GetX1() + m_fRenderingOffsetX, kRect.GetY1() + m_fRenderingOffsetY,
         kRect.GetX2() + m_fRenderingOffsetX, kRect.GetY2() + m_fRenderingOffsetY, fWidth,
         fStartAngle, fEndAngle, fRotation, bFilled);
}

// Unpacks 0xAARRGGBB; e.g. 0x80FF2010 gives red 0xFF, green 0x20, blue 0x10 and alpha 0x80, each
// cast keeping the low eight bits.
void CGfxWrap::SetForegroundColor(const unsigned int& uiColor)
{
    SetForegroundColor(static_cast<unsigned char>(uiColor >> 16), static_cast<unsigned char>(uiColor >> 8),
                       static_cast<unsigned char>(uiColor), static_cast<unsigned char>(uiColor >> 24));
}

void CGfxWrap::SetForegroundColor(const unsigned char& ubRed, const unsigned char& ubGreen,
                                  const unsigned char& ubBlue, const unsigned char& ubAlpha)
{
    SetForegroundColorImpl(ubRed, ubGreen, ubBlue, ScaledAlpha(ubAlpha));
}

unsigned char CGfxWrap::ScaledAlpha(const unsigned char& ubAlpha) const
{
    // Example: alpha 200 with a global factor of 0.5 yields 100.
    return static_cast<unsigned char>(eC_SaturateToUInt(static_cast<float>(ubAlpha) * m_fGlobalAlphaFactor));
}

// Images

bool CGfxWrap::IsImageIDLegal(const ImageResource_t& eImageID) const
{
    // The ID is shifted by ciImageIDOffset and compared in 32-bit unsigned arithmetic with the
    // number of image slots, which the constructor sets to cuiNOFImageResources.
    return static_cast<uint32_t>(eImageID) + static_cast<uint32_t>(ciImageIDOffset) < m_uiNOFImages;
}

bool CGfxWrap::CheckImageID(const ImageResource_t& eImageID, const char* pcMethod) const
{
    if (IsImageIDLegal(eImageID))
        return true;
    CGUITrace::LogError(eC_String("CGfxWrap::") + pcMethod + ": Illegal image ID (" + eC_String(int(eImageID)) +
                        ") supplied.\n");
    return false;
}

void CGfxWrap::LoadImg(const eC_String& kPath, const ImageResource_t& eImageID)
{
    m_kSemaphore.Enter();
    // An image that is already loaded is kept, not loaded again.
    if (!ImageExists(eImageID))
        LoadImgImpl(kPath, eImageID);
    m_kSemaphore.Leave();
}

void CGfxWrap::LoadImg(void* pData, const unsigned int& uiWidth, const unsigned int& uiHeight,
                       const unsigned int& uiImageType, const ImageResource_t& eImageID)
{
    m_kSemaphore.Enter();
    if (!ImageExists(eImageID))
        LoadImgImpl(pData, uiWidth, uiHeight, uiImageType, eImageID);
    m_kSemaphore.Leave();
}

unsigned int CGfxWrap::GetImgWidth(const ImageResource_t& eImageID) const
{
    // Answers 0 for an illegal ID, for ID 0 and for an image not loaded; only an illegal ID is
    // logged.
    if (!CheckImageID(eImageID, "GetImgWidth") || eImageID == 0 || !ImageExists(eImageID))
        return 0;
    return GetImgWidthImpl(eImageID);
}

unsigned int CGfxWrap::GetImgHeight(const ImageResource_t& eImageID) const
{
    if (!CheckImageID(eImageID, "GetImgHeight") || eImageID == 0 || !ImageExists(eImageID))
        return 0;
    return GetImgHeightImpl(eImageID);
}

void CGfxWrap::BlitImgExt(const ImageResource_t& eImageID, const unsigned int& uiSrcX, const unsigned int& uiSrcY,
                          const unsigned int& uiSrcWidth, const unsigned int& uiSrcHeight, const float& fX,
                          const float& fY, const float& fWidth, const float& fHeight, const unsigned char& ubAlpha,
                          const float& fAngle, const float& fRotCenterX, const float& fRotCenterY)
{
    if (!CheckImageID(eImageID, "BlitImgExt") || eImageID == 0 || !ImageExists(eImageID))
        return;
    // Only the destination position gets the rendering offset; source area, size and rotation
    // centre pass unchanged, and alpha is scaled by the global factor.
    BlitImgExtImpl(eImageID, uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight, fX + m_fRenderingOffsetX,
                   fY + m_fRenderingOffsetY, fWidth, fHeight, ScaledAlpha(ubAlpha), fAngle, fRotCenterX,
                   fRotCenterY);
}

void CGfxWrap::BlitImg(const ImageResource_t& eImageID, const float& fX, const float& fY)
{
    const unsigned int uiWidth = GetImgWidth(eImageID);
    const unsigned int uiHeight = GetImgHeight(eImageID);
    // Whole image at its own size, unrotated; an unknown ID yields size 0 and BlitImgExt returns
    // at its own checks.
    BlitImgExt(eImageID, 0, 0, uiWidth, uiHeight, fX, fY, static_cast<float>(uiWidth),
               static_cast<float>(uiHeight), 255, 0.0f, 0.5f, 0.5f);
}

void CGfxWrap::BlitImgExt(const ImageResource_t& eImageID, const float& fX, const float& fY, const float& fWidth,
                          const float& fHeight, const bool& bStretch, const unsigned char& ubAlpha)
{
    if (eImageID == 0)
        return;
    const unsigned int uiImageWidth = GetImgWidth(eImageID);
    const unsigned int uiImageHeight = GetImgHeight(eImageID);
    if (bStretch)
    {
        BlitImgExt(eImageID, 0, 0, uiImageWidth, uiImageHeight, fX, fY, fWidth, fHeight, ubAlpha, 0.0f, 0.5f, 0.5f);
        return;
    }
    // Cropped, not scaled: only what fits into the rectangle.
    const float fCropWidth = static_cast<float>(uiImageWidth) < fWidth ? static_cast<float>(uiImageWidth) : fWidth;
    const float fCropHeight =
        static_cast<float>(uiImageHeight) < fHeight ? static_cast<float>(uiImageHeight) : fHeight;
    BlitImgExt(eImageID, 0, 0, eC_SaturateToUInt(fCropWidth), eC_SaturateToUInt(fCropHeight), fX, fY, fCropWidth,
               fCropHeight, ubAlpha, 0.0f, 0.5f, 0.5f);
}

void CGfxWrap::BlitImgExt(const ImageResource_t& eImageID, const CGUIRect& kRect, const bool& bStretch,
                          const unsigned char& ubAlpha)
{
    // Converts the rectangle's corners into position and size; the offset is added later, in the
    // full BlitImgExt.
    BlitImgExt(eImageID, kRect.GetX1(), kRect.GetY1(), kRect.GetX2() - kRect.GetX1(), kRect.GetY2() - kRect.GetY1(),
               bStretch, ubAlpha);
}

void CGfxWrap::BlitImgNinePatch(const ImageResource_t& eImageID, const CGUIRect& kRect,
                                const CGUINinePatch& kNinePatch, const unsigned char& ubAlpha)
{
    BlitImgNinePatch(eImageID, kRect, kNinePatch.GetTop(), kNinePatch.GetBottom(), kNinePatch.GetLeft(),
                     kNinePatch.GetRight(), ubAlpha);
}

void CGfxWrap::BlitImgNinePatch(const ImageResource_t& eImageID, const CGUIRect& kRect, unsigned int uiTop,
                                unsigned int uiBottom, unsigned int uiLeft, unsigned int uiRight,
                                const unsigned char& ubAlpha)
{
    if (eImageID == 0)
        return;
    const unsigned int uiWidth = GetImgWidth(eImageID);
    const unsigned int uiHeight = GetImgHeight(eImageID);
    const float fX1 = kRect.GetX1();
    const float fY1 = kRect.GetY1();
    const float fRectWidth = kRect.GetX2() - fX1;
    const float fRectHeight = kRect.GetY2() - fY1;
    const float fWidth = static_cast<float>(uiWidth);
    const float fHeight = static_cast<float>(uiHeight);

    // An image at least as large as the rectangle on both axes is simply scaled into it; the
    // borders only matter when it is smaller on some axis.
    if (fWidth >= fRectWidth && fHeight >= fRectHeight)
    {
        BlitImgExt(eImageID, 0, 0, uiWidth, uiHeight, fX1, fY1, fRectWidth, fRectHeight, ubAlpha, 0.0f, 0.5f, 0.5f);
        return;
    }

    // One axis of the patch: the borders kept unscaled and the centre between them.
    struct Axis
    {
        unsigned int uiStart;      // border at the start (left or top)
        unsigned int uiEnd;        // border at the end (right or bottom)
        unsigned int uiSrcCentre;
        float fDstCentre;
    };
    // On an axis where the image is smaller than the rectangle, the borders are clamped so that
    // together they never exceed the image, and the rest is the stretched centre; otherwise the
    // whole image is centre. Example: size 30, rect 100, borders 10 and 10 give centre 10 source
    // pixels drawn 80 wide.
    const auto kMakeAxis = [](unsigned int uiSize, float fRectSize, unsigned int uiStartBorder,
                              unsigned int uiEndBorder) {
        Axis kAxis = {0, 0, uiSize, fRectSize};
        if (static_cast<float>(uiSize) < fRectSize)
        {
            kAxis.uiStart = uiStartBorder < uiSize ? uiStartBorder : uiSize;
            const unsigned int uiRest = uiSize - kAxis.uiStart;
            kAxis.uiEnd = uiEndBorder < uiRest ? uiEndBorder : uiRest;
            kAxis.uiSrcCentre = uiSize - kAxis.uiStart - kAxis.uiEnd;
            kAxis.fDstCentre = fRectSize - static_cast<float>(kAxis.uiStart) - static_cast<float>(kAxis.uiEnd);
        }
        return kAxis;
    };
    const Axis kColumns = kMakeAxis(uiWidth, fRectWidth, uiLeft, uiRight);
    const Axis kRows = kMakeAxis(uiHeight, fRectHeight, uiTop, uiBottom);

    // A row of the patch: its source rows and where it lands.
    struct Row
    {
        bool bDrawn;
        unsigned int uiSrcY;
        unsigned int uiSrcHeight;
        float fY;
        float fHeight;
    };
    // Top, middle and bottom rows; the bottom row is anchored to the rectangle's bottom edge, the
    // middle one starts below the top border.
    const Row akRows[3] = {
        {kRows.uiStart > 0, 0, kRows.uiStart, fY1, static_cast<float>(kRows.uiStart)},
        {kRows.fDstCentre > 0.0f && kRows.uiSrcCentre != 0, kRows.uiStart, kRows.uiSrcCentre,
         fY1 + static_cast<float>(kRows.uiStart), kRows.fDstCentre},
        {kRows.uiEnd > 0, uiHeight - kRows.uiEnd, kRows.uiEnd, kRect.GetY2() - static_cast<float>(kRows.uiEnd),
         static_cast<float>(kRows.uiEnd)},
    };
    // Each drawn row blits up to three columns, left, right and centre, so a full patch takes nine
    // blits.
    for (const Row& kRow : akRows)
    {
        if (!kRow.bDrawn)
            continue;
        if (kColumns.uiStart > 0)
            BlitImgExt(eImageID, 0, kRow.uiSrcY, kColumns.uiStart, kRow.uiSrcHeight, fX1, kRow.fY,
                       static_cast<float>(kColumns.uiStart), kRow.fHeight, ubAlpha, 0.0f, 0.5f, 0.5f);
        if (kColumns.uiEnd > 0)
            BlitImgExt(eImageID, uiWidth - kColumns.uiEnd, kRow.uiSrcY, kColumns.uiEnd, kRow.uiSrcHeight,
                       kRect.GetX2() - static_cast<float>(kColumns.uiEnd), kRow.fY,
                       static_cast<float>(kColumns.uiEnd), kRow.fHeight, ubAlpha, 0.0f, 0.5f, 0.5f);
        if (kColumns.uiSrcCentre != 0)
            BlitImgExt(eImageID, kColumns.uiStart, kRow.uiSrcY, kColumns.uiSrcCentre, kRow.uiSrcHeight,
                       fX1 + static_cast<float>(kColumns.uiStart), kRow.fY, kColumns.fDstCentre, kRow.fHeight,
                       ubAlpha, 0.0f, 0.5f, 0.5f);
    }
}

void CGfxWrap::GetRenderingOffset(float& fX, float& fY) const
{
    fX = m_fRenderingOffsetX;
    fY = m_fRenderingOffsetY;
}

// Defined here so the registry entry is typed with this file's CGfxWrap and deleted through
// DeleteAs<CGfxWrap>.
void CGUIComponentManager::SetGfxWrap(CGfxWrap* pkGfxWrap)
{
    Store(ENTRY_GFXWRAP, pkGfxWrap, &DeleteAs<CGfxWrap>);
}

// Bitmap planes

CGUIBitmapPlane* CGfxWrap::CreateGfxDependentBitmap(unsigned int uiPlaneID, const CGUIObject& kOwner,
                                                    const float& fWidth, const float& fHeight)
{
    return new CGUIBitmapPlane(uiPlaneID, kOwner, fWidth, fHeight);
}

// Slot i holds plane ID i+1, and the first empty slot is reused; e.g. slots [A, empty, B] give ID
// 2. Only when no slot is free does the table grow by one, and 0 means it could not grow.
unsigned int CGfxWrap::GetFreeBitmapID()
{
    const unsigned int uiCount = m_kBitmapPlanes.GetQuantity();
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        if (!m_kBitmapPlanes[i])
            return i + 1;
    }
    if (!m_kBitmapPlanes.SetQuantity(uiCount + 1, true))
        return 0;
    m_kBitmapPlanes[uiCount] = nullptr;
    return uiCount + 1;
}

unsigned int CGfxWrap::CreateBitmapPlane(const CGUIObject& kOwner, const float& fWidth, const float& fHeight)
{
    // The ID is found before the plane exists; if creation fails the slot stays empty and can be
    // handed out again.
    const unsigned int uiPlaneID = GetFreeBitmapID();
    if (uiPlaneID == 0)
        return 0;
    CGUIBitmapPlane* pkPlane = CreateGfxDependentBitmap(uiPlaneID, kOwner, fWidth, fHeight);
    if (!pkPlane)
        return 0;
    m_kBitmapPlanes[uiPlaneID - 1] = pkPlane;
    pkPlane->SetPos2D(0.0f, 0.0f);
    return uiPlaneID;
}

// The dummy plane has ID 0, size 1x1 and a private owner object; it is created on first use and
// answers every request for ID 0 or an unknown ID, so callers always get a reference.
CGUIBitmapPlane& CGfxWrap::GetDummyBitmap()
{
    if (!m_pkDummyBitmapPlane)
    {
        if (!m_pkDummyObject)
            m_pkDummyObject = new CGUIObject();
        if (m_pkDummyObject)
            m_pkDummyBitmapPlane = CreateGfxDependentBitmap(0, *m_pkDummyObject, 1.0f, 1.0f);
        // Nothing could go on without a plane to answer with.
        if (!m_pkDummyBitmapPlane)
            std::abort();
    }
    return *m_pkDummyBitmapPlane;
}

CGUIBitmapPlane& CGfxWrap::GetBitmapPlane(unsigned int uiPlaneID)
{
    if (uiPlaneID == 0)
        return GetDummyBitmap();
    // IDs past the table and empty slots are both logged and answered with the dummy plane.
    if (uiPlaneID > m_kBitmapPlanes.GetQuantity() || !m_kBitmapPlanes[uiPlaneID - 1])
    {
        CGUITrace::LogError("CGfxWrap::GetBitmapPlane: You tried to access a bitmap-plane that does not exist\n");
        return GetDummyBitmap();
    }
    return *m_kBitmapPlanes[uiPlaneID - 1];
}

// Emptying the slot lets GetFreeBitmapID reuse the ID; the table never shrinks.
void CGfxWrap::DeleteBitmapPlane(unsigned int uiPlaneID)
{
    if (uiPlaneID == 0 || uiPlaneID > m_kBitmapPlanes.GetQuantity())
        return;
    delete m_kBitmapPlanes[uiPlaneID - 1];
    m_kBitmapPlanes[uiPlaneID - 1] = nullptr;
}

void CGfxWrap::DeleteBitmapPlanes(const CGUIObject* pkOwner)
{
    for (unsigned int i = 0; i < m_kBitmapPlanes.GetQuantity(); ++i)
    {
        // Owners are matched by address.
        if (m_kBitmapPlanes[i] && &m_kBitmapPlanes[i]->GetOwner() == pkOwner)
        {
            delete m_kBitmapPlanes[i];
            m_kBitmapPlanes[i] = nullptr;
        }
    }
}

void CGfxWrap::DeInit()
{
    // All planes go, but the table keeps its length with empty slots.
    for (unsigned int i = 0; i < m_kBitmapPlanes.GetQuantity(); ++i)
    {
        delete m_kBitmapPlanes[i];
        m_kBitmapPlanes[i] = nullptr;
    }
    // The dummy plane is deleted before the object it names as owner.
    delete m_pkDummyBitmapPlane;
    m_pkDummyBitmapPlane = nullptr;
    CGUIObject* pkDummyObject = m_pkDummyObject;
    m_pkDummyObject = nullptr;
    delete pkDummyObject;
}

bool CGfxWrap::DrawToBitmap(unsigned int uiPlaneID)
{
    // Asking for the current target changes nothing and succeeds.
    if (uiPlaneID == m_uiCurrentTargetPlaneID)
        return true;
    if (uiPlaneID == 0)
        return DrawToScreen();
    // A plane that is the target now is finished before another one takes its place.
    if (m_uiCurrentTargetPlaneID != 0)
        FinishDrawToBitmap();

    CGUIBitmapPlane& kPlane = GetBitmapPlane(uiPlaneID);
    // ID 0 here means GetBitmapPlane fell back to the dummy, so the requested plane does not
    // exist.
    if (kPlane.GetID() == 0)
        return false;

    // Going from one plane straight to another keeps the screen's state saved
    // when the first plane was entered, so that DrawToScreen finds the screen's
    // rectangle and clip again.
    if (m_uiCurrentTargetPlaneID == 0)
    {
        m_kSavedInvalidatedRect = m_kInvalidatedRect;
        GetCliprect(m_kSavedClipRect);
    }
    m_uiCurrentTargetPlaneID = uiPlaneID;

    const bool bResult = kPlane.DrawToBitmap();
    // A plane that takes no pixels leaves the area being drawn empty: nothing drawn
    // while it is the target reaches the screen either.
    if (bResult)
        m_kInvalidatedRect.Assign(0.0f, 0.0f, kPlane.GetWidth(), kPlane.GetHeight());
    else
        m_kInvalidatedRect = CGUIRect();
    SetCliprect(m_kInvalidatedRect);
    return bResult;
}

bool CGfxWrap::DrawToScreen()
{
    // False when the screen is the target already.
    if (m_uiCurrentTargetPlaneID == 0)
        return false;
    FinishDrawToBitmap();
    CGUIBitmapPlane& kPlane = GetBitmapPlane(m_uiCurrentTargetPlaneID);
    // Restores the screen's area and clip saved by DrawToBitmap before the plane is shown.
    m_kInvalidatedRect.Assign(m_kSavedInvalidatedRect.GetX1(), m_kSavedInvalidatedRect.GetY1(),
                              m_kSavedInvalidatedRect.GetX2(), m_kSavedInvalidatedRect.GetY2());
    SetCliprect(m_kSavedClipRect);
    m_uiCurrentTargetPlaneID = 0;
    return kPlane.DrawToScreen();
}

bool CGfxWrap::FinishDrawToBitmap()
{
    // With the screen as target there is no plane to finish.
    if (m_uiCurrentTargetPlaneID == 0)
        return false;
    return GetBitmapPlane(m_uiCurrentTargetPlaneID).FinishDrawToBitmap();
}

eC_TArray<unsigned char>* CGfxWrap::GetBitmapPlaneData(const unsigned int& uiPlaneID)
{
    CGUIBitmapPlane& kPlane = GetBitmapPlane(uiPlaneID);
    // Example: a 100x50 plane with 4 bytes per pixel needs 20000 bytes.
    const uint64_t ulSize = static_cast<uint64_t>(eC_SaturateToUInt(kPlane.GetWidth())) *
                            eC_SaturateToUInt(kPlane.GetHeight()) * kPlane.GetBytesPerPixel();
    // A size beyond 32 bits cannot be allocated on the target anyway.
    if (ulSize > 0xFFFFFFFFu)
        return nullptr;
    // The returned array is created here and not kept, so the caller must delete it.
    eC_TArray<unsigned char>* pkData = new eC_TArray<unsigned char>(static_cast<unsigned int>(ulSize));
    if (!pkData)
        return nullptr;
    // Zeroed first, so bytes GetData leaves alone read as 0.
    for (unsigned int i = 0; i < pkData->GetQuantity(); ++i)
        (*pkData)[i] = 0;

    const unsigned int uiPreviousTarget = m_uiCurrentTargetPlaneID;
    // The plane has to be the draw target while its pixels are read; the previous target, screen
    // or plane, is restored afterwards.
    DrawToBitmap(uiPlaneID);
    kPlane.GetData(pkData);
    DrawToBitmap(uiPreviousTarget);
    return pkData;
}
