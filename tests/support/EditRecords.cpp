/*
 * Writes the control records of text fields, edits and input fields into a StreamFileWriter, in
 * the XML or the binary form alike. The public record functions nest one another: an input field
 * (-40) or base input field (-8) writes BaseFields, whose composite part holds an edit record
 * (-28), which in turn writes a text record, and CommandRecord writes the command each field
 * carries. Where fields fall in a record depends on the record version given, so the same options
 * make differently ordered records for older and newer versions.
 */
#include "tests/support/EditRecords.h"

void ColorField(StreamFileWriter& kWriter, const char* pcTag, uint32_t uiColor)
{
    // In the binary form a color is two words, a zero word and then the color itself; the XML form
    // holds only the hex element.
    if (kWriter.IsBinary())
        kWriter.Int(pcTag, 0);
    kWriter.Hex(pcTag, uiColor);
}

// A text record of version 7 with the literal, after its type ID.
static void TextFields(StreamFileWriter& kWriter, const char* pcText, bool bSingleLine = true,
                       bool bEmptyBox = false)
{
    kWriter.Int("ClassVersion", 7);
    for (const char* pcTag : {"TextColorStandard", "TextColorHighlighted", "TextColorGrayedOut", "TextColorPressed"})
        ColorField(kWriter, pcTag, 0xFF203040u);
    kWriter.Int("TextFontID", 1);
    kWriter.Float("TextFontSpacing", 0.0f);
    kWriter.Float("LineSpacing", 1.0f);
    kWriter.Bool("SingleLine", bSingleLine);
    kWriter.Int("VerticalAlignment", 1);
    kWriter.Int("HorizontalAlignment", 0);
    kWriter.Float("TextXPos", 3.0f);
    kWriter.Float("TextYPos", 4.0f);
    // bEmptyBox gives the text a 0 by 0 box in place of 60 by 20.
    kWriter.Float("TextWidth", bEmptyBox ? 0.0f : 60.0f);
    kWriter.Float("TextHeight", bEmptyBox ? 0.0f : 20.0f);
    kWriter.Bool("AutoSize", false);
    kWriter.Int("Rotation", 0);
    kWriter.Int("TextID", -1);
    kWriter.String("Text", pcText);
}

// The editable text's record (-1) with its text fields.
static void EditableTextRecord(StreamFileWriter& kWriter, const char* pcText, bool bEmptyBox, bool bPassword,
                               bool bSingleLine = true)
{
    kWriter.Tag("GUIText");
    kWriter.Int("TextTypeID", -1);
    // Holds the editable text's own version 5, written before the text fields' version 7.
    kWriter.Int("ClassVersion", 5);
    TextFields(kWriter, pcText, bSingleLine, bEmptyBox);
    kWriter.Tag("GUIEditableText");
    kWriter.Float("CursorWidth", 2.0f);
    ColorField(kWriter, "SelectionColor", 0xFF96BEE6u);
    kWriter.Bool("PasswordMode", bPassword);
    kWriter.String("PasswordCharacter", "*");
    kWriter.Tag("/GUIEditableText");
    kWriter.Tag("/GUIText");
}

void TextRecord(StreamFileWriter& kWriter, int iType, const char* pcText, bool bSingleLine)
{
    if (iType == -1)
    {
        // An editable text here is never an empty box or a password text, and it takes the
        // single-line default.
        EditableTextRecord(kWriter, pcText, false, false);
        return;
    }
    kWriter.Tag("GUIText");
    kWriter.Int("TextTypeID", iType);
    // Each type writes its own class version before the text fields, except -2, which writes only
    // version 7 of TextFields; any other type ID writes nothing after the type ID.
    if (iType == -2)
        TextFields(kWriter, pcText, bSingleLine);
    else if (iType == -3)
    {
        kWriter.Int("ClassVersion", 2);
        TextFields(kWriter, pcText, bSingleLine);
        kWriter.Tag("GUIScrollingText");
        kWriter.Int("ScrollingCondition", 0);
        kWriter.Bool("ScrollVertical", !bSingleLine);
        kWriter.Int("AnimationInterval", 30);
        kWriter.Int("AnimationStepSize", 1);
        kWriter.Tag("/GUIScrollingText");
    }
    else if (iType == -4)
    {
        kWriter.Int("ClassVersion", 3);
        TextFields(kWriter, pcText, bSingleLine);
        kWriter.Tag("GUIRichText");
        for (const char* pcTag : {"BoldFontID", "ItalicFontID", "Bold-ItalicFontID"})
            kWriter.Int(pcTag, 1);
        const char* const apcTags[][2] = {{"TagBold", "b"},         {"TagItalic", "i"},         {"TagUnderlined", "u"},
                                          {"TagColor", "color"},    {"TagNoBreak", "nobr"},     {"TagLineBreak", "br"},
                                          {"TagOrderedList", "ol"}, {"TagUnorderedList", "ul"}, {"TagListItem", "li"},
                                          {"TagOpening", "<"},      {"TagClosing", ">"},        {"TagFinished", "/"}};
        for (const auto& kTag : apcTags)
            kWriter.String(kTag[0], kTag[1]);
        kWriter.Tag("/GUIRichText");
    }
    kWriter.Tag("/GUIText");
}

void LongTextFieldRecord(StreamFileWriter& kWriter, unsigned int uiID, unsigned int uiLength, int iType,
                         bool bSingleLine)
{
    kWriter.Tag("GUIBaseTextField");
    kWriter.Int("ControlClassID", -13);
    kWriter.Int("ClassVersion", 5);
    ObjectFields(kWriter, uiID);
    // For example, a uiLength of 3 gives the literal "www".
    TextRecord(kWriter, iType, std::string(uiLength, 'w').c_str(), bSingleLine);
    // In the XML form this is a second, nested GUIBaseTextField tag holding the field's own
    // background color.
    kWriter.Tag("GUIBaseTextField");
    ColorField(kWriter, "BackgroundColor", 0xFFE0E0E0u);
    kWriter.Tag("/GUIBaseTextField");
    kWriter.Tag("/GUIBaseTextField");
}

namespace
{
void PlainObject(StreamFileWriter& kWriter, unsigned int uiID)
{
    kWriter.Tag("GUIObject");
    kWriter.Int("ControlClassID", -22);
    ObjectFields(kWriter, uiID);
    kWriter.Tag("/GUIObject");
}
}  // namespace

void CommandRecord(StreamFileWriter& kWriter, bool bCommand)
{
    kWriter.Tag("GUICommand");
    // Class ID 0 means no command: the record ends after the ID.
    kWriter.Int("CommandClassID", bCommand ? -13 : 0);
    if (bCommand)
    {
        kWriter.Int("ClassVersion", 2);
        kWriter.Int("DataPoolID", 1);
        kWriter.Int("X", 0);
        kWriter.Int("Y", 0);
        kWriter.Int("PropertyType", 0);
        kWriter.String("PropertyValue", "7");
        // A second class version follows the command's data, ahead of its count of further
        // commands.
        kWriter.Int("ClassVersion", 1);
        kWriter.Int("AdditionalCmdCount", 0);
    }
    kWriter.Tag("/GUICommand");
}

namespace
{
void BaseFields(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID, const FieldOptions_t& kOptions)
{
    kWriter.Int("ClassVersion", static_cast<int>(uiVersion));
    const auto Composite = [&]() {
        kWriter.Int("ClassVersion", 1);
        ObjectFields(kWriter, uiID);
        kWriter.Tag("Children");
        const bool bSecond = kOptions.eEdit == FieldOptions_t::EDIT_SECOND;
        // The child count is 0 without an edit, 1 with it, or 2 when EDIT_SECOND puts a plain
        // object (ID uiID + 2) ahead of the edit (ID uiID + 1), which makes the edit the second
        // child.
        kWriter.Int("ChildCount", kOptions.eEdit == FieldOptions_t::NO_EDIT ? 0 : bSecond ? 2 : 1);
        if (bSecond)
            PlainObject(kWriter, uiID + 2);
        if (kOptions.eEdit != FieldOptions_t::NO_EDIT)
            EditRecord(kWriter, 5, uiID + 1, kOptions.kEdit);
        kWriter.Tag("/Children");
    };
    // From version 2 on the composite part comes before the command; version 1 writes the command
    // first.
    if (uiVersion >= 2)
    {
        Composite();
        CommandRecord(kWriter, kOptions.bCommand);
    }
    else
    {
        CommandRecord(kWriter, kOptions.bCommand);
        Composite();
    }
}
}  // namespace

void EditRecord(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID, const EditOptions_t& kOptions)
{
    kWriter.Tag("GUIEdit");
    kWriter.Int("ControlClassID", -28);
    kWriter.Int("ClassVersion", static_cast<int>(uiVersion));
    // Versions 4 and up write the object fields before the text record, versions up to 3 after the
    // edit's own fields; every version writes them exactly once.
    if (uiVersion >= 4)
        ObjectFields(kWriter, uiID);
    if (kOptions.iTextType == -1)
        EditableTextRecord(kWriter, kOptions.pcText, kOptions.bEmptyTextBox, kOptions.bPassword,
                           kOptions.bSingleLine);
    else
        TextRecord(kWriter, kOptions.iTextType, kOptions.pcText);
    if (uiVersion >= 5)
        kWriter.Tag("GUIEdit");
    kWriter.Int("AcceptedCharSet", kOptions.iAccepted);
    kWriter.Int("MaxLength", kOptions.iMaxLength);
    // Only version 3 and later carry the reset flag.
    if (uiVersion >= 3)
        kWriter.Bool("ResetCursorWhenFocusLost", kOptions.bReset);
    if (uiVersion >= 5)
        kWriter.Tag("/GUIEdit");
    if (uiVersion <= 3)
        ObjectFields(kWriter, uiID);
    kWriter.Tag("/GUIEdit");
}

void BaseInputFieldRecord(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID,
                          const FieldOptions_t& kOptions)
{
    kWriter.Tag("GUIBaseInputField");
    kWriter.Int("ControlClassID", -8);
    BaseFields(kWriter, uiVersion, uiID, kOptions);
    kWriter.Tag("/GUIBaseInputField");
}

void InputFieldRecord(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID,
                      const FieldOptions_t& kOptions)
{
    kWriter.Tag("GUIInputField");
    kWriter.Int("ControlClassID", -40);
    kWriter.Int("ClassVersion", static_cast<int>(uiVersion));
    const auto NinePatch = [&]() {
        kWriter.Tag("NinePatchBorders");
        kWriter.UInt("Top", 1);
        kWriter.UInt("Bottom", 2);
        kWriter.UInt("Left", 3);
        kWriter.UInt("Right", 4);
        kWriter.Tag("/NinePatchBorders");
    };
    const int* piImages = kOptions.aiImages;
    // Version 4 and up put the base fields first and the images after them, in the order normal,
    // highlighted, grayed out, focussed; older versions put the images first, in a different
    // order, and the base fields last.
    if (uiVersion >= 4)
    {
        // Whatever the input field's version, its base fields are those of base version 2.
        BaseFields(kWriter, 2, uiID, kOptions);
        kWriter.Tag("GUIInputField");
        // aiImages holds normal or standard at 0, highlighted at 1, grayed out at 2 and focussed
        // at 3, so each version reads it by these indices.
        kWriter.Int("ImageIDNormal", piImages[0]);
        kWriter.Int("ImageIDHighlighted", piImages[1]);
        kWriter.Int("ImageIDGrayedOut", piImages[2]);
        kWriter.Int("ImageIDFocussed", piImages[3]);
        NinePatch();
        kWriter.Tag("/GUIInputField");
    }
    else
    {
        kWriter.Int("ImageIDStandard", piImages[0]);
        kWriter.Int("ImageIDFocussed", piImages[3]);
        kWriter.Int("ImageIDGrayedOut", piImages[2]);
        kWriter.Int("ImageIDHighlighted", piImages[1]);
        NinePatch();
        BaseFields(kWriter, 2, uiID, kOptions);
    }
    kWriter.Tag("/GUIInputField");
}
