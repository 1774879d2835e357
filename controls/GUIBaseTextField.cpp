/*
 * Shows one owned CGUIText over a filled background rectangle whose colour lives in a colour
 * property under INDEX_BACKGROUNDCOLOR. The field creates, replaces and deletes that text itself,
 * and it invalidates the text's area before and after each change so that both the old and the new
 * extent are redrawn. Width and height changes are passed on to the text as the same difference,
 * and SetValue copies a value's shown text into it. Records are read in the layout of their class
 * version and are always written in the newest one.
 */
#include "Include/Core/Control/GUIBaseTextField.h"

#include "core/GUIComponentManager.h"
#include "core/GUIValue.h"
#include "Include/Core/Control/GUIText.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

// The default constructor makes no text: m_pkText stays null until Init, SetLabel, SetText or
// ReadFromStream gives one, and every method below checks for that.
CGUIBaseTextField::CGUIBaseTextField() : m_pkText(nullptr)
{
    SetXMLTag("GUIBaseTextField");
    // The background colour is registered here with 0, and Set/GetBackgroundColor and streaming
    // all go through this property.
    AddColorProperty(INDEX_BACKGROUNDCOLOR, false, 0, 0);
}

CGUIBaseTextField::CGUIBaseTextField(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                     const float& fWidth, const float& fHeight, const eC_String& kText,
                                     const bool& bMultiLine, const unsigned int& uiBackgroundColor,
                                     const ObjectHandle_t& uiID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, uiID), m_pkText(nullptr)
{
    // Init runs first and builds a single-line text when bMultiLine is false, because it passes
    // the inverse as the last argument.
    Init(kText, bMultiLine);
    AddColorProperty(INDEX_BACKGROUNDCOLOR, false, uiBackgroundColor, 0);
}

CGUIBaseTextField::~CGUIBaseTextField()
{
    delete m_pkText;
    m_pkText = nullptr;
}

void CGUIBaseTextField::Init(const eC_String& kText, bool bMultiLine)
{
    SetFocussable(false);
    // Deleting the old text first lets Init be called again without leaking the text it made
    // before.
    delete m_pkText;
    m_pkText = new CGUIText(this, kText, 0.0f, 0.0f, !bMultiLine);
    SetXMLTag("GUIBaseTextField");
}

void CGUIBaseTextField::DeleteText()
{
    delete m_pkText;
    m_pkText = nullptr;
}

void CGUIBaseTextField::SetLabel(const eC_String& kText)
{
    // Without a text, one is created with the same last argument that Init uses for a single-line
    // field.
    if (m_pkText)
    {
        // The old extent is invalidated before the string changes and the new one after it, so a
        // shorter label leaves no remnant of a longer one.
        m_pkText->InvalidateArea();
        m_pkText->SetTextString(kText);
    }
    else
        m_pkText = new CGUIText(this, kText, 0.0f, 0.0f, true);
    m_pkText->InvalidateArea();
}

void CGUIBaseTextField::SetText(CGUIText* pkText)
{
    // Passing the same pointer again returns early, because otherwise the text would be deleted
    // and then kept.
    if (m_pkText == pkText)
        return;
    if (m_pkText)
    {
        m_pkText->InvalidateArea();
        delete m_pkText;
    }
    // From here on the field owns the new text and deletes it in DeleteText, Init, a later SetText
    // or its destructor; passing null just removes the text.
    m_pkText = pkText;
    if (m_pkText)
    {
        m_pkText->SetParent(this);
        m_pkText->InvalidateArea();
    }
}

void CGUIBaseTextField::SetBackgroundColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_BACKGROUNDCOLOR, uiColor);
}

unsigned int CGUIBaseTextField::GetBackgroundColor() const
{
    return GetColorValue(INDEX_BACKGROUNDCOLOR);
}

void CGUIBaseTextField::SetWidth(const float& fWidth)
{
    // The old width must be read before the base call changes it. For example, setting width 100
    // to 80 with a text width of 90 gives 90 - (100 - 80) = 70, so the margin around the text
    // stays the same.
    const float fOld = GetWidth();
    CGUIObject::SetWidth(fWidth);
    if (m_pkText)
        m_pkText->SetTextWidth(m_pkText->GetTextWidth() - (fOld - fWidth));
}

void CGUIBaseTextField::SetHeight(const float& fHeight)
{
    const float fOld = GetHeight();
    CGUIObject::SetHeight(fHeight);
    if (m_pkText)
        m_pkText->SetTextHeight(m_pkText->GetTextHeight() - (fOld - fHeight));
}

bool CGUIBaseTextField::SetValue(const CGUIValue& kValue)
{
    if (m_pkText)
    {
        // A value without a text to show leaves the field as it is.
        eC_String kText;
        // On this early return CGUIObject::SetValue is not called either, so observers hear
        // nothing of the value.
        if (!kValue.TextToShow(kText, "CGUIBaseTextField::SetValue"))
            return true;
        m_pkText->SetTextString(kText);
        InvalidateArea();
    }
    // The object's own SetValue hands the value on to whoever observes the field.
    CGUIObject::SetValue(kValue);
    return true;
}

bool CGUIBaseTextField::DrawBackgroundAndText()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The wrapper multiplies the colour's alpha by the object's alpha factor.
    kGfx.SetForegroundColor(GetBackgroundColor());
    // The background is filled first so that the text prints over it.
    kGfx.FilledRect(GetAbsRect());
    if (m_pkText)
        m_pkText->PrintText();
    return true;
}

bool CGUIBaseTextField::DoDraw()
{
    return DrawBackgroundAndText();
}

void CGUIBaseTextField::ReadFromStream()
{
    // The old text goes first, so a record without a text leaves the field with none rather than
    // with the previous one.
    DeleteText();
    const unsigned int uiVersion = ReadStreamingHeader(BASETEXTFIELD_CLASS_VERSION, BASETEXTFIELD_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    CGUIFactoryManager& kFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    // Each loaded text is reparented to this field; LoadTextFromStream may give null, which leaves
    // the field without text.
    const auto ReadText = [&]() {
        m_pkText = kFactories.LoadTextFromStream();
        if (m_pkText)
            m_pkText->SetParent(this);
    };
    // Version 2 stores the text and the hex colour before the base object's fields; later versions
    // store the base fields first.
    if (uiVersion == 2)
    {
        ReadText();
        SetColorProperty(INDEX_BACKGROUNDCOLOR, kReader.ReadHex("BackgroundColor"));
        CGUIObject::ReadFromStream();
        return;
    }
    CGUIObject::ReadFromStream();
    ReadText();
    if (uiVersion >= 4)
        kReader.DeleteCommentTag("GUIBaseTextField");
    // From version 5 the colour is read with ReadColor, and before that as a hex number;
    // WriteToStream always uses WriteColor, which matches the layout read for version 5 and later.
    if (uiVersion >= 5)
        SetColorProperty(INDEX_BACKGROUNDCOLOR, kReader.ReadColor("BackgroundColor"));
    else
        SetColorProperty(INDEX_BACKGROUNDCOLOR, kReader.ReadHex("BackgroundColor"));
    if (uiVersion >= 4)
        kReader.DeleteCommentTag("/GUIBaseTextField");
}

void CGUIBaseTextField::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, BASETEXTFIELD_CLASS_VERSION);
    // The base is written without its own class ID, inside this record's header and footer.
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteTextToFile(m_pkText);
    kWriter.WriteCommentTag("GUIBaseTextField");
    kWriter.WriteColor(GetColorProperty(INDEX_BACKGROUNDCOLOR), "BackgroundColor");
    kWriter.WriteCommentTag("/GUIBaseTextField");
    WriteStreamingFooter(bWriteClassID);
}
