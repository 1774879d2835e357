#ifndef EIMG_H
#define EIMG_H

class eC_File;
class eImg_Decoder;
class rUDO_Bitmap;
class rUDO_Screen;

// One loaded image: the colour bitmap, the A8 alpha bitmap or null, and whether the
// record owns them. An owning record releases the colour bitmap, then the alpha
// bitmap, when it is destroyed.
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

// The image loader: finds the decoder of a file by letting each decoder probe the
// file's header, never by its name, and turns the file into rUDO bitmaps. The
// library's own formats are wrapped in place where they can be; every other image
// is decoded into a temporary ARGB32 bitmap, from which the colour bitmap of the
// requested type and an optional A8 alpha bitmap are made.
//
// The decoders are single objects and keep the header they probed, so loading is
// not re-entrant: one image at a time, in one task. No message is logged here; the
// caller logs a failed load.
class eImg
{
public:
    enum
    {
        DECODER_JPEG,
        DECODER_PNG,
        DECODER_BMP,
        DECODER_TGA,
        DECODER_RLE,
        DECODER_RAW,
        DECODER_BLU,
        DECODER_COUNT
    };

    // Load flags. The top 16 bits are added to the flags of the stretch blits that
    // scale a decoded image to the destination size (0x40000: bilinear).
    enum : unsigned int
    {
        LOAD_DITHER = 0x1,
        // The temporary bitmap takes the colour bitmap's size; a load whose image is
        // of another size fails, as the decoders write their image's size.
        LOAD_DESTINATION_SIZE = 0x2,
        LOAD_STRETCH_FLAGS = 0xFFFF0000u
    };

    // Creates the seven decoders when the table is empty.
    static void Init();
    // Deletes the decoders and empties the table.
    static void Exit();

    // Loads one image into the record: the in-place formats first, then decoding.
    // Width and height 0 mean the image's own size; an alpha bitmap is made only for
    // alpha type 5 (A8) and an image with transparency.
    static bool Load_Img(eC_File* pkFile, rUDO_Screen* pkScreen, eImg_Bitmap* pkImage, unsigned int uiColorType,
                         unsigned int uiAlphaType, unsigned int uiWidth, unsigned int uiHeight,
                         unsigned int uiFlags);
    // The decoding path: probes the file, creates the bitmaps and decodes into them.
    // A null pointer asks for no bitmap of that kind. On failure both are null.
    static bool Load_ImgExt(eC_File* pkFile, rUDO_Screen* pkScreen, rUDO_Bitmap** ppkColor,
                            rUDO_Bitmap** ppkAlpha, unsigned int uiColorType, unsigned int uiAlphaType,
                            unsigned int uiWidth, unsigned int uiHeight, unsigned int uiFlags);
    // Decodes into bitmaps that exist already, scaling to their size; a null decoder
    // probes the file first (and is released afterwards).
    static bool Load_ImgExt(eC_File* pkFile, rUDO_Screen* pkScreen, rUDO_Bitmap* pkColor, rUDO_Bitmap* pkAlpha,
                            unsigned int uiFlags, eImg_Decoder* pkDecoder);
    // The ordered 2 x 2 dither of an RGB32 or ARGB32 bitmap; the second argument is not
    // used. Each pixel keeps its alpha byte; other bitmap types are left alone.
    static void Dither_Img(rUDO_Bitmap* pkBitmap, unsigned int uiUnused);

    // The decoders in probing order; empty slots are skipped.
    static eImg_Decoder* apkDecoders[DECODER_COUNT];

private:
    // The first decoder of the table that accepts the file, or null.
    static eImg_Decoder* Probe(eC_File* pkFile);
};

#endif
