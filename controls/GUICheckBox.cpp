/*
 * Draws a check box from ten images, a selected and a not-selected one for each of five states,
 * and streams them in and out along with the base check box's data. Both constructors run Init,
 * which sets the XML tag, fills the images from fixed resource values while the global property
 * holds, and resets the nine-patch; the destructor releases the images. Reading first releases the
 * current images, then reads the header and hands the base-class read to the image set as a
 * callback. Writing puts the header, base data, image tags and footer in that order.
 */
#include "Include/Core/Control/GUICheckBox.h"

#include "core/GUIComponentManager.h"
#include "resources/GUIProperties.h"
#include "resources/GUIStreamWriter.h"

namespace
{
CGUIToggleImages::Tags_t ckTags = {
    "SelectedImageIDNormal",       "SelectedImageIDHighlighted",    "SelectedImageIDPressed",
    "SelectedImageIDGrayedOut",    "SelectedImageIDFocussed",       "NotSelectedImageIDNormal",
    "NotSelectedImageIDHighlighted", "NotSelectedImageIDPressed",   "NotSelectedImageIDGrayedOut",
    "NotSelectedImageIDFocussed"};
// The oldest records name the images alike.
CGUIToggleImages::Tags_t& ckOldTags = ckTags;
// While this global property is true, check boxes made in code take the framework's look.
const GlobalProperty_t ceUseDefaultImages = -1;
}  // namespace

CGUICheckBox::CGUICheckBox()
{
    Init();
}

CGUICheckBox::CGUICheckBox(CGUICompositeObject* pkParent, float fX, float fY, float fWidth, float fHeight,
                           const bool& bSelected, const ObjectHandle_t& uiID)
    : CGUIBaseCheckBox(pkParent, CGUIRect(CGUIPoint(fX, fY), fWidth, fHeight), bSelected, uiID)
{
    Init();
}

CGUICheckBox::~CGUICheckBox()
{
    DeInit();
}

void CGUICheckBox::Init()
{
    SetXMLTag("GUICheckBox");
    // The images are set here only while the global flag is true; otherwise this step leaves them
    // untouched.
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(ceUseDefaultImages))
        SetImages(-5, -4, -3, -2, -1, -10, -9, -8, -7, -6);
    m_kImages.kNinePatch = CGUINinePatch();
}

void CGUICheckBox::SetImages(const ImageResource_t& eSelectedFocused, const ImageResource_t& eSelectedHighlighted,
                             const ImageResource_t& eSelectedPressed, const ImageResource_t& eSelectedNormal,
                             const ImageResource_t& eSelectedGrayedOut, const ImageResource_t& eNotSelectedFocused,
                             const ImageResource_t& eNotSelectedHighlighted,
                             const ImageResource_t& eNotSelectedPressed, const ImageResource_t& eNotSelectedNormal,
                             const ImageResource_t& eNotSelectedGrayedOut)
{
    m_kImages.Set({eSelectedFocused, eSelectedHighlighted, eSelectedPressed, eSelectedNormal, eSelectedGrayedOut,
                   eNotSelectedFocused, eNotSelectedHighlighted, eNotSelectedPressed, eNotSelectedNormal,
                   eNotSelectedGrayedOut});
}

void CGUICheckBox::DeInit()
{
    m_kImages.ReleaseAll();
}

bool CGUICheckBox::DoDraw()
{
    return DrawImages(m_kImages);
}

void CGUICheckBox::ReadFromStream()
{
    // Releasing first keeps images held before the read from lingering once the stream supplies
    // new ones.
    DeInit();
    const unsigned int uiVersion = ReadStreamingHeader(CHECKBOX_CLASS_VERSION, CHECKBOX_OLDEST_CLASS_VERSION);
    // The base-class read is passed in rather than called here, so the image set decides when it
    // runs relative to reading its own tags.
    m_kImages.Read(uiVersion, "GUICheckBox", ckTags, ckOldTags, [this]() { CGUIBaseCheckBox::ReadFromStream(); });
}

void CGUICheckBox::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CHECKBOX_CLASS_VERSION);
    // Passing false writes the base data without its own class ID, since the header written above
    // already carries one.
    CGUIBaseCheckBox::WriteToStream(false);
    m_kImages.Write("GUICheckBox", ckTags);
    WriteStreamingFooter(bWriteClassID);
}
