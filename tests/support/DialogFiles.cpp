#include "tests/support/DialogFiles.h"

void EmptyRecord(StreamFileWriter& kWriter, const char* pcTag, const char* pcIDTag)
{
    kWriter.Tag(pcTag);
    kWriter.Int(pcIDTag, 0);
    kWriter.Tag(std::string("/") + pcTag);
}

void ObjectFields(StreamFileWriter& kWriter, unsigned int uiLevel,
                  const std::function<void(StreamFileWriter&)>& kBehaviour)
{
    kWriter.Int("ClassVersion", 6);
    kWriter.Tag("GUIObject");
    kWriter.Float("XPos", 1.0f);
    kWriter.Float("YPos", 1.0f);
    kWriter.Float("Width", 100.0f);
    kWriter.Float("Height", 50.0f);
    kWriter.Int("ObjectID", static_cast<int>(uiLevel));
    kWriter.Bool("Focussable", false);
    kWriter.Bool("Invisible", false);
    kWriter.Bool("GrayedOut", false);
    kWriter.Bool("Disabled", false);
    kWriter.Bool("ClickThrough", false);
    kWriter.UByte("Alpha", 255);
    kWriter.Bool("OverriddenNeighbors", false);
    if (kBehaviour)
        kBehaviour(kWriter);
    else
        EmptyRecord(kWriter, "GUIBehaviour", "BehaviourClassID");
    EmptyRecord(kWriter, "GUILayouter", "LayouterClassID");
    kWriter.Tag("/GUIObject");
}

namespace
{
void Record(StreamFileWriter& kWriter, unsigned int uiLevel, unsigned int uiDepth)
{
    if (uiLevel == uiDepth)
    {
        kWriter.Tag("GUIObject");
        kWriter.Int("ControlClassID", -22);
        ObjectFields(kWriter, uiLevel);
        kWriter.Tag("/GUIObject");
        return;
    }
    kWriter.Tag("GUICompositeObject");
    kWriter.Int("ControlClassID", -21);
    kWriter.Int("ClassVersion", 1);
    ObjectFields(kWriter, uiLevel);
    kWriter.Tag("Children");
    kWriter.Int("ChildCount", 1);
    Record(kWriter, uiLevel + 1, uiDepth);
    kWriter.Tag("/Children");
    kWriter.Tag("/GUICompositeObject");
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
