#ifndef RUDO_H
#define RUDO_H

class rUDO_Bitmap;
class rUDO_Renderer;
class rUDO_Screen;

// The graphics library object. Every user calls Init once and Exit once when done;
// the first Init builds the library's global tables and the last Exit frees them.
// The object creates screens and allocates the pixel memory of bitmaps.
class rUDO
{
public:
    typedef rUDO_Renderer* (*RendererFactory_t)(rUDO_Bitmap* pkBitmap);

    // The library object; null only when the heap cannot hold it.
    static rUDO* Init();
    static void Exit();

    // A screen whose buffers the library allocates. The bits per pixel are not used.
    virtual rUDO_Screen* CreateScreen(unsigned int uiIdentifier, unsigned int uiType, unsigned int uiWidth,
                                      unsigned int uiHeight, unsigned int uiBufferCount, unsigned int uiBitsPerPixel);
    // A screen over the given buffers: ppBuffers holds uiBufferCount entries (or is
    // null), and a null entry lets the library allocate that buffer. Null when the
    // screen cannot be made whole: an unknown type, a bad size or count, or no memory.
    virtual rUDO_Screen* CreateScreen(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight,
                                      unsigned int uiBufferCount, void** ppBuffers, unsigned char ubFlags);
    virtual bool CheckAbortFlag();
    virtual rUDO_Renderer* CreateRenderer(unsigned int uiRendererID, rUDO_Bitmap* pkBitmap);
    // Pixel memory of a bitmap that owns it (flags 0); null for other flags, for the
    // run-length types, for types without a size and for sizes beyond a bitmap's.
    virtual void* AllocBitmapBuffer(unsigned int uiType, unsigned char ubFlags, unsigned int uiWidth,
                                    unsigned int uiHeight);
    virtual void FreeBitmapBuffer(void* pMemory, unsigned char ubFlags);
    virtual int GetKey();
    virtual int GetMouse(int& riX, int& riY);
    virtual void GetMousePos(int& riX, int& riY);
    virtual ~rUDO();
    virtual bool InternalRegisterRenderer(unsigned int uiRendererID, RendererFactory_t pfnFactory);
    virtual void InitInstance();
    virtual void ExitInstance();

    static rUDO* ms_pkRUDO;
    // Init calls not yet matched by Exit.
    static unsigned int m_uiRefCounter;

    rUDO(const rUDO&) = delete;
    rUDO& operator=(const rUDO&) = delete;

protected:
    rUDO();

private:
    struct RendererEntry_t
    {
        unsigned int uiID;
        RendererFactory_t pfnFactory;
        RendererEntry_t* pkNext;
    };

    void FreeRenderers();

    bool m_bAbort;
    RendererEntry_t* m_pkRenderers;
};

#endif
