// The control gallery on its authored image (tools/gallery/), the whole system on the
// idle-driven test clock: every page started on its own shows its reference frame and
// logs no error; a touch walk through every page taps, drags and swipes each control,
// checking the data-pool values on the way and at the end and a second frame per page.
// KORVEL_WRITE_REFERENCES=1 writes the frames as references, to be looked at.

#include "Include/Core/Control/GUIGauge.h"
#include "controls/GUIBiDiHelper.h"
#include "resources/GUIDataPool.h"
#include "tests/support/CoffeeWalk.h"
#include "tests/support/RedrawCheck.h"
#include "tests/support/SystemRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using CoffeeWalk::Point_t;

const std::string STAGE = KORVEL_TEST_GALLERY_STAGE;

// The gallery runs with right-to-left texts shown in display order, as
// "./run.sh gallery" does; no page but the right-to-left samples holds Arabic.
class BidiOn : public testing::Environment
{
public:
    void SetUp() override { CGUIBiDiHelper::SetActive(true); }
    void TearDown() override { CGUIBiDiHelper::SetActive(false); }
};
testing::Environment* const gpkBidiOn = testing::AddGlobalTestEnvironment(new BidiOn);

// The folder of this run's frames, replay, log and redraw checks, made at its first
// use: two runs of one build at once never read each other's files. A run whose tests
// all passed removes it; a failed run leaves it for a look.
std::string gkRunFolder;
const std::string& RunFolder()
{
    if (gkRunFolder.empty())
    {
        std::string kTemplate = STAGE + "/../gallery-run-XXXXXX";
        if (mkdtemp(&kTemplate[0]) == nullptr)
            ADD_FAILURE() << "no folder " << kTemplate;
        gkRunFolder = kTemplate;
    }
    return gkRunFolder;
}

class RunFolderCleanUp : public testing::Environment
{
public:
    void TearDown() override
    {
        if (gkRunFolder.empty())
            return;
        if (!testing::UnitTest::GetInstance()->Passed())
        {
            std::printf("the run's frames are in %s\n", gkRunFolder.c_str());
            return;
        }
        std::error_code kCode;
        std::filesystem::remove_all(gkRunFolder, kCode);
    }
};
testing::Environment* const gpkRunFolderCleanUp = testing::AddGlobalTestEnvironment(new RunFolderCleanUp);

std::string FramePath(const std::string& kName)
{
    const std::string kPath = RunFolder() + "/" + kName + ".png";
    std::error_code kCode;
    std::filesystem::create_directories(std::filesystem::path(kPath).parent_path(), kCode);
    return kPath;
}

std::string ReferencePath(const std::string& kName)
{
    const std::string kHere = __FILE__;
    return kHere.substr(0, kHere.rfind('/')) + "/reference/" + kName + ".png";
}

// The pages in the order of the index, each with its folder of reference frames.
struct Page_t
{
    const char* pcDialog;
    const char* pcFolder;
};
const Page_t PAGES[] = {{"Index", "index"}, {"Buttons", "buttons"},  {"Images", "images"},
                        {"Geometry", "geometry"}, {"Bars", "bars"}, {"Text", "text"},
                        {"Transitions", "transitions"}, {"Toggles", "toggles"},
                        {"Behaviours", "behaviours"}, {"RichText", "rich_text"},
                        {"Dials", "dials"},
                        {"Bars2", "bars2"}, {"Scrolling", "scrolling"}, {"Planes", "planes"},
                        {"Charts", "charts"}, {"Edit", "edit"},
                        {"Wheels", "wheels"}, {"Pages", "pages"}, {"Pages2", "pages2"}};

// ---------------------------------------------------------------- the layout
const Point_t BACK = {68, 28};

// The index's pages in the order of its buttons, four to a row (as
// tools/gallery/index.py lays them out); pages still to come are grayed.
enum IndexSlot_t
{
    BUTTONS_PAGE, TOGGLES_PAGE, IMAGES_PAGE, GEOMETRY_PAGE,
    BARS_PAGE, BARS2_PAGE, DIALS_PAGE, CHARTS_PAGE,
    TEXT_PAGE, RICH_TEXT_PAGE, EDIT_PAGE, BEHAVIOURS_PAGE,
    SCROLLING_PAGE, WHEELS_PAGE, PAGES_PAGE, PAGES2_PAGE,
    TRANSITIONS_PAGE, PLANES_PAGE, VIDEO_PAGE
};
Point_t IndexButton(int n)
{
    return {110 + 195 * (n % 4), 100 + 78 * (n / 4)};
}

// Buttons: rows base, image, icon; columns normal, focussable, grayed.
Point_t PageButton(int iRow, int iCol)
{
    return {310 + 195 * iCol, 124 + 120 * iRow};
}

const Point_t STACK = {620, 310};

// Sliders: five horizontal (modes 0, 1, 2, image, grayed), four vertical (modes 0,
// 1, 2, image). The knob's centre travels from half a knob inside one end to half a
// knob inside the other: base knobs are 24 pixels (a global property), image knobs
// their image's 28.
struct Slider_t
{
    bool bVertical;
    int iAcross;  // centre across the axis
    int iStart;   // first pixel along the axis
    int iLength;
    int iKnob;
    int iValue;  // the value the dialog gives it
};
const Slider_t SLIDERS[] = {
    {false, 96, 190, 300, 24, 20},  {false, 160, 190, 300, 24, 40}, {false, 224, 190, 300, 24, 60},
    {false, 288, 190, 300, 28, 50}, {false, 352, 190, 300, 24, 30}, {true, 610, 76, 250, 24, 30},
    {true, 662, 76, 250, 24, 50},   {true, 714, 76, 250, 24, 70},   {true, 766, 76, 250, 28, 50},
};

Point_t Along(const Slider_t& kSlider, int iAxis)
{
    return kSlider.bVertical ? Point_t{kSlider.iAcross, iAxis} : Point_t{iAxis, kSlider.iAcross};
}

Point_t Knob(const Slider_t& kSlider, int iValue)
{
    return Along(kSlider, kSlider.iStart + kSlider.iKnob / 2 + iValue * (kSlider.iLength - kSlider.iKnob) / 100);
}

// Bars and sliders 2: the range slider's handles at 20 and 70 (0..100 on 280
// pixels of travel, 20-pixel handles), the segment bar's third segment and a point
// further along it, the radial slider's centre and the circular sliders' centres;
// on the first page the button to the second.
const int RANGE_Y = 92;
const int RANGE_FIRST = 216;
const int RANGE_SECOND = 356;
const Point_t SEGMENT_3 = {209, 143};
const Point_t SEGMENT_8 = {319, 143};
const Point_t RADIAL = {724, 130};
const Point_t CIRCULAR[2] = {{600, 310}, {724, 310}};
const Point_t BARS2_BUTTON = {720, 446};

const Point_t GERMAN = {693, 348};
const Point_t ENGLISH = {500, 348};
const Point_t MESSAGE_BOX = {120, 428};
const Point_t MESSAGE_BOX_OK = {400, 314};

Point_t TransitionButton(int n)
{
    return {110 + 195 * (n % 4), 104 + 80 * (n / 4)};
}
const int TRANSITION_COUNT = 13;
const Point_t SECOND_BACK = {400, 288};
// Transitions and planes: the buttons in the layout of the transitions, each type's
// name for its frames.
const char* const PLANE_TYPES[] = {"cross-fade", "fade-out-in", "zoom-out", "zoom-in", "rotate-x-up",
                                   "rotate-x-down", "rotate-y-left", "rotate-y-right", "alpha-cross-fade",
                                   "alpha-fade-out-in"};
const int PLANE_TYPE_COUNT = 10;

// Buttons and toggles: the blend buttons, the primitive button, the check boxes
// (layouts 1 to 5, grayed, image) and the third button of each radio group.
const Point_t BLEND[2] = {{105, 120}, {295, 120}};
const Point_t PRIMITIVE = {120, 218};
Point_t CheckBox(int n)
{
    return {450, 107 + 38 * n};
}
const int CHECK_BOX_COUNT = 7;
const int GRAYED_CHECK_BOX = 5;
const Point_t THIRD_RADIO[2] = {{295, 307}, {295, 351}};

// Behaviours: the index's button of the page; the two "+" (repeating when held,
// and from the long click on), the panel's two sizes, the tabs and the grid's
// visibility.
const Point_t PLUS = {55, 362};
const Point_t LONG_PLUS = {195, 362};
const Point_t SMALLER = {460, 340};
const Point_t LARGER = {590, 340};
const Point_t GRID_TOGGLE = {335, 362};

Point_t Tab(int n)
{
    return {460 + 130 * n, 386};
}

// Dials and time: the 15th of January 2019 on the calendar, a swipe's two ends, the
// vector knob's 12 and 3 o'clock, the axis knob's centre and the language buttons.
const Point_t FIFTEENTH = {560, 190};
const Point_t SWIPE_RIGHT = {720, 200};
const Point_t SWIPE_LEFT = {620, 200};
const Point_t SWIPE_LOW = {640, 250};
const Point_t SWIPE_HIGH = {640, 160};
const Point_t KNOB_NOON = {400, 89};
const Point_t KNOB_THREE = {445, 134};
const Point_t AXIS_KNOB = {90, 318};
const Point_t DIALS_GERMAN = {720, 362};
const Point_t DIALS_ENGLISH = {720, 422};
// Scrolling: the vertical bar's down button, the horizontal bar's knob at both
// ends of its 160-pixel slider, and the touch view's column of buttons.
const Point_t SCROLL_DOWN = {230, 174};
const Point_t H_KNOB_LEFT = {50, 194};
const Point_t H_KNOB_RIGHT = {190, 194};
const int TOUCH_X = 660;
// Lists: the third item of the list in columns, the first and the fourth of the
// multiple list, the buttons of the combo box that opens downwards and of the one
// that opens upwards, the downward one's third item when open, a spot outside both.
const Point_t COLUMN_ITEM_3 = {68, 291};
const Point_t MULTIPLE_FIRST = {60, 382};
const Point_t MULTIPLE_FOURTH = {130, 442};
const Point_t ADD_COMBO_BUTTON = {475, 321};
const Point_t ADD_COMBO_ITEM_3 = {400, 402};
const Point_t SEARCH_COMBO_BUTTON = {475, 455};
const Point_t OUTSIDE_COMBOS = {650, 460};
// The button of the combo box of three values, and its second item when open (it
// opens upwards, its items 30 high above the header at y 368).
const Point_t POOL_COMBO_BUTTON = {475, 382};
const Point_t POOL_COMBO_MEDIUM = {400, 313};
// Charts, lower half: a point on the sine's graph and on the plot, and the plot's
// slider knob at 25 and at 50 (its range).
const Point_t GRAPH_GRIP = {70, 320};
const Point_t PLOT_GRIP = {700, 300};
const Point_t PLOT_KNOB_MIDDLE = {620, 432};
const Point_t PLOT_KNOB_RIGHT = {698, 432};
// Charts: a point of the line chart's first series (position 5, value 60), empty
// space inside the chart, a point to drag from, the button that sets a new value.
const Point_t CHART_POINT = {218, 128};
const Point_t CHART_EMPTY = {140, 90};
const Point_t CHART_DRAG = {250, 190};
const Point_t NEW_VALUE = {730, 150};
// Edit fields: the digits field, and the stand-alone edit's text from its second
// character to its fourth.
const Point_t DIGITS_FIELD = {290, 136};
const Point_t EDIT_TEXT = {250, 90};
const Point_t EDIT_TEXT_END = {270, 90};

// Data-pool entries in the order the pages add them: the nine button counts (rows
// base, image, icon; columns normal, focussable, grayed), the stack's index, the
// five horizontal and the four vertical sliders, the seven check boxes and the two
// radio groups, the counts of the two "+".
const DataPoolResource_t FIRST_COUNT = 1;
const DataPoolResource_t STACK_ENTRY = 10;
const DataPoolResource_t FIRST_SLIDER = 11;
const DataPoolResource_t FIRST_CHECK_BOX = 20;
const DataPoolResource_t FIRST_GROUP = 27;
const DataPoolResource_t PLUS_ENTRY = 29;
const DataPoolResource_t LONG_PLUS_ENTRY = 30;
// Dials: the two clocks' and the calendar's texts (read as numbers: the hours and
// the year), the vector knob (with the gauge bound to it), the axis knob, the
// image-needle gauge and the simulating gauge.
const DataPoolResource_t FIRST_DIALS_ENTRY = 31;
const DataPoolResource_t CALENDAR_ENTRY = 33;
const DataPoolResource_t KNOB_ENTRY = 34;
const DataPoolResource_t AXIS_KNOB_ENTRY = 35;
const DataPoolResource_t IMAGE_GAUGE_ENTRY = 36;
const DataPoolResource_t SIMULATION_ENTRY = 37;
// The second page of bars: the range slider's two columns, the segment bar's, the
// radial slider's and the two circular sliders' entries.
const DataPoolResource_t RANGE_ENTRY = 38;
const DataPoolResource_t SEGMENT_ENTRY = 39;
const DataPoolResource_t RADIAL_ENTRY = 40;
const DataPoolResource_t FIRST_CIRCULAR = 41;
// The scroll values of the vertical and the horizontal bar and of the touch view.
const DataPoolResource_t V_SCROLL_ENTRY = 43;
const DataPoolResource_t H_SCROLL_ENTRY = 44;
const DataPoolResource_t TOUCH_SCROLL_ENTRY = 45;
// The line chart's two rows and the bar chart's three.
const DataPoolResource_t LINE_CHART_ENTRY = 46;
const DataPoolResource_t BAR_CHART_ENTRY = 47;
// The lower half of the charts page: the plot's entry (the slider writes its first column).
const DataPoolResource_t PLOT_ENTRY = 48;
// The stand-alone edit's text and the digits field's.
const DataPoolResource_t EDIT_ENTRY = 49;
const DataPoolResource_t DIGITS_ENTRY = 50;
// The wheels: hours, minutes, the words' wheel; the column's and the row's index.
const DataPoolResource_t HOURS_ENTRY = 51;
const DataPoolResource_t MINUTES_ENTRY = 52;
const DataPoolResource_t COLUMN_ENTRY = 54;
const DataPoolResource_t ROW_ENTRY = 55;
// The carousel's and the flow-mode carousel's selection.
const DataPoolResource_t CAROUSEL_ENTRY = 56;
const DataPoolResource_t FLOW_CAROUSEL_ENTRY = 57;
// The page container's page and the two tab bars' selected tabs.
const DataPoolResource_t PAGE_ENTRY = 58;
const DataPoolResource_t TAB_ENTRY = 59;
const DataPoolResource_t SIDE_TAB_ENTRY = 60;
// Numbered after every page's own entries (the scrolling page adds them late):
// the selections of the combo box that adds and of the one that searches (read as
// numbers: "400 ml" is 400), and the three values of the third.
const DataPoolResource_t ADD_COMBO_ENTRY = 61;
const DataPoolResource_t SEARCH_COMBO_ENTRY = 62;
const DataPoolResource_t POOL_COMBO_ENTRY = 63;
// The multi-line edit's text, added after every page's own entries too.
const DataPoolResource_t MULTI_LINE_ENTRY = 64;
const int ENTRY_COUNT = 64;
// The walk settles far more often than this; fewer checks mean the redraw check
// stopped finding its settled points.
const unsigned int MIN_REDRAW_CHECKS = 150;

// ---------------------------------------------------------------- the walk
// A settled point: a tick just before the next touch, when the last one has had its
// effect, with the frame to compare there and the data-pool values to expect.
struct Settled_t
{
    TickType_t uiAt;
    std::string kFrame;
    // (entry, column) and the value expected there.
    std::vector<std::pair<std::pair<DataPoolResource_t, unsigned int>, int>> kValues;
    // (entry, column) and the text expected there.
    std::vector<std::pair<std::pair<DataPoolResource_t, unsigned int>, std::string>> kTexts;
};

// Touches with a settled point after each of them.
class Walk
{
public:
    void Tap(const Point_t& kAt, unsigned int uiHold = 200)
    {
        m_kScript.Tap(kAt, uiHold);
        Settle();
    }
    void Drag(const Point_t& kFrom, const Point_t& kTo)
    {
        m_kScript.Drag(kFrom, kTo);
        Settle();
    }
    // A press held for a while: the settled point lies inside the hold.
    void Hold(const Point_t& kAt)
    {
        const TickType_t uiPress = m_kScript.End();
        m_kScript.Tap(kAt, HOLD);
        m_kPoints.push_back({uiPress + HOLD - 100, "", {}, {}});
        Settle();
    }
    // A press held with a named frame at each of the times into the hold.
    void Hold(const Point_t& kAt, const std::vector<std::pair<TickType_t, std::string>>& kFrames)
    {
        const TickType_t uiPress = m_kScript.End();
        m_kScript.Tap(kAt, HOLD);
        for (const auto& kFrame : kFrames)
            m_kPoints.push_back({uiPress + kFrame.first, kFrame.second, {}, {}});
        Settle();
    }
    // A tap with a named frame at each of the times after its release.
    void Tap(const Point_t& kAt, const std::vector<std::pair<TickType_t, std::string>>& kFrames)
    {
        const TickType_t uiRelease = m_kScript.End() + 200;
        m_kScript.Tap(kAt, 200);
        for (const auto& kFrame : kFrames)
            m_kPoints.push_back({uiRelease + kFrame.first, kFrame.second, {}, {}});
        Settle();
    }
    // A press at the first step's point, moves to the middle ones and the release at
    // the last, each at its time after the press, with a named frame at each of the
    // times asked (inside the gesture); the next touch a step after the release.
    void Gesture(const std::vector<std::pair<TickType_t, Point_t>>& kSteps,
                 const std::vector<std::pair<TickType_t, std::string>>& kFrames)
    {
        const TickType_t uiPress = m_kScript.End();
        for (size_t n = 0; n < kSteps.size(); ++n)
        {
            m_kScript.Wait(uiPress + kSteps[n].first - m_kScript.End());
            if (n == 0)
                m_kScript.Press(kSteps[n].second);
            else if (n + 1 == kSteps.size())
                m_kScript.Release(kSteps[n].second);
            else
                m_kScript.Move(kSteps[n].second);
        }
        for (const auto& kFrame : kFrames)
            m_kPoints.push_back({uiPress + kFrame.first, kFrame.second, {}, {}});
        m_kScript.Wait(CoffeeWalk::Script::STEP);
        Settle();
    }
    void Path(const std::vector<Point_t>& kPoints, unsigned int uiRelease = 40)
    {
        m_kScript.Path(kPoints, CoffeeWalk::Script::STEP, uiRelease);
        Settle();
    }
    // A path whose next touch follows uiAfter ms after the release, in the motion
    // it starts: no settled point.
    void Fling(const std::vector<Point_t>& kPoints, unsigned int uiAfter) { m_kScript.Path(kPoints, uiAfter); }
    // Names the frame of the latest settled point (the one before it with Hold).
    void Frame(const std::string& kName, size_t uiBack = 0) { m_kPoints[m_kPoints.size() - 1 - uiBack].kFrame = kName; }
    void Expect(DataPoolResource_t eEntry, int iValue, unsigned int uiColumn = 0)
    {
        m_kPoints.back().kValues.push_back({{eEntry, uiColumn}, iValue});
    }
    void ExpectText(DataPoolResource_t eEntry, const std::string& kText, unsigned int uiColumn = 0)
    {
        m_kPoints.back().kTexts.push_back({{eEntry, uiColumn}, kText});
    }
    void Wait(unsigned int uiMs)
    {
        m_kScript.Wait(uiMs);
        Settle();
    }

    const std::vector<Settled_t>& Points() const { return m_kPoints; }
    const CoffeeWalk::Script& Script() const { return m_kScript; }

private:
    static const unsigned int HOLD = 1000;
    void Settle() { m_kPoints.push_back({m_kScript.End() - 100, "", {}, {}}); }

    CoffeeWalk::Script m_kScript;
    std::vector<Settled_t> m_kPoints;
};

// Each page's touch script, entered from the index and back on it at the end.
void WalkIndex(Walk& kWalk)
{
    // Taps beside the page buttons do nothing: the index stays as it started. (Two,
    // so that the later pages' animations keep their phase of the clock.)
    kWalk.Tap({400, 62});
    kWalk.Tap({695, 410});
    kWalk.Frame("index/start");
}

void WalkButtons(Walk& kWalk, std::vector<int>& kCounts)
{
    kWalk.Tap(IndexButton(BUTTONS_PAGE));
    // Taps per button, rows base, image, icon; the count stops at three; grayed
    // buttons count nothing.
    const int aiTaps[3][3] = {{4, 1, 1}, {2, 1, 1}, {1, 2, 1}};
    for (int iRow = 0; iRow < 3; ++iRow)
        for (int iCol = 0; iCol < 3; ++iCol)
        {
            for (int i = 0; i < aiTaps[iRow][iCol]; ++i)
                kWalk.Tap(PageButton(iRow, iCol));
            const int iCount = iCol == 2 ? 0 : std::min(aiTaps[iRow][iCol], 3);
            kWalk.Expect(FIRST_COUNT + 3 * iRow + iCol, iCount);
            kCounts[FIRST_COUNT - 1 + 3 * iRow + iCol] = iCount;
        }
    // The image button held down shows pressed, the icon button last tapped focused.
    kWalk.Hold(PageButton(1, 0));
    kWalk.Frame("buttons/walk", 1);
    kWalk.Expect(FIRST_COUNT + 3, 3);
    kCounts[FIRST_COUNT - 1 + 3] = 3;
    kWalk.Tap(BACK);
}

void WalkImages(Walk& kWalk, std::vector<int>& kCounts)
{
    kWalk.Tap(IndexButton(IMAGES_PAGE));
    // A swipe over more than half the stack's 120 pixels turns one card.
    const Point_t kUp = {STACK.iX, STACK.iY - 45};
    const Point_t kDown = {STACK.iX, STACK.iY + 45};
    // Up twice to the third card, down once to the second.
    kWalk.Drag(kDown, kUp);
    kWalk.Expect(STACK_ENTRY, 1);
    kWalk.Drag(kDown, kUp);
    kWalk.Expect(STACK_ENTRY, 2);
    kWalk.Drag(kUp, kDown);
    kWalk.Expect(STACK_ENTRY, 1);
    kWalk.Frame("images/walk");
    kCounts[STACK_ENTRY - 1] = 1;
    kWalk.Tap(BACK);
}

void WalkGeometry(Walk& kWalk)
{
    kWalk.Tap(IndexButton(GEOMETRY_PAGE));
    // Shapes take no touch: the page stays as it started.
    kWalk.Tap({365, 316});
    kWalk.Frame("geometry/start");
    kWalk.Tap(BACK);
}

void WalkBars(Walk& kWalk, std::vector<int>& kCounts)
{
    kWalk.Tap(IndexButton(BARS_PAGE));
    for (size_t n = 0; n < sizeof(SLIDERS) / sizeof(SLIDERS[0]); ++n)
    {
        const Slider_t& kSlider = SLIDERS[n];
        const DataPoolResource_t eEntry = static_cast<DataPoolResource_t>(FIRST_SLIDER + n);
        // Mode 0 takes no touch, a grayed slider none either: they keep their value.
        const bool bFixed = n == 0 || n == 4 || n == 5;
        const auto Value = [&](int iValue) { return bFixed ? kSlider.iValue : iValue; };
        const int iEnd = kSlider.iStart + kSlider.iLength;
        // Past either end the slider reports that end of its range.
        kWalk.Drag(Knob(kSlider, kSlider.iValue), Along(kSlider, iEnd + 60));
        kWalk.Expect(eEntry, Value(100));
        kWalk.Drag(Knob(kSlider, Value(100)), Along(kSlider, kSlider.iStart - 60));
        kWalk.Expect(eEntry, Value(0));
        kWalk.Drag(Knob(kSlider, Value(0)), Knob(kSlider, 50));
        kWalk.Expect(eEntry, Value(50));
        kCounts[eEntry - 1] = Value(50);
    }
    kWalk.Frame("bars/walk");
    kWalk.Tap(BACK);
}

void WalkBars2(Walk& kWalk, std::vector<int>& kCounts)
{
    kWalk.Tap(IndexButton(BARS2_PAGE));
    // Each handle by its centre: the first to 50, the second to 90.
    kWalk.Drag({RANGE_FIRST, RANGE_Y}, {300, RANGE_Y});
    kWalk.Expect(RANGE_ENTRY, 50);
    kWalk.Expect(RANGE_ENTRY, 70, 1);
    kWalk.Frame("bars2/first-handle");
    kWalk.Drag({RANGE_SECOND, RANGE_Y}, {412, RANGE_Y});
    kWalk.Expect(RANGE_ENTRY, 90, 1);
    kWalk.Frame("bars2/second-handle");
    // The range between them, 56 pixels (20 values) to the left.
    kWalk.Drag({356, RANGE_Y}, {300, RANGE_Y});
    kWalk.Expect(RANGE_ENTRY, 30);
    kWalk.Expect(RANGE_ENTRY, 70, 1);
    kWalk.Frame("bars2/range");
    // A tap between the handles grabs the range and moves nothing.
    kWalk.Tap({300, RANGE_Y});
    kWalk.Expect(RANGE_ENTRY, 30);
    kWalk.Expect(RANGE_ENTRY, 70, 1);
    kWalk.Frame("bars2/between");
    // The segment bar, and the progress bars bound to its entry.
    kWalk.Tap(SEGMENT_3);
    kWalk.Expect(SEGMENT_ENTRY, 3);
    kWalk.Frame("bars2/segment-3");
    kWalk.Drag(SEGMENT_3, SEGMENT_8);
    kWalk.Expect(SEGMENT_ENTRY, 8);
    kWalk.Frame("bars2/segment-8");
    // The radial slider up, down (in the gap's middle: the start) and at -80 degrees
    // (in the gap, nearer the end).
    const struct
    {
        Point_t kAt;
        int iValue;
        const char* pcFrame;
    } ckRadial[] = {{{RADIAL.iX, RADIAL.iY - 40}, 50, "bars2/radial-up"},
                    {{RADIAL.iX, RADIAL.iY + 40}, 0, "bars2/radial-down"},
                    {{RADIAL.iX + 7, RADIAL.iY + 39}, 100, "bars2/radial-80"}};
    for (const auto& kTouch : ckRadial)
    {
        kWalk.Tap(kTouch.kAt);
        kWalk.Expect(RADIAL_ENTRY, kTouch.iValue);
        kWalk.Frame(kTouch.pcFrame);
    }
    // Right of each circular slider's centre: 8, the stepped knob at 81 degrees, the
    // smooth one at 90.
    for (int n = 0; n < 2; ++n)
    {
        kWalk.Tap({CIRCULAR[n].iX + 50, CIRCULAR[n].iY});
        kWalk.Expect(FIRST_CIRCULAR + n, 8);
        kCounts[FIRST_CIRCULAR - 1 + n] = 8;
    }
    kWalk.Frame("bars2/circular");
    // Ten steps of the activity bars.
    kWalk.Wait(2500);
    kWalk.Frame("bars2/activity");
    kCounts[RANGE_ENTRY - 1] = 30;
    kCounts[SEGMENT_ENTRY - 1] = 8;
    kCounts[RADIAL_ENTRY - 1] = 100;
    kWalk.Tap(BACK);
    // Reached from the first page too, where the values wait in the data pool.
    kWalk.Tap(IndexButton(BARS_PAGE));
    kWalk.Tap(BARS2_BUTTON);
    kWalk.Expect(RANGE_ENTRY, 30);
    kWalk.Expect(SEGMENT_ENTRY, 8);
    kWalk.Tap(BACK);
}

void WalkText(Walk& kWalk)
{
    kWalk.Tap(IndexButton(TEXT_PAGE));
    kWalk.Tap(GERMAN);
    kWalk.Tap(MESSAGE_BOX);
    kWalk.Frame("text/walk");
    kWalk.Tap(MESSAGE_BOX_OK);
    kWalk.Tap(ENGLISH);
    // Closed and switched back, the page is as it started but for its ticker.
    kWalk.Frame("text/back");
    kWalk.Tap(BACK);
}

void WalkRichText(Walk& kWalk)
{
    kWalk.Tap(IndexButton(RICH_TEXT_PAGE));
    // The text fields take no touch; the tickers go on moving.
    kWalk.Tap({110, 190});
    kWalk.Frame("rich_text/tapped");
    // 50 steps of 30 ms move the tickers 50 pixels on; a tap on the fourth one
    // focuses it and it starts, a tap on the background takes the focus and it
    // stops in its box.
    kWalk.Wait(50 * 30);
    kWalk.Frame("rich_text/moved");
    kWalk.Tap({540, 305});
    kWalk.Wait(10 * 30);
    kWalk.Frame("rich_text/focused");
    kWalk.Tap({300, 370});
    kWalk.Frame("rich_text/stopped");
    kWalk.Tap(BACK);
}

void WalkTransitions(Walk& kWalk)
{
    kWalk.Tap(IndexButton(TRANSITIONS_PAGE));
    for (int n = 0; n < TRANSITION_COUNT; ++n)
    {
        kWalk.Tap(TransitionButton(n));
        if (n == TRANSITION_COUNT - 1)
            kWalk.Frame("transitions/walk");
        kWalk.Tap(SECOND_BACK);
    }
    kWalk.Frame("transitions/start");
    kWalk.Tap(BACK);
}

// Each transition through planes, 1000 ms from its button's release: the frames a
// quarter, half and three quarters through and after the end; the way back with
// the second page's button, during which a tap reaches no button.
void WalkPlanes(Walk& kWalk)
{
    kWalk.Tap(IndexButton(PLANES_PAGE));
    for (int n = 0; n < PLANE_TYPE_COUNT; ++n)
    {
        const std::string kName = std::string("planes/") + PLANE_TYPES[n];
        kWalk.Tap(TransitionButton(n), {{260, kName + "-25"}, {510, kName + "-50"}, {760, kName + "-75"}});
        kWalk.Frame(kName + "-end");
        if (n == 0)
        {
            // Input is suspended while a transition runs: a page button tapped
            // 400 ms into the way back starts nothing.
            kWalk.Fling({SECOND_BACK}, 400);
            kWalk.Tap(TransitionButton(1));
            kWalk.Frame("planes/start");
        }
        else
        {
            kWalk.Tap(SECOND_BACK);
        }
    }
    kWalk.Frame("planes/start");
    kWalk.Tap(BACK);
}

void WalkToggles(Walk& kWalk, std::vector<int>& kCounts)
{
    kWalk.Tap(IndexButton(TOGGLES_PAGE));
    // Each blend button held: frames in the middle and at the end of its blend.
    const char* const apcBlend[2] = {"toggles/cross-fade", "toggles/fade-in"};
    for (int n = 0; n < 2; ++n)
        kWalk.Hold(BLEND[n], {{125, std::string(apcBlend[n]) + "-125"}, {250, std::string(apcBlend[n]) + "-250"}});
    // Pressed, off the button and back on, released on it.
    kWalk.Path({PRIMITIVE, {PRIMITIVE.iX + 180, PRIMITIVE.iY}, PRIMITIVE});
    // Each check box twice, back where it started; the grayed one takes no tap.
    const int aiStart[CHECK_BOX_COUNT] = {1, 0, 1, 0, 1, 1, 0};
    for (int n = 0; n < CHECK_BOX_COUNT; ++n)
    {
        const bool bGrayed = n == GRAYED_CHECK_BOX;
        kWalk.Tap(CheckBox(n));
        kWalk.Expect(FIRST_CHECK_BOX + n, bGrayed ? aiStart[n] : 1 - aiStart[n]);
        if (bGrayed)
            continue;
        kWalk.Tap(CheckBox(n));
        kWalk.Expect(FIRST_CHECK_BOX + n, aiStart[n]);
        kCounts[FIRST_CHECK_BOX - 1 + n] = aiStart[n];
    }
    kCounts[FIRST_CHECK_BOX - 1 + GRAYED_CHECK_BOX] = aiStart[GRAYED_CHECK_BOX];
    // The third radio button of each group, twice: the second tap changes nothing.
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < 2; ++i)
        {
            kWalk.Tap(THIRD_RADIO[g]);
            kWalk.Expect(FIRST_GROUP + g, 2);
            kCounts[FIRST_GROUP - 1 + g] = 2;
        }
    kWalk.Frame("toggles/walk");
    kWalk.Tap(BACK);
}

void WalkBehaviours(Walk& kWalk, std::vector<int>& kCounts)
{
    kWalk.Tap(IndexButton(BEHAVIOURS_PAGE));
    // A tap counts one; held for 1350 ms the "+" clicks at 1100, 1200 and 1300 ms
    // and swallows the release.
    kWalk.Tap(PLUS);
    kWalk.Expect(PLUS_ENTRY, 1);
    kWalk.Frame("behaviours/plus");
    kWalk.Tap(PLUS, 1350);
    kWalk.Expect(PLUS_ENTRY, 4);
    kWalk.Frame("behaviours/held");
    // From the long click on: a tap counts nothing, a hold three.
    kWalk.Tap(LONG_PLUS);
    kWalk.Expect(LONG_PLUS_ENTRY, 0);
    kWalk.Frame("behaviours/held");
    kWalk.Tap(LONG_PLUS, 1350);
    kWalk.Expect(LONG_PLUS_ENTRY, 3);
    kWalk.Frame("behaviours/counted");
    kCounts[PLUS_ENTRY - 1] = 4;
    kCounts[LONG_PLUS_ENTRY - 1] = 3;
    kWalk.Tap(SMALLER);
    kWalk.Frame("behaviours/smaller");
    kWalk.Tap(LARGER);
    kWalk.Frame("behaviours/counted");
    for (int n = 0; n < 3; ++n)
    {
        kWalk.Tap(Tab(n));
        kWalk.Frame(n == 0 ? "behaviours/counted" : "behaviours/tab" + std::to_string(n + 1));
    }
    kWalk.Tap(GRID_TOGGLE);
    kWalk.Frame("behaviours/no-grid");
    kWalk.Tap(GRID_TOGGLE);
    kWalk.Frame("behaviours/tab3");
    kWalk.Tap(BACK);
}

void WalkDials(Walk& kWalk, std::vector<int>& kCounts)
{
    kWalk.Tap(IndexButton(DIALS_PAGE));
    // Both clocks tick on.
    kWalk.Wait(5000);
    kWalk.Frame("dials/ticked");
    kWalk.Tap(FIFTEENTH);
    kWalk.Frame("dials/fifteenth");
    // Left: the next year; up: the next month.
    kWalk.Drag(SWIPE_RIGHT, SWIPE_LEFT);
    kWalk.Expect(CALENDAR_ENTRY, 2020);
    kWalk.Frame("dials/next-year");
    kWalk.Drag(SWIPE_LOW, SWIPE_HIGH);
    kWalk.Frame("dials/next-month");
    kWalk.Tap(DIALS_GERMAN);
    kWalk.Frame("dials/german");
    kWalk.Tap(DIALS_ENGLISH);
    kWalk.Frame("dials/english");
    // 3 o'clock on -135 to 135: 83, which the line-needle gauge shows too.
    kWalk.Drag(KNOB_NOON, KNOB_THREE);
    kWalk.Expect(KNOB_ENTRY, 83);
    kWalk.Frame("dials/knob");
    // 30 px up turn the axis knob 30 degrees clockwise: from 50 to 61.
    kWalk.Drag(AXIS_KNOB, {AXIS_KNOB.iX, AXIS_KNOB.iY - 30});
    kWalk.Expect(AXIS_KNOB_ENTRY, 61);
    kWalk.Frame("dials/axis");
    // Twenty steps of the simulation.
    kWalk.Wait(400);
    kWalk.Frame("dials/simulated");
    kCounts[FIRST_DIALS_ENTRY - 1] = 10;
    kCounts[FIRST_DIALS_ENTRY] = 10;
    kCounts[CALENDAR_ENTRY - 1] = 2020;
    kCounts[KNOB_ENTRY - 1] = 83;
    kCounts[AXIS_KNOB_ENTRY - 1] = 61;
    kCounts[IMAGE_GAUGE_ENTRY - 1] = 70;
    // The curve since the page's first simulation step: |101 cos(t / 5000 ms)|.
    kCounts[SIMULATION_ENTRY - 1] = 75;
    kWalk.Tap(BACK);
}

// The list rows of the scrolling page.
void WalkLists(Walk& kWalk, std::vector<int>& kCounts)
{
    // The third item of the single list, then once more: it stays selected.
    kWalk.Tap(COLUMN_ITEM_3);
    kWalk.Frame("scrolling/list-picked");
    kWalk.Tap(COLUMN_ITEM_3);
    kWalk.Frame("scrolling/list-again");
    // A frame dragged from the first item of the multiple list to the fourth
    // selects all four (a frame needs width and height).
    kWalk.Drag(MULTIPLE_FIRST, MULTIPLE_FOURTH);
    kWalk.Frame("scrolling/list-frame");
    // The upper combo box opens downwards; its third item becomes the header's
    // text and the entry's.
    kWalk.Tap(ADD_COMBO_BUTTON);
    kWalk.Frame("scrolling/combo-open");
    kWalk.Tap(ADD_COMBO_ITEM_3);
    kWalk.Expect(ADD_COMBO_ENTRY, 400);
    kWalk.Frame("scrolling/combo-chosen");
    // The lower one opens upwards and closes at a press outside it, choosing the
    // item its header names.
    kWalk.Tap(SEARCH_COMBO_BUTTON);
    kWalk.Expect(SEARCH_COMBO_ENTRY, 2);
    kWalk.Frame("scrolling/combo-up");
    kWalk.Tap(OUTSIDE_COMBOS);
    kWalk.Expect(SEARCH_COMBO_ENTRY, 2);
    kWalk.Frame("scrolling/combo-closed");
    kCounts[ADD_COMBO_ENTRY - 1] = 400;
    kCounts[SEARCH_COMBO_ENTRY - 1] = 2;
}

void WalkScrolling(Walk& kWalk, std::vector<int>& kCounts)
{
    kWalk.Tap(IndexButton(SCROLLING_PAGE));
    // A tap shorter than the 40 ms interval steps once; held 220 ms the button
    // steps every 40 ms and once more on the release.
    kWalk.Tap(SCROLL_DOWN, 30);
    kWalk.Expect(V_SCROLL_ENTRY, 1);
    kWalk.Frame("scrolling/step");
    kWalk.Tap(SCROLL_DOWN, 220);
    kWalk.Expect(V_SCROLL_ENTRY, 7);
    kWalk.Frame("scrolling/held");
    // The knob dragged past either end of its slider.
    kWalk.Drag(H_KNOB_LEFT, {H_KNOB_LEFT.iX + 250, H_KNOB_LEFT.iY});
    kWalk.Expect(H_SCROLL_ENTRY, 280);
    kWalk.Frame("scrolling/right");
    kWalk.Drag(H_KNOB_RIGHT, {0, H_KNOB_RIGHT.iY});
    kWalk.Expect(H_SCROLL_ENTRY, 0);
    // The touch view dragged 30 pixels up, 2 pixels every 40 ms: at the release it
    // moves too slowly to go on, and the second button snaps onto the line 60
    // pixels below the top (its centre 20 pixels further) and takes the focus.
    std::vector<Point_t> kSlow;
    for (int i = 0; i <= 15; ++i)
        kSlow.push_back({TOUCH_X, 300 - 2 * i});
    kWalk.Path(kSlow);
    kWalk.Expect(TOUCH_SCROLL_ENTRY, 20);
    kWalk.Frame("scrolling/snapped");
    // Flung 60 pixels up and pressed 150 ms later: the motion stops where it is;
    // the release then snaps the pressed button.
    kWalk.Fling({{TOUCH_X, 300}, {TOUCH_X, 280}, {TOUCH_X, 260}, {TOUCH_X, 240}}, 150);
    kWalk.Hold({TOUCH_X, 250}, {{500, "scrolling/stopped"}});
    kWalk.Frame("scrolling/tapped");
    kWalk.Expect(TOUCH_SCROLL_ENTRY, 220);
    kCounts[V_SCROLL_ENTRY - 1] = 7;
    kCounts[H_SCROLL_ENTRY - 1] = 0;
    kCounts[TOUCH_SCROLL_ENTRY - 1] = 220;
    WalkLists(kWalk, kCounts);
    kWalk.Tap(BACK);
}

// The lower half of the charts page: the graph and the plot.
void WalkChartsLower(Walk& kWalk, std::vector<int>& kCounts)
{
    // The sine's graph: its origin dragged by (15, -7) (less than a drag's
    // threshold, so the release clicks too), then double-tapped back.
    kWalk.Drag(GRAPH_GRIP, {GRAPH_GRIP.iX + 15, GRAPH_GRIP.iY - 7});
    kWalk.Frame("charts/graph-dragged");
    kWalk.Fling({GRAPH_GRIP}, 100);
    kWalk.Path({GRAPH_GRIP});
    kWalk.Frame("charts/graph-back");
    // The slider at either end, 30 refresh steps of the plot (50 ms each) after each:
    // the first source follows it as a level, the second stays at 30.
    kWalk.Drag(PLOT_KNOB_MIDDLE, {790, PLOT_KNOB_MIDDLE.iY});
    kWalk.Expect(PLOT_ENTRY, 50);
    kWalk.Expect(PLOT_ENTRY, 30, 1);
    kWalk.Wait(1500);
    kWalk.Frame("charts/plot-high");
    kWalk.Drag(PLOT_KNOB_RIGHT, {500, PLOT_KNOB_RIGHT.iY});
    kWalk.Expect(PLOT_ENTRY, 0);
    kWalk.Wait(1500);
    kWalk.Frame("charts/plot-low");
    // The zero line dragged 40 px down, then double-tapped back.
    kWalk.Drag(PLOT_GRIP, {PLOT_GRIP.iX, PLOT_GRIP.iY + 40});
    kWalk.Frame("charts/zero-dragged");
    kWalk.Fling({PLOT_GRIP}, 100);
    kWalk.Path({PLOT_GRIP});
    kWalk.Frame("charts/zero-back");
    kCounts[PLOT_ENTRY - 1] = 0;
}

void WalkCharts(Walk& kWalk, std::vector<int>& kCounts)
{
    kWalk.Tap(IndexButton(CHARTS_PAGE));
    // A point tapped: highlighted, its position and value above the chart; empty
    // space tapped: the page as it started.
    kWalk.Tap(CHART_POINT);
    kWalk.Frame("charts/selected");
    kWalk.Tap(CHART_EMPTY);
    kWalk.Frame("charts/start");
    // Dragged 30 pixels right, the range is held at the data's left edge; its top
    // comes down to the data's.
    kWalk.Drag(CHART_DRAG, {CHART_DRAG.iX + 30, CHART_DRAG.iY});
    kWalk.Frame("charts/held");
    kWalk.Tap(NEW_VALUE);
    kWalk.Expect(LINE_CHART_ENTRY, 40, 11);
    kWalk.Expect(BAR_CHART_ENTRY, 12);
    kWalk.Frame("charts/new-value");
    kCounts[LINE_CHART_ENTRY - 1] = 20;
    kCounts[BAR_CHART_ENTRY - 1] = 12;
    WalkChartsLower(kWalk, kCounts);
    kWalk.Tap(BACK);
}

// The Arabic edit: taps on its first (rightmost) letters, inside its Latin run and
// at its left end place the cursor from the right edge, mirrored inside the run.
void WalkArabicEdit(Walk& kWalk)
{
    const Point_t ARABIC_POINTS[] = {{515, 228}, {455, 228}, {260, 228}};
    const char* const apcFrames[] = {"edit/arabic-start", "edit/arabic-latin", "edit/arabic-end"};
    for (int i = 0; i < 3; ++i)
    {
        kWalk.Tap(ARABIC_POINTS[i]);
        // Half a blink on, so that the frame catches the cursor shown.
        kWalk.Wait(500);
        kWalk.Frame(apcFrames[i]);
    }
}

// The self-drawn keyboard, 375 x 204 at (410, 262): rows of 51 pixels; the first
// row's ten keys 37.5 wide, the second row's nine 41.7; the page key at the last
// row's left, backspace at the third row's right. Its "e" holds four sub keys in a
// box 150 wide from x 428, y 216 (the keyboard grown by a row).
Point_t DrawnKey(int iRow, double dCentre)
{
    return {410 + static_cast<int>(dCentre), 287 + 51 * iRow};
}
const Point_t DRAWN_E = DrawnKey(0, 93.75);
const Point_t DRAWN_E_SECOND = {484, 241};
const Point_t DRAWN_BACKSPACE = DrawnKey(2, 341);
const Point_t DRAWN_PAGE = DrawnKey(3, 41);
const Point_t DRAWN_SPACE = DrawnKey(3, 229);
const Point_t EDIT_END = {500, 90};
// The Arabic edit where reading comes to "Latte": between the blank after the
// first word and the word's last letter, right of it.
const Point_t ARABIC_BEFORE_LATTE = {488, 228};

// The drawn keyboard's letters (rows "qwertyuiop" of ten keys, "asdfghjkl" of nine,
// and "zxcvbnm" after the page key, which is two keys wide, eleven in all), the
// digits page's key to the symbols (its third row's first, two of nine wide) and
// the symbols page's left arrow (its last row's eighth ninth).
Point_t DrawnLetter(char cLetter)
{
    const std::string akRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    const double adParts[] = {10.0, 9.0, 11.0};
    const double adFirst[] = {0.0, 0.0, 2.0};
    for (int iRow = 0; iRow < 3; ++iRow)
    {
        const size_t uiAt = akRows[iRow].find(cLetter);
        if (uiAt != std::string::npos)
            return DrawnKey(iRow, (adFirst[iRow] + static_cast<double>(uiAt) + 0.5) * 375.0 / adParts[iRow]);
    }
    ADD_FAILURE() << "no key " << cLetter;
    return DRAWN_SPACE;
}
const Point_t DRAWN_SYMBOLS = DrawnKey(2, 41.7);
const Point_t DRAWN_LEFT = DrawnKey(3, 312.5);
// The multi-line edit right of the digits field, right of its second line's end,
// where its text ends.
const Point_t MULTI_LINE_END = {520, 142};

// The multi-line edit (on the second visit, the drawn keyboard left on its digits
// page), whose two lines fill it: " cinnammon" typed at its end wraps onto a third
// line, and the text moves up a line to show it with the caret; three steps left
// on the symbols page and a backspace take the doubled "m" out there, where the
// caret stands, and the bound entry gets the text as typed. A tap on the other
// edit takes the focus away, and the caret, back at the start, brings the first
// line back.
void WalkMultiLineEdit(Walk& kWalk)
{
    kWalk.Tap(MULTI_LINE_END);
    kWalk.Tap(DRAWN_PAGE);
    kWalk.Tap(DRAWN_SPACE);
    for (const char cLetter : std::string("cinnammon"))
        kWalk.Tap(DrawnLetter(cLetter));
    kWalk.ExpectText(MULTI_LINE_ENTRY, "Extra foam, no sugar, oat milk, double shot, cinnammon");
    kWalk.Frame("edit/multi-line-typed");
    kWalk.Tap(DRAWN_PAGE);
    kWalk.Tap(DRAWN_SYMBOLS);
    for (int n = 0; n < 3; ++n)
        kWalk.Tap(DRAWN_LEFT);
    kWalk.Tap(DRAWN_BACKSPACE);
    kWalk.ExpectText(MULTI_LINE_ENTRY, "Extra foam, no sugar, oat milk, double shot, cinnamon");
    kWalk.Frame("edit/multi-line");
    kWalk.Tap(EDIT_TEXT);
    kWalk.Frame("edit/multi-line-left");
}

void WalkDrawnKeyboard(Walk& kWalk, std::vector<int>& kCounts)
{
    // After the edit's text: " caf", then the "e" held until its box opens, and its
    // second sub key, for "Latte caf\u00e9".
    kWalk.Tap(EDIT_END);
    for (const Point_t& kKey : {DRAWN_SPACE, DrawnKey(2, 153.4), DrawnKey(1, 20.8), DrawnKey(1, 145.8)})
        kWalk.Tap(kKey);
    kWalk.Gesture({{0, DRAWN_E}, {800, DRAWN_E_SECOND}, {900, DRAWN_E_SECOND}}, {{700, "edit/keyboard-box"}});
    kWalk.Frame("edit/keyboard-typed");
    // Backspace held for a second deletes three times: "Latte c".
    kWalk.Gesture({{0, DRAWN_BACKSPACE}, {1100, DRAWN_BACKSPACE}}, {});
    // The digits page types 1, 2 and 3 into the digits field, which reports them when
    // the edit takes the focus.
    kWalk.Tap(DRAWN_PAGE);
    kWalk.Tap(DIGITS_FIELD);
    for (int n = 0; n < 3; ++n)
        kWalk.Tap(DrawnKey(0, 18.75 + 37.5 * n));
    kWalk.Tap(EDIT_TEXT);
    kWalk.Expect(DIGITS_ENTRY, 123);
    kWalk.Frame("edit/keyboard-digits");
    kCounts[DIGITS_ENTRY - 1] = 123;
}

// The button keyboard in the lower left quarter: H and I on the letters, a space,
// the digits page, 4 and 2, and an erase there; the whole text was selected, so
// the edit ends with the typed text alone.
const Point_t KEY_H = {241, 337};
const Point_t KEY_I = {298, 283};
const Point_t KEY_SPACE = {202, 445};
const Point_t KEY_DIGITS = {48, 445};
const Point_t KEY_4 = {144, 283};
const Point_t KEY_2 = {67, 283};
const Point_t KEY_BACK = {298, 391};

void WalkButtonKeyboard(Walk& kWalk)
{
    for (const Point_t& kKey : {KEY_H, KEY_I, KEY_SPACE, KEY_DIGITS, KEY_4, KEY_2, KEY_BACK})
        kWalk.Tap(kKey);
    kWalk.ExpectText(EDIT_ENTRY, "HI 4");
    kWalk.Frame("edit/keyboard");
}

void WalkEdit(Walk& kWalk, std::vector<int>& kCounts)
{
    kWalk.Tap(IndexButton(EDIT_PAGE));
    // The field starts editing with its text selected; the edit's tap ends it, and
    // the field reports its text.
    kWalk.Tap(DIGITS_FIELD);
    kWalk.Frame("edit/digits");
    kWalk.Tap(EDIT_TEXT);
    kWalk.Expect(DIGITS_ENTRY, 2024);
    kWalk.Frame("edit/edit");
    kWalk.Drag(EDIT_TEXT, EDIT_TEXT_END);
    kWalk.Frame("edit/selected");
    // Two taps 150 ms apart: a double click, which selects the whole text.
    kWalk.Fling({EDIT_TEXT, EDIT_TEXT}, 100);
    kWalk.Tap(EDIT_TEXT, 50);
    kWalk.Frame("edit/all");
    kCounts[EDIT_ENTRY - 1] = 0;
    kCounts[DIGITS_ENTRY - 1] = 2024;
    WalkButtonKeyboard(kWalk);
    WalkArabicEdit(kWalk);
    WalkDrawnKeyboard(kWalk, kCounts);
    kWalk.Tap(BACK);
}

// Wheels and carousels: the carousels on the right.
// The carousel turns with the finger; its coast and snap take up to two seconds.
void WalkWheelsCarousels(Walk& kWalk, std::vector<int>& kCounts)
{
    kWalk.Drag({720, 110}, {620, 110});
    kWalk.Wait(1500);
    kWalk.Expect(CAROUSEL_ENTRY, 2);
    kWalk.Frame("wheels/carousel-dragged");
    kWalk.Tap({520, 120});
    kWalk.Wait(1500);
    kWalk.Expect(CAROUSEL_ENTRY, 2);
    kWalk.Expect(FLOW_CAROUSEL_ENTRY, 0);
    kCounts[CAROUSEL_ENTRY - 1] = 2;
}

// Wheels: the centres of the hours', minutes' and words' wheels (entries 40 high),
// of the column and of the row.
const Point_t HOURS_WHEEL = {60, 192};
const Point_t MINUTES_WHEEL = {145, 192};
const Point_t WORDS_WHEEL = {260, 192};
const Point_t COLUMN = {400, 192};
const Point_t ROW = {240, 410};

Point_t Below(const Point_t& kAt, int iDy)
{
    return {kAt.iX, kAt.iY + iDy};
}

void WalkWheels(Walk& kWalk, std::vector<int>& kCounts)
{
    kWalk.Tap(IndexButton(WHEELS_PAGE));
    // The minutes dragged up by two and a half entries, held 200 ms: no fling, the
    // entry under the centre line stays (30 goes to 20).
    std::vector<Point_t> kUp;
    for (int i = 0; i <= 5; ++i)
        kUp.push_back(Below(MINUTES_WHEEL, 50 - 20 * i));
    kWalk.Path(kUp, 200);
    kWalk.Expect(MINUTES_ENTRY, 20);
    kWalk.Frame("wheels/dragged");
    // The hours flung down: 60 px in 200 ms go on by 84 px, from h07 across the
    // join (the padded hours are no numbers and sort before 23) to 11.
    kWalk.Drag(Below(HOURS_WHEEL, -30), Below(HOURS_WHEEL, 30));
    kWalk.Expect(HOURS_ENTRY, 11);
    kWalk.Frame("wheels/flung");
    // A tap two entries below the centre: the wheel stays.
    kWalk.Tap(Below(WORDS_WHEEL, 80));
    kWalk.Frame("wheels/tapped");
    // Flung down past its first entry, the wheel of words ends there.
    kWalk.Drag(Below(WORDS_WHEEL, -40), Below(WORDS_WHEEL, 80));
    kWalk.Frame("wheels/first");
    // The column dragged up by 9 (nothing), 25 (springs back) and 40 px (the next
    // image); the row left by 40 px (the next card).
    kWalk.Drag(COLUMN, Below(COLUMN, -9));
    kWalk.Expect(COLUMN_ENTRY, 0);
    kWalk.Frame("wheels/column-9");
    kWalk.Drag(COLUMN, Below(COLUMN, -25));
    kWalk.Expect(COLUMN_ENTRY, 0);
    kWalk.Frame("wheels/column-25");
    kWalk.Drag(COLUMN, Below(COLUMN, -40));
    kWalk.Expect(COLUMN_ENTRY, 1);
    kWalk.Frame("wheels/column-40");
    kWalk.Drag(ROW, {ROW.iX - 40, ROW.iY});
    kWalk.Expect(ROW_ENTRY, 1);
    kWalk.Frame("wheels/row");
    kCounts[HOURS_ENTRY - 1] = 11;
    kCounts[MINUTES_ENTRY - 1] = 20;
    kCounts[COLUMN_ENTRY - 1] = 1;
    kCounts[ROW_ENTRY - 1] = 1;
    WalkWheelsCarousels(kWalk, kCounts);
    kWalk.Tap(BACK);
}

// Pages, tabs and splits; its button at the top right leads on to the second page.
const Point_t MORE = {732, 28};

// The page container's indicators and the tabs.
const Point_t FIRST_INDICATOR = {186, 263};
const Point_t THIRD_INDICATOR = {214, 263};
const Point_t NAMED_TAB = {550, 85};
const Point_t THIRD_SIDE_TAB = {450, 390};

void WalkPages(Walk& kWalk, std::vector<int>& kCounts)
{
    kWalk.Tap(IndexButton(PAGES_PAGE));
    // Less than the swipe distance goes back, more flips; a pull past the last
    // page is held at the overshoot and bounces back.
    kWalk.Drag({200, 170}, {160, 170});
    kWalk.Expect(PAGE_ENTRY, 0);
    kWalk.Frame("pages/swipe-back");
    kWalk.Drag({200, 170}, {140, 170});
    kWalk.Expect(PAGE_ENTRY, 1);
    kWalk.Frame("pages/swipe-next");
    kWalk.Drag({340, 170}, {40, 170});
    kWalk.Expect(PAGE_ENTRY, 2);
    kWalk.Frame("pages/bounce");
    kWalk.Tap(FIRST_INDICATOR);
    kWalk.Expect(PAGE_ENTRY, 0);
    kWalk.Tap(THIRD_INDICATOR);
    kWalk.Expect(PAGE_ENTRY, 2);
    kWalk.Frame("pages/indicator");
    kWalk.Tap(NAMED_TAB);
    kWalk.Expect(TAB_ENTRY, 1);
    kWalk.Tap(THIRD_SIDE_TAB);
    kWalk.Expect(SIDE_TAB_ENTRY, 2);
    kWalk.Frame("pages/tabs");
    kCounts[PAGE_ENTRY - 1] = 2;
    kCounts[TAB_ENTRY - 1] = 1;
    kCounts[SIDE_TAB_ENTRY - 1] = 2;
    kWalk.Tap(MORE);
    kWalk.Frame("pages2/start");
    kWalk.Tap(BACK);
}

// The second page of pages, tabs and splits: each splitter dragged to both ends and
// double-clicked back to the middle, both headlines tapped (the lower one animated),
// the grid of the centre-focus container dragged, the example object dragged and the
// example command's button tapped twice.
void DoubleClick(Walk& kWalk, const Point_t& kAt)
{
    kWalk.Fling({kAt, kAt}, 100);
    kWalk.Tap(kAt, 50);
}

void WalkPages2(Walk& kWalk, std::vector<int>& kCounts)
{
    (void)kCounts;
    kWalk.Tap(IndexButton(PAGES2_PAGE));
    kWalk.Drag({135, 124}, {12, 124});
    kWalk.Drag({14, 124}, {258, 124});
    DoubleClick(kWalk, {256, 124});
    kWalk.Drag({135, 252}, {135, 194});
    kWalk.Drag({135, 197}, {135, 310});
    DoubleClick(kWalk, {135, 307});
    kWalk.Frame("pages2/splits");
    kWalk.Tap({370, 75});
    kWalk.Tap({370, 95}, {{200, "pages2/collapsing"}, {500, "pages2/collapsed"}});
    kWalk.Tap({632, 210});
    kWalk.Drag({632, 210}, {702, 210});
    kWalk.Wait(1000);
    kWalk.Frame("pages2/grid");
    kWalk.Drag({720, 330}, {750, 350});
    kWalk.Tap({620, 330});
    kWalk.Tap({620, 330});
    kWalk.Frame("pages2/examples");
    kWalk.Tap(BACK);
}

// Second visits after every page's own walk, so that the frames of the walk before
// them keep their phase of the clock.
void WalkAgain(Walk& kWalk)
{
    // Bars and sliders: pressed on its knob and dragged to the right, the slider of
    // mode 0 keeps its knob at its value while the finger moves and after.
    kWalk.Tap(IndexButton(BARS_PAGE));
    const Slider_t& kNone = SLIDERS[0];
    std::vector<std::pair<TickType_t, Point_t>> kAcross;
    for (int i = 0; i <= 7; ++i)
        kAcross.push_back({40 * static_cast<TickType_t>(i), {250 + 310 * i / 7, kNone.iAcross}});
    kAcross.push_back({1000, kAcross.back().second});
    kWalk.Gesture(kAcross, {{800, "bars/none-dragged"}});
    kWalk.Expect(FIRST_SLIDER, kNone.iValue);
    kWalk.Tap(BACK);
    // Scrolling and lists: the combo box of three values opens upwards as high as its
    // items, without bars. Medium chosen, it opens again with all three: the entry
    // that fills the list keeps them; its button closes it on Medium.
    kWalk.Tap(IndexButton(SCROLLING_PAGE));
    const char* const apcPool[] = {"Small", "Medium", "Large"};
    kWalk.Tap(POOL_COMBO_BUTTON);
    kWalk.Frame("scrolling/pool-open");
    kWalk.Tap(POOL_COMBO_MEDIUM);
    kWalk.Frame("scrolling/pool-chosen");
    kWalk.Tap(POOL_COMBO_BUTTON);
    for (unsigned int n = 0; n < 3; ++n)
        kWalk.ExpectText(POOL_COMBO_ENTRY, apcPool[n], n);
    kWalk.Frame("scrolling/pool-reopened");
    kWalk.Tap(POOL_COMBO_BUTTON);
    kWalk.Frame("scrolling/pool-chosen");
    kWalk.Tap(BACK);
    // Charts and plots: the sine's graph dragged by (80, -40), its origin near the
    // left and the top edge: the labels there that the edges would cut (-8 on the
    // left, 2 at the top, 2 on the right) are left out whole.
    kWalk.Tap(IndexButton(CHARTS_PAGE));
    kWalk.Drag(GRAPH_GRIP, {GRAPH_GRIP.iX + 80, GRAPH_GRIP.iY - 40});
    kWalk.Frame("charts/graph-panned");
    kWalk.Tap(BACK);
    // Edit fields: a tap on the Arabic edit just in front of "Latte" puts the
    // cursor there, and 1, 2, a blank and 3 on the drawn keyboard's digits page
    // stand there in the order typed: right to left, "3Latte" left of "12".
    kWalk.Tap(IndexButton(EDIT_PAGE));
    kWalk.Tap(ARABIC_BEFORE_LATTE);
    kWalk.Tap(DRAWN_PAGE);
    for (const Point_t& kKey : {DrawnKey(0, 18.75), DrawnKey(0, 56.25), DRAWN_SPACE, DrawnKey(0, 93.75)})
        kWalk.Tap(kKey);
    // A whole blink on, so that the frame catches the cursor shown.
    kWalk.Wait(1000);
    kWalk.Frame("edit/arabic-digits");
    WalkMultiLineEdit(kWalk);
    kWalk.Tap(BACK);
}

// The whole walk; kCounts gets the data-pool values expected at its end.
void WriteWalk(Walk& kWalk, std::vector<int>& kCounts)
{
    kWalk.Wait(1000);
    kWalk.Frame("index/start");
    WalkIndex(kWalk);
    WalkButtons(kWalk, kCounts);
    WalkImages(kWalk, kCounts);
    WalkGeometry(kWalk);
    WalkBars(kWalk, kCounts);
    WalkText(kWalk);
    WalkTransitions(kWalk);
    WalkToggles(kWalk, kCounts);
    WalkBehaviours(kWalk, kCounts);
    WalkRichText(kWalk);
    WalkDials(kWalk, kCounts);
    WalkBars2(kWalk, kCounts);
    WalkScrolling(kWalk, kCounts);
    WalkPlanes(kWalk);
    WalkCharts(kWalk, kCounts);
    WalkEdit(kWalk, kCounts);
    WalkWheels(kWalk, kCounts);
    WalkPages(kWalk, kCounts);
    WalkPages2(kWalk, kCounts);
    WalkAgain(kWalk);
    kWalk.Frame("index/start");
}

std::string Pack(const std::string& kStart, std::vector<unsigned char>& kImage)
{
    return PackStagedFolder(STAGE, kStart, kImage);
}

int PoolInt(DataPoolResource_t eEntry, unsigned int uiColumn = 0)
{
    CGUIValue kValue;
    CGUIDataPool::Get(eEntry, kValue, uiColumn);
    return kValue.ToInt();
}

// Every settled point of the walk comes here, while every task is blocked: the one
// place for what must hold whenever nothing moves. It saves the frame to compare
// later and checks the data-pool values expected there; a point reached only once
// the next touch was due would see that touch.
void AtSettledPoint(const Settled_t& kPoint, TickType_t uiNow, std::vector<std::string>& kFaults)
{
    if (uiNow >= kPoint.uiAt + 100)
        kFaults.push_back("the point of tick " + std::to_string(kPoint.uiAt) + " came at " + std::to_string(uiNow));
    if (!kPoint.kFrame.empty())
        HostDisplay_SaveShownFrame(FramePath(kPoint.kFrame).c_str());
    for (const auto& kValue : kPoint.kValues)
    {
        const int iValue = PoolInt(kValue.first.first, kValue.first.second);
        if (iValue != kValue.second)
            kFaults.push_back("entry " + std::to_string(kValue.first.first) + "." +
                              std::to_string(kValue.first.second) + " at tick " + std::to_string(kPoint.uiAt) + ": " +
                              std::to_string(iValue) + " instead of " + std::to_string(kValue.second));
    }
    for (const auto& kText : kPoint.kTexts)
    {
        CGUIValue kValue;
        CGUIDataPool::Get(kText.first.first, kValue, kText.first.second);
        unsigned char* pubText = kValue.ToString().ToUTF8_Alloc();
        const std::string kShown = pubText ? reinterpret_cast<const char*>(pubText) : "";
        delete[] pubText;
        if (kShown != kText.second)
            kFaults.push_back("entry " + std::to_string(kText.first.first) + "." +
                              std::to_string(kText.first.second) + " at tick " + std::to_string(kPoint.uiAt) +
                              ": \"" + kShown + "\" instead of \"" + kText.second + "\"");
    }
}
}  // namespace

// Each page started as the start dialog: its first frame and a clean log.
TEST(GalleryTest, EveryPageStartsAsItsReference)
{
    for (const Page_t& kPage : PAGES)
    {
        SCOPED_TRACE(kPage.pcDialog);
        std::vector<unsigned char> kImage;
        ASSERT_EQ("", Pack(kPage.pcDialog, kImage));
        const std::string kShown = FramePath(std::string(kPage.pcFolder) + "-start");
        // Each run's simulating gauges start their curve afresh.
        CGUIGauge::RestartSimulation();
        const std::string kLog = SystemRun::Run(
            kImage, "", {1500}, [&](size_t, TickType_t) { HostDisplay_SaveShownFrame(kShown.c_str()); }, 1500,
            [] {});
        std::string kCalls, kErrors;
        SystemRun::SplitLog(kLog, kCalls, kErrors);
        EXPECT_EQ("", kErrors);
        SystemRun::ExpectReferenceFrame(kShown, ReferencePath(std::string(kPage.pcFolder) + "/start"));
    }
}

// The touch walk through every page from the index.
TEST(GalleryTest, TouchWalkThroughEveryPage)
{
    Walk kWalk;
    std::vector<int> kExpected(ENTRY_COUNT, 0);
    WriteWalk(kWalk, kExpected);
    const std::string kReplay = RunFolder() + "/walk.touch";
    std::ofstream(kReplay) << kWalk.Script().Text();

    std::vector<unsigned char> kImage;
    ASSERT_EQ("", Pack("", kImage));
    std::vector<TickType_t> kAt;
    for (const Settled_t& kPoint : kWalk.Points())
        kAt.push_back(kPoint.uiAt);
    std::vector<std::string> kValueFaults;
    std::vector<int> kFinal;
    // Whenever the system has settled after a new frame, that frame must be what a
    // full redraw shows.
    RedrawCheck kRedraw(RunFolder() + "/redraw");
    CGUIGauge::RestartSimulation();
    const std::string kLog = SystemRun::Run(
        kImage, kReplay, kAt,
        [&](size_t uiPoint, TickType_t uiNow) { AtSettledPoint(kWalk.Points()[uiPoint], uiNow, kValueFaults); },
        kWalk.Script().End() + 1000,
        [&] {
            for (DataPoolResource_t e = 1; e <= ENTRY_COUNT; ++e)
                kFinal.push_back(PoolInt(e));
        },
        [&](TickType_t) { kRedraw.AtIdle(); });
    std::ofstream(RunFolder() + "/walk.log") << kLog;
    std::string kCalls, kErrors;
    SystemRun::SplitLog(kLog, kCalls, kErrors);
    EXPECT_EQ("", kErrors);
    EXPECT_EQ(std::vector<std::string>(), kValueFaults);
    EXPECT_EQ(std::vector<std::string>(), kRedraw.GetFaults());
    EXPECT_LE(MIN_REDRAW_CHECKS, kRedraw.GetChecks());
    std::printf("%u redraw checks\n", kRedraw.GetChecks());
    EXPECT_EQ(kExpected, kFinal);
    for (const Settled_t& kPoint : kWalk.Points())
        if (!kPoint.kFrame.empty())
            SystemRun::ExpectReferenceFrame(FramePath(kPoint.kFrame), ReferencePath(kPoint.kFrame));
}

// The video page started on its own: its frames at four times of the test clock, the
// clip at its natural size played once, stretched and looping, and not started; the
// video whose resource is no movie says so once. Frames
// are decoded with the floating-point inverse DCT, whose last bits the host's and the
// target's libraries may round differently: host builds only.
TEST(GalleryTest, VideoPagePlaysOnTheTestClock)
{
    std::vector<unsigned char> kImage;
    ASSERT_EQ("", Pack("Video", kImage));
    const std::vector<TickType_t> kAt = {50, 150, 650, 1300, 1350};
    RedrawCheck kRedraw(RunFolder() + "/video-redraw");
    const std::string kLog = SystemRun::Run(
        kImage, "", kAt,
        [&](size_t uiPoint, TickType_t) {
            HostDisplay_SaveShownFrame(FramePath("video-" + std::to_string(kAt[uiPoint])).c_str());
        },
        1350, [] {}, [&](TickType_t) { kRedraw.AtIdle(); });
    std::string kCalls, kErrors;
    SystemRun::SplitLog(kLog, kCalls, kErrors);
    EXPECT_EQ("ERROR: CGUIVideo::SetMovie: The movie 'header.png' shows no frame: no \"RIFF\" at byte 0.\n", kErrors);
    EXPECT_EQ(std::vector<std::string>(), kRedraw.GetFaults());
    for (TickType_t uiAt : kAt)
        SystemRun::ExpectReferenceFrame(FramePath("video-" + std::to_string(uiAt)),
                                        ReferencePath("video/" + std::to_string(uiAt)));
}
