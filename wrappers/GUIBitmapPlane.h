#ifndef GUIBITMAPPLANE_H
#define GUIBITMAPPLANE_H

#include "Include/Core/Utils/eC_TArray.h"

class CGUIObject;

// An off-screen render target that belongs to one GUI object: the object's
// subtree is drawn into it, and it is then drawn back onto the screen, as a plain
// blit at the object's place or as a rectangle placed in 3D space, rotated and
// seen in perspective. This base holds the geometry every implementation shares;
// the pixels are the graphics library's. The graphics wrapper creates, keeps and
// deletes the planes by ID (ID 0 is the wrapper's dummy plane).
class CGUIBitmapPlane
{
public:
    // The near and far distances of the 3D view.
    static const float ms_vNear;
    static const float ms_vFar;

    CGUIBitmapPlane(unsigned int uiID, const CGUIObject& kOwner, float fWidth, float fHeight);
    virtual ~CGUIBitmapPlane();

    // Resizes the plane; unless the position is kept, it grows about its centre.
    virtual void SetWidth(float fWidth, bool bKeepPosition = false);
    virtual void SetHeight(float fHeight, bool bKeepPosition = false);
    // Draws the plane; the base cannot and logs that.
    virtual void DoDraw();
    // Copies the plane's pixels into the array; the base has none.
    virtual void GetData(eC_TArray<unsigned char>* pkData) { (void)pkData; }
    virtual void Clear(unsigned char ubRed, unsigned char ubGreen, unsigned char ubBlue, unsigned char ubAlpha);
    virtual void SetAlphaValues(unsigned char ubA0, unsigned char ubA1, unsigned char ubA2, unsigned char ubA3);
    // Texture coordinates of the four corners, in parts of the plane (0 to 1).
    virtual void SetTopLeftU(float fU);
    virtual float GetTopLeftU() const;
    virtual void SetTopLeftV(float fV);
    virtual float GetTopLeftV() const;
    virtual void SetBottomLeftU(float fU);
    virtual float GetBottomLeftU() const;
    virtual void SetBottomLeftV(float fV);
    virtual float GetBottomLeftV() const;
    virtual void SetBottomRightU(float fU);
    virtual float GetBottomRightU() const;
    virtual void SetBottomRightV(float fV);
    virtual float GetBottomRightV() const;
    virtual void SetTopRightU(float fU);
    virtual float GetTopRightU() const;
    virtual void SetTopRightV(float fV);
    virtual float GetTopRightV() const;
    // The distance at which the plane is shown at its natural size.
    virtual float Get2DPlaneDistance();
    // The hooks around drawing into the plane and back to the screen.
    virtual bool FinishDrawToBitmap() { return true; }
    virtual bool DrawToBitmap() { return true; }
    virtual bool DrawToScreen() { return true; }

    // Places the plane so that its owner's top-left corner shows at (x, y).
    void SetPos2D(float fX, float fY);
    float GetXPos2D() const;
    float GetYPos2D() const;
    void ResetRotation();
    // Rotation about the plane's own x and y axes through its centre, in degrees;
    // any angle but 0 shows the plane in perspective.
    void SetXRotation(float fDegrees) { m_fXRotation = fDegrees; }
    float GetXRotation() const { return m_fXRotation; }
    void SetYRotation(float fDegrees) { m_fYRotation = fDegrees; }
    float GetYRotation() const { return m_fYRotation; }
    float GetCenterOfProjectionAbsX() const;
    float GetCenterOfProjectionAbsY() const;

    unsigned int GetID() const { return m_uiID; }
    const CGUIObject& GetOwner() const { return *m_pkOwner; }
    float GetWidth() const { return m_fWidth; }
    float GetHeight() const { return m_fHeight; }
    unsigned char GetBytesPerPixel() const { return m_ubBytesPerPixel; }
    float GetXPos() const { return m_fXPos; }
    float GetYPos() const { return m_fYPos; }
    float GetZPos() const { return m_fZPos; }

protected:
    // Corner indices into the UV array: (u, v) of top left, bottom left, bottom
    // right and top right.
    enum UVIndex_t
    {
        UV_TOPLEFT_U,
        UV_TOPLEFT_V,
        UV_BOTTOMLEFT_U,
        UV_BOTTOMLEFT_V,
        UV_BOTTOMRIGHT_U,
        UV_BOTTOMRIGHT_V,
        UV_TOPRIGHT_U,
        UV_TOPRIGHT_V,
        UV_COUNT
    };

    void SetU(UVIndex_t eIndex, float fU) { m_kUV[eIndex] = fU * m_fUScale; }
    void SetV(UVIndex_t eIndex, float fV) { m_kUV[eIndex] = fV * m_fVScale; }
    float GetU(UVIndex_t eIndex) const { return m_fUScale != 0.0f ? m_kUV[eIndex] / m_fUScale : 0.0f; }
    float GetV(UVIndex_t eIndex) const { return m_fVScale != 0.0f ? m_kUV[eIndex] / m_fVScale : 0.0f; }

    float m_fReferenceWidth;
    float m_fReferenceHeight;
    bool m_bScaleWithOwner;
    eC_TArray<float> m_kUV;
    float m_fUScale;
    float m_fVScale;
    unsigned int m_uiCachedScreenWidth;
    unsigned int m_uiCachedScreenHeight;
    float m_fCachedDistance;
    unsigned int m_uiID;
    const CGUIObject* m_pkOwner;
    float m_fXPos;
    float m_fYPos;
    float m_fZPos;
    float m_fXRotation;
    float m_fYRotation;
    float m_fZRotation;
    float m_fWidth;
    float m_fHeight;
    unsigned char m_ubBytesPerPixel;
    unsigned int m_uiSurfaceImageType;
    float m_fFieldOfView;

private:
    CGUIBitmapPlane(const CGUIBitmapPlane&);
    CGUIBitmapPlane& operator=(const CGUIBitmapPlane&);
};

#endif
