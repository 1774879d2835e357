#include "comps/eC/code/GUIException.h"

#include "tests/support/HeapBudgetGuard.h"
#include "tests/support/StringText.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>


TEST(GUIException, StreamingReportsNameLineAndTags)
{
    struct Case
    {
        const char* pcExpected;
        const char* pcRead;
        const char* pcReport;
    };
    const Case cases[] = {
        {"", "", "Problem encountered while streaming file a.xml (Line 3) \n"},
        {"", "Foo", "Problem encountered while streaming file a.xml (Line 3) \nRead tag: Foo. \n"},
        {"Bar", "", "Problem encountered while streaming file a.xml (Line 3) \nExpected tag: Bar. \n"},
        {"Bar", "Foo",
         "Problem encountered while streaming file a.xml (Line 3) \nExpected tag: Bar. Read tag: Foo. \n"},
    };
    for (const Case& c : cases)
    {
        CGUIStreamingException kException("a.xml", 3, c.pcExpected, c.pcRead);
        const CGUIException& kBase = kException;
        EXPECT_EQ(c.pcReport, ToStd(kBase.Report()));
    }
}

TEST(GUIException, ControlExceptionFromStreamingExceptionKeepsTheReport)
{
    try
    {
        try
        {
            throw CGUIStreamingException("dlg.xml", 4294967295u, "", "Tag");
        }
        catch (const CGUIStreamingException& e)
        {
            throw CGUIStreamingControlException(e);
        }
    }
    catch (const CGUIStreamingControlException& e)
    {
        EXPECT_EQ(nullptr, e.GetObject());
        EXPECT_EQ("Problem encountered while streaming file dlg.xml (Line 4294967295) \nRead tag: Tag. \n",
                  ToStd(e.Report()));
        return;
    }
    FAIL() << "not caught as a control exception";
}

TEST(GUIException, LeavesWithoutDataReportTheBaseText)
{
    CGUIIllegalChildException kIllegalChild;
    const CGUIException& kBase = kIllegalChild;
    EXPECT_EQ("A CGUIException is thrown: ", ToStd(kBase.Report()));
    EXPECT_EQ("A CGUIException is thrown: ", ToStd(CGUIException().Report()));
}

// A report is whole or the null string, which its sayer turns into its own line,
// however its pieces found room: made, named, copied, assigned or reported on a
// short heap. (A name or a tag whose copy found no room was left out, and a join
// that found none lost the pieces before it.)
TEST(GUIException, AReportIsWholeOrNoneOnEveryHeap)
{
    const eC_String kName("a-long-file-name.xml");
    const eC_String kExpected("Expected");
    const eC_String kRead("ReadTagName");
    const std::string kWhole = "Problem encountered while streaming file a-long-file-name.xml (Line 37) \n"
                               "Expected tag: Expected. Read tag: ReadTagName. \n";
    const CGUIStreamingException kFull(kName, 37, kExpected, kRead);
    ASSERT_EQ(kWhole, ToStd(kFull.Report()));
    typedef std::optional<CGUIStreamingException> Made_t;
    const struct
    {
        const char* pcName;
        // Made with room before the heap is made short.
        std::function<void(Made_t&)> fnBefore;
        // On the short heap.
        std::function<void(Made_t&, eC_String&)> fnShort;
        // Whether that is the report; else it is made with room after.
        bool bReports;
    } ckRows[] = {
        {"made", [](Made_t&) {}, [&](Made_t& kMade, eC_String&) { kMade.emplace(kName, 37, kExpected, kRead); }, false},
        {"named", [&](Made_t& kMade) { kMade.emplace("", 37, kExpected, kRead); },
         [&](Made_t& kMade, eC_String&) { kMade->SetFileName(kName); }, false},
        {"copied", [](Made_t&) {}, [&](Made_t& kMade, eC_String&) { kMade.emplace(kFull); }, false},
        {"assigned", [&](Made_t& kMade) { kMade.emplace("", 1, "", ""); },
         [&](Made_t& kMade, eC_String&) { *kMade = kFull; }, false},
        {"reported", [&](Made_t& kMade) { kMade.emplace(kFull); },
         [&](Made_t& kMade, eC_String& kReport) { kReport = kMade->Report(); }, true},
    };
    for (const auto& r : ckRows)
    {
        SCOPED_TRACE(r.pcName);
        unsigned int uiWhole = 0;
        unsigned int uiNone = 0;
        for (size_t uiFree = 1; uiFree <= 600; ++uiFree)
        {
            Made_t kMade;
            eC_String kReport;
            r.fnBefore(kMade);
            {
                HeapBudgetGuard kGuard;
                HostHeap_SetBudget(HostHeap_GetBudget() - xPortGetFreeHeapSize() + uiFree);
                r.fnShort(kMade, kReport);
            }
            // An exception that could not be made itself has no report.
            if (!r.bReports && kMade)
                kReport = kMade->Report();
            if (kReport.IsNull())
                ++uiNone;
            else if (ToStd(kReport) == kWhole)
                ++uiWhole;
            else
                ADD_FAILURE() << uiFree << " bytes free: " << ToStd(kReport);
        }
        // Both on the walk: the heap ran short, and then had room.
        EXPECT_GT(uiNone, 0u);
        EXPECT_GT(uiWhole, 0u);
    }
}
