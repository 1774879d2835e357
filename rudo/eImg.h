#ifndef EIMG_H
#define EIMG_H

class eC_File;
class rUDO_Bitmap;
class rUDO_Screen;

// One loaded image: a colour bitmap and, for an image with transparency, a separate
// A8 alpha bitmap. A record that owns its bitmaps releases both when destroyed.
class eImg_Bitmap
{
public:
    eImg_Bitmap() : m_pkColor(nullptr), m_pkAlpha(nullptr), m_ubOwned(1) {}
    ~eImg_Bitmap();

    rUDO_Bitmap* m_pkColor;
    rUDO_Bitmap* m_pkAlpha;
    unsigned char m_ubOwned;

    eImg_Bitmap(const eImg_Bitmap&) = delete;
    eImg_Bitmap& operator=(const eImg_Bitmap&) = delete;
};

// The static front of the image loader: turns an image file into rUDO bitmaps of a
// requested pixel format. Used by the GUI task only, one image at a time.
//
// No decoder is installed yet: a load reports that and leaves the record empty.
class eImg
{
public:
    static void Init();
    static void Exit();

    // Loads the file into the record: a colour bitmap of uiColorType and, when the
    // image has transparency and uiAlphaType is A8, an alpha bitmap. Width and height
    // 0 mean the image's own size. False when nothing could be loaded.
    static bool Load_Img(eC_File* pkFile, rUDO_Screen* pkScreen, eImg_Bitmap* pkImage, unsigned int uiColorType,
                         unsigned int uiAlphaType, unsigned int uiWidth, unsigned int uiHeight,
                         unsigned int uiFlags);
};

#endif
