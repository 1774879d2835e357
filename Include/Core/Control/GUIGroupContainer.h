#ifndef GUIGROUPCONTAINER_H
#define GUIGROUPCONTAINER_H

#include "Include/Core/Control/GUICompositeObject.h"

class CGUIText;

// A thin frame with a title around the children, the title interrupting the top
// edge (no title, no top edge). With AutoSize the container grows to hold each
// child added to it, never shrinking.
class CGUIGroupContainer : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -61;
    static constexpr unsigned int GROUPCONTAINER_CLASS_VERSION = 1;
    static constexpr unsigned int GROUPCONTAINER_OLDEST_CLASS_VERSION = 0;

    // An empty title text at (0, 0).
    CGUIGroupContainer();
    virtual ~CGUIGroupContainer();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    virtual bool DoDraw();
    virtual bool AddObject(CGUIObject* pkObject);

    void SetFrameMargins(float fX, float fY)
    {
        m_fFrameMarginX = fX;
        m_fFrameMarginY = fY;
    }
    void SetFrameColor(unsigned int uiColor) { m_uiFrameColor = uiColor; }
    void SetAutoSize(bool bAutoSize) { m_bAutoSize = bAutoSize; }
    // Takes the text (null for none), deleting the previous title.
    void SetTitle(CGUIText* pkTitle);
    CGUIText* GetTitle() const { return m_pkTitle; }

private:
    void Init();

    float m_fFrameMarginX;
    float m_fFrameMarginY;
    float m_fGrowthMarginX;
    float m_fGrowthMarginY;
    unsigned int m_uiFrameColor;
    CGUIText* m_pkTitle;
    bool m_bAutoSize;
};

#endif
