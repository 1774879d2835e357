/*
 * Radio button drawn from ten images, one for each pairing of selected or not selected with a
 * visual state, all held in m_kImages. The images are set in code through SetImages or read from a
 * stream; for reading, both the current tag names and an older set are handed to m_kImages.Read
 * together with the record version. DeInit releases the images, both on destruction and before a
 * new read.
 */
#include "Include/Core/Control/GUIRadioButton.h"

#include "core/GUIComponentManager.h"
#include "resources/GUIProperties.h"

namespace
{
// Tag names that WriteToStream writes; ckOldTags holds older names for the same ten images and is
// passed to Read alongside these.
CGUIToggleImages::Tags_t ckTags = {
    "SelectedIDNormal",    "SelectedIDHighlighted",    "SelectedIDPressed",    "SelectedIDGrayedOut",
    "SelectedIDFocussed",  "NotSelectedIDNormal",      "NotSelectedIDHighlighted", "NotSelectedIDPressed",
    "NotSelectedIDGrayedOut", "NotSelectedIDFocussed"};
CGUIToggleImages::Tags_t ckOldTags = {
    "IMG_STDCTRL_RB_SELECTED_NORMAL",       "IMG_STDCTRL_RB_SELECTED_HIGHLIGHTED",
    "IMG_STDCTRL_RB_SELECTED_PRESSED",      "IMG_STDCTRL_RB_SELECTED_GRAYEDOUT",
    "IMG_STDCTRL_RB_SELECTED_FOCUSSED",     "IMG_STDCTRL_RB_NOTSELECTED_NORMAL",
    "IMG_STDCTRL_RB_NOTSELECTED_HIGHLIGHTED", "IMG_STDCTRL_RB_NOTSELECTED_PRESSED",
    "IMG_STDCTRL_RB_NOTSELECTED_GRAYEDOUT", "IMG_STDCTRL_RB_NOTSELECTED_FOCUSSED"};
// While this global property is true, radio buttons made in code take the framework's look.
const GlobalProperty_t ceUseDefaultImages = -1;
}  // namespace

CGUIRadioButton::CGUIRadioButton()
{
    SetXMLTag("GUIRadioButton");
}

CGUIRadioButton::CGUIRadioButton(CGUIRadioButtonGroup* pkGroup, float fX, float fY, float fWidth, float fHeight,
                                 const bool& bSelected, const ObjectHandle_t& uiID)
    : CGUIBaseRadioButton(pkGroup, CGUIRect(CGUIPoint(fX, fY), fWidth, fHeight), bSelected, uiID)
{
    SetXMLTag("GUIRadioButton");
    // Only this constructor consults the global property; the default constructor sets no images.
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(ceUseDefaultImages))
        SetImages(-20, -19, -18, -17, -16, -15, -14, -13, -12, -11);
}

CGUIRadioButton::~CGUIRadioButton()
{
    DeInit();
}

void CGUIRadioButton::SetImages(const ImageResource_t& eSelectedFocused,
                                const ImageResource_t& eSelectedHighlighted, const ImageResource_t& eSelectedPressed,
                                const ImageResource_t& eSelectedNormal, const ImageResource_t& eSelectedGrayedOut,
                                const ImageResource_t& eNotSelectedFocused,
                                const ImageResource_t& eNotSelectedHighlighted,
                                const ImageResource_t& eNotSelectedPressed,
                                const ImageResource_t& eNotSelectedNormal,
                                const ImageResource_t& eNotSelectedGrayedOut)
{
    m_kImages.Set({eSelectedFocused, eSelectedHighlighted, eSelectedPressed, eSelectedNormal, eSelectedGrayedOut,
                   eNotSelectedFocused, eNotSelectedHighlighted, eNotSelectedPressed, eNotSelectedNormal,
                   eNotSelectedGrayedOut});
}

void CGUIRadioButton::DeInit()
{
    m_kImages.ReleaseAll();
}

bool CGUIRadioButton::DoDraw()
{
    return DrawImages(m_kImages);
}

void CGUIRadioButton::ReadFromStream()
{
    // Images held so far are released before the record supplies new ones.
    DeInit();
    const unsigned int uiVersion = ReadStreamingHeader(RADIOBUTTON_CLASS_VERSION, RADIOBUTTON_OLDEST_CLASS_VERSION);
    // The base part is read through the callback, so m_kImages.Read decides where in the record it
    // comes.
    m_kImages.Read(uiVersion, "GUIRadioButton", ckTags, ckOldTags,
                   [this]() { CGUIBaseRadioButton::ReadFromStream(); });
}

void CGUIRadioButton::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, RADIOBUTTON_CLASS_VERSION);
    CGUIBaseRadioButton::WriteToStream(false);
    m_kImages.Write("GUIRadioButton", ckTags);
    WriteStreamingFooter(bWriteClassID);
}
