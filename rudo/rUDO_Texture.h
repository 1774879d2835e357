#ifndef RUDO_TEXTURE_H
#define RUDO_TEXTURE_H

class rUDO_Bitmap;
class rUDO_Screen;

// A set of equally sized power-of-two bitmaps (levels) with the shift counts and
// masks that the textured rasterisers use for wrapping. Made by the screen's
// CreateTexture, which refuses a texture that could not be set up.
class rUDO_Texture
{
public:
    enum { MAX_LEVELS = 11 };

    // iLevels counts the levels beyond the first (-1 to 10); width and height must be
    // powers of two. Every level has the full size and memory of the library.
    rUDO_Texture(rUDO_Screen* pkScreen, unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight,
                 int iLevels);
    virtual ~rUDO_Texture();

    // Locks one level and returns its bitmap; null when the texture is locked already
    // or has no such level.
    virtual rUDO_Bitmap* Lock(unsigned int uiLevel, bool bKeep);
    virtual void Unlock(unsigned int uiX1, unsigned int uiY1, unsigned int uiX2, unsigned int uiY2);
    // Null for a level the texture does not have.
    virtual rUDO_Bitmap* GetBitmap(unsigned int uiLevel);
    virtual void CreateMipMaps(unsigned int uiLevel);

    bool IsValid() const { return m_ubValid != 0; }
    bool IsLocked() const { return m_ubLocked != 0; }
    unsigned int GetLevelCount() const { return m_uiLevelCount; }
    unsigned int GetLog2Width() const { return m_uiLog2Width; }
    unsigned int GetLog2Height() const { return m_uiLog2Height; }
    unsigned int GetWidthMask() const { return m_uiWidthMask; }
    unsigned int GetHeightMask() const { return m_uiHeightMask; }

    rUDO_Texture(const rUDO_Texture&) = delete;
    rUDO_Texture& operator=(const rUDO_Texture&) = delete;

private:
    unsigned char m_ubLocked;
    unsigned int m_uiLockedLevel;
    unsigned char m_ubKeepLevels;
    unsigned char m_ubValid;
    unsigned int m_uiLog2Width;
    unsigned int m_uiLog2Height;
    unsigned int m_uiWidthMask;
    unsigned int m_uiHeightMask;
    rUDO_Screen* m_pkScreen;
    rUDO_Bitmap* m_apkLevels[MAX_LEVELS];
    unsigned int m_uiLevelCount;
};

#endif
