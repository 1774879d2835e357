/*
 * Writes test dialog records for toggle-like controls through a StreamFileWriter, one writer call
 * per field in the order the reader expects. ToggleDialog asks ToggleVersions which versions a
 * class ID reads and calls ToggleRecord once for each. ToggleRecord picks a body writer by class
 * ID and wraps it with Control. The body writers nest: image toggles embed a base check box or
 * base radio record, and those embed BaseButton, so a change to an inner writer changes every
 * record built on it.
 */
#include "tests/support/ToggleRecords.h"

namespace
{
// The class ID is written right after the opening tag and before the body. The closing tag is the
// same name with a leading slash, so "GUICheckBox" closes as "/GUICheckBox".
void Control(StreamFileWriter& kWriter, const char* pcTag, int iClassID, const std::function<void()>& kRecord)
{
    kWriter.Tag(pcTag);
    kWriter.Int("ControlClassID", iClassID);
    kRecord();
    kWriter.Tag(std::string("/") + pcTag);
}

// Writes version 2 of the button base: object fields, then an empty command record and an empty
// label record. Unlike ButtonFields, these fields carry no enclosing tag.
void BaseButton(StreamFileWriter& kWriter, unsigned int uiID)
{
    kWriter.Int("ClassVersion", 2);
    ObjectFields(kWriter, uiID);
    EmptyRecord(kWriter, "GUICommand", "CommandClassID");
    EmptyRecord(kWriter, "Label", "TextTypeID");
}
}  // namespace

void ButtonFields(StreamFileWriter& kWriter, unsigned int uiID)
{
    // The image button's own version 4 comes first, then its base record's version 2, so two class
    // versions appear back to back.
    kWriter.Int("ClassVersion", 4);
    BaseButton(kWriter, uiID);
    kWriter.Tag("GUIButton");
    kWriter.Int("ImageIDNormal", 1);
    kWriter.Int("ImageIDHighlighted", 1);
    kWriter.Int("ImageIDPressed", 2);
    kWriter.Int("ImageIDGrayedOut", 0);
    kWriter.Int("ImageIDFocused", 1);
    kWriter.Tag("NinePatchBorders");
    for (const char* pcTag : {"Top", "Bottom", "Left", "Right"})
        kWriter.Int(pcTag, 3);
    kWriter.Tag("/NinePatchBorders");
    kWriter.Int("ButtonBlitType", 2);
    kWriter.Tag("ManualLayout");
    for (const char* pcTag : {"X", "Y", "Width", "Height"})
        kWriter.Float(pcTag, 10.0f);
    kWriter.Tag("/ManualLayout");
    kWriter.Tag("/GUIButton");
}

namespace
{
// Versions 0 and 1 put the blend duration and cross-fade flag before the button fields, without a
// tag. From version 2 on they follow the button fields inside a GUIBlendButton group. Fields is
// shared, so both layouts write the same values.
void Blend(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID)
{
    kWriter.Int("ClassVersion", static_cast<int>(uiVersion));
    const auto Fields = [&]() {
        kWriter.Int("BlendDuration", 100);
        kWriter.Bool("CrossFade", false);
    };
    if (uiVersion < 2)
    {
        Fields();
        ButtonFields(kWriter, uiID);
        return;
    }
    ButtonFields(kWriter, uiID);
    kWriter.Tag("GUIBlendButton");
    Fields();
    kWriter.Tag("/GUIBlendButton");
}

void Primitive(StreamFileWriter& kWriter, unsigned int uiID, const ToggleOptions_t& kOptions)
{
    kWriter.Int("ClassVersion", 1);
    kWriter.Int("ClassVersion", 1);
    ObjectFields(kWriter, uiID);
    kWriter.Tag("Children");
    kWriter.Int("ChildCount", 2);
    // The two children get IDs uiID + 1 and uiID + 2 and are written as plain objects with class
    // ID -22. Standard names the first; Pressed names the second unless bSelfNaming points it back
    // at the button itself.
    for (unsigned int uiChild : {uiID + 1, uiID + 2})
        Control(kWriter, "GUIObject", -22, [&]() { ObjectFields(kWriter, uiChild); });
    kWriter.Tag("/Children");
    kWriter.Tag("GUIPrimitiveButton");
    EmptyRecord(kWriter, "GUICommand", "CommandClassID");
    EmptyRecord(kWriter, "Label", "TextTypeID");
    kWriter.Int("Standard", static_cast<int>(uiID + 1));
    kWriter.Int("Pressed", static_cast<int>(kOptions.bSelfNaming ? uiID : uiID + 2));
    kWriter.Int("Highlighted", 0);
    kWriter.Int("GrayedOut", 0);
    kWriter.Int("Focused", 0);
    kWriter.Tag("/GUIPrimitiveButton");
}

// Version 1 writes Selected and the object fields only. Version 2 writes Selected, the layout and
// the rect inside IconRect, then the button base. Version 3 writes the button base first, then
// Selected, the layout and an untagged rect. Version 4 is version 3 wrapped in GUIBaseCheckBox;
// BaseRadio and the check box record embed that one.
void BaseCheckBox(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID)
{
    kWriter.Int("ClassVersion", static_cast<int>(uiVersion));
    const auto Rect = [&]() {
        kWriter.Int("ClassVersion", 1);
        kWriter.Float("X", 2.0f);
        kWriter.Float("Y", 3.0f);
        kWriter.Float("Width", 16.0f);
        kWriter.Float("Height", 12.0f);
    };
    if (uiVersion >= 3)
        BaseButton(kWriter, uiID);
    if (uiVersion == 4)
        kWriter.Tag("GUIBaseCheckBox");
    kWriter.Bool("Selected", true);
    if (uiVersion == 1)
    {
        ObjectFields(kWriter, uiID);
        return;
    }
    kWriter.Int("CheckBoxLayout", 3);
    if (uiVersion == 2)
        kWriter.Tag("IconRect");
    Rect();
    if (uiVersion == 2)
    {
        kWriter.Tag("/IconRect");
        BaseButton(kWriter, uiID);
    }
    if (uiVersion == 4)
        kWriter.Tag("/GUIBaseCheckBox");
}

// The radio button's own version is only a leading class version; the body is a version 4 base
// check box whatever uiVersion is.
void BaseRadio(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID)
{
    kWriter.Int("ClassVersion", static_cast<int>(uiVersion));
    BaseCheckBox(kWriter, 4, uiID);
}

// An image check box or radio button: the tags of the current records (selected
// normal, highlighted, pressed, grayed out, focused, then not selected) and of the
// oldest ones in the same order, which those records hold as focused,
// highlighted, pressed, normal, grayed out.
void ImageToggle(StreamFileWriter& kWriter, unsigned int uiVersion, const char* pcGroup,
                 const char* const (&apcTags)[10], const char* const (&apcOldTags)[10],
                 const std::function<void()>& kBase)
{
    kWriter.Int("ClassVersion", static_cast<int>(uiVersion));
    // auiOldOrder lists field indices in the old write order, and each value stays tied to its
    // index. So in old records selected focused (index 4) still gets 4 % 9 + 1 = 5, and not
    // selected focused (index 9) gets 9 % 9 + 1 = 1.
    const unsigned int auiOldOrder[10] = {4, 1, 2, 0, 3, 9, 6, 7, 5, 8};
    if (uiVersion < 2)
    {
        for (unsigned int uiField : auiOldOrder)
            kWriter.Int(apcOldTags[uiField], static_cast<int>(uiField % 9 + 1));
        kBase();
        return;
    }
    // From version 2 on the base comes first, and the ten image IDs follow inside a group tag
    // named after the control. Only version 3 adds borders of 2.
    kBase();
    kWriter.Tag(pcGroup);
    for (unsigned int uiField = 0; uiField < 10; ++uiField)
        kWriter.Int(apcTags[uiField], static_cast<int>(uiField % 9 + 1));
    if (uiVersion == 3)
    {
        kWriter.Tag("NinePatchBorders");
        for (const char* pcTag : {"Top", "Bottom", "Left", "Right"})
            kWriter.Int(pcTag, 2);
        kWriter.Tag("/NinePatchBorders");
    }
    kWriter.Tag(std::string("/") + pcGroup);
}

const char* const capcCheckBoxTags[10] = {
    "SelectedImageIDNormal",    "SelectedImageIDHighlighted",    "SelectedImageIDPressed",
    "SelectedImageIDGrayedOut", "SelectedImageIDFocussed",       "NotSelectedImageIDNormal",
    "NotSelectedImageIDHighlighted", "NotSelectedImageIDPressed", "NotSelectedImageIDGrayedOut",
    "NotSelectedImageIDFocussed"};
const char* const capcRadioTags[10] = {
    "SelectedIDNormal",    "SelectedIDHighlighted",    "SelectedIDPressed",    "SelectedIDGrayedOut",
    "SelectedIDFocussed",  "NotSelectedIDNormal",      "NotSelectedIDHighlighted", "NotSelectedIDPressed",
    "NotSelectedIDGrayedOut", "NotSelectedIDFocussed"};
const char* const capcOldRadioTags[10] = {
    "IMG_STDCTRL_RB_SELECTED_NORMAL",       "IMG_STDCTRL_RB_SELECTED_HIGHLIGHTED",
    "IMG_STDCTRL_RB_SELECTED_PRESSED",      "IMG_STDCTRL_RB_SELECTED_GRAYEDOUT",
    "IMG_STDCTRL_RB_SELECTED_FOCUSSED",     "IMG_STDCTRL_RB_NOTSELECTED_NORMAL",
    "IMG_STDCTRL_RB_NOTSELECTED_HIGHLIGHTED", "IMG_STDCTRL_RB_NOTSELECTED_PRESSED",
    "IMG_STDCTRL_RB_NOTSELECTED_GRAYEDOUT", "IMG_STDCTRL_RB_NOTSELECTED_FOCUSSED"};

// With bBroken the record ends after its object fields, without the text record and the background
// colour.
void TextField(StreamFileWriter& kWriter, unsigned int uiID, bool bBroken)
{
    kWriter.Int("ClassVersion", 3);
    ObjectFields(kWriter, uiID);
    if (bBroken)
        return;
    EmptyRecord(kWriter, "GUIText", "TextTypeID");
    kWriter.Hex("BackgroundColor", 0xFF00FF00u);
}

// Writes its own version and then a class version of 1 before the object fields. Its two children
// are a version 1 base radio button at uiID + 1 and, at uiID + 2, either a version 3 radio button
// or, with bForeignChild, a base text field (-13).
void Group(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID, const ToggleOptions_t& kOptions)
{
    kWriter.Int("ClassVersion", static_cast<int>(uiVersion));
    kWriter.Int("ClassVersion", 1);
    ObjectFields(kWriter, uiID);
    kWriter.Tag("Children");
    kWriter.Int("ChildCount", 2);
    ToggleRecord(kWriter, -15, 1, uiID + 1);
    if (kOptions.bForeignChild)
        Control(kWriter, "GUIBaseTextField", -13,
                [&]() { TextField(kWriter, uiID + 2, kOptions.bBrokenForeignChild); });
    else
        ToggleRecord(kWriter, -14, 3, uiID + 2);
    kWriter.Tag("/Children");
}
}  // namespace

// Versions come in ascending order, and ToggleDialog writes one record for each. An unknown class
// ID gives an empty list.
std::vector<unsigned int> ToggleVersions(int iClassID)
{
    switch (iClassID)
    {
    case -27:
        return {0, 1, 2};
    case -50:
        return {1};
    case -10:
        return {1, 2, 3, 4};
    case -25:
    case -14:
        return {0, 1, 2, 3};
    case -15:
    case -24:
        return {0, 1};
    default:
        return {};
    }
}

void ToggleRecord(StreamFileWriter& kWriter, int iClassID, unsigned int uiVersion, unsigned int uiID,
                  const ToggleOptions_t& kOptions)
{
    // An unknown class ID falls to the default and writes nothing, not even the enclosing tags.
    // The check box passes its current tags as its old ones too, while the radio button has a
    // separate old set.
    switch (iClassID)
    {
    case -27:
        Control(kWriter, "GUIBlendButton", iClassID, [&]() { Blend(kWriter, uiVersion, uiID); });
        break;
    case -50:
        Control(kWriter, "GUIPrimitiveButton", iClassID, [&]() { Primitive(kWriter, uiID, kOptions); });
        break;
    case -10:
        Control(kWriter, "GUIBaseCheckBox", iClassID, [&]() { BaseCheckBox(kWriter, uiVersion, uiID); });
        break;
    case -25:
        Control(kWriter, "GUICheckBox", iClassID, [&]() {
            ImageToggle(kWriter, uiVersion, "GUICheckBox", capcCheckBoxTags, capcCheckBoxTags,
                        [&]() { BaseCheckBox(kWriter, 4, uiID); });
        });
        break;
    case -15:
        Control(kWriter, "GUIBaseRadioButton", iClassID, [&]() { BaseRadio(kWriter, uiVersion, uiID); });
        break;
    case -14:
        Control(kWriter, "GUIRadioButton", iClassID, [&]() {
            ImageToggle(kWriter, uiVersion, "GUIRadioButton", capcRadioTags, capcOldRadioTags,
                        [&]() { BaseRadio(kWriter, 1, uiID); });
        });
        break;
    case -24:
        Control(kWriter, "GUIRadioButtonGroup", iClassID, [&]() { Group(kWriter, uiVersion, uiID, kOptions); });
        break;
    default:
        break;
    }
}

// Object IDs step by 10 per record, so a record's children at uiID + 1 and uiID + 2 never meet the
// next record's ID. The child count given to the composite equals the number of records written;
// for -10 that is four records with IDs 10 to 40.
void ToggleDialog(StreamFileWriter& kWriter, int iClassID, const ToggleOptions_t& kOptions)
{
    const std::vector<unsigned int> kVersions = ToggleVersions(iClassID);
    OpenCompositeRecord(kWriter, 1, static_cast<int>(kVersions.size()));
    unsigned int uiID = 10;
    for (unsigned int uiVersion : kVersions)
    {
        ToggleRecord(kWriter, iClassID, uiVersion, uiID, kOptions);
        uiID += 10;
    }
    CloseCompositeRecord(kWriter);
}
