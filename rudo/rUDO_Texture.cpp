/*
 * Builds a texture of up to eleven equally sized bitmaps taken from the screen and lets only one
 * level be locked at a time. The constructor leaves IsValid false when the level count or size is
 * out of range, the screen is null or a bitmap cannot be made. Lock records the level and the keep
 * flag; Unlock hands the changed rectangle to that bitmap and, unless keep was set, calls
 * CreateMipMaps for the next level.
 */
#include "rudo/rUDO_Texture.h"

#include "rudo/rUDO_Bitmap.h"
#include "rudo/rUDO_Screen.h"

namespace
{
// Floor of the base-2 logarithm: 8 gives 3, and 1 gives 0.
unsigned int Log2(unsigned int uiValue)
{
    unsigned int uiShift = 0;
    while (uiValue > 1)
    {
        uiValue >>= 1;
        ++uiShift;
    }
    return uiShift;
}
}

rUDO_Texture::rUDO_Texture(rUDO_Screen* pkScreen, unsigned int uiType, unsigned int uiWidth,
                           unsigned int uiHeight, int iLevels)
    : m_ubLocked(0), m_uiLockedLevel(0), m_ubKeepLevels(0), m_ubValid(0), m_uiLog2Width(0), m_uiLog2Height(0),
      m_uiWidthMask(0), m_uiHeightMask(0), m_pkScreen(pkScreen), m_apkLevels{}, m_uiLevelCount(0)
{
    if (iLevels < -1 || iLevels >= MAX_LEVELS)
        return;
    // x & (x - 1) clears the lowest set bit, so it is 0 for a power of two: 64 & 63 = 0, while 48
    // & 47 = 32.
    if ((uiWidth & (uiWidth - 1)) != 0 || (uiHeight & (uiHeight - 1)) != 0)
        return;
    // The count is set before the bitmaps are made, so the destructor's null check covers levels
    // left empty by a failed creation.
    m_uiLevelCount = static_cast<unsigned int>(iLevels + 1);
    for (unsigned int i = 0; i < m_uiLevelCount; ++i)
    {
        m_apkLevels[i] = pkScreen != nullptr ? pkScreen->CreateBitmap(uiType, uiWidth, uiHeight, 0, nullptr) : nullptr;
        if (m_apkLevels[i] == nullptr)
            return;
    }
    m_uiLog2Width = Log2(uiWidth);
    m_uiLog2Height = Log2(uiHeight);
    // The masks wrap coordinates: with width 64 the mask is 63, and 70 & 63 = 6.
    m_uiWidthMask = uiWidth - 1;
    m_uiHeightMask = uiHeight - 1;
    m_ubValid = 1;
}

rUDO_Texture::~rUDO_Texture()
{
    for (unsigned int i = 0; i < m_uiLevelCount; ++i)
    {
        if (m_apkLevels[i] != nullptr)
            m_apkLevels[i]->Release();
    }
}

rUDO_Bitmap* rUDO_Texture::Lock(unsigned int uiLevel, bool bKeep)
{
    // A second Lock before Unlock gets null, as does a level that was never created.
    if (m_ubLocked != 0 || uiLevel >= m_uiLevelCount || m_apkLevels[uiLevel] == nullptr)
        return nullptr;
    m_uiLockedLevel = uiLevel;
    m_ubKeepLevels = bKeep ? 1 : 0;
    m_ubLocked = 1;
    m_apkLevels[uiLevel]->Lock();
    return m_apkLevels[uiLevel];
}

void rUDO_Texture::Unlock(unsigned int uiX1, unsigned int uiY1, unsigned int uiX2, unsigned int uiY2)
{
    if (m_ubLocked == 0)
        return;
    m_apkLevels[m_uiLockedLevel]->Unlock(uiX1, uiY1, uiX2, uiY2);
    // The last level has no next level, so nothing is regenerated after it.
    if (m_ubKeepLevels == 0 && m_uiLockedLevel + 1 < m_uiLevelCount)
        CreateMipMaps(m_uiLockedLevel + 1);
    m_ubLocked = 0;
    m_ubKeepLevels = 0;
}

rUDO_Bitmap* rUDO_Texture::GetBitmap(unsigned int uiLevel)
{
    return uiLevel < m_uiLevelCount ? m_apkLevels[uiLevel] : nullptr;
}

void rUDO_Texture::CreateMipMaps(unsigned int) {}
