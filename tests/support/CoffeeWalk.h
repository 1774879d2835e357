#ifndef COFFEE_WALK_H
#define COFFEE_WALK_H

// The touch script that walks every path of the coffee machine on its authored image,
// shared by the end-to-end test (which checks what each step does) and the frame
// benchmark (which measures the heap over the whole walk).

#include <functional>
#include <string>
#include <vector>

namespace CoffeeWalk
{
// Screen positions of the authored layout (centres of the touched controls).
struct Point_t
{
    int iX;
    int iY;
};
const Point_t LANGUAGE = {81, 28};
const Point_t MAIN_HELP = {700, 358};
const Point_t MAIN_SETTINGS = {700, 428};
const Point_t BACK = {515, 438};
const Point_t FORWARD = {695, 438};  // pay, continue, confirm, leave
const Point_t PASSWORD_HELP = {105, 438};
const Point_t HELP_OK = {400, 340};
const Point_t REFILL = {275, 248};
const Point_t INFO = {525, 248};

Point_t Beverage(int iIndex)
{
    return {106 + 190 * (iIndex % 3), 122 + 136 * (iIndex / 3)};
}

// Payment methods in the order of the buttons 30 (money), 31 (card), 32 (code), 33 (smart).
Point_t Method(int iIndex)
{
    return {335 + 170 * (iIndex % 2), 188 + 76 * (iIndex / 2)};
}

// Keypad: "0" to "9", "10" backspace, "11" clear.
Point_t Key(int iKey)
{
    const int iSlot = iKey == 0 ? 10 : iKey == 10 ? 9 : iKey == 11 ? 11 : iKey - 1;
    return {302 + 94 * (iSlot % 3), 152 + 72 * (iSlot / 3)};
}

// The left end of a slider's knob on the Adjustment screen, rows 0 (size) to 3.
Point_t Knob(int iRow)
{
    return {416, 90 + 70 * iRow};
}

// Writes the replay: press 2, move 4, release 1, at kernel ticks from the start.
class Script
{
public:
    // Screen changes take 500 ms; a step waits long enough for them.
    static const unsigned int STEP = 1500;

    void Tap(const Point_t& kAt, unsigned int uiHold = 200)
    {
        Line(2, kAt);
        m_uiTime += uiHold;
        Line(1, kAt);
        m_uiTime += STEP;
    }
    void LongTap(const Point_t& kAt) { Tap(kAt, 3000); }
    void Drag(const Point_t& kFrom, const Point_t& kTo)
    {
        Line(2, kFrom);
        for (int i = 1; i <= 4; ++i)
        {
            m_uiTime += 40;
            Line(4, {kFrom.iX + (kTo.iX - kFrom.iX) * i / 4, kFrom.iY + (kTo.iY - kFrom.iY) * i / 4});
        }
        m_uiTime += 40;
        Line(1, kTo);
        m_uiTime += STEP;
    }
    // A press at the first point, a move to each next one 40 ms apart, and the
    // release at the last uiRelease ms after the last move; the next step uiAfter
    // ms later.
    void Path(const std::vector<Point_t>& kPoints, unsigned int uiAfter = STEP, unsigned int uiRelease = 40)
    {
        Line(2, kPoints.front());
        for (size_t i = 1; i < kPoints.size(); ++i)
        {
            m_uiTime += 40;
            Line(4, kPoints[i]);
        }
        m_uiTime += uiRelease;
        Line(1, kPoints.back());
        m_uiTime += uiAfter;
    }
    void Wait(unsigned int uiMs) { m_uiTime += uiMs; }
    // The parts of a gesture, each at the script's current time: the press, a move
    // with the finger down, the release.
    void Press(const Point_t& kAt) { Line(2, kAt); }
    void Move(const Point_t& kAt) { Line(4, kAt); }
    void Release(const Point_t& kAt) { Line(1, kAt); }
    unsigned int End() const { return m_uiTime; }
    const std::string& Text() const { return m_kText; }

private:
    void Line(int iType, const Point_t& kAt)
    {
        m_kText += std::to_string(m_uiTime) + " " + std::to_string(iType) + " " + std::to_string(kAt.iX) + " " +
                   std::to_string(kAt.iY) + "\n";
    }
    unsigned int m_uiTime = 0;
    std::string m_kText;
};

// The splash times out into Main after five seconds: a second later Main is shown and
// takes touches, also in the host program on a slow machine.
const unsigned int MAIN_SHOWN = 7000;

// A long press on Main's second beverage opens Adjustment; the finger lifts while
// Adjustment is pushed in, when input is suspended. Back, once Adjustment is shown,
// returns to Main, which is shown when the script ends.
inline void LongPressReleasedDuringThePush(Script& kScript)
{
    kScript.Tap(Beverage(1), 1300);
    kScript.Wait(700);
    kScript.Tap(BACK, 80);
}

// The same, but the finger lifts as the long click falls due, before Adjustment starts
// to come in: the press's long click and its release are handled together.
inline void LongPressReleasedBeforeThePush(Script& kScript, unsigned int uiHold)
{
    kScript.Tap(Beverage(1), uiHold);
    kScript.Wait(1200);
    kScript.Tap(BACK, 80);
}

// From Main to Payment of Hot water and Back: while Main is pushed in again (input
// suspended), the finger goes down on Hot water and stays down for uiHold ms, which
// ends when Main has come in or later. Main is shown when the script ends.
inline void PressHeldThroughThePush(Script& kScript, unsigned int uiHold)
{
    kScript.Tap(Beverage(8));
    kScript.Press(BACK);
    kScript.Wait(200);
    kScript.Release(BACK);
    // Main comes in from 200 ms to 700 ms after Back's press.
    kScript.Wait(250);
    kScript.Press(Beverage(8));
    kScript.Wait(uiHold);
    kScript.Release(Beverage(8));
    kScript.Wait(Script::STEP);
}

// The middle of a slider's track on the Adjustment screen, rows 0 (size) to 3: a tap
// there sets the middle value.
inline Point_t TrackMiddle(int iRow)
{
    return {550, Knob(iRow).iY};
}

// Writes the whole walk into the script. Expect is told the API calls each step makes
// ("Name(param) " each), Snap the name of a settled screen whose frame is worth a look
// at the script's current time, and Check what the application shows then: "price"
// with the price text of Payment, or "stocks" with the size, milk, coffee and sugar
// stocks ("17 18 20 19").
inline void Write(Script& kScript, const std::function<void(const std::string&)>& Expect,
                  const std::function<void(const std::string&)>& Snap,
                  const std::function<void(const std::string&, const std::string&)>& Check =
                      [](const std::string&, const std::string&) {})
{
    // Splash times out into Main; both languages.
    kScript.Wait(4000);
    Snap("splash");
    kScript.Wait(4000);
    Expect("UpdatePicture(main) ");
    // A language change redraws every screen: the next touch waits for it.
    kScript.Tap(LANGUAGE);
    kScript.Wait(3000);
    Snap("main-german");
    kScript.Tap(LANGUAGE);
    kScript.Wait(3000);
    Expect("ChangeLang() ChangeLang() ");
    // Help on Main: dragged, then closed.
    kScript.Tap(MAIN_HELP);
    Snap("main-help");
    kScript.Drag({300, 150}, {280, 140});
    kScript.Tap({HELP_OK.iX - 20, HELP_OK.iY - 10});
    Expect("Help(Main) ");
    // Adjustment of a milk-less, a chocolate and a water-only kind: sliders moved,
    // forward, back to Adjustment, back to Main. At their largest the three cost 3,70,
    // 2,70 and 2,00: no milk, no coffee, and nothing but the size.
    const struct
    {
        int iIndex;
        const char* pcLargest;
    } ckAdjusted[] = {{0, "3,70"}, {7, "2,70"}, {8, "2,00"}};
    for (const auto& kAdjusted : ckAdjusted)
    {
        const int i = kAdjusted.iIndex;
        kScript.LongTap(Beverage(i));
        Expect("Clean() SelectProduct(" + std::to_string(i) + ") UpdatePicture(adj) ");
        for (int iRow = 0; iRow < 4; ++iRow)
            kScript.Drag(Knob(iRow), {Knob(iRow).iX + 300, Knob(iRow).iY});
        // Water offers no sugar, milk or strength: three grayed rows.
        if (i == 8)
            Snap("adjustment-water");
        kScript.Tap(FORWARD);
        Check("price", kAdjusted.pcLargest);
        kScript.Tap(BACK);
        kScript.Tap(BACK);
        Expect("UpdatePicture(pay) BackFromPay() UpdatePicture(adj) Clean() UpdatePicture(main) ");
    }
    // Payment and straight back to Main.
    kScript.Tap(Beverage(1));
    Snap("payment");
    kScript.Tap(BACK);
    Expect("Clean() SelectProduct(1) UpdatePicture(pay) BackFromPay() Clean() UpdatePicture(main) ");
    // A beverage ordered through Adjustment, where the taps set it, paid with money and
    // made: Payment shows the price, then the stocks have lost what it took. Adjustment
    // and Processing are snapped with the suffix given, when there is one.
    const auto OrderAdjusted = [&](int i, const std::vector<Point_t>& kTaps, const char* pcPrice,
                                   const char* pcStocks, const std::string& kSnapped = "") {
        kScript.LongTap(Beverage(i));
        for (const Point_t& kAt : kTaps)
            kScript.Tap(kAt);
        if (!kSnapped.empty())
            Snap("adjustment-" + kSnapped);
        kScript.Tap(FORWARD);
        Check("price", pcPrice);
        kScript.Tap(Method(0));
        kScript.Tap(FORWARD);
        if (!kSnapped.empty())
            Snap("processing-" + kSnapped);
        kScript.Wait(13000);
        Check("stocks", pcStocks);
        Expect("Clean() SelectProduct(" + std::to_string(i) +
               ") UpdatePicture(adj) UpdatePicture(pay) PaymentMethod(money) UpdatePicture(proc) UpdatePicture(main) ");
    };
    // A chocolate with less sugar, whose amounts all differ (size 3, milk 2, sugar 1,
    // no coffee): each stock loses its own amount. Ordered in German, whose titles
    // every screen on the way shows.
    kScript.Tap(LANGUAGE);
    kScript.Wait(3000);
    Expect("ChangeLang() ");
    OrderAdjusted(7, {TrackMiddle(1)}, "2,60", "17 18 20 19", "german");
    kScript.Tap(LANGUAGE);
    kScript.Wait(3000);
    Expect("ChangeLang() ");
    // Settings through the password: help, wrong digits, backspace, clear, the code.
    kScript.Tap(MAIN_SETTINGS);
    Expect("PasswordPrep() UpdatePicture(pass) ");
    kScript.Tap(PASSWORD_HELP);
    kScript.Tap(HELP_OK);
    Expect("Help(Password) ");
    for (int iKey : {1, 2, 3, 10, 11, 6, 9, 1, 7, 5, 10, 4})
    {
        kScript.Tap(Key(iKey));
        Expect("UpdatePassword(" + std::to_string(iKey) + ") ");
    }
    kScript.Tap(FORWARD);
    Expect("UpdatePicture(setting) ");
    kScript.Tap(REFILL);
    Snap("settings-refilled");
    Expect("Refill() ");
    for (int i = 0; i < 4; ++i)
    {
        kScript.Tap(INFO);
        Expect("Info() ");
    }
    // Settings has its back button at the bottom right.
    kScript.Tap(FORWARD);
    Expect("UpdatePicture(main) ");
    // Idle sleep from Main, Adjustment, Payment, Password and Settings; a tap wakes.
    const auto SleepAndWake = [&]() {
        kScript.Wait(34000);
        kScript.Tap({400, 240});
        kScript.Wait(2000);
        Expect("Wake() UpdatePicture(main) ");
    };
    SleepAndWake();
    kScript.Tap(Beverage(4));
    Expect("Clean() SelectProduct(4) UpdatePicture(pay) ");
    SleepAndWake();
    kScript.LongTap(Beverage(4));
    Expect("Clean() SelectProduct(4) UpdatePicture(adj) ");
    SleepAndWake();
    kScript.Tap(MAIN_SETTINGS);
    Expect("PasswordPrep() UpdatePicture(pass) ");
    SleepAndWake();
    kScript.Tap(MAIN_SETTINGS);
    for (int iKey : {6, 9, 1, 7, 4})
        kScript.Tap(Key(iKey));
    kScript.Tap(FORWARD);
    Expect("PasswordPrep() UpdatePicture(pass) UpdatePassword(6) UpdatePassword(9) UpdatePassword(1) "
           "UpdatePassword(7) UpdatePassword(4) UpdatePicture(setting) ");
    SleepAndWake();
    // Each beverage by click, each payment method, processing and the return.
    for (int i = 0; i < 9; ++i)
    {
        kScript.Tap(Beverage(i));
        Expect("Clean() SelectProduct(" + std::to_string(i) + ") UpdatePicture(pay) ");
        const char* const apcMethods[] = {"money", "card", "code", "smart"};
        for (int m = 0; m < 4; ++m)
        {
            kScript.Tap(Method(m));
            Expect(std::string("PaymentMethod(") + apcMethods[m] + ") ");
        }
        kScript.Tap(FORWARD);
        if (i == 0)
            Snap("processing");
        Expect("UpdatePicture(proc) UpdatePicture(main) ");
        kScript.Wait(13000);
    }
    // The nine took size 18, milk 10, coffee 13 and sugar 16.
    Check("stocks", "2 10 7 4");
    // Hot water through Adjustment needs exactly the size stock left, which lets it
    // on. It takes the last of it: the gauge shows empty and the beverages gray out on
    // the return to Main.
    OrderAdjusted(8, {}, "1,50", "0 10 7 4");
}
}  // namespace CoffeeWalk

#endif
