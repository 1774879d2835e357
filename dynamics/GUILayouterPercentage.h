#ifndef GUILAYOUTERPERCENTAGE_H
#define GUILAYOUTERPERCENTAGE_H

#include "dynamics/GUILayouter.h"

// Places and sizes an object in proportion to its parent: each factor is a
// fraction of the parent's width or height (0.5 is half); a negative factor
// leaves that value alone.
class CGUILayouterPercentage : public CGUILayouter
{
public:
    static constexpr int LAYOUTER_CLASS_ID = -6;
    static constexpr unsigned int LAYOUTERPERCENTAGE_CLASS_VERSION = 1;

    CGUILayouterPercentage(CGUIObject* pkObject, float fX, float fY, float fWidth, float fHeight);

    virtual bool IsDependentOnParentSize() { return true; }
    // The edge does not matter; the object is invalidated in every case.
    virtual void DoLayout(eMovedEdges_t eMovedEdges);

    // "XPercentage", "YPercentage", "WidthPercentage", "HeightPercentage"; a factor
    // that is not finite leaves its value alone.
    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

    float GetXFactor() const { return m_fX; }
    float GetYFactor() const { return m_fY; }
    float GetWidthFactor() const { return m_fWidth; }
    float GetHeightFactor() const { return m_fHeight; }

private:
    float m_fX;
    float m_fY;
    float m_fWidth;
    float m_fHeight;
};

#endif
