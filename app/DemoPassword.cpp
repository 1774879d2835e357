/*
 * Tracks the password screen's keypad: each key press updates the entered digits and their count,
 * shows or hides the matching star image, and then re-evaluates the confirm button. The expected
 * digits are parsed once, in the constructor, from the settings password. Entered slots start at
 * 10, a value no digit key stores.
 */
#include "app/DemoPassword.h"

#include "Include/Core/Control/GUI.h"
#include "Include/Core/Control/GUIButton.h"
#include "Include/Core/Control/GUIImage.h"
#include "app/ScreenObjects.h"

#include <cstring>

namespace
{
const ObjectHandle_t cuiPasswordScreen = 28;
const ObjectHandle_t cuiConfirmButton = 44;
const ObjectHandle_t cuiFirstStar = 89;
const int ciNotEntered = 10;

CGUICompositeObject* PasswordScreen()
{
    return NScreenObjects::Screen(cuiPasswordScreen);
}

template <typename Object_t>
Object_t* ScreenObject(ObjectHandle_t uiID)
{
    return NScreenObjects::InScreen<Object_t>(cuiPasswordScreen, uiID);
}

void SetStarVisible(int iStar, bool bVisible)
{
    // Star i is handle 89 + i, so digits 0 to 4 map to stars 89 to 93; a missing image is skipped.
    if (CGUIImage* pkStar = ScreenObject<CGUIImage>(cuiFirstStar + static_cast<ObjectHandle_t>(iStar)))
        pkStar->SetInvisible(!bVisible);
}

void SetConfirmEnabled(bool bEnabled)
{
    if (CGUIButton* pkButton = ScreenObject<CGUIButton>(cuiConfirmButton))
        pkButton->SetGrayedOut(!bEnabled);
}
}  // namespace

const char* DemoPassword::ms_pcSettingsPassword = "69174";

DemoPassword::DemoPassword() : m_iCount(0)
{
    const char* pcDigit = ms_pcSettingsPassword ? ms_pcSettingsPassword : "";
    // The length is checked first, so a shorter string is never indexed past its terminator.
    const bool bFiveDigits = std::strlen(pcDigit) == static_cast<size_t>(DIGITS);
    for (int i = 0; i < DIGITS; ++i)
    {
        m_aiEntered[i] = ciNotEntered;
        // -1 is never typed: a malformed setting locks the settings screen.
        m_aiExpected[i] = bFiveDigits && pcDigit[i] >= '0' && pcDigit[i] <= '9' ? pcDigit[i] - '0' : -1;
    }
}

void DemoPassword::ButtonPress(int iCode)
{
    // The cast turns negative codes into large values, so this single comparison accepts exactly 0
    // to 9.
    if (static_cast<unsigned int>(iCode) <= 9u)
    {
        // At a count of 5, a further digit neither overwrites nor counts, and DrawStars shows
        // nothing. Otherwise the star is drawn at the old count before the increment: at count 2,
        // star 91 appears and the count becomes 3.
        if (m_iCount < DIGITS)
            m_aiEntered[m_iCount] = iCode;
        DrawStars();
        if (m_iCount < DIGITS)
            ++m_iCount;
    }
    else if (iCode == KEY_BACKSPACE)
    {
        // Runs before the decrement, so it hides star count - 1, the last digit typed.
        UnDrawStars();
        if (m_iCount == 0)
        {
            // With nothing typed, the button is grayed and LetItGo is skipped.
            SetConfirmEnabled(false);
            return;
        }
        m_aiEntered[m_iCount - 1] = 0;
        --m_iCount;
    }
    else if (iCode == KEY_CLEAR)
    {
        CleanPassword();
    }
    LetItGo();
}

void DemoPassword::DrawStars()
{
    if (m_iCount >= 0 && m_iCount < DIGITS)
        SetStarVisible(m_iCount, true);
}

void DemoPassword::UnDrawStars()
{
    if (m_iCount >= 1 && m_iCount <= DIGITS)
        SetStarVisible(m_iCount - 1, false);
}

void DemoPassword::CleanPassword()
{
    // Without the screen, nothing is reset, not even the count.
    if (!PasswordScreen())
        return;
    for (int i = 0; i < DIGITS; ++i)
        SetStarVisible(i, false);
    for (int i = 0; i < DIGITS; ++i)
        m_aiEntered[i] = 0;
    m_iCount = 0;
}

void DemoPassword::LetItGo()
{
    // At count 4 the button stays gray whatever the digits are; at count 5 all five must equal the
    // expected ones.
    SetConfirmEnabled(m_iCount == DIGITS && Matches());
}

bool DemoPassword::Matches() const
{
    for (int i = 0; i < DIGITS; ++i)
    {
        if (m_aiEntered[i] != m_aiExpected[i])
            return false;
    }
    return true;
}
