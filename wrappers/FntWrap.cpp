#include "wrappers/FntWrap.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "wrappers/GfxWrap.h"

CFntWrap::CFntWrap()
    : m_eCurrentFont(0), m_fFontSpacing(0.0f), m_uiNOFFonts(cuiNOFFontResources), m_eTextRotation(TEXT_ROTATION_0)
{
}

CFntWrap::~CFntWrap()
{
    // A wrapper deleted directly must not stay registered.
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasFntWrap() && &kRegistry.GetFntWrap() == this)
        kRegistry.SetFntWrap(nullptr);
}

void CFntWrap::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteFntWrap();
}

bool CFntWrap::IsLegalFontID(const FontResource_t& eFontID) const
{
    // Formed unsigned, so an ID below -2 lies beyond every slot.
    return static_cast<unsigned int>(eFontID) + 2u < m_uiNOFFonts;
}

void CFntWrap::SetFont(const FontResource_t& eFontID)
{
    if (!IsLegalFontID(eFontID))
    {
        CGUITrace::LogError("CFntWrap::SetFont: Invalid font ID " + eC_String(eFontID) + ".\n");
        throw CGUIException();
    }
    m_eCurrentFont = eFontID;
}

namespace
{
// The first uiCount characters; SubString would take a count of 0 as "all".
eC_String Prefix(const eC_String& kText, unsigned int uiCount)
{
    return uiCount == 0 ? eC_String() : kText.SubString(0, uiCount);
}
}  // namespace

void CFntWrap::FittingNumChars(const eC_String* pkText, float fMaxWidth, unsigned int& uiNumChars,
                               const bool& bFromEnd)
{
    uiNumChars = 0;
    if (!pkText)
        return;

    const unsigned int uiLength = pkText->GetLength();
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    RequiredSpace(pkText, fWidth, fHeight);
    if (fWidth <= fMaxWidth)
    {
        uiNumChars = bFromEnd ? 0 : uiLength;
        return;
    }

    // Halving over cut positions: without bFromEnd the candidate is the prefix of
    // uiPos characters, with it the suffix from uiPos on; uiBest is the best cut
    // known to fit.
    unsigned int uiPos = uiLength / 2;
    unsigned int uiStep = uiLength - uiPos;
    unsigned int uiBest = bFromEnd ? uiLength : 0;
    while (uiStep != 0)
    {
        const eC_String kCandidate = bFromEnd ? pkText->SubString(uiPos) : Prefix(*pkText, uiPos);
        RequiredSpace(&kCandidate, fWidth, fHeight);
        const bool bFits = fWidth <= fMaxWidth;
        if (!bFromEnd)
        {
            if (bFits)
            {
                uiStep /= 2;
                uiBest = uiPos;
                uiPos += uiStep;
            }
            else
            {
                uiStep = (uiPos - uiBest) / 2;
                uiPos -= uiStep;
            }
        }
        else if (bFits)
        {
            uiStep = uiPos / 2;
            uiBest = uiPos;
            uiPos -= uiStep;
        }
        else
        {
            uiStep = (uiBest - uiPos) / 2;
            uiPos += uiStep;
        }
    }
    uiNumChars = uiBest;
}

void CGUIComponentManager::SetFntWrap(CFntWrap* pkFntWrap)
{
    Store(ENTRY_FNTWRAP, pkFntWrap, &DeleteAs<CFntWrap>);
}

// The graphics wrapper's text and font forwarders: controls draw and measure texts
// through the one drawing interface, which hands them to the installed font wrapper.

namespace
{
CFntWrap& FntWrap()
{
    return CGUIComponentManager::GetInstance().GetFntWrap();
}
}  // namespace

void CGfxWrap::Text(const float& fX, const float& fY, const eC_String* pkText)
{
    FntWrap().Text(fX + m_fRenderingOffsetX, fY + m_fRenderingOffsetY, pkText);
}

void CGfxWrap::SetFont(const FontResource_t& eFontID)
{
    FntWrap().SetFont(eFontID);
}

void CGfxWrap::SetFontSpacing(const float& fSpacing)
{
    FntWrap().SetFontSpacing(fSpacing);
}

void CGfxWrap::RequiredSpace(const eC_String* pkText, float& fWidth, float& fHeight)
{
    FntWrap().RequiredSpace(pkText, fWidth, fHeight);
}

void CGfxWrap::FittingNumChars(const eC_String* pkText, float fMaxWidth, unsigned int& uiNumChars,
                               const bool& bFromEnd)
{
    FntWrap().FittingNumChars(pkText, fMaxWidth, uiNumChars, bFromEnd);
}

int CGfxWrap::GetAscender()
{
    return FntWrap().GetAscender();
}

int CGfxWrap::GetDescender()
{
    return FntWrap().GetDescender();
}

int CGfxWrap::GetInternalLeading()
{
    return FntWrap().GetInternalLeading();
}

float CGfxWrap::GetTextXPosAdjustment(CGUICommonEnums::HorAligned_t eAlignment)
{
    return FntWrap().GetTextXPosAdjustment(eAlignment);
}

float CGfxWrap::GetTextYPosAdjustment(CGUICommonEnums::VerAligned_t eAlignment)
{
    return FntWrap().GetTextYPosAdjustment(eAlignment);
}

bool CGfxWrap::SetNOFFonts(unsigned int uiNOFFonts)
{
    return FntWrap().SetNOFFonts(uiNOFFonts);
}

unsigned int CGfxWrap::GetNOFFonts()
{
    return FntWrap().GetNOFFonts();
}

void CGfxWrap::LoadFont(const FontResource_t& eFontID)
{
    FntWrap().LoadFont(eFontID);
}

void CGfxWrap::UnloadFont(const FontResource_t& eFontID)
{
    FntWrap().UnloadFont(eFontID);
}
