/*
 * A text field control that can draw a background image stretched as a nine-patch behind its text,
 * and that holds one request on that image in the resource manager for as long as it uses it.
 * Every change of the image, reading from a stream included, frees the old request before making
 * the new one, and the destructor frees the last. Streams are always written in the newer layout,
 * with the image and nine-patch after the base field's data between comment tags. The older
 * layout, with the image first, can still be read.
 */
#include "Include/Core/Control/GUITextField.h"

#include "core/GUIComponentManager.h"
#include "Include/Core/Control/GUIText.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

namespace
{
// Shortcut to the resource manager held by the component manager singleton.
CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}
}  // namespace

CGUITextField::CGUITextField() : m_eBackgroundImage(0)
{
    SetXMLTag("GUITextField");
}

CGUITextField::CGUITextField(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                             const float& fHeight, const eC_String& kText, const bool& bMultiLine,
                             const ImageResource_t& eBackgroundImage, const ObjectHandle_t& uiID)
    : CGUIBaseTextField(pkParent, fX, fY, fWidth, fHeight, kText, bMultiLine, 0, uiID),
      m_eBackgroundImage(eBackgroundImage)
{
    SetXMLTag("GUITextField");
    Resources().RequestImageResource(m_eBackgroundImage);
}

CGUITextField::~CGUITextField()
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // The request is released only while a resource manager still exists; without one the release
    // is skipped.
    if (kRegistry.HasResourceManager())
        kRegistry.GetResourceManager().FreeImageResource(m_eBackgroundImage);
}

void CGUITextField::SetBackgroundImage(const ImageResource_t& eImage)
{
    // Setting the same image again returns early, so the single request stays and nothing is
    // redrawn.
    if (eImage == m_eBackgroundImage)
        return;
    Resources().FreeImageResource(m_eBackgroundImage);
    m_eBackgroundImage = eImage;
    Resources().RequestImageResource(m_eBackgroundImage);
    InvalidateArea();
}

bool CGUITextField::DoDraw()
{
    // Image 0 means no background image, and the base class draws background and text itself.
    if (m_eBackgroundImage == 0)
        return DrawBackgroundAndText();
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgNinePatch(m_eBackgroundImage, GetAbsRect(), m_kNinePatch,
                                                                      255);
    if (m_pkText)
        m_pkText->PrintText();
    return true;
}

void CGUITextField::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(TEXTFIELD_CLASS_VERSION, 0);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    Resources().FreeImageResource(m_eBackgroundImage);
    m_eBackgroundImage = 0;
    // The image is kept only once it is requested, so that a record that fails
    // halfway releases no request it never made.
    ImageResource_t eImage = 0;
    // Version 1 records store the image ID before the base field's data. Later records store it
    // after that data, followed by the nine-patch, between comment tags.
    if (uiVersion < 2)
    {
        eImage = kReader.ReadImageID("BackgroundImage");
        CGUIBaseTextField::ReadFromStream();
    }
    else
    {
        CGUIBaseTextField::ReadFromStream();
        kReader.DeleteCommentTag("GUITextField");
        eImage = kReader.ReadImageID("BackgroundImage");
        m_kNinePatch.ReadFromStream();
        kReader.DeleteCommentTag("/GUITextField");
    }
    m_eBackgroundImage = eImage;
    Resources().RequestImageResource(m_eBackgroundImage);
}

void CGUITextField::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, TEXTFIELD_CLASS_VERSION);
    CGUIBaseTextField::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUITextField");
    kWriter.WriteImageID(m_eBackgroundImage, "BackgroundImage");
    m_kNinePatch.WriteToStream(false);
    kWriter.WriteCommentTag("/GUITextField");
    WriteStreamingFooter(bWriteClassID);
}
