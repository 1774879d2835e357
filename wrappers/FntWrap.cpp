/*
 * Implements the shared behavior of the base font wrapper and the graphics wrapper's text
 * forwarders. The fitting and prefix measures are built only on the subclass's RequiredSpace
 * applied to substrings, so a subclass that measures whole strings gets fitting counts, prefix
 * widths and pair widths from it. FittingNumCharsFor and FittingNumCharsSame replay the same
 * search by halving that FittingNumChars runs, without measuring, given how many characters fit.
 * NoteFontsChanged is called when a wrapper is made or destroyed and when CGfxWrap loads or
 * unloads a font. Each CGfxWrap method reaches the wrapper installed in the component registry,
 * adding the rendering offset to draw positions.
 */
#include "wrappers/FntWrap.h"

#include "core/GUIComponentManager.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "wrappers/GfxWrap.h"

// Static, so its value outlives any single wrapper and survives replacing the installed one.
unsigned int CFntWrap::ms_uiFontsGeneration = 0;

CFntWrap::CFntWrap()
    : m_eCurrentFont(0), m_fFontSpacing(0.0f), m_uiNOFFonts(cuiNOFFontResources), m_eTextRotation(TEXT_ROTATION_0)
{
    NoteFontsChanged();
}

CFntWrap::~CFntWrap()
{
    NoteFontsChanged();
    // A wrapper deleted directly must not stay registered.
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    // The entry is cleared only when it points at this wrapper, so deleting a wrapper that was
    // never installed leaves the installed one alone.
    if (kRegistry.HasFntWrap() && &kRegistry.GetFntWrap() == this)
        kRegistry.SetFntWrap(nullptr);
}

void CFntWrap::DeleteInstance()
{
    // Deletion goes through the registry, which holds the installed wrapper together with the
    // deleter SetFntWrap gave it.
    CGUIComponentManager::GetInstance().DeleteFntWrap();
}

// Legal IDs run from -2 to m_uiNOFFonts - 3: with 10 fonts, -2 gives 0 < 10 and 7 gives 9 < 10,
// but 8 gives 10 and is refused.
bool CFntWrap::IsLegalFontID(const FontResource_t& eFontID) const
{
    // Formed unsigned, so an ID below -2 lies beyond every slot.
    return static_cast<unsigned int>(eFontID) + 2u < m_uiNOFFonts;
}

void CFntWrap::SetFont(const FontResource_t& eFontID)
{
    // An illegal ID is logged and thrown, leaving the current font as it was.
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

namespace
{
// The search by halving over cut positions of a text of uiLength characters:
// without bFromEnd the candidate p is the prefix of p characters, with it the
// suffix from p on; Fits answers whether a candidate fits. Returns the best cut
// known to fit when the step runs out.
template <typename Fits_t>
unsigned int Halve(unsigned int uiLength, bool bFromEnd, const Fits_t& Fits)
{
    // Starts at the middle; uiBest begins at the cut that fits without measuring, an empty prefix
    // at 0 or an empty suffix at uiLength.
    unsigned int uiPos = uiLength / 2;
    unsigned int uiStep = uiLength - uiPos;
    unsigned int uiBest = bFromEnd ? uiLength : 0;
    // Example for prefixes, uiLength 10, where at most 3 characters fit: probe 5 fails, so the
    // step is (5 - 0) / 2 = 2 and probe 3 fits; the step halves to 1 and probe 4 fails; (4 - 3) /
    // 2 = 0 ends the loop, returning 3.
    while (uiStep != 0)
    {
        const bool bFits = Fits(uiPos);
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
                // After a miss the next probe lies halfway back toward the best fit, so probes
                // stay between uiBest and the failed position.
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
            // From the end a miss moves the cut halfway toward uiBest, which here lies above the
            // failed position.
            uiStep = (uiBest - uiPos) / 2;
            uiPos += uiStep;
        }
    }
    return uiBest;
}
}  // namespace

void CFntWrap::FittingNumChars(const eC_String* pkText, float fMaxWidth, unsigned int& uiNumChars,
                               const bool& bFromEnd)
{
    // A null text gives 0.
    uiNumChars = 0;
    if (!pkText)
        return;

    const unsigned int uiLength = pkText->GetLength();
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    RequiredSpace(pkText, fWidth, fHeight);
    // A text that fits whole needs no search; with bFromEnd the result is the position where the
    // fitting suffix starts, so 0 means the whole text.
    if (fWidth <= fMaxWidth)
    {
        uiNumChars = bFromEnd ? 0 : uiLength;
        return;
    }
    // fWidth and fHeight serve as scratch for each probe, which measures a fresh substring through
    // RequiredSpace.
    uiNumChars = Halve(uiLength, bFromEnd, [&](unsigned int uiPos) {
        const eC_String kCandidate = bFromEnd ? pkText->SubString(uiPos) : Prefix(*pkText, uiPos);
        RequiredSpace(&kCandidate, fWidth, fHeight);
        return fWidth <= fMaxWidth;
    });
}

void CFntWrap::RequiredSpaceOfPrefix(const eC_String* pkText, unsigned int uiCount, unsigned int, float,
                                     float& fWidth, float& fHeight)
{
    fWidth = 0.0f;
    fHeight = 0.0f;
    if (!pkText)
        return;
    // uiCount is clamped to the length; the known-prefix arguments are ignored, so each call
    // measures from the first character.
    const eC_String kPrefix = Prefix(*pkText, uiCount < pkText->GetLength() ? uiCount : pkText->GetLength());
    RequiredSpace(&kPrefix, fWidth, fHeight);
}

unsigned int CFntWrap::FittingPrefix(const eC_String* pkText, unsigned int uiStart, unsigned int uiEnd,
                                     float fMaxWidth, float* pfWidths, unsigned int uiCapacity, float* pfHeight)
{
    // Returns how many characters from uiStart fit, measuring the prefix one character longer each
    // time; an uiEnd beyond the text is cut to its length.
    if (!pkText || uiStart >= uiEnd || uiStart >= pkText->GetLength())
        return 0;
    const unsigned int uiCount = (uiEnd < pkText->GetLength() ? uiEnd : pkText->GetLength()) - uiStart;
    for (unsigned int n = 1; n <= uiCount; ++n)
    {
        const eC_String kPrefix = pkText->SubString(uiStart, n);
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        RequiredSpace(&kPrefix, fWidth, fHeight);
        // pfWidths gets each measured prefix's width, up to uiCapacity entries, including the
        // first too wide; pfHeight ends with the height of the last measured prefix.
        if (pfWidths && n <= uiCapacity)
            pfWidths[n - 1] = fWidth;
        if (pfHeight)
            *pfHeight = fHeight;
        // The first prefix too wide ends the scan, so longer ones are never measured.
        if (fWidth > fMaxWidth)
            return n - 1;
    }
    return uiCount;
}

void CFntWrap::RequiredSpaceOfPairs(const eC_String* pkText, unsigned short usLeft, bool bHasLeft, float* pfWidths)
{
    if (!pkText || !pfWidths)
        return;
    // One width per UTF-16 code unit is written to pfWidths[i], which must hold GetLength()
    // floats.
    const unsigned short* pusUnits = pkText->GetInternalUTF16();
    for (unsigned int i = 0; pusUnits && i < pkText->GetLength(); ++i)
    {
        // Each width is that of the unit together with its left neighbour; the first unit is
        // paired with usLeft only when bHasLeft, otherwise measured alone.
        const bool bLeft = i > 0 || bHasLeft;
        const unsigned short ausPair[2] = {i > 0 ? pusUnits[i - 1] : usLeft, pusUnits[i]};
        const eC_String kPair(bLeft ? ausPair : ausPair + 1, bLeft ? 2 : 1);
        float fHeight = 0.0f;
        RequiredSpace(&kPair, pfWidths[i], fHeight);
    }
}

void CFntWrap::TextPart(const float& fX, const float& fY, const eC_String* pkText, unsigned int, unsigned int, float)
{
    // The range and pen position are ignored and the whole text is drawn.
    Text(fX, fY, pkText);
}

unsigned int CFntWrap::FittingNumCharsInRange(const eC_String* pkText, unsigned int uiStart, unsigned int uiEnd,
                                              float fMaxWidth)
{
    if (!pkText || uiStart >= uiEnd || uiStart >= pkText->GetLength())
        return 0;
    if (uiEnd > pkText->GetLength())
        uiEnd = pkText->GetLength();
    // With negative spacing the range is copied and searched by halving with real measurements;
    // otherwise the linear scan's count is fed to FittingNumCharsFor, which replays the halving
    // search on it, so both paths give the count FittingNumChars would for widths that grow with
    // length.
    if (m_fFontSpacing < 0.0f)
    {
        const eC_String kPart = pkText->SubString(uiStart, uiEnd - uiStart);
        unsigned int uiNumChars = 0;
        FittingNumChars(&kPart, fMaxWidth, uiNumChars, false);
        return uiNumChars;
    }
    return FittingNumCharsFor(uiEnd - uiStart, FittingPrefix(pkText, uiStart, uiEnd, fMaxWidth));
}

namespace
{
// What the search by halving depends on: the first candidate is half the length;
// while candidates are too long each is the one before halved (rounded up), and
// from the first that fits on the search depends on that candidate's predecessor
// alone. Lengths whose first candidate fits give themselves (marked apart).
unsigned long long HalvingKey(unsigned int uiLength, unsigned int uiFits)
{
    // Example, lengths 10 and 11 with 2 fitting: both first candidates are 5, which is too long; 5
    // - 2 = 3 is still too long, then 3 - 1 = 2 fits, so both keys are 3 and the two searches
    // agree.
    const unsigned int uiFirst = uiLength / 2;
    // Bit 32 marks a first candidate that already fits, and the length in the low bits keeps that
    // key from matching any other length.
    if (uiFirst <= uiFits)
        return (1ull << 32) | uiLength;
    unsigned int uiCandidate = uiFirst;
    for (;;)
    {
        // A candidate of one character that is too long ends the search with 0.
        if (uiCandidate / 2 == 0)
            return 2ull << 32;
        const unsigned int uiNext = uiCandidate - uiCandidate / 2;
        if (uiNext <= uiFits)
            return uiCandidate;
        uiCandidate = uiNext;
    }
}
}  // namespace

// Tells whether searches by halving over two lengths give the same count when exactly uiFits
// characters fit; a length the fit already covers ends without a search and matches only itself.
bool CFntWrap::FittingNumCharsSame(unsigned int uiLengthA, unsigned int uiLengthB, unsigned int uiFits)
{
    if (uiLengthA == uiLengthB)
        return true;
    if (uiFits >= uiLengthA || uiFits >= uiLengthB)
        return false;
    return HalvingKey(uiLengthA, uiFits) == HalvingKey(uiLengthB, uiFits);
}

unsigned int CFntWrap::FittingNumCharsFor(unsigned int uiLength, unsigned int uiFits, bool bFromEnd)
{
    // Mirrors the early return of FittingNumChars for a text that fits whole.
    if (uiFits >= uiLength)
        return bFromEnd ? 0 : uiLength;
    // A candidate is a prefix of uiPos characters, or from the end the suffix from uiPos on.
    return Halve(uiLength, bFromEnd, [uiLength, uiFits, bFromEnd](unsigned int uiPos) {
        // The fit test needs no measuring: a candidate fits when it holds at most uiFits
        // characters.
        return (bFromEnd ? uiLength - uiPos : uiPos) <= uiFits;
    });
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
    // The wrapper is looked up at each call, so replacing the installed font wrapper takes effect
    // at once.
    return CGUIComponentManager::GetInstance().GetFntWrap();
}
}  // namespace

void CGfxWrap::Text(const float& fX, const float& fY, const eC_String* pkText)
{
    // Only drawing calls add the rendering offset; measuring calls pass their values through
    // unchanged.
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

void CGfxWrap::RequiredSpaceOfPrefix(const eC_String* pkText, unsigned int uiCount, unsigned int uiKnown,
                                     float fKnownWidth, float& fWidth, float& fHeight)
{
    FntWrap().RequiredSpaceOfPrefix(pkText, uiCount, uiKnown, fKnownWidth, fWidth, fHeight);
}

unsigned int CGfxWrap::FittingPrefix(const eC_String* pkText, unsigned int uiStart, unsigned int uiEnd,
                                     float fMaxWidth, float* pfWidths, unsigned int uiCapacity, float* pfHeight)
{
    return FntWrap().FittingPrefix(pkText, uiStart, uiEnd, fMaxWidth, pfWidths, uiCapacity, pfHeight);
}

unsigned int CGfxWrap::FittingNumCharsInRange(const eC_String* pkText, unsigned int uiStart, unsigned int uiEnd,
                                              float fMaxWidth)
{
    return FntWrap().FittingNumCharsInRange(pkText, uiStart, uiEnd, fMaxWidth);
}

void CGfxWrap::RequiredSpaceOfPairs(const eC_String* pkText, unsigned short usLeft, bool bHasLeft, float* pfWidths)
{
    FntWrap().RequiredSpaceOfPairs(pkText, usLeft, bHasLeft, pfWidths);
}

void CGfxWrap::TextPart(const float& fX, const float& fY, const eC_String* pkText, unsigned int uiStart,
                        unsigned int uiEnd, float fPenAtStart)
{
    FntWrap().TextPart(fX + m_fRenderingOffsetX, fY + m_fRenderingOffsetY, pkText, uiStart, uiEnd, fPenAtStart);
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
    // NoteFontsChanged comes before the load, so the change is noted even if the wrapper's call
    // throws.
    CFntWrap::NoteFontsChanged();
    FntWrap().LoadFont(eFontID);
}

void CGfxWrap::UnloadFont(const FontResource_t& eFontID)
{
    CFntWrap::NoteFontsChanged();
    // Noted before unloading, for the same reason as in LoadFont.
    FntWrap().UnloadFont(eFontID);
}
