/*
 * Keeps CGUIRange's value clamped and snapped, with its level matching, and streams its settings.
 * SetValue, SetLevel, Increase and Decrease build a 64-bit candidate for StoreSnapped, which
 * clamps and snaps it through Snapped and then refreshes the level through UpdateLevel. SetRange
 * and SetStepSize adjust the stored value in place, and SetBase mirrors it without touching the
 * level. ReadFromStream applies each streamed tag through its setter.
 */
#include "core/GUIRange.h"

#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Saturate.h"

const char CGUIRange::XMLTAG_BASE[] = "Base";
const char CGUIRange::XMLTAG_EXTREMELEVELSAREALWAYSVALID[] = "ExtremeLevelsAreAlwaysValid";
const char CGUIRange::XMLTAG_MINVALUE[] = "MinValue";
const char CGUIRange::XMLTAG_MAXVALUE[] = "MaxValue";
const char CGUIRange::XMLTAG_STEPSIZE[] = "StepSize";
const char CGUIRange::XMLTAG_VALUE[] = "Value";

CGUIRange::CGUIRange()
    : m_fLevel(0.0f),
      m_iValue(0),
      m_uiStepSize(1),
      m_iMaximum(1),
      m_iMinimum(0),
      m_eBase(BASE_AT_MINIMUM),
      m_bExtremeLevelsAlwaysValid(false)
{
    SetXMLTag("GUIRange");
}

// After clamping the candidate is at least the minimum, so the integer division rounds down: with
// minimum 0, maximum 10 and step 3, a candidate 8 gives 0 + 3 * 2 = 6, and 10 gives 9 unless the
// extreme flag keeps it at 10.
int32_t CGUIRange::Snapped(int64_t iCandidate) const
{
    if (iCandidate < m_iMinimum)
        iCandidate = m_iMinimum;
    if (iCandidate > m_iMaximum)
        iCandidate = m_iMaximum;
    const bool bExtremeKept =
        m_bExtremeLevelsAlwaysValid && (iCandidate == m_iMinimum || iCandidate == m_iMaximum);
    if (m_uiStepSize >= 2 && !bExtremeKept)
    {
        const int64_t iStep = m_uiStepSize;
        iCandidate = m_iMinimum + iStep * ((iCandidate - m_iMinimum) / iStep);
    }
    return static_cast<int32_t>(iCandidate);
}

void CGUIRange::StoreSnapped(int64_t iCandidate)
{
    m_iValue = Snapped(iCandidate);
    UpdateLevel();
}

void CGUIRange::UpdateLevel()
{
    // Equal bounds give level 0 instead of a division by zero; otherwise minimum -5, maximum 5 and
    // value 0 give 5 / 10 = 0.5.
    const int64_t iSpan = static_cast<int64_t>(m_iMaximum) - m_iMinimum;
    if (iSpan == 0)
    {
        m_fLevel = 0.0f;
        return;
    }
    const int64_t iOffset = static_cast<int64_t>(m_iValue) - m_iMinimum;
    m_fLevel = static_cast<float>(iOffset) / static_cast<float>(iSpan);
}

void CGUIRange::SetValue(int iValue)
{
    // An equal value returns before any snapping, so a value that SetRange left off the grid stays
    // as it is.
    if (iValue == m_iValue)
        return;
    StoreSnapped(iValue);
}

void CGUIRange::SetLevel(float fLevel)
{
    float fCut;
    if (fLevel > 1.0f)
    {
        fCut = 1.0f;
    }
    else if (fLevel < 0.0f)
    {
        fCut = 0.0f;
    }
    else
    {
        // Whole percent, so that a level from a touch position does not jitter.
        int iPercent = eC_SaturateToInt(fLevel * 100.0f);
        if (iPercent > 100)
            iPercent = 100;
        fCut = static_cast<float>(iPercent) / 100.0f;
    }

    // The span is taken in 64 bits before the float cast, so bounds of opposite sign cannot
    // overflow. With minimum 0, maximum 200 and base at the maximum, a level 0.25 gives 200 - 50 =
    // 150, which UpdateLevel stores as 0.75.
    const float fSpan = static_cast<float>(static_cast<int64_t>(m_iMaximum) - m_iMinimum);
    const float fCandidate = m_eBase == BASE_AT_MINIMUM
                                 ? static_cast<float>(m_iMinimum) + fSpan * fCut
                                 : static_cast<float>(m_iMaximum) - fSpan * fCut;
    const int32_t iCandidate = eC_SaturateToInt(fCandidate);
    if (iCandidate == m_iValue)
        return;
    StoreSnapped(iCandidate);
}

void CGUIRange::SetRange(int iBound1, int iBound2)
{
    // SetRange(10, -10) gives minimum -10 and maximum 10; a value 15 is clamped to 10 and stays
    // there even with step 3, whose grid holds 8.
    const int32_t iMinimum = iBound1 < iBound2 ? iBound1 : iBound2;
    const int32_t iMaximum = iBound1 < iBound2 ? iBound2 : iBound1;
    if (iMinimum == m_iMinimum && iMaximum == m_iMaximum)
        return;
    m_iMinimum = iMinimum;
    m_iMaximum = iMaximum;
    if (m_iValue < m_iMinimum)
        m_iValue = m_iMinimum;
    if (m_iValue > m_iMaximum)
        m_iValue = m_iMaximum;
    UpdateLevel();
}

void CGUIRange::SetStepSize(unsigned int uiStepSize)
{
    if (uiStepSize == m_uiStepSize)
        return;
    m_uiStepSize = uiStepSize;
    if (uiStepSize <= 1)
        return;
    // An extreme value stays put while the flag is set, as in Snapped.
    if (m_bExtremeLevelsAlwaysValid && (m_iValue == m_iMinimum || m_iValue == m_iMaximum))
        return;
    const int32_t iSnapped = Snapped(m_iValue);
    if (iSnapped == m_iValue)
        return;
    m_iValue = iSnapped;
    UpdateLevel();
}

void CGUIRange::SetBase(Base_t eBase)
{
    if (eBase == m_eBase)
        return;
    m_eBase = eBase;
    // With minimum 0 and maximum 10 a value 3 becomes 7; the 64-bit arithmetic keeps the result
    // between the bounds without overflow.
    m_iValue = static_cast<int32_t>(static_cast<int64_t>(m_iMaximum) -
                                    (static_cast<int64_t>(m_iValue) - m_iMinimum));
}

bool CGUIRange::Increase()
{
    // The 64-bit sum cannot wrap near the 32-bit maximum. A step of 0 leaves the candidate equal
    // to the value, so the call returns true without a change.
    const int64_t iCandidate = static_cast<int64_t>(m_iValue) + m_uiStepSize;
    if (iCandidate > m_iMaximum)
        return false;
    if (iCandidate != m_iValue)
        StoreSnapped(iCandidate);
    return true;
}

bool CGUIRange::Decrease()
{
    // StoreSnapped snaps down, so a value kept off the grid at an extreme lands below one step:
    // minimum 0, maximum 10, step 3 and value 10 give the candidate 7, stored as 6.
    const int64_t iCandidate = static_cast<int64_t>(m_iValue) - m_uiStepSize;
    if (iCandidate < m_iMinimum)
        return false;
    if (iCandidate != m_iValue)
        StoreSnapped(iCandidate);
    return true;
}

void CGUIRange::ReadFromStream()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(RANGE_CLASS_VERSION, RANGE_OLDEST_CLASS_VERSION);

    // Only the low byte of the streamed number counts as the base; any other value is logged and
    // the current base stays.
    const unsigned int uiBase = static_cast<unsigned int>(kReader.ReadInt(XMLTAG_BASE)) & 0xFFu;
    if (uiBase == BASE_AT_MINIMUM || uiBase == BASE_AT_MAXIMUM)
        SetBase(static_cast<Base_t>(uiBase));
    else
        CGUITrace::LogError("CGUIRange::ReadFromStream: Unknown base " + eC_String(uiBase) +
                            ", the base is kept.\n");
    // The flag comes before the step size and the value, and the bounds come before the value, so
    // the snapping and clamping in those setters use the streamed settings.
    SetExtremeLevelsAlwaysValid(kReader.ReadBool(XMLTAG_EXTREMELEVELSAREALWAYSVALID));
    const int iMinimum = kReader.ReadInt(XMLTAG_MINVALUE);
    const int iMaximum = kReader.ReadInt(XMLTAG_MAXVALUE);
    SetRange(iMinimum, iMaximum);
    SetStepSize(static_cast<unsigned int>(kReader.ReadInt(XMLTAG_STEPSIZE)));
    SetValue(kReader.ReadInt(XMLTAG_VALUE));
}

void CGUIRange::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, "", 0, RANGE_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteInt(m_eBase, XMLTAG_BASE);
    kWriter.WriteBool(m_bExtremeLevelsAlwaysValid, XMLTAG_EXTREMELEVELSAREALWAYSVALID);
    kWriter.WriteInt(m_iMinimum, XMLTAG_MINVALUE);
    kWriter.WriteInt(m_iMaximum, XMLTAG_MAXVALUE);
    kWriter.WriteInt(static_cast<int>(m_uiStepSize), XMLTAG_STEPSIZE);
    kWriter.WriteInt(m_iValue, XMLTAG_VALUE);
    WriteStreamingFooter(bWriteClassID);
}
