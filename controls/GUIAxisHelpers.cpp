/*
 * The helpers work on plain numbers and on the two singletons they reach. The stream reader and
 * writer carry the colour list, which is a count followed by that many colours in slot order. The
 * component manager's graphics wrapper does the drawing, and the helpers read or change its clip,
 * colour and line width for whatever draws after them.
 */
#include "controls/GUIAxisHelpers.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Saturate.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <cmath>

// Tries d = 0 to 6 with 10^d as uiPower, and the step count is saturated to 32 bits. Example:
// spacing 3, scaling 0.5 gives 1.5 at d = 0 and 15 at d = 1, so the result is 1; spacing 0 never
// reaches 1 and gives 7.
unsigned char NAxisHelpers::LabelDecimals(unsigned int uiSpacing, float fScaling)
{
    unsigned int uiPower = 1;
    for (unsigned char ubDecimals = 0; ubDecimals <= 6; ++ubDecimals, uiPower *= 10)
    {
        const uint32_t uiSteps = eC_SaturateToUInt(static_cast<double>(uiSpacing) * uiPower);
        const float fStep = static_cast<float>(uiSteps) * fScaling;
        if (fStep >= 1.0f && std::ceil(fStep) == fStep)
            return ubDecimals;
    }
    return 7;
}

eC_String NAxisHelpers::LabelText(float fValue, bool bDecimals, unsigned char ubDecimals)
{
    if (bDecimals)
        return eC_String(fValue, ubDecimals);
    return eC_String(eC_SaturateToInt(fValue));
}

unsigned int NAxisHelpers::ReadLineColors(CGUIColorPropertyObserver& kColors, unsigned int uiFirstSlot,
                                          const char* pcCaller)
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const int iCount = kReader.ReadInt("LineColors");
    if (iCount < 0 || iCount > static_cast<int>(MAX_LINE_COLORS))
    {
        CGUITrace::LogError(eC_String(pcCaller) + ": Invalid LineColors " + eC_String(iCount) + ".\n");
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    }
    const unsigned int uiCount = static_cast<unsigned int>(iCount);
    if (!kReader.CheckCount(uiCount, 1, pcCaller))
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    // Each slot is added before it is set, so every index from uiFirstSlot to uiFirstSlot + count
    // - 1 exists afterwards.
    for (unsigned int uiIndex = 0; uiIndex < uiCount; ++uiIndex)
    {
        kColors.AddColorProperty(uiFirstSlot + uiIndex, false, 0xFF000000u, 0);
        kColors.SetColorProperty(uiFirstSlot + uiIndex, kReader.ReadColor("Color"));
    }
    return uiCount;
}

void NAxisHelpers::WriteLineColors(const CGUIColorPropertyObserver& kColors, unsigned int uiFirstSlot,
                                   unsigned int uiCount)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteInt(static_cast<int>(uiCount), "LineColors");
    for (unsigned int uiIndex = 0; uiIndex < uiCount; ++uiIndex)
        kWriter.WriteColor(kColors.GetColorProperty(uiFirstSlot + uiIndex), "Color");
}

unsigned int NAxisHelpers::StepsWithin(double dFirst, double dStep, double dLast, double dLow, double dHigh,
                                       double& dFirstIndex)
{
    // Cleared first so a caller sees 0 whenever no position is found.
    dFirstIndex = 0.0;
    // The negated tests also reject a NaN step.
    if (!(dStep > 0.0) || !std::isfinite(dFirst) || !std::isfinite(dLast) || !std::isfinite(dStep))
        return 0;
    const double dFrom = dLow > dFirst ? dLow : dFirst;
    const double dTo = dHigh < dLast ? dHigh : dLast;
    // The negated comparison also turns away a NaN dLow or dHigh.
    if (!(dFrom <= dTo))
        return 0;
    // Example: first 0, step 10, last 100, low 25, high 62 gives indices 3 to 6 (positions 30 to
    // 60), so the count is 4. The cap floor(37 / 10) + 1 is 4 as well, so the result is 4 with
    // dFirstIndex 3.
    dFirstIndex = std::ceil((dFrom - dFirst) / dStep);
    const double dLastIndex = std::floor((dTo - dFirst) / dStep);
    if (!(dFirstIndex <= dLastIndex))
        return 0;
    const double dFitting = std::floor((dHigh - dLow) / dStep) + 1.0;
    const double dCount = dLastIndex - dFirstIndex + 1.0;
    return eC_SaturateToUInt(dCount < dFitting ? dCount : dFitting);
}

CGUIRect NAxisHelpers::CurrentClip()
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kClip;
    kGfx.GetCliprect(kClip);
    // Outside a redraw pass no clip is in force: the screen bounds what shows.
    if (!kClip.IsValid())
        kClip = CGUIRect(0.0f, 0.0f, static_cast<float>(kGfx.GetVirtualScreenWidth()),
                         static_cast<float>(kGfx.GetVirtualScreenHeight()));
    return kClip;
}

void NAxisHelpers::SetPen(unsigned int uiColor, float fWidth)
{
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    kGfx.SetLineWidth(fWidth);
    kGfx.SetForegroundColor(uiColor);
}

bool NAxisHelpers::TextWhole(float fX, float fY, float fWidth, float fHeight, const eC_String& kLabel,
                             const CGUIRect& kBounds)
{
    // Written as a negated conjunction, so a NaN coordinate or size also leaves the label undrawn.
    if (!(fX >= kBounds.GetX1() && fX + fWidth <= kBounds.GetX2() && fY >= kBounds.GetY1() &&
          fY + fHeight <= kBounds.GetY2()))
        return false;
    CGUIComponentManager::GetInstance().GetGfxWrap().Text(fX, fY, &kLabel);
    return true;
}
