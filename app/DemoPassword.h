#ifndef DEMOPASSWORD_H
#define DEMOPASSWORD_H

#include "app/DemoBase.h"

// The settings screen's keypad: the digits typed so far, shown as stars 89 to 93
// on the password screen (28); its confirm button (44) is enabled only while the
// five digits typed equal the settings password.
class DemoPassword : public DemoBase
{
public:
    static constexpr int DIGITS = 5;
    static constexpr int KEY_BACKSPACE = 10;
    static constexpr int KEY_CLEAR = 11;

    // The settings password, five decimal digits; the application may change it
    // before a keypad is created. Another length or a non-digit never matches.
    static const char* ms_pcSettingsPassword;

    DemoPassword();
    virtual ~DemoPassword() {}

    virtual void Init() { m_iCount = 0; }

    // One key: 0-9 a digit, 10 backspace, 11 clear, anything else nothing; then
    // the confirm button follows the digits.
    void ButtonPress(int iCode);
    // Shows the star of the next digit.
    void DrawStars();
    // Hides the star of the last digit.
    void UnDrawStars();
    // Hides all stars and forgets the digits, only while the password screen exists.
    void CleanPassword();
    // Enables the confirm button at exactly five matching digits, else grays it.
    void LetItGo();

    int GetCount() const { return m_iCount; }

private:
    bool Matches() const;

    int m_aiExpected[DIGITS];
    int m_aiEntered[DIGITS];
    int m_iCount;
};

#endif
