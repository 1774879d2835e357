#include "Include/Core/Control/GUIRadioButton.h"
#include "Include/Core/Control/GUIRadioButtonGroup.h"

#include "comps/eC/code/GUIException.h"
#include "core/GUICommandHandler.h"
#include "resources/DataPoolConnector.h"
#include "tests/support/ImageControlFixture.h"
#include "tests/support/ToggleRecords.h"
#include "platform/host/HostKernel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Strings;

// Counts the object notifications of a subject.
class ObjectRecorder : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIObject* pkObject) override { m_vObjects.push_back(pkObject); }
    std::vector<const CGUIObject*> m_vObjects;
};

// A group (ID 50) of 300 x 40 at (10, 20) with three base radio buttons of 100 x 40
// side by side (IDs 51 to 53), the second selected; the group's subject and its
// connector recorded.
class GUIRadioButtons : public ImageControlFixture
{
protected:
    void SetUp() override
    {
        ImageControlFixture::SetUp();
        m_pkGroup = new CGUIRadioButtonGroup(m_pkRoot, 10, 20, 300, 40, 50);
        for (int i = 0; i < 3; ++i)
            m_apkButtons[i] = new CGUIBaseRadioButton(m_pkGroup, CGUIRect(100.0f * i, 0, 100.0f * i + 100, 40),
                                                      i == 1, static_cast<ObjectHandle_t>(51 + i));
        m_pkGroup->GetSelectionSubject().AddObserver(&m_kSubject);
        m_pkGroup->GetDataPoolConnector()->AddObserver(&m_kConnector);
        Redraw();
    }

    // The selection of the three buttons, as "010".
    std::string Selection() const
    {
        std::string kText;
        for (const CGUIBaseRadioButton* pkButton : m_apkButtons)
            kText += pkButton->IsSelected() ? "1" : "0";
        return kText;
    }

    static std::unique_ptr<StreamFileWriter> Writer(bool bBinary)
    {
        return std::unique_ptr<StreamFileWriter>(
            bBinary ? new StreamFileWriter("Dialog", 1, FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_4BYTE)
                    : new StreamFileWriter("Dialog", 1));
    }

    CGUIRadioButtonGroup* m_pkGroup = nullptr;
    CGUIBaseRadioButton* m_apkButtons[3] = {};
    ObjectRecorder m_kSubject;
    ValueRecorder m_kConnector;
};
}  // namespace

TEST_F(GUIRadioButtons, TouchSelectsTheButtonAndTellsItsIndex)
{
    NSmartPtr::SharedPtr<CountingCommand> pkCommand(new CountingCommand);
    m_apkButtons[2]->SetCommand(pkCommand);
    ValueRecorder kSecond;
    m_apkButtons[1]->GetSelectionSubject().AddObserver(&kSecond);
    EXPECT_EQ("010", Selection());
    Tap(260, 40);
    EXPECT_EQ("001", Selection());
    EXPECT_EQ(Strings{"bool 0"}, kSecond.m_vTyped);
    EXPECT_EQ(std::vector<const CGUIObject*>{m_pkGroup}, m_kSubject.m_vObjects);
    EXPECT_EQ(Strings{"uint 2"}, m_kConnector.m_vTyped);
    // The selected one again: its command runs, the group stays as it is.
    Tap(260, 40);
    EXPECT_EQ("001", Selection());
    EXPECT_EQ(1u, m_kSubject.m_vObjects.size());
    EXPECT_EQ(1u, m_kConnector.m_vTyped.size());
    CGUIComponentManager::GetInstance().GetCommandHandler().Process();
    EXPECT_EQ(2u, pkCommand->m_uiRuns);
}

TEST_F(GUIRadioButtons, SetValueSelectsAsATouchWould)
{
    EXPECT_TRUE(m_pkGroup->SetValue(CGUIValue(0)));
    EXPECT_EQ("100", Selection());
    EXPECT_EQ((Strings{"uint 0", "int 0"}), m_kConnector.m_vTyped);
    EXPECT_EQ(1u, m_kSubject.m_vObjects.size());
    // Beyond the last child, or below the first: nothing selected, the value still told.
    for (int iIndex : {3, -1})
    {
        m_kConnector.m_vTyped.clear();
        EXPECT_FALSE(m_pkGroup->SetValue(CGUIValue(iIndex)));
        EXPECT_EQ("100", Selection());
        EXPECT_EQ(Strings{"int " + std::to_string(iIndex)}, m_kConnector.m_vTyped);
    }
    EXPECT_TRUE(m_pkGroup->SetValue(CGUIValue(2)));
    EXPECT_EQ("001", Selection());
    EXPECT_EQ(2u, m_kSubject.m_vObjects.size());
}

// A selected button that joins the group takes the selection; joining without it
// or by the plain AddObject deselects nothing, and nobody of the group is told.
TEST_F(GUIRadioButtons, JoiningButtonsAndForeignChildren)
{
    CGUIRadioButton* pkImage = new CGUIRadioButton(m_pkGroup, 0, 0, 10, 10, true, 54);
    EXPECT_EQ("000", Selection());
    EXPECT_TRUE(pkImage->IsSelected());
    EXPECT_EQ(m_pkGroup, pkImage->GetGroup());
    CGUIBaseRadioButton* pkPlain = new CGUIBaseRadioButton(nullptr, CGUIRect(0, 0, 10, 10), true, 55);
    EXPECT_TRUE(m_pkGroup->AddObject(static_cast<CGUIObject*>(pkPlain)));
    EXPECT_TRUE(pkImage->IsSelected());
    EXPECT_EQ(m_pkGroup, pkPlain->GetGroup());
    EXPECT_TRUE(m_kSubject.m_vObjects.empty());
    EXPECT_TRUE(m_kConnector.m_vTyped.empty());
    EXPECT_FALSE(m_pkGroup->AddObject(static_cast<CGUIBaseRadioButton*>(nullptr)));

    std::unique_ptr<CGUIBaseCheckBox> pkForeign(new CGUIBaseCheckBox(nullptr, CGUIRect(0, 0, 10, 10), false));
    testing::internal::CaptureStdout();
    EXPECT_THROW(m_pkGroup->AddObject(pkForeign.get()), CGUIIllegalChildException);
    EXPECT_THROW(m_pkGroup->AddObject(static_cast<CGUIObject*>(nullptr)), CGUIIllegalChildException);
    EXPECT_EQ("ERROR: CGUIRadioButtonGroup::AddObject: A radio button group holds radio buttons only.\n"
              "ERROR: CGUIRadioButtonGroup::AddObject: A radio button group holds radio buttons only.\n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ(5u, m_pkGroup->GetNumberOfChildren());
    // A click that no radio button pressed is a fault of the caller.
    EXPECT_ANY_THROW(m_pkGroup->DoClick(0, 0));
}

TEST_F(GUIRadioButtons, APressedSelectedButtonByItsCircles)
{
    Pointer(EVENT_LEFT_BUTTON_DOWN, 150, 30);
    Redraw();
    Strings kDrawn;
    for (const RecordingGfxWrap::Call& kCall : m_pkGfx->m_kCalls)
        kDrawn.push_back(kCall.kWhat + " " + RectText(kCall.kRect));
    // The buttons' icons are squares of 40 at their left edges.
    const Strings ckExpected = {"Ellipse 10,20,50,60",   "Ellipse 12,22,48,58",   "Ellipse 110,20,150,60",
                                "Ellipse 112,22,148,58", "Ellipse 115,25,145,55", "Ellipse 210,20,250,60",
                                "Ellipse 212,22,248,58"};
    EXPECT_EQ(ckExpected, kDrawn);
    const std::vector<unsigned int> ckColors = {0xFF000013u, 0xFF171717u, 0xFF000012u, 0xFF171717u,
                                                0xFF000011u, 0xFF000013u, 0xFF171717u};
    EXPECT_EQ(ckColors, m_pkGfx->m_kColors);
    Pointer(EVENT_LEFT_BUTTON_UP, 150, 30);
}

// Of the buttons a record marks selected only the first stays so, and the group
// tells nobody.
TEST_F(GUIRadioButtons, RecordsKeepTheFirstSelected)
{
    for (int iVersion : {0, 1})
    {
        SCOPED_TRACE(iVersion);
        StreamFileWriter kWriter("Dialog", 1);
        ToggleRecord(kWriter, -24, static_cast<unsigned int>(iVersion), 60);
        std::unique_ptr<CGUIObject> pkDialog(LoadDialog(kWriter.Text(), false));
        CGUIRadioButtonGroup* pkGroup = dynamic_cast<CGUIRadioButtonGroup*>(pkDialog.get());
        ASSERT_NE(nullptr, pkGroup);
        ASSERT_EQ(2u, pkGroup->GetNumberOfChildren());
        EXPECT_TRUE(static_cast<CGUIBaseRadioButton*>(pkGroup->GetChild(0))->IsSelected());
        EXPECT_FALSE(static_cast<CGUIBaseRadioButton*>(pkGroup->GetChild(1))->IsSelected());
        EXPECT_EQ(pkGroup, static_cast<CGUIBaseRadioButton*>(pkGroup->GetChild(1))->GetGroup());
    }
}

// Every record of every version loads through the standard factory in both forms.
TEST_F(GUIRadioButtons, DialogsOfEveryRecordInEveryVersion)
{
    for (bool bBinary : {false, true})
        for (int iClassID : TOGGLE_CLASS_IDS)
        {
            SCOPED_TRACE(std::to_string(iClassID) + (bBinary ? " binary" : " XML"));
            std::unique_ptr<StreamFileWriter> pkWriter = Writer(bBinary);
            ToggleDialog(*pkWriter, iClassID);
            testing::internal::CaptureStdout();
            std::unique_ptr<CGUIObject> pkDialog(LoadDialog(pkWriter->Text(), bBinary));
            const std::string kLog = testing::internal::GetCapturedStdout();
            EXPECT_EQ("", kLog);
            ASSERT_NE(nullptr, pkDialog);
            const CGUICompositeObject& kRoot = static_cast<const CGUICompositeObject&>(*pkDialog);
            ASSERT_EQ(ToggleVersions(iClassID).size(), kRoot.GetNumberOfChildren());
            for (unsigned int i = 0; i < kRoot.GetNumberOfChildren(); ++i)
                EXPECT_EQ(10 * (i + 1), kRoot.GetChild(i)->GetID());
        }
}

// A group refuses a foreign child: the child is deleted (nothing leaks) and the
// dialog does not load. A child read only in part, whose record was refused,
// never reaches the group, so no line of the group's adds to the refusal.
TEST_F(GUIRadioButtons, AForeignChildRefusesTheDialog)
{
    const struct
    {
        bool bBinary;
        bool bBroken;
    } ckCases[] = {{false, false}, {true, false}, {false, true}};
    for (const auto& kCase : ckCases)
    {
        SCOPED_TRACE(std::to_string(kCase.bBinary) + std::to_string(kCase.bBroken));
        ToggleOptions_t kOptions;
        kOptions.bForeignChild = true;
        kOptions.bBrokenForeignChild = kCase.bBroken;
        std::unique_ptr<StreamFileWriter> pkWriter = Writer(kCase.bBinary);
        OpenCompositeRecord(*pkWriter, 1, 2);
        ToggleRecord(*pkWriter, -24, 1, 10, kOptions);
        ToggleRecord(*pkWriter, -10, 4, 20);
        CloseCompositeRecord(*pkWriter);
        const std::string kFile = pkWriter->Text();
        pkWriter.reset();
        // The second load finds every cache of the first in place: the kernel heap
        // then holds as much after it as before.
        size_t uiFreeBefore = 0;
        std::string kLog;
        CGUIObject* pkDialog = nullptr;
        for (int iLoad = 0; iLoad < 2; ++iLoad)
        {
            delete pkDialog;
            uiFreeBefore = xPortGetFreeHeapSize();
            testing::internal::CaptureStdout();
            pkDialog = LoadDialog(kFile, kCase.bBinary);
            kLog = testing::internal::GetCapturedStdout();
        }
        EXPECT_EQ(nullptr, pkDialog);
        delete pkDialog;
        EXPECT_EQ(uiFreeBefore, xPortGetFreeHeapSize());
        EXPECT_NE(std::string::npos, kLog.find("Caught streaming control exception")) << kLog;
        EXPECT_EQ(
            !kCase.bBroken,
            kLog.find("ERROR: CGUIRadioButtonGroup::AddObject: A radio button group holds radio buttons only.\n") !=
                std::string::npos)
            << kLog;
    }
}
