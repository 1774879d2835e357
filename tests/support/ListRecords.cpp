/*
 * Writes the list item, list box, combo box header and combo box records through a
 * StreamFileWriter, choosing field names, field order and colour form by class version. Up to
 * version 1 a class's own fields come before its base part; from version 2 the base part comes
 * first and the own fields follow inside a repeated class tag. The list box hands its frame and
 * items to ScrollViewPart, whose content callback writes each item as a version 3 list item. The
 * combo box nests a header and a hidden version 5 list box. Child IDs come from the caller's uiID
 * at fixed offsets.
 */
#include "tests/support/ListRecords.h"

#include "tests/support/EditRecords.h"
#include "tests/support/ScrollRecords.h"
#include "tests/support/ToggleRecords.h"

namespace
{
// The text field's part (version 2 over the base text field's version 5), from
// its class version on, with a standard text.
void TextFieldPart(StreamFileWriter& kWriter, unsigned int uiID, const char* pcText)
{
    // Two class versions in a row: the text field's own 2, then its base text field's 5, in the
    // order a reader takes them.
    kWriter.Int("ClassVersion", 2);
    kWriter.Int("ClassVersion", 5);
    ObjectFields(kWriter, uiID);
    TextRecord(kWriter, -2, pcText);
    kWriter.Tag("GUIBaseTextField");
    ColorField(kWriter, "BackgroundColor", 0xFFE0E0E0u);
    kWriter.Tag("/GUIBaseTextField");
    kWriter.Tag("GUITextField");
    kWriter.Int("BackgroundImage", 0);
    kWriter.Tag("NinePatchBorders");
    // All four nine-patch borders are written as zero.
    for (const char* pcTag : {"Top", "Bottom", "Left", "Right"})
        kWriter.UInt(pcTag, 0);
    kWriter.Tag("/NinePatchBorders");
    kWriter.Tag("/GUITextField");
}

// A colour of the version: hexadecimal before version 3 (the combo box's and the
// list item's) or before uiColorVersion.
void VersionColor(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiColorVersion, const char* pcTag,
                  uint32_t uiColor)
{
    // For example, uiVersion 2 with uiColorVersion 3 writes the tag as a hexadecimal value, while
    // uiVersion 3 writes it through ColorField.
    if (uiVersion >= uiColorVersion)
        ColorField(kWriter, pcTag, uiColor);
    else
        kWriter.Hex(pcTag, uiColor);
}
}  // namespace

void ListItemRecord(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID, const ListItem_t& kItem,
                    const ListOptions_t& kOptions)
{
    kWriter.Tag("GUIListItem");
    kWriter.Int("ControlClassID", -34);
    kWriter.Int("ClassVersion", static_cast<int>(uiVersion));
    // Both version orders share these fields, so the lambda captures the item and options by
    // reference.
    const auto Fields = [&]() {
        kWriter.Bool("Selected", kItem.bSelected);
        VersionColor(kWriter, uiVersion, 3, "SelectedColor", 0xFF20A040u);
        kWriter.Float("RelXPosIcon", 2.0f);
        kWriter.Float("RelYPosIcon", 3.0f);
        kWriter.Int("IconSelected", kOptions.iIconSelected);
        kWriter.Int("IconNormal", kOptions.iIconNormal);
    };
    // Versions 0 and 1 write the item's fields before the text field part. Later versions write
    // the text field part first and then the fields inside an inner GUIListItem tag.
    if (uiVersion <= 1)
    {
        Fields();
        TextFieldPart(kWriter, uiID, kItem.pcText);
    }
    else
    {
        TextFieldPart(kWriter, uiID, kItem.pcText);
        kWriter.Tag("GUIListItem");
        Fields();
        kWriter.Tag("/GUIListItem");
    }
    kWriter.Tag("/GUIListItem");
}

void ListBoxRecord(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID,
                   const std::vector<ListItem_t>& kItems, const ListOptions_t& kOptions)
{
    kWriter.Tag("GUIListBox");
    kWriter.Int("ControlClassID", -35);
    kWriter.Int("ClassVersion", static_cast<int>(uiVersion));
    ScrollOptions_t kScroll;
    // The scroll view receives the item count, which is written before the items themselves.
    kScroll.iContentCount = static_cast<int>(kItems.size());
    kScroll.bInvisible = kOptions.bInvisible;
    // The callback ignores its own writer argument and writes to the captured kWriter. Items take
    // IDs from uiID + 30 upward (uiID 10 gives 40, 41, 42) and are always version 3, whatever the
    // list box's version.
    kScroll.kContent = [&](StreamFileWriter&) {
        unsigned int uiItemID = uiID + 30;
        for (const ListItem_t& kItem : kItems)
            ListItemRecord(kWriter, 3, uiItemID++, kItem, kOptions);
    };
    // Versions 0 and 1 put the list box's fields, with hexadecimal colours and the old names,
    // ahead of the scroll view part.
    if (uiVersion <= 1)
    {
        kWriter.Hex("BackgroundColor", 0xFFF0F0F0u);
        kWriter.Hex("BackgroundColorOfDraggedFrame", 0x803060C0u);
        kWriter.Bool("IsMultipleSelection", kOptions.bMultipleSelection);
        kWriter.Bool("SelectedByHighlighting", kOptions.bHoverSelection);
        kWriter.Int("DemonstrationMode", kOptions.iMode);
        ScrollViewPart(kWriter, 3, uiID, kScroll);
    }
    else
    {
        ScrollViewPart(kWriter, 3, uiID, kScroll);
        kWriter.Tag("GUIListBox");
        VersionColor(kWriter, uiVersion, 3, "BackgroundColor", 0xFFF0F0F0u);
        // Version 5 renames the colour and selection fields, and only this version writes
        // bUseKeyboard.
        if (uiVersion >= 5)
        {
            ColorField(kWriter, "DraggedFrameColor", 0x803060C0u);
            kWriter.Bool("UnifyItemSize", true);
            kWriter.Bool("MultiSelection", kOptions.bMultipleSelection);
            kWriter.Bool("UseKeyboard", kOptions.bUseKeyboard);
            kWriter.Bool("HoverSelection", kOptions.bHoverSelection);
        }
        else
        {
            VersionColor(kWriter, uiVersion, 3, "BackgroundColorOfDraggedFrame", 0x803060C0u);
            kWriter.Bool("IsMultipleSelection", kOptions.bMultipleSelection);
            // UnifyItemSize appears from version 4 on, placed between the two selection flags.
            if (uiVersion >= 4)
                kWriter.Bool("UnifyItemSize", true);
            kWriter.Bool("SelectedByHighlighting", kOptions.bHoverSelection);
        }
        kWriter.Int("DemonstrationMode", kOptions.iMode);
        kWriter.Tag("/GUIListBox");
    }
    kWriter.Tag("/GUIListBox");
}

void ComboBoxHeaderRecord(StreamFileWriter& kWriter, unsigned int uiID, const char* pcText)
{
    (void)pcText;
    kWriter.Tag("GUIComboBoxHeader");
    kWriter.Int("ControlClassID", -33);
    kWriter.Int("ClassVersion", 2);
    kWriter.Int("ClassVersion", 1);
    ObjectFields(kWriter, uiID);
    kWriter.Tag("Children");
    // The count of 2 matches the input field and the button that follow.
    kWriter.Int("ChildCount", 2);
    FieldOptions_t kField;
    kField.bCommand = false;
    // A version 4 input field without a command at uiID + 1, then a button at uiID + 2.
    InputFieldRecord(kWriter, 4, uiID + 1, kField);
    kWriter.Tag("GUIButton");
    kWriter.Int("ControlClassID", -20);
    ButtonFields(kWriter, uiID + 2);
    kWriter.Tag("/GUIButton");
    kWriter.Tag("/Children");
    kWriter.Tag("/GUIComboBoxHeader");
}

void ComboBoxRecord(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID,
                    const std::vector<ListItem_t>& kItems, const ComboOptions_t& kOptions)
{
    kWriter.Tag("GUIComboBox");
    kWriter.Int("ControlClassID", -32);
    kWriter.Int("ClassVersion", static_cast<int>(uiVersion));
    const auto Composite = [&]() {
        kWriter.Int("ClassVersion", 1);
        ObjectFields(kWriter, uiID);
        kWriter.Tag("Children");
        kWriter.Int("ChildCount", 2);
        if (kOptions.bParts)
        {
            // The header takes uiID + 1 and the list box uiID + 10, so its items get uiID + 40
            // onward. The list box is single-selection, mode 0 and invisible.
            ComboBoxHeaderRecord(kWriter, uiID + 1, "");
            ListOptions_t kList;
            kList.bMultipleSelection = false;
            kList.iMode = 0;
            kList.bInvisible = true;
            ListBoxRecord(kWriter, 5, uiID + 10, kItems, kList);
        }
        else
        {
            // Without parts, two empty composites at uiID + 1 and uiID + 2 fill the two child
            // places that ChildCount announces.
            OpenCompositeRecord(kWriter, uiID + 1, 0);
            CloseCompositeRecord(kWriter);
            OpenCompositeRecord(kWriter, uiID + 2, 0);
            CloseCompositeRecord(kWriter);
        }
        kWriter.Tag("/Children");
    };
    if (uiVersion <= 1)
    {
        kWriter.Int("InputActionType", kOptions.iInputAction);
        kWriter.Hex("FrameBackgroundColor", 0xFF404040u);
        kWriter.Float("FrameBorderWidth", 2.0f);
        CommandRecord(kWriter, kOptions.bCommand);
        Composite();
    }
    else
    {
        Composite();
        kWriter.Tag("GUIComboBox");
        kWriter.Int("InputActionType", kOptions.iInputAction);
        VersionColor(kWriter, uiVersion, 3, "FrameBackgroundColor", 0xFF404040u);
        kWriter.Float("FrameBorderWidth", 2.0f);
        // "Selection" exists only from version 4 and precedes the command.
        if (uiVersion >= 4)
            kWriter.Int("Selection", kOptions.iSelection);
        CommandRecord(kWriter, kOptions.bCommand);
        kWriter.Tag("/GUIComboBox");
    }
    kWriter.Tag("/GUIComboBox");
}
