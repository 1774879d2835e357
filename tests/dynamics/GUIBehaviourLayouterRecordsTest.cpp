/*
 * Feeds layouter and behaviour records of old and current versions to the factories and compares
 * what the loaded object writes back. AddRecord turns a compact text into reader entries.
 * ReadAndWrite loads one record through the layouter or behaviour loader and writes it again. Text
 * turns the written entries back into the same text form, so a written record can be read once
 * more. The outer tag of a read record is arbitrary (A, B); the written record carries the class's
 * own tag, chosen by the class ID.
 */
#include "dynamics/GUILayouter.h"

#include "Include/Core/Control/GUIBehaviourDecorator.h"
#include "tests/support/CommandFixture.h"
#include "tests/support/MemoryStreamWriter.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A record as text: "<Tag>" for a structure tag, "Tag=value" for a value, apart by
// blanks.
void AddRecord(MemoryStreamReader& kReader, const std::string& kRecord)
{
    // Splits on whitespace, so neither tags nor values may contain blanks.
    std::istringstream kWords(kRecord);
    std::string kWord;
    while (kWords >> kWord)
    {
        const size_t uiEquals = kWord.find('=');
        // A word starting with '<' is a tag with its brackets dropped, so "</A>" adds the closing
        // tag "/A". Any other word splits at its first '=': "DistanceRight=1e39" adds
        // DistanceRight with the text "1e39".
        if (kWord[0] == '<')
            kReader.AddTag(kWord.substr(1, kWord.size() - 2).c_str());
        else
            kReader.Add(kWord.substr(0, uiEquals).c_str(), kWord.substr(uiEquals + 1));
    }
}

// Writes structure entries as "<Tag>" and values as "Tag=text", joined by single blanks, which is
// the form AddRecord reads.
std::string Text(const std::vector<MemoryStreamEntry>& kEntries)
{
    std::string kText;
    for (const MemoryStreamEntry& kEntry : kEntries)
        kText += (kText.empty() ? "" : " ") + (kEntry.bStructure ? "<" + kEntry.kTag + ">" : kEntry.kTag + "=" + kEntry.kText);
    return kText;
}

class RecordsTest : public CommandTest
{
protected:
    // Reads the record as its family's loader does and writes it back.
    std::string ReadAndWrite(const std::string& kRecord, bool bLayouter)
    {
        MemoryStreamReader kReader;
        AddRecord(kReader, kRecord);
        // Neither the load nor the write below is handed kReader or kWriter, yet the checks read
        // both, so both must exist before the calls.
        MemoryStreamWriter kWriter;
        if (bLayouter)
        {
            std::unique_ptr<CGUILayouter> pkLayouter(Factories().LoadLayouterFromStream());
            pkLayouter->WriteToStream(true);
        }
        else
        {
            std::unique_ptr<CGUIBehaviourDecorator> pkBehaviour(Factories().LoadBehaviourFromStream());
            pkBehaviour->WriteToStream(true);
        }
        // Every field of the old version must be consumed, so a field skipped or read twice shows
        // up here.
        EXPECT_EQ(0u, kReader.GetRemaining());
        return Text(kWriter.GetEntries());
    }
};
}  // namespace

// Every version of every record is read field by field into what the current
// version writes; a value that is not finite is written as the value's default.
TEST_F(RecordsTest, RecordsOfEveryVersionWriteBackAsTheCurrentOne)
{
    // A 1e39 is too large for a float. DistanceRight, BorderSpace, GapBetweenChildren and TargetX
    // holding it are written as 0, and YPercentage -1e39 as -1. Finite values such as
    // HeightPercentage -2 and Row -1 stay as read. An alignment or base point of 258 comes back as
    // 2.
    const struct
    {
        // True sends the record to the layouter loader, false to the behaviour loader.
        bool bLayouter;
        // Older grid, list and reposition records put their own fields before the base part
        // (ClassVersion, TakeOverParentLayout). Each is written at the current version with the
        // base part first, and a base part of version 0 is written as version 1. Reposition
        // version 1 has no ResizeObject and writes true.
        const char* pcRead;
        // In the composite behaviour the entry with class ID 0 is dropped, so NumberOfBehaviours 3
        // is written as 2. The nested composite and the tab switch come out at their current
        // versions, and key code 0x2190 is written with eight hex digits. The object-state record
        // of version 1 reads Foccusable, writes Focussable and adds Toggle=false.
        const char* pcWritten;
    } akCases[] = {
        {true,
         "<A> LayouterClassID=-1 ClassVersion=0 AnchorTop=true AnchorBottom=false AnchorLeft=true AnchorRight=true "
         "DistanceBottom=7.5 DistanceRight=1e39 </A>",
         "<GUILayouterAnchor> LayouterClassID=-1 ClassVersion=1 AnchorTop=true AnchorBottom=false AnchorLeft=true "
         "AnchorRight=true DistanceBottom=7.5 DistanceRight=0 </GUILayouterAnchor>"},
        {true, "<A> LayouterClassID=-5 ClassVersion=1 HorizontalObjectAlignment=258 VerticalObjectAlignment=3 </A>",
         "<GUILayouterAlignToParent> LayouterClassID=-5 ClassVersion=1 HorizontalObjectAlignment=2 "
         "VerticalObjectAlignment=3 </GUILayouterAlignToParent>"},
        {true,
         "<A> LayouterClassID=-6 ClassVersion=0 XPercentage=0.5 YPercentage=-1e39 WidthPercentage=0.25 "
         "HeightPercentage=-2 </A>",
         "<GUILayouterPercentage> LayouterClassID=-6 ClassVersion=1 XPercentage=0.5 YPercentage=-1 "
         "WidthPercentage=0.25 HeightPercentage=-2 </GUILayouterPercentage>"},
        {true,
         "<A> LayouterClassID=-3 ClassVersion=1 Row=2 Column=3 MakeSameSize=true ClassVersion=1 "
         "TakeOverParentLayout=true </A>",
         "<GUILayouterGrid> LayouterClassID=-3 ClassVersion=2 ClassVersion=1 TakeOverParentLayout=true Row=2 "
         "Column=3 MakeSameSize=true </GUILayouterGrid>"},
        {true,
         "<A> LayouterClassID=-3 ClassVersion=2 ClassVersion=0 TakeOverParentLayout=false Row=-1 Column=4 "
         "MakeSameSize=false </A>",
         "<GUILayouterGrid> LayouterClassID=-3 ClassVersion=2 ClassVersion=1 TakeOverParentLayout=false Row=-1 "
         "Column=4 MakeSameSize=false </GUILayouterGrid>"},
        {true, "<A> LayouterClassID=-4 ClassVersion=1 ListBasePoint=1 ClassVersion=1 TakeOverParentLayout=true </A>",
         "<GUILayouterList> LayouterClassID=-4 ClassVersion=2 ClassVersion=1 TakeOverParentLayout=true "
         "ListBasePoint=1 </GUILayouterList>"},
        {true, "<A> LayouterClassID=-4 ClassVersion=2 ClassVersion=1 TakeOverParentLayout=false ListBasePoint=0 </A>",
         "<GUILayouterList> LayouterClassID=-4 ClassVersion=2 ClassVersion=1 TakeOverParentLayout=false "
         "ListBasePoint=0 </GUILayouterList>"},
        {true,
         "<A> LayouterClassID=-2 ClassVersion=1 BasePoint=3 GapBetweenChildren=2 BorderSpace=1e39 ClassVersion=1 "
         "TakeOverParentLayout=true </A>",
         "<GUILayouterReposition> LayouterClassID=-2 ClassVersion=3 ClassVersion=1 TakeOverParentLayout=true "
         "BasePoint=3 GapBetweenChildren=2 BorderSpace=0 ResizeObject=true </GUILayouterReposition>"},
        {true,
         "<A> LayouterClassID=-2 ClassVersion=2 BasePoint=1 GapBetweenChildren=2.5 BorderSpace=5 ResizeObject=false "
         "ClassVersion=1 TakeOverParentLayout=false </A>",
         "<GUILayouterReposition> LayouterClassID=-2 ClassVersion=3 ClassVersion=1 TakeOverParentLayout=false "
         "BasePoint=1 GapBetweenChildren=2.5 BorderSpace=5 ResizeObject=false </GUILayouterReposition>"},
        {true,
         "<A> LayouterClassID=-2 ClassVersion=3 ClassVersion=1 TakeOverParentLayout=true BasePoint=258 "
         "GapBetweenChildren=-1e39 BorderSpace=3 ResizeObject=true </A>",
         "<GUILayouterReposition> LayouterClassID=-2 ClassVersion=3 ClassVersion=1 TakeOverParentLayout=true "
         "BasePoint=2 GapBetweenChildren=0 BorderSpace=3 ResizeObject=true </GUILayouterReposition>"},
        {false,
         "<B> BehaviourClassID=-4 ClassVersion=0 NumberOfBehaviours=3 <C> BehaviourClassID=-4 ClassVersion=2 "
         "NumberOfBehaviours=1 <D> BehaviourClassID=-8 ClassVersion=0 Container=4 TargetObject=5 </D> </C> "
         "<E> BehaviourClassID=0 </E> <F> BehaviourClassID=-6 ClassVersion=0 KeyCode=0x2190 </F> </B>",
         "<GUICompositeBehaviour> BehaviourClassID=-4 ClassVersion=2 NumberOfBehaviours=2 <GUICompositeBehaviour> "
         "BehaviourClassID=-4 ClassVersion=2 NumberOfBehaviours=1 <GUITabSwitchBehaviour> BehaviourClassID=-8 "
         "ClassVersion=2 Container=4 TargetObject=5 </GUITabSwitchBehaviour> </GUICompositeBehaviour> "
         "<GUIKeyboardBehaviour> BehaviourClassID=-6 ClassVersion=1 KeyCode=0x00002190 </GUIKeyboardBehaviour> "
         "</GUICompositeBehaviour>"},
        {false,
         "<B> BehaviourClassID=-7 ClassVersion=1 UseLongClick=true InitialDelay=500 Interval=30 RepeatPhases=2 "
         "StartTime=1000 Interval=20 StartTime=3000 Interval=10 </B>",
         "<GUIAutoRepeatBehaviour> BehaviourClassID=-7 ClassVersion=2 UseLongClick=true InitialDelay=500 Interval=30 "
         "RepeatPhases=2 StartTime=1000 Interval=20 StartTime=3000 Interval=10 </GUIAutoRepeatBehaviour>"},
        {false,
         "<B> BehaviourClassID=-3 ClassVersion=3 MarkEventAlwaysHandled=true NumberOfKeyMappings=1 KeyID=5 "
         "KeyModifiers=3 CheckForModifiers=true IsActivated=false MappedObjectID=7 ObjectIsAbstract=true </B>",
         "<GUIHotkeysBehaviour> BehaviourClassID=-3 ClassVersion=3 MarkEventAlwaysHandled=true "
         "NumberOfKeyMappings=1 KeyID=5 KeyModifiers=3 CheckForModifiers=true IsActivated=false MappedObjectID=7 "
         "ObjectIsAbstract=true </GUIHotkeysBehaviour>"},
        {false,
         "<B> BehaviourClassID=-5 ClassVersion=1 ObjectID=6 Foccusable=true Invisible=false GrayedOut=true "
         "Disabled=false </B>",
         "<GUIObjectStateBehaviour> BehaviourClassID=-5 ClassVersion=2 ObjectID=6 Toggle=false Focussable=true "
         "Invisible=false GrayedOut=true Disabled=false </GUIObjectStateBehaviour>"},
        {false,
         "<B> BehaviourClassID=-9 ClassVersion=0 TargetObjectID=8 <Position> Active=true TargetX=1e39 TargetY=-3 "
         "</Position> <Size> Active=false TargetWidth=40 TargetHeight=50 </Size> <Alpha> Active=true TargetAlpha=128 "
         "</Alpha> </B>",
         "<GUIObjectVisualsBehaviour> BehaviourClassID=-9 ClassVersion=1 TargetObjectID=8 <Position> Active=true "
         "TargetX=0 TargetY=-3 </Position> <Size> Active=false TargetWidth=40 TargetHeight=50 </Size> <Alpha> "
         "Active=true TargetAlpha=128 </Alpha> </GUIObjectVisualsBehaviour>"},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcRead);
        const std::string kWritten = ReadAndWrite(kCase.pcRead, kCase.bLayouter);
        EXPECT_EQ(kCase.pcWritten, kWritten);
        // Reading back what was written gives the same text, so the current version round-trips
        // unchanged.
        EXPECT_EQ(kWritten, ReadAndWrite(kWritten, kCase.bLayouter));
    }
}

// Versions beyond the current one, and hotkeys before version 3, are refused.
TEST_F(RecordsTest, NewerVersionsAreRefused)
{
    const struct
    {
        bool bLayouter;
        // Each layouter class one version beyond what it writes above, plus a grid whose base part
        // is one version too new. Each behaviour class likewise, plus hotkeys of version 2, below
        // the 3 they need.
        const char* pcRecord;
    } akCases[] = {
        {true, "<A> LayouterClassID=-1 ClassVersion=2 </A>"}, {true, "<A> LayouterClassID=-2 ClassVersion=4 </A>"},
        {true, "<A> LayouterClassID=-3 ClassVersion=3 </A>"}, {true, "<A> LayouterClassID=-4 ClassVersion=3 </A>"},
        {true, "<A> LayouterClassID=-5 ClassVersion=2 </A>"}, {true, "<A> LayouterClassID=-6 ClassVersion=2 </A>"},
        {true, "<A> LayouterClassID=-3 ClassVersion=2 ClassVersion=2 </A>"},
        {false, "<B> BehaviourClassID=-3 ClassVersion=2 </B>"}, {false, "<B> BehaviourClassID=-4 ClassVersion=3 </B>"},
        {false, "<B> BehaviourClassID=-5 ClassVersion=3 </B>"}, {false, "<B> BehaviourClassID=-6 ClassVersion=2 </B>"},
        {false, "<B> BehaviourClassID=-7 ClassVersion=3 </B>"}, {false, "<B> BehaviourClassID=-8 ClassVersion=3 </B>"},
        {false, "<B> BehaviourClassID=-9 ClassVersion=2 </B>"},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcRecord);
        MemoryStreamReader kReader;
        AddRecord(kReader, kCase.pcRecord);
        // Each refusal throws, and the captured log must contain "Incompatible class version".
        testing::internal::CaptureStdout();
        if (kCase.bLayouter)
            EXPECT_THROW(Factories().LoadLayouterFromStream(), CGUIStreamingException);
        else
            EXPECT_THROW(Factories().LoadBehaviourFromStream(), CGUIStreamingException);
        EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("Incompatible class version"));
    }
}
