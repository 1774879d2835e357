/*
 * Draws an input field as a nine-patch image chosen from four by the field's state, and holds a
 * resource request for each of those four image IDs. SetImages requests the new IDs before
 * ReleaseImages drops the old ones. ReleaseImages runs again on Init, on reading and on
 * destruction. ReadFromStream gathers the IDs into locals, reading one of two record layouts told
 * apart by version, and hands them to SetImages only once the whole record has been read.
 */
#include "Include/Core/Control/GUIInputField.h"

#include "controls/GUIImageRequests.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "resources/GUIProperties.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

namespace
{
// Whether controls built in code take the framework's default images.
const GlobalProperty_t ceUseDefaultImages = -1;
// Width of every nine-patch edge and, when default images are taken, of the border.
const unsigned int cuiBorder = 10;
}  // namespace

// Sets no images and skips Init; ReadFromStream or SetImages supplies the images later.
CGUIInputField::CGUIInputField() : m_eNormal(0), m_eHighlighted(0), m_eGrayedOut(0), m_eFocused(0)
{
    SetXMLTag("GUIInputField");
}

CGUIInputField::CGUIInputField(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                               const float& fHeight, const eC_String& kText, CGUIEdit::AcceptedChars_t eAccepted,
                               const ObjectHandle_t& uiID)
    : CGUIBaseInputField(pkParent, fX, fY, fWidth, fHeight, kText, eAccepted, uiID), m_eNormal(0),
      m_eHighlighted(0), m_eGrayedOut(0), m_eFocused(0)
{
    Init();
}

CGUIInputField::~CGUIInputField()
{
    ReleaseImages();
}

void CGUIInputField::Init()
{
    // Earlier requests are dropped first, so a second Init does not hold two sets. The nine-patch
    // is set whether or not default images are taken.
    ReleaseImages();
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(ceUseDefaultImages))
    {
        // Through SetImages, so that each held image holds its request.
        SetImages(-40, -39, -38, -37);
        SetBorderWidth(static_cast<float>(cuiBorder));
    }
    m_kNinePatch = CGUINinePatch(cuiBorder, cuiBorder, cuiBorder, cuiBorder);
    SetXMLTag("GUIInputField");
}

void CGUIInputField::ReleaseImages()
{
    // Releases all four requests; the fields themselves are not cleared.
    NImageRequests::Release(m_eNormal);
    NImageRequests::Release(m_eHighlighted);
    NImageRequests::Release(m_eFocused);
    NImageRequests::Release(m_eGrayedOut);
}

void CGUIInputField::SetImages(const ImageResource_t& eNormal, const ImageResource_t& eHighlighted,
                               const ImageResource_t& eFocused, const ImageResource_t& eGrayedOut)
{
    // Requested before the old ones go, so that an image kept is not unloaded between.
    NImageRequests::RequestEach({eNormal, eHighlighted, eFocused, eGrayedOut});
    ReleaseImages();
    m_eNormal = eNormal;
    m_eHighlighted = eHighlighted;
    m_eFocused = eFocused;
    m_eGrayedOut = eGrayedOut;
}

bool CGUIInputField::DoDraw()
{
    const CGUIEdit* pkEdit = GetEdit();
    // Highlighting wins unless the inner edit has focus; then focus, then graying out; otherwise
    // the normal image is used. A hovered field whose edit is being typed into therefore falls
    // through to the focused image when the field itself reports focus.
    ImageResource_t eImage = m_eNormal;
    if (IsHighlighted() && !(pkEdit && pkEdit->IsFocussed()))
        eImage = m_eHighlighted;
    else if (IsFocussed())
        eImage = m_eFocused;
    else if (IsGrayedOut())
        eImage = m_eGrayedOut;
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgNinePatch(eImage, GetAbsRect(), m_kNinePatch, 255);
    return true;
}

void CGUIInputField::ReadFromStream()
{
    ReleaseImages();
    const unsigned int uiVersion = ReadStreamingHeader(INPUTFIELD_CLASS_VERSION, INPUTFIELD_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // The IDs are requested only once the whole record was read, so that a record
    // failing halfway holds no request.
    ImageResource_t eNormal = 0;
    ImageResource_t eHighlighted = 0;
    ImageResource_t eGrayedOut = 0;
    ImageResource_t eFocused = 0;
    try
    {
        // Version 4 and later read the base record first and the images between comment tags.
        // Older records hold the images first, in the order standard, focused, grayed out,
        // highlighted, then the nine-patch, then the base record.
        if (uiVersion >= 4)
        {
            CGUIBaseInputField::ReadFromStream();
            kReader.DeleteCommentTag("GUIInputField");
            eNormal = kReader.ReadImageID("ImageIDNormal");
            eHighlighted = kReader.ReadImageID("ImageIDHighlighted");
            eGrayedOut = kReader.ReadImageID("ImageIDGrayedOut");
            eFocused = kReader.ReadImageID("ImageIDFocussed");
            m_kNinePatch.ReadFromStream();
            kReader.DeleteCommentTag("/GUIInputField");
        }
        else
        {
            eNormal = kReader.ReadImageID("ImageIDStandard");
            eFocused = kReader.ReadImageID("ImageIDFocussed");
            eGrayedOut = kReader.ReadImageID("ImageIDGrayedOut");
            eHighlighted = kReader.ReadImageID("ImageIDHighlighted");
            m_kNinePatch.ReadFromStream();
            CGUIBaseInputField::ReadFromStream();
        }
    }
    catch (...)
    {
        // Failing before the base record, a field made by the factory has no edit yet.
        if (!GetEdit())
            TakeEdit();
        // The failure is rethrown to the caller once the edit is restored.
        throw;
    }
    SetImages(eNormal, eHighlighted, eFocused, eGrayedOut);
}

void CGUIInputField::WriteToStream(const bool bWriteClassID)
{
    // Always writes the version 4 layout; the tag names and order must match that branch of
    // ReadFromStream.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, INPUTFIELD_CLASS_VERSION);
    CGUIBaseInputField::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIInputField");
    kWriter.WriteImageID(m_eNormal, "ImageIDNormal");
    kWriter.WriteImageID(m_eHighlighted, "ImageIDHighlighted");
    kWriter.WriteImageID(m_eGrayedOut, "ImageIDGrayedOut");
    kWriter.WriteImageID(m_eFocused, "ImageIDFocussed");
    m_kNinePatch.WriteToStream(false);
    kWriter.WriteCommentTag("/GUIInputField");
    WriteStreamingFooter(bWriteClassID);
}
