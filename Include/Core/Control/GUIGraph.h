#ifndef GUIGRAPH_H
#define GUIGRAPH_H

#include "core/GUIColorPropertyObserver.h"
#include "core/GUIIDTypes.h"
#include "Include/Core/Control/GUIGraphFunction.h"
#include "Include/Core/Control/GUIObject.h"
#include "Include/Core/Utils/eC_TArray.h"

// Up to ten functions of the application drawn over two axes that cross at the
// control's centre shifted by an offset. Each axis is linear or logarithmic with
// its own scale (values per pixel), grid spacing and label format. The finger
// shifts the origin, a double click puts it back. The graph holds no data: every
// drawing pass samples the functions anew, only over the columns being redrawn.
class CGUIGraph : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -66;
    static constexpr unsigned int GRAPH_CLASS_VERSION = 1;
    static constexpr unsigned int INDEX_AXISCOLOR = 0;
    static constexpr unsigned int INDEX_HELPERCOLOR = 1;
    // Function i is drawn in slot INDEX_LINECOLOR + i.
    static constexpr unsigned int INDEX_LINECOLOR = 10;
    static constexpr unsigned int MAX_FUNCTIONS = 10;

    enum AxisStyle_t
    {
        AXIS_LINEAR = 0,
        AXIS_LOGARITHMIC = 1
    };

    // Grid lines drawn (AxisAlignment).
    enum GridLines_t
    {
        GRID_NONE = 0,
        GRID_HORIZONTAL = 1,
        GRID_VERTICAL = 2,
        GRID_BOTH = 3
    };

    // One axis's scale and labels. Value-Spacing is used by the horizontal axis only.
    struct Axis_t
    {
        unsigned char ubStyle;
        float fScaling;
        unsigned int uiLabelSpacing;
        unsigned int uiValueSpacing;
        unsigned int uiLogBase;
        bool bDecimals;
        unsigned char ubDecimals;
    };

    CGUIGraph();
    virtual ~CGUIGraph();

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);
    // With Interactive set, the origin follows the finger, or goes back to the centre.
    virtual bool DoDoubleClick(const float& fX, const float& fY);
    virtual bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY);
    virtual bool DoDraw();
    virtual bool IsHighlightable() const { return false; }

    void Init();
    // The label format of both axes from their scaling and label spacing.
    void CalcDecimals();
    void DrawAxis();
    void DrawData(const unsigned int& uiIndex);

    // The function drawn in entry uiIndex (not owned), or none; an index beyond the
    // ten entries is ignored.
    void SetFunction(unsigned int uiIndex, CGUIGraphFunction* pkFunction);
    CGUIGraphFunction* GetFunction(unsigned int uiIndex) const;

    // Axes as a whole; call CalcDecimals afterwards for labels that follow the scale.
    Axis_t& XAxis() { return m_kXAxis; }
    Axis_t& YAxis() { return m_kYAxis; }
    const Axis_t& XAxis() const { return m_kXAxis; }
    const Axis_t& YAxis() const { return m_kYAxis; }

    void SetOffset(float fOffsetX, float fOffsetY);
    float GetOffsetX() const { return m_fOffsetX; }
    float GetOffsetY() const { return m_fOffsetY; }
    void SetInteractive(bool bInteractive) { m_bInteractive = bInteractive; }
    bool IsInteractive() const { return m_bInteractive; }
    void SetGridLines(unsigned char ubAlignment) { m_ubAxisAlignment = ubAlignment; }
    // Replaces the held font request.
    void SetFont(FontResource_t eFont);
    FontResource_t GetFont() const { return m_eFont; }
    unsigned int GetLineColorCount() const { return m_uiLineColorCount; }

private:
    // The horizontal value of a pixel column, and the row of a function value.
    double ValueAtColumn(double dColumn, double dOriginX) const;
    double RowOfValue(double dValue, double dOriginY) const;
    eC_String Label(const Axis_t& kAxis, double dValue) const;
    void RemoveLineColors();

    Axis_t m_kXAxis;
    Axis_t m_kYAxis;
    float m_fOffsetX;
    float m_fOffsetY;
    FontResource_t m_eFont;
    float m_fAxisLineWidth;
    float m_fDrawLineWidth;
    unsigned char m_ubAxisAlignment;
    float m_fHelperLineWidth;
    eC_TArray<CGUIGraphFunction*> m_kFunctions;
    unsigned int m_uiLineColorCount;
    bool m_bInteractive;
};

#endif
