#include "comps/eC/code/GUIException.h"

#include "tests/support/StringText.h"

#include <gtest/gtest.h>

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
