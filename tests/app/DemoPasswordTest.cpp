/*
 * Checks DemoPassword's keypad against a password screen built to match the one the dialog brings.
 * Each test drives ButtonPress with key codes and reads two things: the keypad's digit count, and
 * the screen's state through Screen(). Digits show stars, code 10 hides the last one and code 11
 * hides them all. The confirm button comes on only when the five digits typed match
 * ms_pcSettingsPassword. The fixture builds the screen once per test, so cases in one test share
 * its stars and button.
 */
#include "app/DemoPassword.h"

#include "Include/Core/Control/GUIButton.h"
#include "Include/Core/Control/GUIImage.h"
#include "tests/support/ImageControlFixture.h"

#include <string>
#include <vector>

namespace
{
// A password screen (28) with the five stars, invisible, and the confirm button,
// grayed out, as the dialog brings them.
class DemoPasswordTest : public ImageControlFixture
{
protected:
    void SetUp() override
    {
        ImageControlFixture::SetUp();
        m_pkScreen = new CGUICompositeObject(m_pkRoot, 0, 0, 800, 480, 28);
        for (ObjectHandle_t uiStar = 89; uiStar <= 93; ++uiStar)
        {
            CGUIImage* pkStar = new CGUIImage;
            pkStar->SetID(uiStar);
            pkStar->SetInvisible(true);
            m_pkScreen->AddObject(pkStar);
        }
        m_pkConfirm = new CGUIButton(m_pkScreen, 10, 10, 100, 30, "OK", NSmartPtr::SharedPtr<CGUICommand>(), 44);
        m_pkConfirm->SetGrayedOut(true);
    }
    void TearDown() override
    {
        // PasswordComesFromTheSetting points the setting elsewhere, even to null, and the first
        // test types 6 9 1 7 4 and expects the confirm to come on. Restoring the setting here
        // keeps each test from seeing another's value.
        DemoPassword::ms_pcSettingsPassword = "69174";
        ImageControlFixture::TearDown();
    }

    // The stars as "1" shown and "0" hidden, and "+" for an enabled confirm button.
    std::string Screen() const
    {
        std::string kText;
        for (ObjectHandle_t uiStar = 89; uiStar <= 93; ++uiStar)
            kText += m_pkScreen->GetObjectByID(uiStar, false)->IsInvisible() ? "0" : "1";
        // For example, three digits typed give "11100", and the five right digits give "11111+".
        return kText + (m_pkConfirm->IsGrayedOut() ? "" : "+");
    }

    CGUICompositeObject* m_pkScreen = nullptr;
    CGUIButton* m_pkConfirm = nullptr;
};

// One key press: the key code sent, the screen string expected after it, and the digit count
// expected after it.
struct Step_t
{
    int iKey;
    const char* pcScreen;
    int iCount;
};

TEST_F(DemoPasswordTest, KeysDrawStarsAndEnableConfirmOnlyForThePassword)
{
    const struct
    {
        const char* pcName;
        std::vector<Step_t> kSteps;
    } ckCases[] = {
        {"password, then a sixth digit",
         {{6, "10000", 1}, {9, "11000", 2}, {1, "11100", 3}, {7, "11110", 4}, {4, "11111+", 5}, {3, "11111+", 5}}},
        {"wrong digit, backspace, right digit", {{6, "10000", 1}, {9, "11000", 2}, {1, "11100", 3}, {7, "11110", 4},
                                                 {5, "11111", 5}, {10, "11110", 4}, {4, "11111+", 5}}},
        {"backspace when empty", {{10, "00000", 0}, {6, "10000", 1}}},
        {"clear", {{6, "10000", 1}, {9, "11000", 2}, {11, "00000", 0}, {6, "10000", 1}}},
        {"clear after the password", {{6, "10000", 1}, {9, "11000", 2}, {1, "11100", 3}, {7, "11110", 4},
                                      {4, "11111+", 5}, {11, "00000", 0}}},
        {"other codes", {{12, "00000", 0}, {-1, "00000", 0}}},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcName);
        DemoPassword kKeypad;
        // The screen outlives each case, and a case can end with stars shown, such as "11111+".
        // Cleaning first makes each case start from "00000".
        kKeypad.CleanPassword();
        for (const Step_t& kStep : c.kSteps)
        {
            SCOPED_TRACE(kStep.iKey);
            kKeypad.ButtonPress(kStep.iKey);
            EXPECT_EQ(kStep.iCount, kKeypad.GetCount());
            EXPECT_EQ(kStep.pcScreen, Screen());
        }
    }
}

// The password is a setting; one that is not five digits never opens the screen.
TEST_F(DemoPasswordTest, PasswordComesFromTheSetting)
{
    const struct
    {
        const char* pcSetting;
        const char* pcTyped;
        bool bEnabled;
    } ckCases[] = {
        {"12345", "12345", true},
        {"12345", "69174", false},
        {"1234", "12340", false},
        {"1234a", "12340", false},
        {nullptr, "00000", false},
    };
    for (const auto& c : ckCases)
    {
        SCOPED_TRACE(c.pcTyped);
        // With a null setting, "00000" must still leave the confirm grayed out.
        DemoPassword::ms_pcSettingsPassword = c.pcSetting;
        DemoPassword kKeypad;
        for (const char* pcKey = c.pcTyped; *pcKey; ++pcKey)
            kKeypad.ButtonPress(*pcKey - '0');
        EXPECT_EQ(c.bEnabled, !m_pkConfirm->IsGrayedOut());
        // Clearing between cases hides the stars and grays the confirm again on the shared screen.
        kKeypad.ButtonPress(DemoPassword::KEY_CLEAR);
    }
}

// Without the password screen keys still count, but clear changes nothing.
TEST_F(DemoPasswordTest, WithoutTheScreenOnlyTheDigitsChange)
{
    // From here the keypad finds no screen, yet its digit count still moves with digits and
    // backspace.
    delete m_pkScreen;
    DemoPassword kKeypad;
    for (int iKey : {6, 9, 1})
        kKeypad.ButtonPress(iKey);
    kKeypad.ButtonPress(DemoPassword::KEY_BACKSPACE);
    EXPECT_EQ(2, kKeypad.GetCount());
    kKeypad.ButtonPress(DemoPassword::KEY_CLEAR);
    EXPECT_EQ(2, kKeypad.GetCount());
    kKeypad.LetItGo();
}
}  // namespace
