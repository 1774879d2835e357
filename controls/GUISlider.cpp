/*
 * Draws a slider from five images, a background and one knob image per state, on top of the base
 * slider's range and knob placement. SetImages and ReadFromStream request each stored image, and
 * DeInit releases them again. Both also size the knob from the normal knob image. DoDraw blits the
 * background, either as a stretched nine-patch or at the image's own thickness, then places,
 * stores and draws the knob. Which fields the record holds, and in what order, depends on its
 * version.
 */
#include "Include/Core/Control/GUISlider.h"

#include "controls/GUIImageRequests.h"

#include "core/GUIComponentManager.h"
#include "resources/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

namespace
{
// True when controls built by code take the framework's default look.
const GlobalProperty_t ciDefaultImagesProperty = -1;
}  // namespace

CGUISlider::CGUISlider()
{
    Init();
}

CGUISlider::CGUISlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const int& iValue, const int& iMinimum,
                       const int& iMaximum, const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase,
                       const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& uiID)
    : CGUIBaseSlider(pkParent, kRect, iValue, iMinimum, iMaximum, uiStepSize, eBase, eOrientation, uiID)
{
    Init();
}

CGUISlider::~CGUISlider()
{
    DeInit();
}

// The image IDs are zeroed before SetImages runs, since SetImages frees the stored ones. With the
// global default-images property on, the framework's images are set.
void CGUISlider::Init()
{
    SetXMLTag("GUISlider");
    m_eBackground = 0;
    m_eKnobNormal = 0;
    m_eKnobHighlighted = 0;
    m_eKnobPressed = 0;
    m_eKnobGrayedOut = 0;
    m_fBackgroundMargin = 0.0f;
    m_bStretchImages = false;
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(ciDefaultImagesProperty))
        SetImages(-24, -23, -22, -21, 0);
    m_kNinePatch = CGUINinePatch();
}

void CGUISlider::RequestImages(const ImageResource_t& eBackground, const ImageResource_t& eKnobNormal,
                               const ImageResource_t& eKnobHighlighted, const ImageResource_t& eKnobPressed,
                               const ImageResource_t& eKnobGrayedOut)
{
    NImageRequests::RequestEach({eBackground, eKnobNormal, eKnobHighlighted, eKnobPressed, eKnobGrayedOut});
}

void CGUISlider::RequestStoredImages()
{
    RequestImages(m_eBackground, m_eKnobNormal, m_eKnobHighlighted, m_eKnobPressed, m_eKnobGrayedOut);
}

void CGUISlider::DeInit()
{
    NImageRequests::FreeEach({m_eBackground, m_eKnobNormal, m_eKnobHighlighted, m_eKnobPressed, m_eKnobGrayedOut});
}

// The knob's vertical size is the normal knob image's height, and its horizontal size is the
// image's width.
void CGUISlider::SetKnobSizesFromImage(const ImageResource_t& eKnobNormal)
{
    const CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    SetKnobSizeVertical(static_cast<float>(kGfx.GetImgHeight(eKnobNormal)));
    SetKnobSizeHorizontal(static_cast<float>(kGfx.GetImgWidth(eKnobNormal)));
}

void CGUISlider::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnobNormal,
                           const ImageResource_t& eKnobHighlighted, const ImageResource_t& eKnobPressed,
                           const ImageResource_t& eKnobGrayedOut)
{
    // The new images are requested before the old ones are freed, so an image passed again keeps a
    // request throughout.
    RequestImages(eBackground, eKnobNormal, eKnobHighlighted, eKnobPressed, eKnobGrayedOut);
    SetKnobSizesFromImage(eKnobNormal);
    DeInit();
    m_eBackground = eBackground;
    m_eKnobNormal = eKnobNormal;
    m_eKnobHighlighted = eKnobHighlighted;
    m_eKnobPressed = eKnobPressed;
    m_eKnobGrayedOut = eKnobGrayedOut;
}

void CGUISlider::SetStretchImages(const bool& bStretch)
{
    if (bStretch == m_bStretchImages)
        return;
    m_bStretchImages = bStretch;
    InvalidateArea();
}

ImageResource_t CGUISlider::GetCurrentKnobImage() const
{
    return KnobImageOfState(m_eKnobNormal, m_eKnobHighlighted, m_eKnobPressed, m_eKnobGrayedOut);
}

bool CGUISlider::DoDraw()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kAbs = GetAbsRect();
    const float fX = kAbs.GetX1();
    const float fY = kAbs.GetY1();
    const float fWidth = kAbs.GetWidth();
    const float fHeight = kAbs.GetHeight();
    const float fMargin = m_fBackgroundMargin;
    const bool bHorizontal = GetOrientation() == CGUICommonEnums::OR_HORIZONTAL;
    if (bHorizontal)
    {
        // Stretched, the background fills the full height between the side margins as a
        // nine-patch. Otherwise it keeps its own height, centred vertically, and spans the width
        // minus both margins.
        if (m_bStretchImages)
            kGfx.BlitImgNinePatch(m_eBackground, CGUIRect(fX + fMargin, fY, fX + fWidth - fMargin, fY + fHeight),
                                  m_kNinePatch, 255);
        else
        {
            const float fImageHeight = static_cast<float>(kGfx.GetImgHeight(m_eBackground));
            kGfx.BlitImgExt(m_eBackground, fX + fMargin, fY + fHeight / 2.0f - fImageHeight / 2.0f,
                            fWidth - 2.0f * fMargin, fImageHeight, true, 255);
        }
    }
    else if (GetOrientation() == CGUICommonEnums::OR_VERTICAL)
    {
        // Vertical and stretched uses the whole rectangle, without the margin.
        if (m_bStretchImages)
            kGfx.BlitImgNinePatch(m_eBackground, kAbs, m_kNinePatch, 255);
        else
        {
            const float fImageWidth = static_cast<float>(kGfx.GetImgWidth(m_eBackground));
            kGfx.BlitImgExt(m_eBackground, fX + fWidth / 2.0f - fImageWidth / 2.0f, fY + fMargin, fImageWidth,
                            fHeight - 2.0f * fMargin, true, 255);
        }
    }
    else
        return false;

    // The knob rectangle comes relative to the control and is moved to absolute coordinates before
    // drawing.
    CGUIRect kKnob = CalculateKnobRect();
    kKnob.Move(fX, fY);
    // Stretched, the knob spans the whole thickness, and so does its hit area.
    if (m_bStretchImages)
    {
        if (bHorizontal)
            kKnob.Assign(kKnob.GetX1(), fY, kKnob.GetX2(), fY + fHeight);
        else
            kKnob.Assign(fX, kKnob.GetY1(), fX + fWidth, kKnob.GetY2());
    }
    SetKnobRect(kKnob);
    kGfx.BlitImgNinePatch(GetCurrentKnobImage(), kKnob, m_kNinePatch, 255);
    return true;
}

// Version 3 and later read the base first and wrap the own fields in tags; older versions read the
// base last. The grayed-out image exists from version 3 (otherwise 0), the nine-patch from 2, and
// Stretch only in version 4, so any other version keeps the current stretch setting.
void CGUISlider::ReadFromStream()
{
    DeInit();
    // Whatever the record leaves stored holds its requests again, also when
    // reading it fails half-way.
    try
    {
        CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
        const unsigned int uiVersion = ReadStreamingHeader(SLIDER_CLASS_VERSION, SLIDER_OLDEST_CLASS_VERSION);
        if (uiVersion >= 3)
        {
            CGUIBaseSlider::ReadFromStream();
            kReader.DeleteCommentTag("GUISlider");
        }
        m_eBackground = kReader.ReadImageID("ImageIDBackground");
        m_eKnobNormal = kReader.ReadImageID("ImageIDKnobNormal");
        m_eKnobHighlighted = kReader.ReadImageID("ImageIDKnobHighlighted");
        m_eKnobPressed = kReader.ReadImageID("ImageIDKnobPressed");
        if (uiVersion >= 3)
            m_eKnobGrayedOut = kReader.ReadImageID("ImageIDKnobGrayedOut");
        else
            m_eKnobGrayedOut = 0;
        m_fBackgroundMargin = kReader.ReadFloat("BackgroundMargin");
        if (uiVersion == 4)
            m_bStretchImages = kReader.ReadBool("Stretch");
        if (uiVersion >= 2)
            m_kNinePatch.ReadFromStream();
        if (uiVersion >= 3)
            kReader.DeleteCommentTag("/GUISlider");
        else
            CGUIBaseSlider::ReadFromStream();
    }
    catch (...)
    {
        RequestStoredImages();
        throw;
    }
    RequestStoredImages();
    // The knob size follows the normal knob image just read.
    SetKnobSizesFromImage(m_eKnobNormal);
}

// Always writes the full current layout, with Stretch before the nine-patch, in the order the
// version-4 branch reads it.
void CGUISlider::WriteToStream(const bool bWriteClassID)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, SLIDER_CLASS_VERSION);
    CGUIBaseSlider::WriteToStream(false);
    kWriter.WriteCommentTag("GUISlider");
    kWriter.WriteImageID(m_eBackground, "ImageIDBackground");
    kWriter.WriteImageID(m_eKnobNormal, "ImageIDKnobNormal");
    kWriter.WriteImageID(m_eKnobHighlighted, "ImageIDKnobHighlighted");
    kWriter.WriteImageID(m_eKnobPressed, "ImageIDKnobPressed");
    kWriter.WriteImageID(m_eKnobGrayedOut, "ImageIDKnobGrayedOut");
    kWriter.WriteFloat(m_fBackgroundMargin, "BackgroundMargin");
    kWriter.WriteBool(m_bStretchImages, "Stretch");
    m_kNinePatch.WriteToStream(false);
    kWriter.WriteCommentTag("/GUISlider");
    WriteStreamingFooter(bWriteClassID);
}
