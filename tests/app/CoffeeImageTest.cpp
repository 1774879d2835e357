// The authored resource image of the coffee machine: every screen starts from it
// with no error line, carries the objects the application looks up with the right
// classes, and starts in the state the application expects.

#include "Include/Core/Control/GUI.h"
#include "Include/Core/Control/GUIButton.h"
#include "Include/Core/Control/GUIIconButton.h"
#include "Include/Core/Control/GUIImage.h"
#include "Include/Core/Control/GUIImageStack.h"
#include "Include/Core/Control/GUISlider.h"
#include "Include/Core/Control/GUIText.h"
#include "Include/Core/Control/GUITextField.h"
#include "app/MyGUI.h"
#include "core/GUICommand.h"
#include "core/GUICommandHandler.h"
#include "core/GUIComponentManager.h"
#include "platform/board/BoardOS.h"
#include "platform/host/HostResources.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUILocalisationHandler.h"
#include "tests/support/StagedImage.h"
#include "tests/support/StringText.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A check receives the GUI root and returns its findings as text, empty when everything matches.
typedef std::function<std::string(CGUIObject*)> Check_t;

// Runs the check on the GUI task once the main loop runs, then quits.
class CheckAndQuit : public CGUICommand
{
public:
    // Keeps a reference to the caller's result string; Run keeps that string alive until the task
    // has ended.
    CheckAndQuit(const Check_t& kCheck, std::string& kResult) : CGUICommand(0, 0, true), m_kCheck(kCheck), m_kResult(kResult) {}
    virtual void Do()
    {
        // The check runs on the GUI task with the live instance, then Quit ends the main loop so
        // the task can finish.
        m_kResult = m_kCheck(CGUI::ms_pkInstance);
        CGUI::Quit();
    }

private:
    Check_t m_kCheck;
    std::string& m_kResult;
};

// The error lines of a log, less the one that says the stream runtime runs alone.
std::string Errors(const std::string& kLog)
{
    // Keeps the lines starting with "ERROR: ", except those that contain "No application GUI".
    std::istringstream kLines(kLog);
    std::string kLine;
    std::string kErrors;
    // rfind with position 0 matches only at the start of the line, which makes it a prefix test.
    while (std::getline(kLines, kLine))
        if (kLine.rfind("ERROR: ", 0) == 0 && kLine.find("No application GUI") == std::string::npos)
            kErrors += kLine + "\n";
    return kErrors;
}

class CoffeeImageTest : public testing::Test
{
protected:
    // Clears the board image so host resources no longer point into m_kImage, which goes away with
    // the fixture.
    void TearDown() override { HostResources_SetBoardImage(HostResourceImage_t{nullptr, 0}); }

    // Runs the system on the staged resource folder with the given start dialog;
    // returns the log's error lines and the check's findings.
    std::string Run(const std::string& kDialog, const Check_t& kCheck, std::string& kFindings)
    {
        // A non-empty result is a packing error; it is returned as the run's error text so the
        // case fails with it.
        const std::string kPackError = PackStagedFolder(KORVEL_TEST_APP_STAGE, kDialog, m_kImage);
        EXPECT_EQ("", kPackError);
        if (!kPackError.empty())
            return kPackError;
        // The image is handed over by pointer and size, so m_kImage must not change while the task
        // runs.
        HostResources_SetBoardImage(HostResourceImage_t{m_kImage.data(), static_cast<uint32_t>(m_kImage.size())});

        // Remembered so the end of the run can wait until the created task is gone.
        const int32_t iTasksBefore = R_OS_GetNumberOfTasks();
        TestClock kClock;
        std::atomic<bool> bDone(false);
        // The log goes to stdout, which is captured for the whole run.
        testing::internal::CaptureStdout();
        EXPECT_NE(nullptr, R_OS_CreateTask("Korvel", StartKorvelTask, &bDone, 0x8000, 1));
        bool bQueued = false;
        // The check is queued once, as soon as the main loop runs; a failed Execute or an empty
        // handler hold leaves bQueued false, and the queueing is tried again on the next pass.
        while (!bDone)
        {
            if (!bQueued && CGUI::ms_bRunning)
            {
                CGUIComponentManager::CommandHandlerHold kHandler;
                if (kHandler.Get())
                    bQueued = kHandler.Get()->Execute(
                        NSmartPtr::SharedPtr<CGUICommand>(new CheckAndQuit(kCheck, kFindings)));
            }
            std::this_thread::yield();
        }
        // Waiting for the task count to drop back makes sure the task has fully ended before the
        // log is read and the next case starts.
        while (R_OS_GetNumberOfTasks() > iTasksBefore)
            std::this_thread::yield();
        return Errors(testing::internal::GetCapturedStdout());
    }

    std::vector<unsigned char> m_kImage;
};

enum State_t
{
    SHOWN,
    HIDDEN,
    GRAYED
};

// pcClass only names the class in findings; pfnClass does the actual test.
struct Expected_t
{
    ObjectHandle_t uiID;
    std::function<bool(CGUIObject*)> pfnClass;
    const char* pcClass;
    State_t eState;
};

// dynamic_cast of a null pointer gives null, so a missing object fails every class test.
template <typename Class_t>
bool Is(CGUIObject* pkObject)
{
    return dynamic_cast<Class_t*>(pkObject) != nullptr;
}

// Accepts any object whose class the test does not care about.
bool Any(CGUIObject*)
{
    return true;
}

// Finds each expected object in the screen and describes what differs.
Check_t Expect(ObjectHandle_t uiRoot, const std::vector<Expected_t>& kObjects)
{
    // The root id and the list are captured by value, so the check still holds them when it runs
    // later on the GUI task.
    return [uiRoot, kObjects](CGUIObject* pkGUI) {
        std::string kFindings;
        CGUIObject* pkRoot = pkGUI ? pkGUI->GetObjectByID(uiRoot, false) : nullptr;
        // Without a composite root there is nothing to search, so the screen gets a single
        // finding.
        if (!Is<CGUICompositeObject>(pkRoot))
            return "no screen " + std::to_string(uiRoot) + "\n";
        for (const Expected_t& kObject : kObjects)
        {
            CGUIObject* pkObject = pkRoot->GetObjectByID(kObject.uiID, false);
            const std::string kName = std::to_string(kObject.uiID);
            // Each object gets at most one finding: missing first, then the wrong class, then the
            // wrong state.
            if (!pkObject)
                kFindings += kName + " missing\n";
            else if (!kObject.pfnClass(pkObject))
                kFindings += kName + " is no " + kObject.pcClass + "\n";
            else if (pkObject->IsInvisible() != (kObject.eState == HIDDEN) ||
                     pkObject->IsGrayedOut() != (kObject.eState == GRAYED))
                kFindings += kName + " starts in the wrong state\n";
        }
        return kFindings;
    };
}

// #cls turns the class into the text used in findings.
#define OBJ(id, cls, state) {id, &Is<cls>, #cls, state}
#define ANY(id, state) {id, &Any, "object", state}

// Objects shared by every screen except the splash, joined to each screen's own list.
std::vector<Expected_t> Gauges()
{
    return {OBJ(21, CGUITextField, SHOWN), OBJ(68, CGUIImageStack, SHOWN), OBJ(69, CGUIImageStack, SHOWN),
            OBJ(70, CGUIImageStack, SHOWN), OBJ(122, CGUIImageStack, SHOWN)};
}

std::vector<Expected_t> With(std::vector<Expected_t> kObjects, const std::vector<Expected_t>& kMore)
{
    kObjects.insert(kObjects.end(), kMore.begin(), kMore.end());
    return kObjects;
}
}  // namespace

TEST_F(CoffeeImageTest, EveryScreenLoadsCleanWithTheObjectsTheApplicationReads)
{
    struct Case_t
    {
        const char* pcDialog;
        ObjectHandle_t uiRoot;
        std::vector<Expected_t> kObjects;
    };
    // The splash lists no objects, so only its composite root is checked.
    const Case_t kCases[] = {
        {"Splash", 1, {}},
        {"Main", 3,
         With(Gauges(), {OBJ(5, CGUIIconButton, SHOWN), ANY(7, SHOWN), ANY(8, SHOWN), ANY(9, SHOWN), ANY(10, SHOWN),
                         ANY(11, SHOWN), ANY(12, SHOWN), ANY(13, SHOWN), ANY(14, SHOWN), ANY(15, SHOWN)})},
        {"Adjustment", 24,
         With(Gauges(),
              {OBJ(59, CGUISlider, SHOWN),      OBJ(60, CGUISlider, SHOWN),      OBJ(62, CGUISlider, SHOWN),
               OBJ(64, CGUISlider, SHOWN),      OBJ(63, CGUIImageStack, SHOWN),  OBJ(127, CGUIBaseSlider, HIDDEN),
               ANY(44, SHOWN),                  OBJ(97, CGUIImage, SHOWN),       OBJ(128, CGUITextField, SHOWN),
               OBJ(105, CGUIImage, SHOWN),      OBJ(106, CGUIImage, SHOWN),      OBJ(107, CGUIImage, SHOWN),
               OBJ(108, CGUIImage, HIDDEN),     OBJ(109, CGUIImage, HIDDEN),     OBJ(110, CGUIImage, HIDDEN),
               OBJ(111, CGUIImage, SHOWN),      OBJ(113, CGUIImage, SHOWN),      OBJ(115, CGUIImage, SHOWN),
               OBJ(112, CGUIImage, HIDDEN),     OBJ(114, CGUIImage, HIDDEN),     OBJ(119, CGUIImage, HIDDEN),
               OBJ(116, CGUIImage, HIDDEN),     OBJ(117, CGUIImage, HIDDEN),     OBJ(118, CGUIImage, HIDDEN),
               ANY(80, SHOWN),                  ANY(81, SHOWN),                  ANY(82, SHOWN),
               ANY(61, SHOWN),                  ANY(67, SHOWN)})},
        {"Payment", 26,
         With(Gauges(), {OBJ(34, CGUITextField, SHOWN), OBJ(30, CGUIButton, SHOWN), OBJ(31, CGUIButton, SHOWN),
                         OBJ(32, CGUIButton, SHOWN), OBJ(33, CGUIButton, SHOWN), OBJ(44, CGUIButton, GRAYED),
                         OBJ(97, CGUIImage, SHOWN), OBJ(128, CGUITextField, SHOWN)})},
        {"Processing", 27,
         With(Gauges(), {ANY(65, SHOWN), ANY(66, SHOWN), ANY(95, HIDDEN), ANY(96, HIDDEN), ANY(99, HIDDEN),
                         OBJ(97, CGUIImage, SHOWN), OBJ(128, CGUITextField, SHOWN)})},
        {"Password", 28,
         With(Gauges(), {OBJ(89, CGUIImage, HIDDEN), OBJ(90, CGUIImage, HIDDEN), OBJ(91, CGUIImage, HIDDEN),
                         OBJ(92, CGUIImage, HIDDEN), OBJ(93, CGUIImage, HIDDEN), OBJ(44, CGUIButton, GRAYED)})},
        {"Settings", 29, With(Gauges(), {OBJ(120, CGUITextField, SHOWN)})},
    };
    for (const Case_t& kCase : kCases)
    {
        SCOPED_TRACE(kCase.pcDialog);
        // Starts as "not run", so a check that never ran still leaves a finding.
        std::string kFindings = "not run";
        EXPECT_EQ("", Run(kCase.pcDialog, Expect(kCase.uiRoot, kCase.kObjects), kFindings));
        EXPECT_EQ("", kFindings);
    }
}

namespace
{
// The label's box cannot hold it on one line: the text, what it needs and what it has.
std::string Misfit(CGUIText* pkLabel)
{
    // A null label or an empty text has nothing to fit.
    if (!pkLabel || pkLabel->GetText().IsEmpty())
        return "";
    float fWidth = 0.0f, fHeight = 0.0f;
    pkLabel->GetRequiredOrgTextSpace(fWidth, fHeight);
    // The label fits only when the needed width and height are within the text box, it lays out as
    // one line and nothing is cut.
    if (fWidth <= pkLabel->GetTextWidth() && fHeight <= pkLabel->GetTextHeight() &&
        pkLabel->GetLines().GetQuantity() == 1 && !pkLabel->IsTextCut())
        return "";
    // For example, "'Start' needs 80 x 20 in 70 x 20"; sizes are truncated to whole numbers.
    return "'" + ToStd(pkLabel->GetText()) + "' needs " + std::to_string(static_cast<int>(fWidth)) + " x " +
           std::to_string(static_cast<int>(fHeight)) + " in " +
           std::to_string(static_cast<int>(pkLabel->GetTextWidth())) + " x " +
           std::to_string(static_cast<int>(pkLabel->GetTextHeight())) + "\n";
}

// Every button and text label of the tree, measured with the real fonts.
std::string Misfits(CGUIObject* pkObject)
{
    std::string kFindings;
    // The button and text-field tests are separate ifs, so each kind of object found contributes
    // its own label.
    if (CGUIBaseButton* pkButton = dynamic_cast<CGUIBaseButton*>(pkObject))
        kFindings += Misfit(pkButton->GetLabel());
    if (CGUIBaseTextField* pkField = dynamic_cast<CGUIBaseTextField*>(pkObject))
        kFindings += Misfit(pkField->GetLabel());
    // Recurses through composites, so labels at any depth are measured.
    if (CGUICompositeObject* pkComposite = dynamic_cast<CGUICompositeObject*>(pkObject))
        for (unsigned int i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
            kFindings += Misfits(pkComposite->GetChild(i));
    return kFindings;
}
}  // namespace

// Each label of every dialog fits its button or field on one line in both
// languages, and so does every beverage name in the name field of the screens that
// show it. One start, the dialogs loaded beside the tree.
TEST_F(CoffeeImageTest, EveryLabelFitsOnOneLineInBothLanguages)
{
    std::string kFindings = "not run";
    const Check_t kCheck = [](CGUIObject* pkGUI) {
        // ChangeLang belongs to the application root, so any other root stops the check.
        CMyGUI* pkApp = dynamic_cast<CMyGUI*>(pkGUI);
        if (!pkApp)
            return std::string("no application root\n");
        CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
        CGUILocalisationHandler& kTexts = kRegistry.GetLocalisationHandler();
        std::string kFindings;
        // false is reported as "de" and true as "en" in the findings.
        for (bool bEnglish : {false, true})
        {
            pkApp->ChangeLang(bEnglish);
            for (const char* pcDialog :
                 {"Splash", "Main", "Adjustment", "Payment", "Processing", "Password", "Settings"})
            {
                // Each dialog is loaded as a separate tree beside the running screen and deleted
                // after its measurement.
                CGUIObject* pkDialog = kRegistry.GetFactoryManager().LoadDialogFromFile(pcDialog);
                const std::string kWhere = std::string(bEnglish ? "en " : "de ") + pcDialog + ": ";
                if (!pkDialog)
                {
                    kFindings += kWhere + "not loaded\n";
                    continue;
                }
                std::string kMisfits = Misfits(pkDialog);
                // The name field, id 128, is measured once per name; the later names overwrite its
                // label in the loaded copy only.
                if (CGUITextField* pkName = dynamic_cast<CGUITextField*>(pkDialog->GetObjectByID(128, false)))
                    for (const eC_String& kName :
                         {kTexts.GetText(2), kTexts.GetText(3), kTexts.GetText(29), kTexts.GetText(30),
                          eC_String("Cappuccino"), eC_String("Mocha"), eC_String("Latte Macchiato"),
                          kTexts.GetText(4), kTexts.GetText(5)})
                    {
                        pkName->GetLabel()->SetTextString(kName);
                        kMisfits += Misfit(pkName->GetLabel());
                    }
                if (!kMisfits.empty())
                    kFindings += kWhere + kMisfits;
                delete pkDialog;
            }
        }
        return kFindings;
    };
    // One start on Main; every dialog is then loaded inside the check.
    EXPECT_EQ("", Run("Main", kCheck, kFindings));
    EXPECT_EQ("", kFindings);
}

// The adjustment sliders reach every amount: a finger at the start, a third, over
// half, two thirds and the end of a slider's travel sets these values (strength
// steps by 4).
TEST_F(CoffeeImageTest, AdjustmentSlidersReachEveryAmount)
{
    std::string kFindings = "not run";
    const Check_t kCheck = [](CGUIObject* pkGUI) {
        const struct
        {
            ObjectHandle_t uiSlider;
            const char* pcValues;
        } ckSliders[] = {{59, "0 0 1 1 2"}, {60, "0 0 1 1 2"}, {62, "0 0 1 1 2"}, {64, "0 0 4 4 8"}};
        std::string kFindings;
        for (const auto& kSlider : ckSliders)
        {
            CGUISlider* pkSlider = dynamic_cast<CGUISlider*>(pkGUI->GetObjectByID(kSlider.uiSlider, false));
            // A missing slider ends the whole check at once.
            if (!pkSlider)
                return "no slider " + std::to_string(kSlider.uiSlider) + "\n";
            std::string kValues;
            for (float fShare : {0.0f, 0.34f, 0.55f, 0.67f, 1.0f})
            {
                // x is the slider's absolute position plus the travel's start, half the knob
                // width, and the share of the travel; at share 0 the finger sits on the knob
                // centre at the start.
                const float fX = pkSlider->GetAbsXPos() + pkSlider->GetMinPos() +
                                 pkSlider->GetKnobSizeHorizontal() / 2.0f +
                                 fShare * (pkSlider->GetMaxPos() - pkSlider->GetMinPos());
                // The finger is placed 20 below the slider's top edge.
                pkSlider->SetSliderPos(fX, pkSlider->GetAbsYPos() + 20.0f);
                // Values are joined with single spaces so they compare directly with the expected
                // string.
                kValues += (kValues.empty() ? "" : " ") + std::to_string(pkSlider->GetRange().GetValue());
            }
            if (kValues != kSlider.pcValues)
                kFindings += std::to_string(kSlider.uiSlider) + ": " + kValues + "\n";
        }
        return kFindings;
    };
    EXPECT_EQ("", Run("Adjustment", kCheck, kFindings));
    EXPECT_EQ("", kFindings);
}
