/*
 * Writes test records of scroll bars, scroll views, touch scroll views and the picker wheel into a
 * StreamFileWriter, in text or binary form. Each record function writes an opening tag, the
 * control class ID and a class version, then fields whose order and presence depend on that
 * version, then the closing tag. Nested controls go through CompositePart, whose callback writes
 * the children between the "Children" tags; the callbacks here write to the captured outer writer
 * rather than their parameter. ScrollDialog wraps one such record in a composite dialog.
 */
#include "tests/support/ScrollRecords.h"

#include "tests/support/ToggleRecords.h"

#include <memory>

namespace
{
// A composite's part of a record, from its class version on, with the children
// the function writes.
void CompositePart(StreamFileWriter& kWriter, unsigned int uiID, int iChildren, const RecordWriter_t& kChildren,
                   bool bInvisible = false)
{
    // The child count is written as given, not counted from what kChildren writes, so callers must
    // pass exactly the number of records their function writes.
    kWriter.Int("ClassVersion", 1);
    ObjectFields(kWriter, uiID, nullptr, nullptr, 100.0f, bInvisible);
    kWriter.Tag("Children");
    kWriter.Int("ChildCount", iChildren);
    // An empty std::function would throw when called, so a null writer leaves the children block
    // empty.
    if (kChildren)
        kChildren(kWriter);
    kWriter.Tag("/Children");
}

void Float(StreamFileWriter& kWriter, const ScrollOptions_t& kOptions, const char* pcTag, float fValue)
{
    // With bNonFinite, every float routed through here is written by NonFinite and fValue is
    // ignored.
    if (kOptions.bNonFinite)
        NonFinite(kWriter, pcTag);
    else
        kWriter.Float(pcTag, fValue);
}

void PlainRecord(StreamFileWriter& kWriter, unsigned int uiID)
{
    kWriter.Tag("GUIObject");
    kWriter.Int("ControlClassID", -22);
    ObjectFields(kWriter, uiID);
    kWriter.Tag("/GUIObject");
}

void ButtonRecord(StreamFileWriter& kWriter, unsigned int uiID)
{
    kWriter.Tag("GUIButton");
    kWriter.Int("ControlClassID", -20);
    ButtonFields(kWriter, uiID);
    kWriter.Tag("/GUIButton");
}

void ScrollViewFields(StreamFileWriter& kWriter, const ScrollOptions_t& kOptions)
{
    kWriter.Int("VerticalScrollbarPolicy", 0);
    kWriter.Int("HorizontalScrollbarPolicy", 1);
    Float(kWriter, kOptions, "ScrollingInertia", 2.0f);
    kWriter.Int("ViewportXBorder", 3);
    kWriter.Int("ViewportYBorder", 4);
}

void ScrollViewChildren(StreamFileWriter& kWriter, unsigned int uiID, const ScrollOptions_t& kOptions)
{
    // Still announces three children, but as plain, plain and an empty composite, with no scroll
    // bars at all.
    if (kOptions.bMisshapen)
    {
        CompositePart(kWriter, uiID, 3, [&](StreamFileWriter&) {
            PlainRecord(kWriter, uiID + 1);
            PlainRecord(kWriter, uiID + 2);
            OpenCompositeRecord(kWriter, uiID + 3, 0);
            CloseCompositeRecord(kWriter);
        });
        return;
    }
    CompositePart(kWriter, uiID, 3, [&](StreamFileWriter&) {
        // IDs are offsets from the view's: for ID 5 the clipper is 6, the container 7, its plain
        // object 8, and the bars 15 (slider 16, buttons 17, 18) and 25 (26, 27, 28), so none
        // collide.
        OpenCompositeRecord(kWriter, uiID + 1, 1);
        // A content writer must write exactly iContentCount records, since the count goes out
        // before them.
        OpenCompositeRecord(kWriter, uiID + 2, kOptions.kContent ? kOptions.iContentCount : 1);
        if (kOptions.kContent)
            kOptions.kContent(kWriter);
        else
            PlainRecord(kWriter, uiID + 3);
        CloseCompositeRecord(kWriter);
        CloseCompositeRecord(kWriter);
        // Both bars use version 4 with scrolled object 0.
        ScrollBarRecord(kWriter, 4, uiID + 10, 0);
        ScrollBarRecord(kWriter, 4, uiID + 20, 0);
    }, kOptions.bInvisible);
}
}  // namespace

void ScrollViewPart(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID,
                    const ScrollOptions_t& kOptions)
{
    kWriter.Int("ClassVersion", static_cast<int>(uiVersion));
    // Before version 3 the view's own fields come first and the composite part follows; from
    // version 3 the composite part comes first and the fields sit in a nested GUIScrollView block.
    if (uiVersion < 3)
    {
        ScrollViewFields(kWriter, kOptions);
        ScrollViewChildren(kWriter, uiID, kOptions);
        return;
    }
    ScrollViewChildren(kWriter, uiID, kOptions);
    kWriter.Tag("GUIScrollView");
    ScrollViewFields(kWriter, kOptions);
    kWriter.Tag("/GUIScrollView");
}

namespace
{
void TouchFields(StreamFileWriter& kWriter, const ScrollOptions_t& kOptions)
{
    kWriter.Int("TargetDirection", 2);
    Float(kWriter, kOptions, "TargetPositionCenter", 30.0f);
    kWriter.Bool("OnlyScrollToDirectChildren", true);
    kWriter.Bool("KineticScrollingVertical", true);
    kWriter.Bool("KineticScrollingHorizontal", false);
    Float(kWriter, kOptions, "BounceBackFactor", 0.5f);
    kWriter.Int("EasingType", 19);
    kWriter.Int("EasingDuration", 800);
}
}  // namespace

void ScrollBarRecord(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID,
                     unsigned int uiScrolledObject)
{
    kWriter.Tag("GUIScrollBar");
    kWriter.Int("ControlClassID", -4);
    kWriter.Int("ClassVersion", static_cast<int>(uiVersion));
    // Version 1 puts its two old fields and version 2 its interval before the composite part; from
    // version 3 the interval goes after it in a nested block, and only version 4 adds
    // ScrolledObject.
    if (uiVersion == 2)
        kWriter.Int("ScrollInterval", 30);
    if (uiVersion == 1)
    {
        kWriter.Int("AnimationScrollSpeed", 30);
        kWriter.UInt("OldValue", 7);
    }
    CompositePart(kWriter, uiID, 3, [&](StreamFileWriter&) {
        ImageSliderRecord(kWriter, uiID + 1, 1, 200, 20, {-53, -52, -52, -52, 0});
        ButtonRecord(kWriter, uiID + 2);
        ButtonRecord(kWriter, uiID + 3);
    });
    if (uiVersion >= 3)
    {
        kWriter.Tag("GUIScrollBar");
        kWriter.Int("ScrollInterval", 30);
        if (uiVersion >= 4)
            kWriter.Int("ScrolledObject", static_cast<int>(uiScrolledObject));
        kWriter.Tag("/GUIScrollBar");
    }
    kWriter.Tag("/GUIScrollBar");
}

void ScrollViewRecord(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID,
                      const ScrollOptions_t& kOptions)
{
    kWriter.Tag("GUIScrollView");
    kWriter.Int("ControlClassID", -29);
    ScrollViewPart(kWriter, uiVersion, uiID, kOptions);
    kWriter.Tag("/GUIScrollView");
}

void TouchScrollViewRecord(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID,
                           const ScrollOptions_t& kOptions)
{
    kWriter.Tag("GUITouchScrollView");
    kWriter.Int("ControlClassID", -48);
    kWriter.Int("ClassVersion", static_cast<int>(uiVersion));
    // The embedded view part is always version 3; only where the touch fields go depends on
    // uiVersion: before it below version 5, after it in a nested block at 5.
    if (uiVersion < 5)
    {
        TouchFields(kWriter, kOptions);
        ScrollViewPart(kWriter, 3, uiID, kOptions);
    }
    else
    {
        ScrollViewPart(kWriter, 3, uiID, kOptions);
        kWriter.Tag("GUITouchScrollView");
        TouchFields(kWriter, kOptions);
        kWriter.Tag("/GUITouchScrollView");
    }
    kWriter.Tag("/GUITouchScrollView");
}

std::string ScrollDialog(bool bBinary, const RecordWriter_t& kRecord)
{
    // The binary form is big-endian and packed; otherwise the writer's default form is used.
    std::unique_ptr<StreamFileWriter> pkWriter(
        bBinary ? new StreamFileWriter("Dialog", 1, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED)
                : new StreamFileWriter("Dialog", 1));
    StreamFileWriter& kWriter = *pkWriter;
    // The outer composite announces two children, the plain object and whatever kRecord writes, so
    // kRecord must write exactly one record.
    OpenCompositeRecord(kWriter, 1, 2);
    PlainRecord(kWriter, 2);
    kRecord(kWriter);
    CloseCompositeRecord(kWriter);
    return kWriter.Text();
}

void DirectColor(StreamFileWriter& kWriter, bool bBinary, const char* pcTag, uint32_t uiColor)
{
    // The text form writes only the hex value; the binary form first writes kind 0.
    if (bBinary)
        kWriter.Int(pcTag, 0);
    kWriter.Hex(pcTag, uiColor);
}

void NinePatchFields(StreamFileWriter& kWriter)
{
    kWriter.Tag("NinePatchBorders");
    for (const char* pcBorder : {"Top", "Bottom", "Left", "Right"})
        kWriter.UInt(pcBorder, 2);
    kWriter.Tag("/NinePatchBorders");
}

void DialColor(StreamFileWriter& kWriter, bool bColor, const char* pcTag, uint32_t uiColor, int iProperty)
{
    // Without colour support only the hex value is written. With it, property 0 means a direct
    // colour; any other property is written as kind 1 plus the number in binary, or as the number
    // alone in text, e.g. -13 for the focused entry colour from version 6.
    if (!bColor)
        kWriter.Hex(pcTag, uiColor);
    else if (iProperty == 0)
        DirectColor(kWriter, kWriter.IsBinary(), pcTag, uiColor);
    else if (kWriter.IsBinary())
    {
        kWriter.Int(pcTag, 1);
        kWriter.Int(pcTag, iProperty);
    }
    else
        kWriter.Int(pcTag, iProperty);
}

void WheelRecord(StreamFileWriter& kWriter, int iVersion, const WheelOptions_t& kOptions)
{
    kWriter.Tag("GUIWheel");
    kWriter.Int("ControlClassID", -49);
    kWriter.Int("ClassVersion", iVersion);
    ObjectFields(kWriter, 3);
    // From version 3 the wheel's fields sit in a nested GUIWheel block; version 0 writes only the
    // object fields.
    if (iVersion > 2)
        kWriter.Tag("GUIWheel");
    if (iVersion != 0)
    {
        kWriter.Int("BackgroundImageID", kOptions.iResources);
        if (iVersion >= 5)
            NinePatchFields(kWriter);
        // The tag of the direction field changes at version 4 while its value stays 1.
        kWriter.UInt(iVersion >= 4 ? "Orientation" : "WheelDirection", 1);
        kWriter.Int("EasingType", 19);
        kWriter.Int("EasingDuration", 300);
        if (iVersion >= 7)
            kWriter.Bool("AnimatedUpdate", true);
        kWriter.Int("EntriesFontID", kOptions.iResources);
        DialColor(kWriter, iVersion >= 6, "EntriesFontColor", 0xFF112233u);
        kWriter.Int("FocussedEntryFontID", kOptions.iResources);
        DialColor(kWriter, iVersion >= 6, "FocussedEntryFontColor", 0xFF445566u, iVersion >= 6 ? -13 : 0);
        if (kOptions.bNonFinite)
            NonFinite(kWriter, "EntryWidth");
        else
            kWriter.Float("EntryWidth", 60.0f);
        kWriter.Float("EntryHeight", 20.0f);
        kWriter.String("FocussedValue", "04");
        // Odd versions (1, 3, 5, 7) write a cyclic wheel and even ones a non-cyclic one.
        kWriter.Bool("Cyclic", iVersion % 2 == 1);
        kWriter.Bool("UseRange", true);
        kWriter.Int("MinValue", kOptions.iMin);
        kWriter.Int("MaxValue", kOptions.iMax);
        kWriter.Int("StepSize", kOptions.iStep);
        if (iVersion >= 2)
        {
            // The digit padding, fill, prefix and postfix fields exist only from version 2.
            kWriter.Int("MinimalNumberOfDigits", kOptions.iDigits);
            kWriter.String("FillUpString", kOptions.kFill);
            kWriter.String("PrefixString", "h");
            kWriter.String("PostfixString", "m");
            kWriter.Bool("FillUpFromBeginOfText", false);
        }
    }
    if (iVersion > 2)
        kWriter.Tag("/GUIWheel");
    kWriter.Tag("/GUIWheel");
}
