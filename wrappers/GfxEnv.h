#ifndef GFXENV_H
#define GFXENV_H

#include "core/GUICommonEnums.h"
#include "Include/Core/Utils/eC_TArray.h"
#include "Include/Core/Utils/eC_TListDoubleLinked.h"

class CGfxWrap;
class CGUIObject;
class CGUIRect;
class eC_String;

// One display layer: its buffers, where it sits on the display, how much of it is
// visible and how it is blended.
struct LayerConfiguration_t
{
    unsigned int uiLayerID = 0;
    // The layer the environment created for its own frame buffers.
    bool bMainLayer = false;
    CGUICommonEnums::ImageType_t eColorFormat = CGUICommonEnums::IMAGE_TYPE_RGB565;
    unsigned int uiBufferCount = 0;
    void* pFrameBuffer0 = nullptr;
    void* pFrameBuffer1 = nullptr;
    // Reported by the graphics wrapper after each frame.
    void* pDrawingBuffer = nullptr;
    void* pDisplayBuffer = nullptr;
    bool bMainLayerProperties = false;
    int iXPos = 0;
    int iYPos = 0;
    // The buffer's size in pixels; the padded width is the pixels of one buffer line.
    unsigned int uiWidth = 0;
    unsigned int uiHeight = 0;
    unsigned int uiPaddedWidth = 0;
    // 255 is opaque; the environment's global alpha applies on top when merging.
    unsigned char ubAlpha = 255;
    bool bVisible = true;
    // The visible part, relative to the layer's own origin.
    int iVisibleX = 0;
    int iVisibleY = 0;
    unsigned int uiVisibleWidth = 0;
    unsigned int uiVisibleHeight = 0;
    // The GUI object whose position the layer follows; not owned.
    CGUIObject* pkObject = nullptr;
    // The layer was drawn into; the graphics wrapper merges only updated layers.
    bool bUpdated = false;
};

// The display the graphics wrapper draws for: its size, colour format and frame
// buffers, and its layers. The base class does nothing on the hardware; a back end
// derives from it and shows the frames. The environment is a singleton reached
// through the component registry, which installs a null environment when asked
// before one exists. Used by the GUI task only.
class CGfxEnv
{
public:
    // How the environment's surfaces are handled; the system always passes 1.
    typedef unsigned char SurfaceMode_t;

    // What changed on a layer, handed to UpdateLayer.
    typedef unsigned char LayerUpdate_t;
    enum
    {
        LAYER_UPDATE_VISIBILITY = 0x01,
        LAYER_UPDATE_VISIBLE_AREA = 0x06
    };

    // No layer, no main layer ID.
    static constexpr unsigned int NO_LAYER_ID = 0xFFFFFFFFu;

    // The frame buffers stay the caller's. The environment starts with one main
    // layer, ID 0, holding the first two of them.
    CGfxEnv(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eColorFormat,
            const unsigned int& uiWidth, const unsigned int& uiHeight,
            const unsigned int& uiBufferCount, void** ppFrameBuffers, const bool& bResizable);
    virtual ~CGfxEnv();

    // Deletes the installed environment through the registry.
    static void DeleteInstance();

    virtual void SetScreenSize(const unsigned int& uiWidth, const unsigned int& uiHeight);
    virtual void SetVSyncEnabled(const bool& bEnabled);
    virtual bool IsCreated() const;
    virtual SurfaceMode_t GetSurfaceMode() const;
    virtual CGUICommonEnums::ImageType_t GetColorFormat() const;
    virtual unsigned int GetWidth() const;
    virtual unsigned int GetHeight() const;
    virtual unsigned char GetBPP() const;
    virtual bool IsResizable() const;
    // Whether the graphics wrapper has to compose the layers itself.
    virtual bool NeedsManualMerge() const;
    // Whether the back end copies redrawn areas into the next drawing buffer.
    virtual bool SupportsCopy() const;
    virtual unsigned int GetBufferCount() const;
    virtual void** GetFrameBuffers() const;
    virtual bool IsVSyncEnabled() const;

    // Brings one redrawn rectangle to the display; the base does nothing (false).
    virtual bool RefreshScreen(const CGUIRect& kRect);
    // Calls RefreshScreen for each rectangle in list order; true.
    virtual bool RefreshScreen(const eC_TListDoubleLinked<CGUIRect>& kRects);
    virtual void SetCliprect(const CGUIRect& kRect);
    virtual void SetWindowCaption(const eC_String& kCaption);
    virtual bool SwapBuffers();
    virtual bool InitDisplay();
    virtual void DeInitDisplay();
    // Records which of the layer's buffers is drawn and which is shown; false for
    // an unknown layer. The last two arguments are not used.
    virtual bool UpdateLayerBuffers(const unsigned int& uiLayerID, void* pDrawingBuffer,
                                    void* pDisplayBuffer, const unsigned int& uiUnused1,
                                    const unsigned int& uiUnused2);
    // A back end pushes the layer's changes to the hardware here.
    virtual void UpdateLayer(const LayerConfiguration_t& kLayer, const LayerUpdate_t& eUpdate);
    virtual void StartOfRefresh();
    // Called once at the end of every frame, after UpdateLayerBuffers.
    virtual void EndOfRefresh();
    virtual bool IsNull();
    virtual void SetDevice(void* pDevice);
    virtual void* GetMergeBuffer() const;
    // A back end prepares the layer's hardware surface here.
    virtual void InitLayer(const LayerConfiguration_t& kLayer);

    // Appends a main layer holding the environment's frame buffers, unless a layer
    // with the ID exists. The first such ID becomes the main layer ID.
    void AddMainLayer(const unsigned int& uiLayerID, const bool& bMainLayerProperties);
    // Gives every main layer the ID and property flag, and makes the ID the main
    // layer ID.
    void SetMainLayerProperties(const unsigned int& uiLayerID, const bool& bMainLayerProperties);
    // Only while no main layer ID is set, and never to NO_LAYER_ID.
    void SetMainLayerID(const unsigned int& uiLayerID);
    unsigned int GetMainLayerID() const;
    bool IsMainLayer(const unsigned int& uiLayerID) const;

    // InitLayer for every layer, in order.
    void InitLayers();
    unsigned int GetNumberOfLayers() const;
    bool GetLayerConfig(const unsigned int& uiIndex, LayerConfiguration_t& kLayer) const;
    bool GetLayerConfigForID(const unsigned int& uiLayerID, LayerConfiguration_t& kLayer) const;

    // The graphics wrapper attaches itself when it has created its screens; not owned.
    void SetGfxWrap(CGfxWrap* pkGfxWrap);
    CGfxWrap* GetGfxWrap() const;

    // Makes the layer the one drawn into and tells the graphics wrapper. An unknown
    // ID makes the main layer active and gives false. False without a change when
    // no graphics wrapper is attached or the layer is active already.
    bool SetActiveLayerID(const unsigned int& uiLayerID, const bool& bMarkUpdated);
    unsigned int GetActiveLayerID() const;

    // The main layer is always shown whole: these refuse it, as an unknown ID.
    bool SetLayerVisible(const unsigned int& uiLayerID, const bool& bVisible);
    // A width or height beyond the layer's buffer is not taken; true all the same.
    bool SetLayerVisibleSize(const unsigned int& uiLayerID, const unsigned int& uiWidth,
                             const unsigned int& uiHeight);
    // A negative coordinate is not taken; true all the same.
    bool SetLayerVisiblePos(const unsigned int& uiLayerID, const int& iX, const int& iY);
    // Binds the layer to an object whose position it follows; null unbinds. A
    // second object for a bound layer is refused with a log line.
    void SetObjectForLayerID(const unsigned int& uiLayerID, CGUIObject* pkObject);
    // Moves every bound layer other than a main layer to its object's committed
    // absolute position.
    void UpdateLayerPositions();

    void SetGlobalAlpha(const unsigned char& ubAlpha);
    // ⌊global alpha × alpha / 255⌋.
    unsigned char ApplyGlobalAlpha(const unsigned char& ubAlpha) const;
    // From the top byte of the format: 1, 2, 3 or 4 for the known formats, else 0.
    unsigned int GetBytesPerPixel(const CGUICommonEnums::ImageType_t& eFormat) const;

protected:
    // The graphics wrapper draws into this layer from now on.
    virtual void SetTargetLayerOfGfxWrap(const unsigned int& uiLayerID);
    // The object's committed absolute position; false when it cannot be told.
    virtual bool GetObjectPosition(const CGUIObject& kObject, float& fX, float& fY) const;

    // Index of the layer with the ID, or NO_LAYER_ID.
    unsigned int FindLayer(const unsigned int& uiLayerID) const;
    // The layer with the ID unless it is unknown or the main layer.
    LayerConfiguration_t* FindSecondaryLayer(const unsigned int& uiLayerID);

    SurfaceMode_t m_eSurfaceMode;
    CGUICommonEnums::ImageType_t m_eColorFormat;
    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    unsigned char m_ubBPP;
    unsigned int m_uiBufferCount;
    void** m_ppFrameBuffers;
    bool m_bResizable;
    bool m_bNeedsManualMerge;
    bool m_bSupportsCopy;
    eC_TArray<LayerConfiguration_t> m_kLayers;
    unsigned int m_uiActiveLayerID;
    unsigned int m_uiActiveLayerIndex;
    CGfxWrap* m_pkGfxWrap;
    unsigned int m_uiMainLayerID;
    unsigned char m_ubGlobalAlpha;
    bool m_bVSyncEnabled;

private:
    // Makes the layer at the index active.
    void Activate(const unsigned int& uiIndex, const bool& bMarkUpdated);

    CGfxEnv(const CGfxEnv&);
    CGfxEnv& operator=(const CGfxEnv&);
};

#endif
