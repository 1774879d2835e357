/*
 * Writes dialog records through StreamFileWriter for tests. ObjectFields is the object block every
 * record shares; OpenCompositeRecord and CloseCompositeRecord bracket a composite's children, and
 * the caller writes exactly as many child records between them as the count passed.
 * NestedDialogXML and NestedDialogBinary chain composites to a given depth, WideDialog puts many
 * plain objects under one composite, and SliderDialog pairs a base slider with an image slider.
 * Object IDs come from the level or ID the caller passes.
 */
#include "tests/support/DialogFiles.h"

#include <limits>

// A binary writer stores a real NaN; XML text instead gets "1e39", which lies beyond the largest
// float (about 3.4e38), so reading it as a float cannot give a finite value.
void NonFinite(StreamFileWriter& kWriter, const char* pcTag)
{
    if (kWriter.IsBinary())
        kWriter.Float(pcTag, std::numeric_limits<float>::quiet_NaN());
    else
        kWriter.String(pcTag, "1e39");
}

// Used where no behaviour or layouter writer is given: the opening tag, a class ID of 0, and the
// closing tag.
void EmptyRecord(StreamFileWriter& kWriter, const char* pcTag, const char* pcIDTag)
{
    kWriter.Tag(pcTag);
    kWriter.Int(pcIDTag, 0);
    kWriter.Tag(std::string("/") + pcTag);
}

// Every object sits at 1,1 and is 50 high; only the width, the visibility and the ID (uiLevel)
// vary. The class version is written before the GUIObject tag.
void ObjectFields(StreamFileWriter& kWriter, unsigned int uiLevel, const RecordWriter_t& kBehaviour,
                  const RecordWriter_t& kLayouter, float fWidth, bool bInvisible)
{
    kWriter.Int("ClassVersion", 6);
    kWriter.Tag("GUIObject");
    kWriter.Float("XPos", 1.0f);
    kWriter.Float("YPos", 1.0f);
    kWriter.Float("Width", fWidth);
    kWriter.Float("Height", 50.0f);
    kWriter.Int("ObjectID", static_cast<int>(uiLevel));
    kWriter.Bool("Focussable", false);
    kWriter.Bool("Invisible", bInvisible);
    kWriter.Bool("GrayedOut", false);
    kWriter.Bool("Disabled", false);
    kWriter.Bool("ClickThrough", false);
    kWriter.UByte("Alpha", 255);
    kWriter.Bool("OverriddenNeighbors", false);
    // An empty function stands in for no record, so callers may pass nullptr.
    if (kBehaviour)
        kBehaviour(kWriter);
    else
        EmptyRecord(kWriter, "GUIBehaviour", "BehaviourClassID");
    if (kLayouter)
        kLayouter(kWriter);
    else
        EmptyRecord(kWriter, "GUILayouter", "LayouterClassID");
    kWriter.Tag("/GUIObject");
}

// The child count is written up front; the child records that follow must match it before
// CloseCompositeRecord.
void OpenCompositeRecord(StreamFileWriter& kWriter, unsigned int uiID, int iChildren, const RecordWriter_t& kLayouter)
{
    kWriter.Tag("GUICompositeObject");
    kWriter.Int("ControlClassID", -21);
    kWriter.Int("ClassVersion", 1);
    ObjectFields(kWriter, uiID, nullptr, kLayouter);
    kWriter.Tag("Children");
    kWriter.Int("ChildCount", iChildren);
}

void CloseCompositeRecord(StreamFileWriter& kWriter)
{
    kWriter.Tag("/Children");
    kWriter.Tag("/GUICompositeObject");
}

namespace
{
void PlainRecord(StreamFileWriter& kWriter, unsigned int uiID)
{
    kWriter.Tag("GUIObject");
    kWriter.Int("ControlClassID", -22);
    ObjectFields(kWriter, uiID);
    kWriter.Tag("/GUIObject");
}

// Depth 3, for example, gives composite 1 holding composite 2 holding plain object 3. uiDepth must
// be at least the starting level 1 for the recursion to reach the plain record.
void Record(StreamFileWriter& kWriter, unsigned int uiLevel, unsigned int uiDepth)
{
    if (uiLevel == uiDepth)
    {
        PlainRecord(kWriter, uiLevel);
        return;
    }
    OpenCompositeRecord(kWriter, uiLevel, 1);
    Record(kWriter, uiLevel + 1, uiDepth);
    CloseCompositeRecord(kWriter);
}
}  // namespace

std::string NestedDialogXML(unsigned int uiDepth)
{
    StreamFileWriter kWriter("Dialog", 1);
    Record(kWriter, 1, uiDepth);
    return kWriter.Text();
}

std::string NestedDialogBinary(unsigned int uiDepth, FileEndianess_t eEndianess, FileAlignment_t eAlignment)
{
    StreamFileWriter kWriter("Dialog", 1, eEndianess, eAlignment);
    Record(kWriter, 1, uiDepth);
    return kWriter.Text();
}

namespace
{
void BaseSliderFields(StreamFileWriter& kWriter, unsigned int uiID, int iOrientation, int iMaximum, int iValue)
{
    kWriter.Int("ClassVersion", 5);
    kWriter.Int("ClassVersion", 4);
    ObjectFields(kWriter, uiID);
    kWriter.Tag("GUIAbstractBar");
    kWriter.Int("ClassVersion", 1);
    // The bar's range is 0 to iMaximum in steps of 1, starting at iValue.
    kWriter.Int("Base", 0);
    kWriter.Bool("ExtremeLevelsAreAlwaysValid", false);
    kWriter.Int("MinValue", 0);
    kWriter.Int("MaxValue", iMaximum);
    kWriter.Int("StepSize", 1);
    kWriter.Int("Value", iValue);
    kWriter.Int("AnimationSpeed", 1);
    kWriter.Int("AnimationInterval", 30);
    kWriter.Tag("/GUIAbstractBar");
    kWriter.Tag("GUIBaseSlider");
    kWriter.Int("Orientation", iOrientation);
    kWriter.Float("MinPos", 0.0f);
    kWriter.Float("MaxPos", 80.0f);
    kWriter.Float("TrackDistance", 0.0f);
    kWriter.Int("ScrollMode", 2);
    kWriter.Int("ScrollDistance", 10);
    kWriter.Tag("/GUIBaseSlider");
}
}  // namespace

void SliderDialog(StreamFileWriter& kWriter)
{
    // Composite 1 holds two children: base slider 2 (orientation 0, range 0–100, value 30) and
    // image slider 3 (orientation 1, range 0–10, value 4, images 1 to 5).
    OpenCompositeRecord(kWriter, 1, 2);

    kWriter.Tag("GUIBaseSlider");
    kWriter.Int("ControlClassID", -17);
    BaseSliderFields(kWriter, 2, 0, 100, 30);
    kWriter.Tag("/GUIBaseSlider");

    ImageSliderRecord(kWriter, 3, 1, 10, 4, {1, 2, 3, 4, 5});

    CloseCompositeRecord(kWriter);
}

void ImageSliderRecord(StreamFileWriter& kWriter, unsigned int uiID, int iOrientation, int iMaximum, int iValue,
                       const std::array<int, 5>& kImages)
{
    kWriter.Tag("GUISlider");
    kWriter.Int("ControlClassID", -16);
    kWriter.Int("ClassVersion", 4);
    BaseSliderFields(kWriter, uiID, iOrientation, iMaximum, iValue);
    // A second GUISlider tag opens inside the first; both are closed at the end, the inner one
    // first.
    kWriter.Tag("GUISlider");
    const char* const apcImages[] = {"ImageIDBackground", "ImageIDKnobNormal", "ImageIDKnobHighlighted",
                                     "ImageIDKnobPressed", "ImageIDKnobGrayedOut"};
    // kImages maps in order to the background, then the knob's normal, highlighted, pressed and
    // grayed-out images.
    for (int i = 0; i < 5; ++i)
        kWriter.Int(apcImages[i], kImages[static_cast<size_t>(i)]);
    kWriter.Float("BackgroundMargin", 2.0f);
    kWriter.Bool("Stretch", true);
    kWriter.Tag("NinePatchBorders");
    for (const char* pcBorder : {"Top", "Bottom", "Left", "Right"})
        kWriter.Int(pcBorder, 1);
    kWriter.Tag("/NinePatchBorders");
    kWriter.Tag("/GUISlider");
    kWriter.Tag("/GUISlider");
}

std::string WideDialog(unsigned int uiChildren, bool bBinary)
{
    // The binary form is always big-endian and packed; children get IDs 2 to uiChildren + 1 under
    // composite 1.
    StreamFileWriter kWriter = bBinary ? StreamFileWriter("Dialog", 1, FILE_ENDIANESS_BIG, FILE_ALIGNMENT_PACKED)
                                       : StreamFileWriter("Dialog", 1);
    OpenCompositeRecord(kWriter, 1, static_cast<int>(uiChildren));
    for (unsigned int i = 0; i < uiChildren; ++i)
        PlainRecord(kWriter, i + 2);
    CloseCompositeRecord(kWriter);
    return kWriter.Text();
}
