/*
 * Backs a bitmap plane with a power-of-two texture of the rUDO library and a four-vertex
 * primitive. DrawToBitmap locks the texture and makes it m_kWrap's render bitmap until
 * FinishDrawToBitmap unlocks it; DoDraw then puts it on the current render bitmap, by a plain blit
 * at the owner's place when nothing is scaled or rotated, else as a textured polygon in
 * perspective. UpdateUVValues turns the corner coordinates into an origin and two axes in
 * m_afMapping, and every size or corner change reruns it; DoDraw rotates these into the library's
 * nine texture coefficients.
 */
#include "wrappers/GUIBitmapPlane_rUDO.h"

#include "Include/Core/Control/GUIObject.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Saturate.h"
#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_Matrix3.h"
#include "rudo/rUDO_Primitive.h"
#include "rudo/rUDO_RenderState.h"
#include "rudo/rUDO_Screen.h"
#include "rudo/rUDO_Texture.h"
#include "rudo/rUDO_Vector2.h"
#include "rudo/rUDO_Vector3.h"
#include "wrappers/REdeDivovUVE.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
const float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;

// Indices into m_afMapping: the texture origin T and the axes U and V, each as x, y and z.
enum Mapping_t
{
    TX, TY, TZ, UX, UY, UZ, VX, VY, VZ
};

// Bytes per pixel of a screen type, 0 for any type not listed; GetData sizes its rows by it.
unsigned char BytesPerPixel(unsigned int uiType)
{
    switch (uiType)
    {
    case rUDO_BITMAP_RGB32:
    case rUDO_BITMAP_ARGB32:
        return 4;
    case rUDO_BITMAP_A8:
    case 8:
        return 1;
    case rUDO_BITMAP_RGB565:
    case 7:
        return 2;
    default:
        return 0;
    }
}

// Bitmap types whose pixels carry alpha (the run-length images and ARGB32).
bool HasAlphaType(unsigned int uiType)
{
    return uiType == 2 || uiType == 3 || uiType == rUDO_BITMAP_ARGB32;
}

// The product R·v, the matrix read by rows.
rUDO_Vector3 Turn(const rUDO_Matrix3& kR, float fX, float fY, float fZ)
{
    return rUDO_Vector3(kR(0, 0) * fX + kR(0, 1) * fY + kR(0, 2) * fZ, kR(1, 0) * fX + kR(1, 1) * fY + kR(1, 2) * fZ,
                        kR(2, 0) * fX + kR(2, 1) * fY + kR(2, 2) * fZ);
}
}  // namespace

CGUIBitmapPlane_rUDO::CGUIBitmapPlane_rUDO(REdeDivovUVE& kWrap, unsigned int uiID, const CGUIObject& kOwner,
                                           float fWidth, float fHeight)
    : CGUIBitmapPlane(uiID, kOwner, fWidth, fHeight), m_kWrap(kWrap), m_pkTexture(nullptr), m_pkPrimitive(nullptr),
      m_afMapping{}, m_ubAlpha(255)
{
    // The texture comes first because it sets the U and V scales; the corners set again after it
    // are stored under those scales, where the base constructor stored them under 1.
    CreateTexture();
    SetTopLeftU(0.0f);
    SetTopLeftV(0.0f);
    SetBottomLeftU(0.0f);
    SetBottomLeftV(1.0f);
    SetBottomRightU(1.0f);
    SetBottomRightV(1.0f);
    SetTopRightU(1.0f);
    SetTopRightV(0.0f);
    // Without a screen there is neither texture nor primitive; UpdateVertices then returns at once
    // and DoDraw draws nothing.
    if (rUDO_Screen* pkScreen = m_kWrap.GetScreen())
        m_pkPrimitive = pkScreen->CreatePrimitive(rUDO_PRIM_3D | rUDO_PRIM_POS2D, 4, 0);
    UpdateVertices();
    UpdateUVValues();
}

CGUIBitmapPlane_rUDO::~CGUIBitmapPlane_rUDO()
{
    // A texture still locked as the render bitmap must not stay the target.
    if (m_pkTexture && m_kWrap.GetRenderBitmap() == m_pkTexture->GetBitmap(0))
        m_kWrap.SetRenderBitmap(m_kWrap.GetScreen());
    delete m_pkTexture;
    if (m_pkPrimitive)
        m_pkPrimitive->Release();
}

// Rounds a side up to a power of two: 100 gives 128, 128 stays 128, 1 gives 1; below 1, infinity,
// NaN or anything from MAX_TEXTURE_SIDE + 1 on gives 0, which CreateTexture takes as no texture.
unsigned int CGUIBitmapPlane_rUDO::TextureSide(float fSide)
{
    // Bounded before any conversion: a side from a file may lie far beyond every
    // integer type, and the next power of two of one near 2^32 would not fit 32 bits.
    if (!std::isfinite(fSide) || fSide < 1.0f || fSide >= static_cast<float>(MAX_TEXTURE_SIDE + 1))
        return 0;
    const unsigned int uiSide = static_cast<unsigned int>(fSide);
    unsigned int uiPower = 1;
    while (uiPower < uiSide)
        uiPower <<= 1;
    return uiPower;
}

rUDO_Bitmap* CGUIBitmapPlane_rUDO::Level0() const
{
    return m_pkTexture ? m_pkTexture->GetBitmap(0) : nullptr;
}

void CGUIBitmapPlane_rUDO::CreateTexture()
{
    rUDO_Screen* pkScreen = m_kWrap.GetScreen();
    if (!pkScreen)
        return;
    const unsigned int uiType = pkScreen->GetType();
    m_uiSurfaceImageType = m_kWrap.GetSurfaceImageType();
    m_ubBytesPerPixel = BytesPerPixel(uiType);

    const unsigned int uiWidth = TextureSide(m_fWidth);
    const unsigned int uiHeight = TextureSide(m_fHeight);
    if (uiWidth == 0 || uiHeight == 0)
    {
        CGUITrace::LogError("CGUIBitmapPlane_rUDO::CreateTexture: a plane side that is not finite, below 1 or "
                            "beyond 4096 pixels gets no texture.\n");
        return;
    }
    rUDO_Texture* pkTexture = pkScreen->CreateTexture(uiType, uiWidth, uiHeight, 0);
    if (!pkTexture)
        return;
    // A texture that cannot be locked is deleted and the plane stays without one.
    if (!pkTexture->Lock(0, false))
    {
        delete pkTexture;
        return;
    }
    pkTexture->Unlock(0, 0, 0, 0);
    m_pkTexture = pkTexture;
    // In the constructor this runs under the old scales; the corner setters that follow run it
    // again under the new ones.
    UpdateUVValues();
    const rUDO_Bitmap* pkLevel = Level0();
    // The scales are the plane's share of the texture: a 100 by 60 plane on a 128 by 64 texture
    // gets 0.78125 and 0.9375, so a corner U of 1 is stored as 0.78125.
    if (pkLevel->GetWidth() != 0)
        m_fUScale = m_fWidth / static_cast<float>(pkLevel->GetWidth());
    if (pkLevel->GetHeight() != 0)
        m_fVScale = m_fHeight / static_cast<float>(pkLevel->GetHeight());
}

// Writes the corners centred on the origin in the UV corner order: (−w/2, −h/2) first, then (−w/2,
// +h/2), (+w/2, +h/2) and (+w/2, −h/2); a primitive of fewer than four vertices is left as it is.
void CGUIBitmapPlane_rUDO::UpdateVertices()
{
    if (!m_pkPrimitive)
        return;
    float* pfCoords = static_cast<float*>(m_pkPrimitive->Lock(0, 0));
    if (pfCoords && m_pkPrimitive->GetCount(0) >= 4)
    {
        const float fW = m_fWidth / 2.0f;
        const float fH = m_fHeight / 2.0f;
        const float afCorners[12] = {-fW, -fH, 0.0f, -fW, fH, 0.0f, fW, fH, 0.0f, fW, -fH, 0.0f};
        std::memcpy(pfCoords, afCorners, sizeof(afCorners));
    }
    m_pkPrimitive->Unlock(0);
}

void CGUIBitmapPlane_rUDO::UpdateUVValues()
{
    // Until the scales and the spans between left and right U and top and bottom V are nonzero,
    // the mapping keeps its last values.
    if (m_fUScale == 0.0f || m_fVScale == 0.0f)
        return;
    const float fDU = GetTopRightU() - GetTopLeftU();
    const float fDV = GetBottomLeftV() - GetTopLeftV();
    if (fDU == 0.0f || fDV == 0.0f)
        return;
    // UX is the plane length for one whole texture width: a 100 wide plane with scale 0.78125 and
    // U from 0 to 1 gives 128. With U from 0 to 1, TX below is −w/2, the plane's left edge.
    m_afMapping[UX] = m_fWidth / m_fUScale / fDU;
    m_afMapping[UY] = 0.0f;
    m_afMapping[UZ] = 0.0f;
    m_afMapping[VX] = 0.0f;
    m_afMapping[VY] = m_fHeight / m_fVScale / fDV;
    m_afMapping[VZ] = 0.0f;
    // A mirrored mapping (right of left) is anchored at the other edge.
    if (GetTopRightU() < GetTopLeftU())
        m_afMapping[TX] = m_fWidth - (m_fWidth / fDU) * GetTopRightU() - m_fWidth / 2.0f;
    else
        m_afMapping[TX] = -(m_fWidth / 2.0f) - (m_fWidth / fDU) * GetTopLeftU();
    // As in x: with V from 0 to 1 on a 60 high plane TY is −30; with V from 1 to 0, fDV = −1 and
    // the first branch gives 60 − (60/−1) × 0 − 30 = 30.
    if (GetBottomLeftV() < GetTopLeftV())
        m_afMapping[TY] = m_fHeight - (m_fHeight / fDV) * GetBottomLeftV() - m_fHeight / 2.0f;
    else
        m_afMapping[TY] = -(m_fHeight / 2.0f) - (m_fHeight / fDV) * GetTopLeftV();
    m_afMapping[TZ] = 0.0f;
}

void CGUIBitmapPlane_rUDO::SetWidth(float fWidth, bool bKeepPosition)
{
    // The base call moves the position and resets the reference size; the vertices and the mapping
    // then follow the new size.
    CGUIBitmapPlane::SetWidth(fWidth, bKeepPosition);
    UpdateVertices();
    UpdateUVValues();
}

void CGUIBitmapPlane_rUDO::SetHeight(float fHeight, bool bKeepPosition)
{
    CGUIBitmapPlane::SetHeight(fHeight, bKeepPosition);
    UpdateVertices();
    UpdateUVValues();
}

// One alpha for the whole plane: only the first value is kept, and DoDraw passes it to the blit or
// to the render state.
void CGUIBitmapPlane_rUDO::SetAlphaValues(unsigned char ubA0, unsigned char, unsigned char, unsigned char)
{
    m_ubAlpha = ubA0;
}

void CGUIBitmapPlane_rUDO::Clear(unsigned char ubRed, unsigned char ubGreen, unsigned char ubBlue,
                                 unsigned char ubAlpha)
{
    if (!m_pkTexture)
        return;
    rUDO_Bitmap* pkLevel = m_pkTexture->Lock(0, false);
    // Between DrawToBitmap and FinishDrawToBitmap the texture is locked already.
    const bool bLockedHere = pkLevel != nullptr;
    if (!pkLevel)
        pkLevel = Level0();
    // The colour is built by the level itself, in its own pixel format.
    pkLevel->Clear(pkLevel->ColorFromARGB(ubAlpha, ubRed, ubGreen, ubBlue));
    if (bLockedHere)
        m_pkTexture->Unlock(0, 0, 0, 0);
}

bool CGUIBitmapPlane_rUDO::DrawToBitmap()
{
    // Without pixels to draw into the screen must stay untouched: the caller keeps
    // the area being drawn empty.
    if (!m_pkTexture)
        return false;
    // The texture stays locked and is the render bitmap until FinishDrawToBitmap; its view takes
    // the owner's aspect ratio, no scale or offset and the plane's field of view, and an owner of
    // height 0 leaves the view as it was.
    rUDO_Bitmap* pkLevel = m_pkTexture->Lock(0, false);
    if (!pkLevel)
        return false;
    m_kWrap.SetRenderBitmap(pkLevel);
    const float fOwnerHeight = m_pkOwner->GetHeight();
    if (fOwnerHeight != 0.0f)
        pkLevel->SetView(m_pkOwner->GetWidth() / fOwnerHeight, rUDO_Vector2(1.0f, 1.0f), rUDO_Vector2(0.0f, 0.0f),
                         ms_vNear, ms_vFar, m_fFieldOfView);
    return true;
}

bool CGUIBitmapPlane_rUDO::FinishDrawToBitmap()
{
    if (!m_pkTexture)
        return false;
    // Ends the drawing begun by DrawToBitmap by unlocking the texture.
    m_pkTexture->Unlock(0, 0, 0, 0);
    return true;
}

void CGUIBitmapPlane_rUDO::GetData(eC_TArray<unsigned char>* pkData)
{
    rUDO_Bitmap* pkLevel = Level0();
    if (!pkData || !pkLevel)
        return;
    // A read lock that fails is taken as the texture being locked already; it is then read and
    // left locked.
    const bool bLockedHere = m_pkTexture->Lock(0, true) != nullptr;
    const unsigned int uiBytes = m_ubBytesPerPixel;
    // The array is filled as packed rows of the plane's width: a 100 wide plane at 4 bytes a pixel
    // has 400 bytes a row, row y at 400 × y. Each row copies at most the texture's width, and the
    // copy stops at the first row that would pass the array's end.
    const uint64_t ulRowBytes = static_cast<uint64_t>(eC_SaturateToUInt(m_fWidth)) * uiBytes;
    // A plane grown after its texture was made reads no further than the texture.
    unsigned int uiRows = eC_SaturateToUInt(m_fHeight);
    if (uiRows > pkLevel->GetHeight())
        uiRows = pkLevel->GetHeight();
    uint64_t ulCopy = ulRowBytes;
    if (ulCopy > static_cast<uint64_t>(pkLevel->GetWidth()) * uiBytes)
        ulCopy = static_cast<uint64_t>(pkLevel->GetWidth()) * uiBytes;
    const uint64_t ulSize = pkData->GetQuantity();
    for (unsigned int y = 0; y < uiRows && ulCopy != 0; ++y)
    {
        const uint64_t ulOffset = y * ulRowBytes;
        if (ulOffset + ulCopy > ulSize)
            break;
        std::memcpy(&(*pkData)[static_cast<unsigned int>(ulOffset)], pkLevel->PixelAt(0, y),
                    static_cast<size_t>(ulCopy));
    }
    if (bLockedHere)
        m_pkTexture->Unlock(0, 0, 0, 0);
}

void CGUIBitmapPlane_rUDO::DoDraw()
{
    rUDO_Bitmap* pkTarget = m_kWrap.GetRenderBitmap();
    rUDO_Screen* pkScreen = m_kWrap.GetScreen();
    const float fScreenWidth = static_cast<float>(m_kWrap.GetVirtualScreenWidth());
    const float fScreenHeight = static_cast<float>(m_kWrap.GetVirtualScreenHeight());
    // The scale factors divide by the reference size and the screen aspect by the height, so any
    // of them being zero ends the drawing here.
    if (fScreenWidth == 0.0f || fScreenHeight == 0.0f || m_fReferenceWidth == 0.0f || m_fReferenceHeight == 0.0f)
        return;
    rUDO_Bitmap* pkLevel = Level0();
    if (!pkTarget || !pkScreen || !pkLevel || !m_pkPrimitive)
        return;

    float fScaleX = 1.0f;
    float fScaleY = 1.0f;
    // The plane follows its owner's size since the last SetWidth/SetHeight: an owner grown from
    // 100 to 150 wide draws the plane 1.5 times as wide.
    if (m_bScaleWithOwner)
    {
        fScaleX = m_pkOwner->GetWidth() / m_fReferenceWidth;
        fScaleY = m_pkOwner->GetHeight() / m_fReferenceHeight;
    }

    // Unscaled and unrotated, the plane is copied pixel for pixel to the owner's absolute
    // position.
    if (fScaleX == 1.0f && fScaleY == 1.0f && m_fXRotation == 0.0f && m_fYRotation == 0.0f && m_fZRotation == 0.0f)
    {
        const float* pfCoords = static_cast<const float*>(m_pkPrimitive->Lock(0, 1));
        if (pfCoords && m_pkPrimitive->GetCount(0) >= 4)
        {
            // The source corner is the mapping origin relative to the top-left vertex: with
            // default corners TX is −w/2 and the vertex x is −w/2, so the copy starts at texel (0,
            // 0).
            const unsigned int uiSrcX = eC_SaturateToUInt(std::floor(m_afMapping[TX] - pfCoords[0]));
            const unsigned int uiSrcY = eC_SaturateToUInt(std::floor(m_afMapping[TY] - pfCoords[1]));
            // The plane's own pixels only: what lies beyond it in the texture would
            // paint over the owner's neighbours.
            unsigned int uiWidth = eC_SaturateToUInt(m_fWidth);
            unsigned int uiHeight = eC_SaturateToUInt(m_fHeight);
            uiWidth = uiWidth < pkLevel->GetWidth() ? uiWidth : pkLevel->GetWidth();
            uiHeight = uiHeight < pkLevel->GetHeight() ? uiHeight : pkLevel->GetHeight();
            const int iX = eC_SaturateToInt(std::floor(m_pkOwner->GetAbsXPos()));
            const int iY = eC_SaturateToInt(std::floor(m_pkOwner->GetAbsYPos()));
            // BlitAlpha is used only when the texture's type carries alpha and the target's does
            // not; every other pair of types goes through Blit. Both get the plane's alpha.
            if (HasAlphaType(pkLevel->GetType()) && !HasAlphaType(pkTarget->GetType()))
                pkTarget->BlitAlpha(pkLevel, pkLevel, uiWidth, uiHeight, uiSrcX, uiSrcY, iX, iY, 0, m_ubAlpha);
            else
                pkTarget->Blit(pkLevel, uiWidth, uiHeight, uiSrcX, uiSrcY, iX, iY, 0, m_ubAlpha, 0);
        }
        m_pkPrimitive->Unlock(0);
        return;
    }

    // The target's view is saved here and set back after the polygon is drawn, so later drawing on
    // the target sees its own view again.
    const float fAspect = pkTarget->GetViewAspect();
    const rUDO_Vector2 kScale = pkTarget->GetViewScale();
    const rUDO_Vector2 kOffset = pkTarget->GetViewOffset();
    const float fNear = pkTarget->GetNear();
    const float fFar = pkTarget->GetFar();
    const float fFieldOfView = pkTarget->GetFieldOfView();

    // The plane is drawn as a textured, blended polygon under its own alpha; texturing is switched
    // off again after the draw.
    rUDO_RenderState& kState = pkScreen->GetRenderState();
    kState.Set(rUDO_RenderState::rUDO_RS_TEXTURING, true);
    kState.Set(rUDO_RenderState::rUDO_RS_TEXTURE, static_cast<void*>(m_pkTexture));
    kState.Set(rUDO_RenderState::rUDO_RS_TEXMODE, 2u);
    kState.Set(rUDO_RenderState::rUDO_RS_BLENDING, true);
    kState.Set(rUDO_RenderState::rUDO_RS_ALPHA, static_cast<unsigned int>(m_ubAlpha));

    // The view takes the whole screen's aspect, scaled by the owner's growth and centred on the
    // owner, so the projection's centre stays over the owner wherever it is placed.
    pkTarget->SetView(fScreenWidth / fScreenHeight, rUDO_Vector2(fScaleX, fScaleY),
                      rUDO_Vector2(GetCenterOfProjectionAbsX(), GetCenterOfProjectionAbsY()), ms_vNear, ms_vFar,
                      m_fFieldOfView);

    // The angles are kept in degrees and converted here; the same matrix turns the mapping and
    // places the primitive at the plane's position.
    rUDO_Matrix3 kR;
    kR.FromEulerAnglesXYZ(m_fXRotation * DEGREES_TO_RADIANS, m_fYRotation * DEGREES_TO_RADIANS,
                          m_fZRotation * DEGREES_TO_RADIANS);
    const rUDO_Vector3 kP(m_fXPos, m_fYPos, m_fZPos);
    const rUDO_Vector3 kT = Turn(kR, m_afMapping[TX], m_afMapping[TY], m_afMapping[TZ]);
    const rUDO_Vector3 kU = Turn(kR, m_afMapping[UX], m_afMapping[UY], m_afMapping[UZ]);
    const rUDO_Vector3 kV = Turn(kR, m_afMapping[VX], m_afMapping[VY], m_afMapping[VZ]);
    // The offsets of -1 and +1 match the library's texel centres.
    const float afCoefficients[9] = {kT.x + kP.x - 1.0f, kT.y + kP.y - 1.0f, kT.z + kP.z,
                                     kU.x + 1.0f,        kU.y,               kU.z,
                                     kV.x,               kV.y + 1.0f,        kV.z};
    // The nine values go to consecutive texture-coefficient states in the order of Mapping_t:
    // origin, U axis, V axis.
    for (unsigned int i = 0; i < 9; ++i)
        kState.Set(static_cast<rUDO_RenderState::RenderStates>(rUDO_RenderState::rUDO_RS_TEXCOEFF + i),
                   afCoefficients[i]);

    pkTarget->DrawPrimitive(m_pkPrimitive, kR, kP, rUDO_PRIMITIVE_POLYGON);
    // Blending stays on, as after any translucent drawing.
    kState.Set(rUDO_RenderState::rUDO_RS_TEXTURING, false);
    pkTarget->SetView(fAspect, kScale, kOffset, fNear, fFar, fFieldOfView);
}

// Each corner setter stores through the base, then rebuilds the mapping that DoDraw reads.
void CGUIBitmapPlane_rUDO::SetTopLeftU(float fU)
{
    CGUIBitmapPlane::SetTopLeftU(fU);
    UpdateUVValues();
}

void CGUIBitmapPlane_rUDO::SetTopLeftV(float fV)
{
    CGUIBitmapPlane::SetTopLeftV(fV);
    UpdateUVValues();
}

void CGUIBitmapPlane_rUDO::SetBottomLeftU(float fU)
{
    CGUIBitmapPlane::SetBottomLeftU(fU);
    UpdateUVValues();
}

void CGUIBitmapPlane_rUDO::SetBottomLeftV(float fV)
{
    CGUIBitmapPlane::SetBottomLeftV(fV);
    UpdateUVValues();
}

void CGUIBitmapPlane_rUDO::SetBottomRightU(float fU)
{
    CGUIBitmapPlane::SetBottomRightU(fU);
    UpdateUVValues();
}

void CGUIBitmapPlane_rUDO::SetBottomRightV(float fV)
{
    CGUIBitmapPlane::SetBottomRightV(fV);
    UpdateUVValues();
}

void CGUIBitmapPlane_rUDO::SetTopRightU(float fU)
{
    CGUIBitmapPlane::SetTopRightU(fU);
    UpdateUVValues();
}

void CGUIBitmapPlane_rUDO::SetTopRightV(float fV)
{
    CGUIBitmapPlane::SetTopRightV(fV);
    UpdateUVValues();
}
