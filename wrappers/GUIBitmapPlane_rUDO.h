#ifndef GUIBITMAPPLANE_RUDO_H
#define GUIBITMAPPLANE_RUDO_H

#include "wrappers/GUIBitmapPlane.h"

class REdeDivovUVE;
class rUDO_Bitmap;
class rUDO_Primitive;
class rUDO_Texture;

// A bitmap plane on the graphics library: its pixels are level 0 of a power-of-two
// texture in the format of the wrapper's first layer screen, its geometry a 3D
// primitive of four corners. Drawn untransformed at scale 1 it costs one blit;
// turned or scaled it is a textured, perspective-correct polygon.
//
// A plane whose texture could not be made takes no pixels and draws nothing.
class CGUIBitmapPlane_rUDO : public CGUIBitmapPlane
{
public:
    // The largest texture side a plane asks for.
    static const unsigned int MAX_TEXTURE_SIDE = 4096;

    CGUIBitmapPlane_rUDO(REdeDivovUVE& kWrap, unsigned int uiID, const CGUIObject& kOwner, float fWidth,
                         float fHeight);
    virtual ~CGUIBitmapPlane_rUDO();

    // The texture keeps the size it was made with.
    virtual void SetWidth(float fWidth, bool bKeepPosition = false);
    virtual void SetHeight(float fHeight, bool bKeepPosition = false);
    virtual void DoDraw();
    // Copies no more rows and columns than the texture holds; the rest of the array
    // stays as it is.
    virtual void GetData(eC_TArray<unsigned char>* pkData);
    virtual void Clear(unsigned char ubRed, unsigned char ubGreen, unsigned char ubBlue, unsigned char ubAlpha);
    // The first value is the plane's alpha; the others are not used.
    virtual void SetAlphaValues(unsigned char ubA0, unsigned char ubA1, unsigned char ubA2, unsigned char ubA3);
    virtual void SetTopLeftU(float fU);
    virtual void SetTopLeftV(float fV);
    virtual void SetBottomLeftU(float fU);
    virtual void SetBottomLeftV(float fV);
    virtual void SetBottomRightU(float fU);
    virtual void SetBottomRightV(float fV);
    virtual void SetTopRightU(float fU);
    virtual void SetTopRightV(float fV);
    virtual bool FinishDrawToBitmap();
    // Makes the texture the render bitmap; false, and nothing changed, without one.
    virtual bool DrawToBitmap();

    float GetUScale() const { return m_fUScale; }
    float GetVScale() const { return m_fVScale; }
    unsigned char GetAlpha() const { return m_ubAlpha; }
    // Null when the plane has no texture.
    rUDO_Texture* GetTexture() const { return m_pkTexture; }
    // The texture mapping: translation, u axis and v axis.
    const float* GetMapping() const { return m_afMapping; }
    // Stored corner coordinates (scaled into the texture).
    float GetStoredUV(unsigned int uiIndex) const { return m_kUV[uiIndex]; }

    // The power-of-two side for a plane side, or 0 when the side is not finite,
    // below 1 or needs more than MAX_TEXTURE_SIDE.
    static unsigned int TextureSide(float fSide);

private:
    void CreateTexture();
    void UpdateVertices();
    void UpdateUVValues();
    // Level 0 of the texture, or null.
    rUDO_Bitmap* Level0() const;

    REdeDivovUVE& m_kWrap;
    rUDO_Texture* m_pkTexture;
    rUDO_Primitive* m_pkPrimitive;
    // tx, ty, tz, ux, uy, uz, vx, vy, vz
    float m_afMapping[9];
    unsigned char m_ubAlpha;
};

#endif
