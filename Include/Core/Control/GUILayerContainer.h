#ifndef GUILAYERCONTAINER_H
#define GUILAYERCONTAINER_H

#include "Include/Core/Control/GUICompositeObject.h"

// Has its children drawn into a display layer of its own: while it draws, the
// layer is the drawing target, is shown, and its visible window follows the
// container (clipped by the ancestors with ApplyClipping). Where the layer cannot
// be used, UserContent shows a grey placeholder with a red diagonal.
class CGUILayerContainer : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -65;
    static constexpr unsigned int LAYERCONTAINER_CLASS_VERSION = 3;
    static constexpr unsigned int LAYERCONTAINER_OLDEST_CLASS_VERSION = 0;

    CGUILayerContainer();
    // Hides and unbinds the layer.
    virtual ~CGUILayerContainer();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDraw();
    // Hides or shows the layer with the container.
    virtual void SetInvisible(const bool& bInvisible);
    using CGUICompositeObject::SetInvisible;
    virtual void HandleDraw(const CGUIRect& kAbsRect);
    virtual bool DoPostDraw();

    // Binds the container to its layer when the display environment has it.
    void CheckLayerID();
    // Unbinds the old layer and binds the new one.
    void SetLayerID(unsigned int uiLayerID);
    unsigned int GetLayerID() const { return m_uiLayerID; }
    bool IsLayerBound() const { return m_bLayerBound; }
    void SetUserContent(bool bUserContent) { m_bUserContent = bUserContent; }
    void SetApplyClipping(bool bApplyClipping) { m_bApplyClipping = bApplyClipping; }

private:
    bool m_bLayerBound;
    unsigned int m_uiLayerID;
    bool m_bUserContent;
    bool m_bApplyClipping;
    float m_fSavedOffsetX;
    float m_fSavedOffsetY;
    unsigned int m_uiPreviousLayerID;
};

#endif
