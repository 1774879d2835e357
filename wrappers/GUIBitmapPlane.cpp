/*
 * Keeps the geometry of an off-screen plane that stands for one GUI object: its size, its position
 * and rotation in 3D relative to the owner, and the texture coordinates of its four corners.
 * Corner coordinates are stored multiplied by the U and V scales and divided back on reading, so a
 * subclass that sets the scales to its texture's ratio still sees the given values through the
 * getters. 2D placement converts between the owner's top-left corner and the plane's position, and
 * the depth comes from the screen width and the field of view.
 */
#include "wrappers/GUIBitmapPlane.h"

#include "core/GUIComponentManager.h"
#include "Include/Core/Control/GUIObject.h"
#include "comps/eC/code/GUITrace.h"
#include "wrappers/GfxWrap.h"

#include <cmath>

const float CGUIBitmapPlane::ms_vNear = 1.0f;
const float CGUIBitmapPlane::ms_vFar = 32000.0f;

CGUIBitmapPlane::CGUIBitmapPlane(unsigned int uiID, const CGUIObject& kOwner, float fWidth, float fHeight)
    : m_fReferenceWidth(kOwner.GetWidth()), m_fReferenceHeight(kOwner.GetHeight()), m_bScaleWithOwner(true),
      m_kUV(UV_COUNT), m_fUScale(1.0f), m_fVScale(1.0f), m_uiCachedScreenWidth(0), m_uiCachedScreenHeight(0),
      m_fCachedDistance(0.0f), m_uiID(uiID), m_pkOwner(&kOwner), m_fXPos(0.0f), m_fYPos(0.0f), m_fZPos(0.0f),
      m_fXRotation(0.0f), m_fYRotation(0.0f), m_fZRotation(0.0f), m_fWidth(fWidth), m_fHeight(fHeight),
      m_ubBytesPerPixel(0), m_uiSurfaceImageType(0), m_fFieldOfView(50.0f)
{
    // An array that could not be allocated has no slots; the corners then stay unset.
    if (m_kUV.GetQuantity() == UV_COUNT)
    {
        // The scales are still 1 here, so the stored values equal the given ones and the corners
        // span the whole plane, (0,0) at top left to (1,1) at bottom right.
        SetU(UV_TOPLEFT_U, 0.0f);
        SetV(UV_TOPLEFT_V, 0.0f);
        SetU(UV_BOTTOMLEFT_U, 0.0f);
        SetV(UV_BOTTOMLEFT_V, 1.0f);
        SetU(UV_BOTTOMRIGHT_U, 1.0f);
        SetV(UV_BOTTOMRIGHT_V, 1.0f);
        SetU(UV_TOPRIGHT_U, 1.0f);
        SetV(UV_TOPRIGHT_V, 0.0f);
    }
}

CGUIBitmapPlane::~CGUIBitmapPlane() {}

void CGUIBitmapPlane::SetWidth(float fWidth, bool bKeepPosition)
{
    // Unless the position is kept, it moves by half the growth: 100 to 140 pixels adds 20 to the x
    // position.
    if (!bKeepPosition)
        m_fXPos += (fWidth - m_fWidth) / 2.0f;
    m_fWidth = fWidth;
    // The reference width follows the owner's current width, so a subclass that scales by owner
    // width over reference width starts again from a factor of 1.
    m_fReferenceWidth = m_pkOwner->GetWidth();
}

void CGUIBitmapPlane::SetHeight(float fHeight, bool bKeepPosition)
{
    if (!bKeepPosition)
        m_fYPos += (fHeight - m_fHeight) / 2.0f;
    m_fHeight = fHeight;
    m_fReferenceHeight = m_pkOwner->GetHeight();
}

void CGUIBitmapPlane::DoDraw()
{
    CGUITrace::LogError("DoDraw of an CGUIBaseBitmap has been called! This may happen, if the used GfxWrapper "
                        "does not support render2Bitmap\n");
}

void CGUIBitmapPlane::Clear(unsigned char, unsigned char, unsigned char, unsigned char) {}

void CGUIBitmapPlane::SetAlphaValues(unsigned char, unsigned char, unsigned char, unsigned char) {}

// Every corner accessor goes through SetU/SetV or GetU/GetV, so the stored value is scaled by the
// current U or V scale and reads back unscaled; nothing derived from the corners is refreshed
// here.
void CGUIBitmapPlane::SetTopLeftU(float fU)
{
    SetU(UV_TOPLEFT_U, fU);
}

float CGUIBitmapPlane::GetTopLeftU() const
{
    return GetU(UV_TOPLEFT_U);
}

void CGUIBitmapPlane::SetTopLeftV(float fV)
{
    SetV(UV_TOPLEFT_V, fV);
}

float CGUIBitmapPlane::GetTopLeftV() const
{
    return GetV(UV_TOPLEFT_V);
}

void CGUIBitmapPlane::SetBottomLeftU(float fU)
{
    SetU(UV_BOTTOMLEFT_U, fU);
}

float CGUIBitmapPlane::GetBottomLeftU() const
{
    return GetU(UV_BOTTOMLEFT_U);
}

void CGUIBitmapPlane::SetBottomLeftV(float fV)
{
    SetV(UV_BOTTOMLEFT_V, fV);
}

float CGUIBitmapPlane::GetBottomLeftV() const
{
    return GetV(UV_BOTTOMLEFT_V);
}

void CGUIBitmapPlane::SetBottomRightU(float fU)
{
    SetU(UV_BOTTOMRIGHT_U, fU);
}

float CGUIBitmapPlane::GetBottomRightU() const
{
    return GetU(UV_BOTTOMRIGHT_U);
}

void CGUIBitmapPlane::SetBottomRightV(float fV)
{
    SetV(UV_BOTTOMRIGHT_V, fV);
}

float CGUIBitmapPlane::GetBottomRightV() const
{
    return GetV(UV_BOTTOMRIGHT_V);
}

void CGUIBitmapPlane::SetTopRightU(float fU)
{
    SetU(UV_TOPRIGHT_U, fU);
}

float CGUIBitmapPlane::GetTopRightU() const
{
    return GetU(UV_TOPRIGHT_U);
}

void CGUIBitmapPlane::SetTopRightV(float fV)
{
    SetV(UV_TOPRIGHT_V, fV);
}

float CGUIBitmapPlane::GetTopRightV() const
{
    return GetV(UV_TOPRIGHT_V);
}

float CGUIBitmapPlane::Get2DPlaneDistance()
{
    CGfxWrap& kGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    const unsigned int uiWidth = kGfxWrap.GetVirtualScreenWidth();
    const unsigned int uiHeight = kGfxWrap.GetVirtualScreenHeight();
    // A 0 by 0 screen matches the initial cache and yields 0 without any computing.
    if (uiWidth == m_uiCachedScreenWidth && uiHeight == m_uiCachedScreenHeight)
        return m_fCachedDistance;
    m_uiCachedScreenWidth = uiWidth;
    m_uiCachedScreenHeight = uiHeight;
    const float fHalfAngle = m_fFieldOfView / 2.0f;
    // At a zero angle the view would be infinitely far; one degree stands in.
    const float fFactor =
        fHalfAngle == 0.0f ? 57.28996f : 1.0f / std::tan(fHalfAngle * 3.14159265358979f / 180.0f);
    // Half the screen width over tan(half the field of view): for 800 pixels and 50 degrees, 400 ×
    // 1/tan 25° ≈ 400 × 2.1445 ≈ 857.8.
    m_fCachedDistance = static_cast<float>(uiWidth) / 2.0f * fFactor;
    return m_fCachedDistance;
}

void CGUIBitmapPlane::SetPos2D(float fX, float fY)
{
    // The inverse of GetXPos2D/GetYPos2D: with an owner 200 wide and a plane 100 wide, x = 50
    // gives 50 − 50 = 0; with both the same width the position is x itself.
    m_fXPos = fX - (m_pkOwner->GetWidth() - m_fWidth) / 2.0f;
    m_fYPos = fY - (m_pkOwner->GetHeight() - m_fHeight) / 2.0f;
    m_fZPos = Get2DPlaneDistance();
}

float CGUIBitmapPlane::GetXPos2D() const
{
    return m_fXPos + (m_pkOwner->GetWidth() - m_fWidth) / 2.0f;
}

float CGUIBitmapPlane::GetYPos2D() const
{
    return m_fYPos + (m_pkOwner->GetHeight() - m_fHeight) / 2.0f;
}

void CGUIBitmapPlane::ResetRotation()
{
    m_fXRotation = 0.0f;
    m_fYRotation = 0.0f;
    m_fZRotation = 0.0f;
}

float CGUIBitmapPlane::GetCenterOfProjectionAbsX() const
{
    // The offset of the owner's centre from the screen's: an owner 200 wide at x 300 on an 800
    // wide screen gives (200 − 800)/2 + 300 = 0.
    const float fScreenWidth =
        static_cast<float>(CGUIComponentManager::GetInstance().GetGfxWrap().GetVirtualScreenWidth());
    return (m_pkOwner->GetWidth() - fScreenWidth) / 2.0f + m_pkOwner->GetAbsXPos();
}

float CGUIBitmapPlane::GetCenterOfProjectionAbsY() const
{
    const float fScreenHeight =
        static_cast<float>(CGUIComponentManager::GetInstance().GetGfxWrap().GetVirtualScreenHeight());
    return (m_pkOwner->GetHeight() - fScreenHeight) / 2.0f + m_pkOwner->GetAbsYPos();
}
