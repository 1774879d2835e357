#ifndef GUIRANGE_H
#define GUIRANGE_H

#include "resources/GUIStreamableObject.h"

#include <cstdint>

// The stepped integer range behind bars, sliders, knobs, gauges and scroll bars:
// a value between a minimum and a maximum on a grid of steps that starts at the
// minimum, and the matching level between 0 and 1.
//
// Every setter but SetBase keeps minimum <= value <= maximum and the level equal
// to (value - minimum) / (maximum - minimum), 0 for equal bounds. Differences and
// products are taken in 64 bits, so bounds spanning the whole 32-bit range work.
class CGUIRange : public CGUIStreamableObject
{
public:
    // The end from which a level given to SetLevel is measured.
    enum Base_t : unsigned char
    {
        BASE_AT_MINIMUM = 0,
        BASE_AT_MAXIMUM = 1
    };

    static constexpr unsigned int RANGE_CLASS_VERSION = 1;
    static constexpr unsigned int RANGE_OLDEST_CLASS_VERSION = 0;
    static const char XMLTAG_BASE[];
    static const char XMLTAG_EXTREMELEVELSAREALWAYSVALID[];
    static const char XMLTAG_MINVALUE[];
    static const char XMLTAG_MAXVALUE[];
    static const char XMLTAG_STEPSIZE[];
    static const char XMLTAG_VALUE[];

    // Range 0 to 1, step 1, value 0, base at the minimum, extremes on the grid only.
    CGUIRange();
    virtual ~CGUIRange() {}

    // Clamps the value into the range and snaps it down onto the grid.
    void SetValue(int iValue);
    // Levels are cut to whole percent and measured from the base; the stored level
    // is always measured from the minimum.
    void SetLevel(float fLevel);
    // The bounds in either order; the value is clamped, not snapped.
    void SetRange(int iBound1, int iBound2);
    // 0 and 1 mean no grid.
    void SetStepSize(unsigned int uiStepSize);
    // Mirrors the value inside the range; the level follows with the next change.
    void SetBase(Base_t eBase);
    // With the flag set the minimum and the maximum are reachable even off the grid.
    void SetExtremeLevelsAlwaysValid(bool bValid) { m_bExtremeLevelsAlwaysValid = bValid; }

    // One step up or down; false, changing nothing, when it would leave the range.
    bool Increase();
    bool Decrease();

    int GetValue() const { return m_iValue; }
    float GetLevel() const { return m_fLevel; }
    int GetMinValue() const { return m_iMinimum; }
    int GetMaxValue() const { return m_iMaximum; }
    unsigned int GetStepSize() const { return m_uiStepSize; }
    Base_t GetBase() const { return m_eBase; }
    bool GetExtremeLevelsAlwaysValid() const { return m_bExtremeLevelsAlwaysValid; }

    virtual void ReadFromStream();
    virtual void WriteToStream(const bool bWriteClassID);

private:
    // The candidate clamped into the range and snapped down onto the grid.
    int32_t Snapped(int64_t iCandidate) const;
    void StoreSnapped(int64_t iCandidate);
    void UpdateLevel();

    float m_fLevel;
    int32_t m_iValue;
    uint32_t m_uiStepSize;
    int32_t m_iMaximum;
    int32_t m_iMinimum;
    Base_t m_eBase;
    bool m_bExtremeLevelsAlwaysValid;
};

#endif
