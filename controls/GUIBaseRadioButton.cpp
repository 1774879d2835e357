/*
 * Draws a radio button as concentric circles over the check box's state: a ring in the state
 * colour, a dark fill and, when selected, a dot. Clicks run only the button's command; selection
 * is left to the radio button group. Streaming adds its own header and footer around the check
 * box's data.
 */
#include "Include/Core/Control/GUIBaseRadioButton.h"

#include "core/GUIComponentManager.h"
#include "Include/Core/Control/GUIRadioButtonGroup.h"
#include "resources/GUIProperties.h"
#include "wrappers/GfxWrap.h"

namespace
{
// The colour of the selected dot.
const GlobalProperty_t ceColorDot = -11;

// Shrinks every side by fBy: a 20 x 20 rect inset by 5 becomes 10 x 10.
CGUIRect Inset(const CGUIRect& kRect, float fBy)
{
    return CGUIRect(kRect.GetX1() + fBy, kRect.GetY1() + fBy, kRect.GetX2() - fBy, kRect.GetY2() - fBy);
}
}  // namespace

CGUIBaseRadioButton::CGUIBaseRadioButton() : m_pkGroup(nullptr)
{
    SetXMLTag("GUIBaseRadioButton");
}

// The base gets no parent; a non-null group takes the button through AddObject instead.
CGUIBaseRadioButton::CGUIBaseRadioButton(CGUIRadioButtonGroup* pkGroup, const CGUIRect& kRect,
                                         const bool& bSelected, const ObjectHandle_t& uiID)
    : CGUIBaseCheckBox(nullptr, kRect, bSelected, uiID), m_pkGroup(pkGroup)
{
    SetXMLTag("GUIBaseRadioButton");
    if (pkGroup)
        pkGroup->AddObject(this);
}

CGUIBaseRadioButton::~CGUIBaseRadioButton() {}

// Skips CGUIBaseCheckBox's DoClick by calling CGUIBaseButton's directly.
bool CGUIBaseRadioButton::DoClick(const float& fX, const float& fY)
{
    // The group selects; the button only runs its command.
    return CGUIBaseButton::DoClick(fX, fY);
}

bool CGUIBaseRadioButton::DoDraw()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    CGfxWrap& kGfx = kRegistry.GetGfxWrap();
    const CGUIProperties& kProperties = kRegistry.GetProperties();
    const CGUIRect kIcon = CalculateAbsoluteIconRect();
    // Layering on a 20 x 20 icon: the full circle in the state colour, a dark circle inset by 2
    // leaving a 2-pixel ring, and a 10 x 10 dot inset by 5 when selected.
    SetDrawingColor(kProperties.GetGlobalColorProperty(StateColor(*this)));
    kGfx.Ellipse(kIcon, true);
    kGfx.SetForegroundColor(23, 23, 23, 255);
    kGfx.Ellipse(Inset(kIcon, 2), true);
    if (IsSelected())
    {
        SetDrawingColor(kProperties.GetGlobalColorProperty(ceColorDot));
        kGfx.Ellipse(Inset(kIcon, 5), true);
    }
    PlaceAndPrintLabel();
    return true;
}

void CGUIBaseRadioButton::ReadFromStream()
{
    // Checks the version range; the button has no fields of its own, so the check box's data
    // follows directly.
    ReadStreamingHeader(BASERADIOBUTTON_CLASS_VERSION, BASERADIOBUTTON_OLDEST_CLASS_VERSION);
    CGUIBaseCheckBox::ReadFromStream();
}

void CGUIBaseRadioButton::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, BASERADIOBUTTON_CLASS_VERSION);
    CGUIBaseCheckBox::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
