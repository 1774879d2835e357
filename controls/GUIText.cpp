#include "Include/Core/Control/GUIText.h"

#include "controls/ArabicUTFConverter.h"
#include "controls/GUIBidiParagraph.h"
#include "controls/GUIBiDiHelper.h"
#include "controls/GUITextLineWalker.h"
#include "controls/GUITextShared.h"
#include "controls/GUITextUnits.h"
#include "core/GUIComponentManager.h"
#include "Include/Core/Control/GUIObject.h"
#include "resources/GUILocalisationHandler.h"
#include "resources/GUIProperties.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "resources/GUIFactoryManager.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/StringOperations.h"
#include "comps/eC/code/eC_Memory.h"
#include "Include/Core/Utils/eC_TCheckedAllocator.h"
#include "wrappers/FntWrap.h"
#include "wrappers/GfxWrap.h"

#include <cfloat>
#include <cmath>
#include <new>

const char CGUIText::XMLTAG_TEXTID[] = "TextID";
const char CGUIText::XMLTAG_TEXTTYPEID[] = "TextTypeID";
const char CGUIText::XMLTAG_TEXT_COLOR_STANDARD[] = "TextColorStandard";
const char CGUIText::XMLTAG_TEXT_COLOR_HIGHLIGHTED[] = "TextColorHighlighted";
const char CGUIText::XMLTAG_TEXT_COLOR_GRAYEDOUT[] = "TextColorGrayedOut";
const char CGUIText::XMLTAG_TEXT_COLOR_PRESSED[] = "TextColorPressed";
const char CGUIText::XMLTAG_TEXT_COLOR_PROPERTY_FLAGS[] = "ColorPropertyFlags";

eC_String CGUIText::ms_kHyphen;
eC_String CGUIText::ms_kEllipsis;
const eC_String CGUIText::ms_ckHyphenationMark("\\-");
const unsigned int CGUIText::ms_cuiHyphMarkLength = 2;
const eC_String CGUIText::ms_ckSingleSpace(" ");
const eC_String CGUIText::ms_ckEmptyString("");
const CGUIText::ExtendedString_t CGUIText::ms_ckEmptyExtendedString;

using NTextLine::LineBreak_t;
using NTextUnits::LastBlank;
using NTextUnits::Mid;
using NTextUnits::NextLineFeed;
using NTextUnits::Prefix;
using NTextUnits::Suffix;
using NTextUnits::UnitAt;

namespace
{
const unsigned short cusBlank = 0x20;
const unsigned short cusBackslash = 0x5C;
const unsigned int cuiNotFound = 0xFFFFFFFFu;
// Lines are measured from the widths of the prefixes the fitting walked over, up
// to this long; longer ones are measured again.
const unsigned int cuiKnownPrefixes = 256;

// Framework global properties the text reads.
const GlobalProperty_t ceDefaultFont = -8;
const GlobalProperty_t ceDefaultFontSpacing = -6;
const GlobalProperty_t ceDefaultTextColor = -16;
const GlobalProperty_t ceAlignmentProperty = -17;

CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

// The position of the next hyphenation mark at or after uiStart that is no
// escaped mark, or cuiNotFound.
unsigned int FindMark(const eC_String& kText, unsigned int uiStart)
{
    for (;;)
    {
        const unsigned int uiPos = kText.Find(CGUIText::ms_ckHyphenationMark, uiStart);
        if (uiPos == cuiNotFound)
            return cuiNotFound;
        if (uiPos > 0 && UnitAt(kText, uiPos - 1) == cusBackslash)
        {
            uiStart = uiPos + 1;
            continue;
        }
        return uiPos;
    }
}

// A piece of a text that the layout made: null only where the heap had no room
// for it (a piece of no characters is the empty text).
const eC_String& Had(const eC_String& kPiece)
{
    eC_CheckAllocation(!kPiece.IsNull());
    return kPiece;
}

// Moves kFrom's text and size into kTo, without copying the text.
void MoveLine(CGUIText::ExtendedString_t& kTo, CGUIText::ExtendedString_t& kFrom)
{
    kTo.kString.Swap(kFrom.kString);
    kTo.fWidth = kFrom.fWidth;
    kTo.fHeight = kFrom.fHeight;
}

// Appends a line, taking its text over.
void AddLine(eC_TListDoubleLinked<CGUIText::ExtendedString_t>& kLines, CGUIText::ExtendedString_t& kLine)
{
    eC_CheckAllocation(kLines.AddAtEnd(CGUIText::ExtendedString_t()));
    MoveLine(kLines.GetLastNode()->value, kLine);
}

}  // namespace

void SetFontWrapRotation(CGUICommonEnums::Rotation_t eRotation)
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasFntWrap())
        kRegistry.GetFntWrap().SetTextRotation(static_cast<CFntWrap::TextRotation_t>(eRotation & 3));
}

unsigned int StateColorIndex(const CGUIObject& kParent)
{
    if (kParent.IsPressed())
        return CGUIText::INDEX_COLOR_PRESSED;
    if (kParent.IsHighlighted() || kParent.IsFocussed())
        return CGUIText::INDEX_COLOR_HIGHLIGHTED;
    if (kParent.IsGrayedOut())
        return CGUIText::INDEX_COLOR_GRAYEDOUT;
    return CGUIText::INDEX_COLOR_STANDARD;
}

CGUIText::CGUIText(const CGUIObject* pkParent, const eC_String& kText, const float& fX, const float& fY,
                   const bool& bSingleLine)
    : m_pkLocalString(new (std::nothrow) eC_String()), m_eTextID(-1), m_bFontRequested(false)
{
    Init(pkParent, fX, fY, bSingleLine);
    // Its owner weighed the text, if anyone did: only a copy that finds no room
    // is refused here, and the text starts empty. It is shown as a text set later
    // is, in display order where that differs.
    if (!kText.IsEmpty() && !(m_pkLocalString && ReplaceText(kText)))
        ReportRefused("CGUIText", kText.GetLength());
}

CGUIText::CGUIText(const CGUIObject* pkParent, const TextResource_t& eTextID, const float& fX, const float& fY,
                   const bool& bSingleLine)
    : m_pkLocalString(nullptr), m_eTextID(eTextID), m_bFontRequested(false)
{
    CGUILocalisationHandler& kLanguage = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    if (!kLanguage.IsValidID(eTextID))
    {
        CGUITrace::LogError("CGUIText::CGUIText: The text ID " + eC_String(eTextID) +
                            " is out of range. Using DUMMY_TEXT instead.\n");
        m_eTextID = DUMMY_TEXT;
    }
    kLanguage.AddObserver(this);
    Init(pkParent, fX, fY, bSingleLine);
    // Shown as a text ID set later is, in display order where that differs.
    ShowTextIDInDisplayOrder("CGUIText");
}

CGUIText::CGUIText(const CGUIText& kOther)
    : CGUIColorPropertyObserver(), CGUIStreamableObject(), m_pkLocalString(nullptr), m_bFontRequested(false)
{
    Init(nullptr, 0.0f, 0.0f, true);
    if (kOther.IsTextID())
    {
        m_eTextID = DUMMY_TEXT;
        ObserveLanguage(true);
    }
    else
    {
        m_eTextID = -1;
        m_pkLocalString = new eC_String("");
    }
    m_eFont = 0;
    *this = kOther;
}

void CGUIText::Init(const CGUIObject* pkParent, const float& fX, const float& fY, bool bSingleLine)
{
    SetXMLTag("StandardText");
    m_pcTypeName = "CGUIText";
    m_ubUndefinedDefaultSlots = 0;
    m_pkParent = const_cast<CGUIObject*>(pkParent);
    m_fFontSpacing = 0.0f;
    m_fXOffset = 0.0f;
    m_fYOffset = 0.0f;
    m_fRequiredWidth = 0.0f;
    m_fRequiredHeight = 0.0f;
    m_fUnwrappedWidth = 0.0f;
    m_fUnwrappedHeight = 0.0f;
    m_fLineHeight = 0.0f;

    CGUIProperties& kProperties = CGUIComponentManager::GetInstance().GetProperties();
    m_eFont = static_cast<FontResource_t>(kProperties.GetGlobalIntegerProperty(ceDefaultFont));
    // The last slot first: the table grows once to its four slots instead of once per
    // slot, which a control of thousands of texts (a wheel's entries) pays per text.
    AddColorProperty(INDEX_COLOR_PRESSED, false, 0, 0);
    for (unsigned int i = INDEX_COLOR_STANDARD; i < INDEX_COLOR_PRESSED; ++i)
        AddColorProperty(i, false, 0, 0);
    m_eAlignmentProperty = ceAlignmentProperty;
    // A constructor reaches no override, so the base's setter sets the colours.
    const unsigned int uiColor = kProperties.GetGlobalColorProperty(ceDefaultTextColor);
    CGUIText::SetTextColor(uiColor, uiColor, uiColor, uiColor);
    // Until a colour of its own replaces it, each slot shows what the default held.
    m_ubUndefinedDefaultSlots = kProperties.IsGlobalPropertyDefined(ceDefaultTextColor) ? 0 : ALL_SLOTS;
    m_bUndefinedColorReported = false;
    m_fFontSpacing = kProperties.GetGlobalFloatProperty(ceDefaultFontSpacing);

    m_bSingleLine = bSingleLine;
    m_fXPos = fX;
    m_fYPos = fY;
    m_bLocalCopyInUse = false;
    m_bTextCut = false;
    m_bBidi = false;
    m_pcStoredOrderUnsaid = nullptr;
    m_bEllipsis = true;
    if (m_pkParent)
    {
        m_fTextWidth = m_pkParent->GetWidth() - fX;
        m_fTextHeight = m_pkParent->GetHeight() - fY;
        RequestFont();
    }
    else
    {
        m_fTextWidth = 0.0f;
        m_fTextHeight = 0.0f;
    }
    m_eHorAligned = HOR_ALIGN_LEFT;
    m_eVerAligned = VER_ALIGN_TOP;
    m_fLineSpacing = 1.0f;
    m_bAutoSize = false;
    m_eRotation = CGUICommonEnums::ROTATION_0;
    m_bLayoutDirty = true;
}

CGUIText& CGUIText::operator=(const CGUIText& kOther)
{
    if (this == &kOther)
        return *this;
    m_pkParent = nullptr;
    RemoveAllColorProperties();
    for (unsigned int i = INDEX_COLOR_STANDARD; i <= INDEX_COLOR_PRESSED; ++i)
    {
        AddColorProperty(i, false, 0, 0);
        SetColorProperty(i, kOther.GetColorProperty(i));
    }
    m_ubUndefinedDefaultSlots = kOther.m_ubUndefinedDefaultSlots;
    m_bUndefinedColorReported = kOther.m_bUndefinedColorReported;
    m_fLineHeight = kOther.m_fLineHeight;
    m_fTextWidth = kOther.m_fTextWidth;
    m_fTextHeight = kOther.m_fTextHeight;
    m_bSingleLine = kOther.m_bSingleLine;
    m_fLineSpacing = kOther.m_fLineSpacing;
    // The display flag is the text's own: it follows the text taken below.
    m_fXPos = kOther.m_fXPos;
    m_fYPos = kOther.m_fYPos;
    m_eAlignmentProperty = kOther.m_eAlignmentProperty;
    m_eHorAligned = kOther.m_eHorAligned;
    m_eVerAligned = kOther.m_eVerAligned;
    m_fXOffset = kOther.m_fXOffset;
    m_fYOffset = kOther.m_fYOffset;
    m_bEllipsis = kOther.m_bEllipsis;
    m_fFontSpacing = kOther.m_fFontSpacing;
    // The other's lines are not copied, and this text may keep its own when the
    // other's is refused: its layout is its own, made anew.
    m_bLayoutDirty = true;
    ForgetMeasures();
    m_eRotation = kOther.m_eRotation;
    m_bAutoSize = kOther.m_bAutoSize;
    SetXMLTag(kOther.GetXMLTag());
    ReleaseFont();
    m_eFont = kOther.m_eFont;
    RequestFont();
    // The other's text as given, not its display form, which would be ordered
    // for display once more.
    if (kOther.IsTextID())
        SetTextID(kOther.m_eTextID);
    else if (kOther.m_pkLocalString)
        SetTextString(kOther.GetStoredText());
    return *this;
}

CGUIText::~CGUIText()
{
    if (IsTextID())
        ObserveLanguage(false);
    delete m_pkLocalString;
    m_pkLocalString = nullptr;
    m_pkParent = nullptr;
    m_kLines.RemoveAll();
    ReleaseFont();
}

void CGUIText::RequestFont()
{
    CGUIComponentManager::GetInstance().GetResourceManager().RequestFontResource(m_eFont);
    m_bFontRequested = true;
}

void CGUIText::ReleaseFont()
{
    if (!m_bFontRequested)
        return;
    m_bFontRequested = false;
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasResourceManager())
        kRegistry.GetResourceManager().FreeFontResource(m_eFont);
}

void CGUIText::ObserveLanguage(bool bObserve)
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (bObserve)
        kRegistry.GetLocalisationHandler().AddObserver(this);
    else if (kRegistry.HasLocalisationHandler())
        kRegistry.GetLocalisationHandler().RemoveObserver(this);
}

void CGUIText::OnNotification()
{
    CGUIColorPropertyObserver::OnNotification();
    if (IsTextID())
    {
        const TextResource_t eID = m_eTextID;
        SetTextID(DUMMY_TEXT);
        SetTextID(eID);
    }
    if (m_eAlignmentProperty != 0)
        m_bLayoutDirty = true;
    if (m_pkParent)
        m_pkParent->InvalidateArea();
}

// ---- Text ----

const eC_String& CGUIText::GetText() const
{
    if ((!IsTextID() || m_bLocalCopyInUse) && m_pkLocalString)
        return *m_pkLocalString;
    if (!IsTextID())
        return ms_ckEmptyString;
    return CGUIComponentManager::GetInstance().GetLocalisationHandler().GetText(m_eTextID);
}

const eC_String& CGUIText::GetStoredText() const
{
    if (!m_bBidi)
        return GetText();
    // A language text is stored in the table; a literal one is kept beside its
    // display form.
    if (IsTextID())
        return CGUIComponentManager::GetInstance().GetLocalisationHandler().GetText(m_eTextID);
    return m_kStored;
}

unsigned long long CGUIText::TextCost(const eC_String& kText, bool bSingleLine, bool bBidi, bool bEllipsis)
{
    const unsigned int uiLength = kText.GetLength();
    if (uiLength == 0)
        return 0;
    // Its own copy; under the bidirectional switch a second, first the shaped
    // units it is converted through and then, for right-to-left text, the text as
    // given kept beside its display form; and the copy of a multi-line text taken
    // apart into paragraphs.
    const unsigned long long ullString = CGUITextIntake::StringCost(uiLength);
    unsigned long long ullCost = (1u + (bBidi ? 1u : 0u) + (bSingleLine ? 0u : 1u)) * ullString;
    if (!bSingleLine)
    {
        // A paragraph's string block, and its places in the paragraphs and the lines.
        unsigned long long ullParagraphs = 1;
        unsigned int uiLongest = 0;
        for (unsigned int uiStart = 0;;)
        {
            const unsigned int uiEnd = NextLineFeed(kText, uiStart, uiLength);
            if (uiEnd - uiStart > uiLongest)
                uiLongest = uiEnd - uiStart;
            if (uiEnd >= uiLength)
                break;
            ++ullParagraphs;
            uiStart = uiEnd + 1;
        }
        ullCost += ullParagraphs * (CGUITextIntake::StringCost(0) + 2u * eC_GetBlockCost(sizeof(ListNode<ExtendedString_t>)));
        // Lines in display order are made one paragraph at a time, beside it: its
        // shapes, where its characters lie among them, the levels and classes of
        // what is ordered, and the units, levels and string of one line ordered.
        if (bBidi)
        {
            const unsigned long long ullLongest = uiLongest;
            const unsigned long long ullOrdered = ullLongest < 1024u ? ullLongest : 1024u;
            ullCost += eC_GetBlockCost(sizeof(unsigned short) * (ullLongest + 1u)) +
                       eC_GetBlockCost(sizeof(unsigned int) * (ullLongest + 1u)) +
                       2u * eC_GetBlockCost(sizeof(int) * ullOrdered) +
                       eC_GetBlockCost(sizeof(unsigned short) * ullLongest) +
                       eC_GetBlockCost(sizeof(int) * ullOrdered) + CGUITextIntake::StringCost(ullLongest);
        }
    }

    // A single-line text without an ellipsis that is wider than its box keeps a
    // second copy of itself: its one line.
    if (bSingleLine && !bEllipsis)
        ullCost += ullString;
    return ullCost;
}

bool CGUIText::TextFits(const eC_String& kText, bool bSingleLine, bool bBidi)
{
    return CGUITextIntake::Fits(TextCost(kText, bSingleLine, bBidi));
}

const char* CGUIText::CallerOf(const char* pcMethod) const
{
    // The caller's name is made without the heap, so that a line the heap cannot
    // hold still says where it was; and off the stack, as the line is said just
    // after an exception unwound it, where the 32-bit sanitized build can find
    // stale poisoning under a large frame. For the same reason it is copied rather
    // than printed: a formatted print reads its fifth argument from the stack.
    // Texts live on the GUI task alone.
    static char s_acCaller[64];
    size_t uiAt = 0;
    for (const char* pcPart : {static_cast<const char*>(m_pcTypeName), "::", pcMethod})
        for (; *pcPart && uiAt + 1 < sizeof(s_acCaller); ++pcPart)
            s_acCaller[uiAt++] = *pcPart;
    s_acCaller[uiAt] = '\0';
    return s_acCaller;
}

void CGUIText::ReportRefused(const char* pcMethod, unsigned int uiLength) const
{
    CGUITextIntake::Refuse(CallerOf(pcMethod), uiLength, nullptr, "it is refused.\n");
}

void CGUIText::SetTextString(const eC_String& kText)
{
    // A text that does not fit is refused before the one shown goes: weighed
    // against what the text it replaces gives back, so that a text that grows
    // nothing is always taken. One whose buffer finds no room all the same is
    // refused too.
    const bool bBidi = CGUIBiDiHelper::IsActive();
    const unsigned long long ullCost = TextCost(kText, m_bSingleLine, bBidi, m_bEllipsis);
    const eC_String* pkHeld = m_bBidi && !IsTextID() ? &m_kStored : m_pkLocalString;
    const unsigned long long ullFreed = pkHeld ? TextCost(*pkHeld, m_bSingleLine, bBidi, m_bEllipsis) : 0;
    if (!CGUITextIntake::Fits(ullCost, ullFreed) || !ReplaceText(kText))
        ReportRefused("SetTextString", kText.GetLength());
}

bool CGUIText::ReplaceText(const eC_String& kText)
{
    // The new forms are made beside the text shown, which they then replace:
    // first the form shown, then the text as given kept beside a display form
    // (without one the form shown is a copy of it).
    eC_String kForm;
    const DisplayForm_t eForm = MakeDisplayForm(kText, m_bSingleLine, kForm);
    if (eForm == FORM_NO_ROOM)
        return false;
    eC_String kGiven;
    if (!CGUITextIntake::CopyWeighed(kGiven, kText))
        return false;
    return ShowGiven(kGiven, kForm, eForm);
}

CGUIText::DisplayForm_t CGUIText::MakeDisplayForm(const eC_String& kGiven, bool bSingleLine, eC_String& kForm)
{
    if (!CGUIBiDiHelper::IsActive() || !ArabicUTFConverter::HasArabicLetter(kGiven))
        return FORM_AS_GIVEN;
    // The ordering reaches no further than a paragraph: each is ordered alone, so
    // that a paragraph is never ordered across into the next. On several lines a
    // line feed still ends a line; on one, the paragraphs follow each other as a
    // right-to-left line reads them.
    bool bArabic = false;
    eC_String kMade = bSingleLine ? ArabicUTFConverter::ConvertLine(kGiven, bArabic)
                                  : ArabicUTFConverter::ConvertParagraphs(kGiven, bArabic);
    if (kMade.IsNull())
        return FORM_NO_ROOM;
    kForm.Swap(kMade);
    return FORM_IN_DISPLAY_ORDER;
}

bool CGUIText::ShowGiven(eC_String& kGiven, eC_String& kForm, DisplayForm_t eForm)
{
    const bool bOrdered = eForm == FORM_IN_DISPLAY_ORDER;
    if (!TakeShownString(bOrdered ? kForm : kGiven))
        return false;
    if (bOrdered)
        m_kStored.Swap(kGiven);
    else
        m_kStored.Empty();
    m_bBidi = bOrdered;
    return true;
}

void CGUIText::ShowForLines()
{
    // A display form of one paragraph is that of one line and of several.
    const eC_String& kStored = GetStoredText();
    if (m_bBidi && NextLineFeed(kStored, 0, kStored.GetLength()) >= kStored.GetLength())
        return;
    if (IsTextID())
    {
        ShowTextIDInDisplayOrder("SetTextSingleLine");
        return;
    }
    // A text shown as given shows the same on any lines.
    if (!m_bBidi)
        return;
    eC_String kForm;
    const DisplayForm_t eForm = MakeDisplayForm(m_kStored, m_bSingleLine, kForm);
    eC_String kGiven;
    kGiven.Swap(m_kStored);
    if (eForm == FORM_NO_ROOM || !ShowGiven(kGiven, kForm, eForm))
    {
        // It goes on in the order it had, said once.
        m_kStored.Swap(kGiven);
        CGUITextIntake::Refuse("CGUIText::SetTextSingleLine", m_kStored.GetLength(), "display order",
                               "it is shown in the order it had.\n");
    }
}

bool CGUIText::TakeShownString(eC_String& kShown)
{
    if (!m_pkLocalString)
    {
        m_pkLocalString = new (std::nothrow) eC_String();
        // Without a string of its own a literal text is the empty text.
        if (!m_pkLocalString && !kShown.IsEmpty())
            return false;
    }
    if (m_pkLocalString)
        m_pkLocalString->Swap(kShown);
    if (IsTextID())
    {
        m_eTextID = -1;
        m_bLocalCopyInUse = false;
        ObserveLanguage(false);
    }
    // Positions of the text replaced describe nothing in the new one.
    m_kHyphenationMarks.RemoveAll();
    m_bLayoutDirty = true;
    return true;
}

void CGUIText::StoreTextID(const TextResource_t& eTextID)
{
    m_pcStoredOrderUnsaid = nullptr;
    const TextResource_t eID = (eTextID == -1) ? DUMMY_TEXT : eTextID;
    // A display form shown before goes with the text it was made of.
    if (!IsTextID())
    {
        delete m_pkLocalString;
        m_pkLocalString = nullptr;
        m_kStored.Empty();
        m_bBidi = false;
        m_eTextID = eID;
        ObserveLanguage(true);
        m_kHyphenationMarks.RemoveAll();
        m_bLayoutDirty = true;
    }
    else if (eID != m_eTextID)
    {
        delete m_pkLocalString;
        m_pkLocalString = nullptr;
        m_bLocalCopyInUse = false;
        m_bBidi = false;
        m_eTextID = eID;
        m_kHyphenationMarks.RemoveAll();
        m_bLayoutDirty = true;
    }
    else if (!m_bBidi)
    {
        // The same ID again: the table's text may have changed since the lines
        // were laid out. A copy made for a layout goes with the marks found in
        // it; a display form is weighed against the new one where that is made.
        delete m_pkLocalString;
        m_pkLocalString = nullptr;
        m_bLocalCopyInUse = false;
        m_kHyphenationMarks.RemoveAll();
        m_bLayoutDirty = true;
    }
}

void CGUIText::SetTextID(const TextResource_t& eTextID)
{
    StoreTextID(eTextID);
    ShowTextIDInDisplayOrder("SetTextID");
}

void CGUIText::ShowTextIDInDisplayOrder(const char* pcMethod)
{
    m_pcStoredOrderUnsaid = nullptr;
    eC_String kForm;
    const DisplayForm_t eForm =
        m_eTextID == DUMMY_TEXT
            ? FORM_AS_GIVEN
            : MakeDisplayForm(CGUIComponentManager::GetInstance().GetLocalisationHandler().GetText(m_eTextID),
                              m_bSingleLine, kForm);
    eC_String* pkShown = nullptr;
    if (eForm == FORM_IN_DISPLAY_ORDER)
        pkShown = m_bLocalCopyInUse && m_pkLocalString ? m_pkLocalString : new (std::nothrow) eC_String();
    if (pkShown)
    {
        // The same form shown again needs no new layout.
        if (!m_bBidi || *pkShown != kForm)
            m_bLayoutDirty = true;
        pkShown->Swap(kForm);
        if (pkShown != m_pkLocalString)
        {
            delete m_pkLocalString;
            m_pkLocalString = pkShown;
        }
        m_bLocalCopyInUse = true;
    }
    else if (m_bBidi)
    {
        // A display form shown before goes with the flag that says so.
        delete m_pkLocalString;
        m_pkLocalString = nullptr;
        m_bLocalCopyInUse = false;
        m_bLayoutDirty = true;
    }
    // Shown as stored rather than not at all, which its layout says; a text that
    // cannot be laid out as stored either is refused there, with the layout's one
    // line.
    m_pcStoredOrderUnsaid = eForm != FORM_AS_GIVEN && !pkShown ? pcMethod : nullptr;
    m_bBidi = pkShown != nullptr;
}

bool CGUIText::CreateLocalTextCopy()
{
    if (!IsTextID() || m_bLocalCopyInUse)
        return true;
    eC_String* pkCopy = new (std::nothrow) eC_String();
    if (!pkCopy || !CGUITextIntake::CopyWeighed(*pkCopy, CGUIComponentManager::GetInstance().GetLocalisationHandler().GetText(m_eTextID)))
    {
        delete pkCopy;
        return false;
    }
    delete m_pkLocalString;
    m_pkLocalString = pkCopy;
    m_bLocalCopyInUse = true;
    return true;
}

// ---- Appearance ----

void CGUIText::SetFont(const FontResource_t& eFontID)
{
    if (eFontID == m_eFont)
        return;
    ReleaseFont();
    m_eFont = eFontID;
    RequestFont();
    m_bLayoutDirty = true;
}

void CGUIText::SetTextColor(const unsigned int& uiStandard, const unsigned int& uiHighlighted,
                            const unsigned int& uiGrayedOut, const unsigned int& uiPressed)
{
    SetSlotColor(INDEX_COLOR_STANDARD, uiStandard);
    SetSlotColor(INDEX_COLOR_HIGHLIGHTED, uiHighlighted);
    SetSlotColor(INDEX_COLOR_GRAYEDOUT, uiGrayedOut);
    SetSlotColor(INDEX_COLOR_PRESSED, uiPressed);
}

void CGUIText::SetTextColor(const GlobalProperty_t& eStandard, const GlobalProperty_t& eHighlighted,
                            const GlobalProperty_t& eGrayedOut, const GlobalProperty_t& ePressed)
{
    SetSlotColor(INDEX_COLOR_STANDARD, eStandard);
    SetSlotColor(INDEX_COLOR_HIGHLIGHTED, eHighlighted);
    SetSlotColor(INDEX_COLOR_GRAYEDOUT, eGrayedOut);
    SetSlotColor(INDEX_COLOR_PRESSED, ePressed);
}

void CGUIText::SetTextColorStandard(const unsigned int& uiColor)
{
    SetSlotColor(INDEX_COLOR_STANDARD, uiColor);
}

void CGUIText::SetTextColorStandard(const GlobalProperty_t& eProperty)
{
    SetSlotColor(INDEX_COLOR_STANDARD, eProperty);
}

void CGUIText::SetTextColorHighlighted(const unsigned int& uiColor)
{
    SetSlotColor(INDEX_COLOR_HIGHLIGHTED, uiColor);
}

void CGUIText::SetTextColorHighlighted(const GlobalProperty_t& eProperty)
{
    SetSlotColor(INDEX_COLOR_HIGHLIGHTED, eProperty);
}

void CGUIText::SetTextColorGrayedOut(const unsigned int& uiColor)
{
    SetSlotColor(INDEX_COLOR_GRAYEDOUT, uiColor);
}

void CGUIText::SetTextColorGrayedOut(const GlobalProperty_t& eProperty)
{
    SetSlotColor(INDEX_COLOR_GRAYEDOUT, eProperty);
}

void CGUIText::SetTextColorPressed(const unsigned int& uiColor)
{
    SetSlotColor(INDEX_COLOR_PRESSED, uiColor);
}

void CGUIText::SetTextColorPressed(const GlobalProperty_t& eProperty)
{
    SetSlotColor(INDEX_COLOR_PRESSED, eProperty);
}

void CGUIText::GetTextColor(unsigned int& uiStandard, unsigned int& uiHighlighted, unsigned int& uiGrayedOut,
                            unsigned int& uiPressed) const
{
    uiStandard = GetColorValue(INDEX_COLOR_STANDARD);
    uiHighlighted = GetColorValue(INDEX_COLOR_HIGHLIGHTED);
    uiGrayedOut = GetColorValue(INDEX_COLOR_GRAYEDOUT);
    uiPressed = GetColorValue(INDEX_COLOR_PRESSED);
}

void CGUIText::SetAligned(const VerAligned_t& eVertical, const HorAligned_t& eHorizontal)
{
    SetAlignedVertical(eVertical);
    SetAlignedHorizontal(eHorizontal);
}

void CGUIText::SetAlignedHorizontal(const HorAligned_t& eHorizontal)
{
    m_eHorAligned = eHorizontal;
    if (m_eAlignmentProperty == 0)
        return;
    CGUIProperties& kProperties = CGUIComponentManager::GetInstance().GetProperties();
    if (eHorizontal == HOR_ALIGN_PROPERTY)
        kProperties.AddObserver(m_eAlignmentProperty, this);
    else
        kProperties.RemoveObserver(m_eAlignmentProperty, this);
}

void CGUIText::SetAlignedVertical(const VerAligned_t& eVertical)
{
    m_eVerAligned = eVertical;
}

void CGUIText::SetRotation(CGUICommonEnums::Rotation_t eRotation)
{
    if (eRotation == m_eRotation)
        return;
    m_eRotation = eRotation;
    m_bLayoutDirty = true;
}

void CGUIText::SetLineSpacing(float fLineSpacing)
{
    if (fLineSpacing == m_fLineSpacing)
        return;
    m_fLineSpacing = fLineSpacing;
    m_bLayoutDirty = true;
}

void CGUIText::SetTextSingleLine(const bool& bSingleLine)
{
    if (bSingleLine == m_bSingleLine)
        return;
    StoreSingleLine(bSingleLine);
    ShowForLines();
}

void CGUIText::StoreSingleLine(bool bSingleLine)
{
    // Several lines take a language text's hyphenation marks from the table, so
    // a copy made for one line goes; the flag goes with a display form.
    if (!bSingleLine && m_bLocalCopyInUse)
    {
        delete m_pkLocalString;
        m_pkLocalString = nullptr;
        m_bLocalCopyInUse = false;
        m_bBidi = false;
    }
    m_bSingleLine = bSingleLine;
    m_bLayoutDirty = true;
}

// ---- Geometry ----

void CGUIText::SetTextWidth(const float& fWidth)
{
    if (m_bAutoSize)
    {
        if (m_pkParent)
        {
            m_fTextWidth = m_pkParent->GetWidth() - m_fXPos;
            m_bLayoutDirty = true;
        }
        return;
    }
    if (fWidth == m_fTextWidth)
        return;
    m_fTextWidth = fWidth;
    m_bLayoutDirty = true;
}

void CGUIText::SetTextHeight(const float& fHeight)
{
    if (m_bAutoSize)
    {
        if (m_pkParent)
        {
            m_fTextHeight = m_pkParent->GetHeight() - m_fYPos;
            m_bLayoutDirty = true;
        }
        return;
    }
    if (fHeight == m_fTextHeight)
        return;
    m_fTextHeight = fHeight;
    if (!m_bSingleLine)
        m_bLayoutDirty = true;
}

// ---- Layout ----

void CGUIText::SelectFont() const
{
    CGfxWrap& kGfx = Gfx();
    kGfx.SetFont(m_eFont);
    kGfx.SetFontSpacing(m_fFontSpacing);
    SetFontWrapRotation(m_eRotation);
}

float CGUIText::LineBudget() const
{
    return (m_eRotation == CGUICommonEnums::ROTATION_90 || m_eRotation == CGUICommonEnums::ROTATION_270)
               ? m_fTextHeight
               : m_fTextWidth;
}

float CGUIText::StackBudget() const
{
    return (m_eRotation == CGUICommonEnums::ROTATION_90 || m_eRotation == CGUICommonEnums::ROTATION_270)
               ? m_fTextWidth
               : m_fTextHeight;
}

void CGUIText::Measure(const eC_String& kText, float& fWidth, float& fHeight) const
{
    fWidth = 0.0f;
    fHeight = 0.0f;
    Gfx().RequiredSpace(&kText, fWidth, fHeight);
}

void CGUIText::CollectHyphenationMarks(eC_String& kText, unsigned int uiOffset)
{
    unsigned int uiPos = FindMark(kText, 0);
    while (uiPos != cuiNotFound)
    {
        kText = Prefix(kText, uiPos) + Suffix(kText, uiPos + ms_cuiHyphMarkLength);
        m_kHyphenationMarks.AddAtEnd(uiPos + uiOffset);
        // The removal may have joined a backslash to a following mark.
        uiPos = FindMark(kText, uiPos < 2 ? uiPos : uiPos - 2);
    }
}

void CGUIText::CollectMarksWhole(eC_String& kText, unsigned int uiOffset)
{
    const unsigned int uiLength = kText.GetLength();
    const unsigned int uiMarks = m_kHyphenationMarks.GetQuantity();
    CollectHyphenationMarks(kText, uiOffset);
    // Each mark taken out leaves the text a mark shorter and adds its entry; a
    // text that the heap could not hold without a mark is left null.
    const unsigned int uiAdded = m_kHyphenationMarks.GetQuantity() - uiMarks;
    eC_CheckAllocation(kText.GetLength() + uiAdded * ms_cuiHyphMarkLength == uiLength &&
                       (uiLength == 0 || !kText.IsNull()));
}

bool CGUIText::CopyWithoutMarks(eC_String& kCopy)
{
    // The marks found in the copy are taken off the layout's list again.
    const unsigned int uiMarks = m_kHyphenationMarks.GetQuantity();
    bool bHad = kCopy.CopyFrom(GetText());
    if (bHad)
    {
        CollectHyphenationMarks(kCopy, 0);
        bHad = !kCopy.IsNull();
    }
    while (m_kHyphenationMarks.GetQuantity() > uiMarks)
        m_kHyphenationMarks.Remove(m_kHyphenationMarks.GetLastNode());
    return bHad;
}

bool CGUIText::ContainsHyphenationMarks(const eC_String& kText) const
{
    return FindMark(kText, 0) != cuiNotFound;
}

void CGUIText::RestoreHyphenationMarks(eC_String& kText) const
{
    kText = GetText();
    // From the last mark on, so that earlier positions stay valid.
    for (ListNode<unsigned int>* pkNode = m_kHyphenationMarks.GetLastNode(); pkNode; pkNode = pkNode->pPrev)
    {
        const unsigned int uiPos = pkNode->value;
        if (uiPos > kText.GetLength())
            continue;
        kText = Prefix(kText, uiPos) + ms_ckHyphenationMark + Suffix(kText, uiPos);
    }
}

void CGUIText::AdaptText()
{
    if (!m_bLayoutDirty)
        return;
    try
    {
        LayOut();
    }
    catch (const CGUIOutOfMemoryException&)
    {
        RefuseLaidOut();
    }
    if (m_pcStoredOrderUnsaid && IsTextID())
        CGUITextIntake::Refuse(CallerOf(m_pcStoredOrderUnsaid), GetText().GetLength(), "display order",
                               "text %d is shown as stored.\n", static_cast<int>(m_eTextID));
    m_pcStoredOrderUnsaid = nullptr;
}

void CGUIText::RefuseLaidOut()
{
    const unsigned int uiLength = GetText().GetLength();
    // What the text held goes first, so that the line finds room; the empty text
    // needs no layout.
    m_kLines.RemoveAll();
    m_kHyphenationMarks.RemoveAll();
    if (IsTextID())
    {
        m_eTextID = -1;
        m_bLocalCopyInUse = false;
        ObserveLanguage(false);
    }
    if (m_pkLocalString)
        m_pkLocalString->Empty();
    m_kStored.Empty();
    m_bBidi = false;
    m_bLayoutDirty = false;
    ForgetMeasures();
    ReportRefused("AdaptText", uiLength);
}

void CGUIText::ForgetMeasures()
{
    m_bTextCut = false;
    m_fUnwrappedWidth = 0.0f;
    m_fUnwrappedHeight = 0.0f;
    m_fRequiredWidth = 0.0f;
    m_fRequiredHeight = 0.0f;
}

void CGUIText::LayOut()
{
    m_bLayoutDirty = false;
    RotationReset kReset;
    if (m_bAutoSize && m_pkParent)
    {
        m_fTextWidth = m_pkParent->GetWidth() - m_fXPos;
        m_fTextHeight = m_pkParent->GetHeight() - m_fYPos;
    }
    m_bTextCut = false;
    if (ContainsHyphenationMarks(GetText()))
        m_kHyphenationMarks.RemoveAll();
    SelectFont();
    m_kLines.RemoveAll();

    if (!m_bSingleLine)
    {
        // A text in display order is broken into lines in its stored order, each
        // line then ordered on its own: its paragraphs are taken as given.
        const eC_String& kText = m_bBidi ? GetStoredText() : GetText();
        const unsigned int uiLength = kText.GetLength();
        unsigned int uiOffset = 0;
        for (unsigned int uiStart = 0;;)
        {
            const unsigned int uiEnd = NextLineFeed(kText, uiStart, uiLength);
            eC_String kParagraph(Mid(kText, uiStart, uiEnd - uiStart));
            Had(kParagraph);
            // A paragraph ordered for display shows no hyphenation marks of its
            // own: its lines are not hyphenated.
            if (!m_bBidi || !ArabicUTFConverter::HasArabicLetter(kParagraph))
                CollectMarksWhole(kParagraph, uiOffset);
            uiOffset += kParagraph.GetLength();
            ExtendedString_t kLine(eC_String(), 0.0f, 0.0f);
            kLine.kString.Swap(kParagraph);
            AddLine(m_kLines, kLine);
            if (uiEnd >= uiLength)
                break;
            uiStart = uiEnd + 1;
        }
        // The breaking stacks lines of this height, so it is known before.
        float fBlankWidth = 0.0f;
        float fBlankHeight = 0.0f;
        Measure(ms_ckSingleSpace, fBlankWidth, fBlankHeight);
        m_fLineHeight = fBlankHeight * m_fLineSpacing;
        CreateStringList();
        m_fRequiredWidth = 0.0f;
        for (ListNode<ExtendedString_t>* pkNode = m_kLines.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
            if (pkNode->value.fWidth > m_fRequiredWidth)
                m_fRequiredWidth = pkNode->value.fWidth;
        const unsigned int uiLines = m_kLines.GetQuantity();
        m_fRequiredHeight =
            uiLines >= 2 ? fBlankHeight + static_cast<float>(uiLines - 1) * m_fLineHeight : fBlankHeight;
        return;
    }

    if (ContainsHyphenationMarks(GetText()))
    {
        if (IsTextID())
            eC_CheckAllocation(CreateLocalTextCopy());
        if (m_pkLocalString)
            CollectMarksWhole(*m_pkLocalString, 0);
    }
    const eC_String& kText = GetText();
    MeasureUnwrapped(kText, m_fUnwrappedWidth, m_fUnwrappedHeight);
    m_fLineHeight = m_fUnwrappedHeight * m_fLineSpacing;
    if (m_fLineHeight == 0.0f)
    {
        float fBlankWidth = 0.0f;
        Measure(ms_ckSingleSpace, fBlankWidth, m_fLineHeight);
    }
    if (m_fUnwrappedWidth > LineBudget())
    {
        ExtendedString_t kLine = FitStringWithEllipsis(kText, false);
        AddLine(m_kLines, kLine);
        m_fRequiredWidth = kLine.fWidth;
        m_fRequiredHeight = kLine.fHeight;
    }
    else
    {
        m_fRequiredWidth = m_fUnwrappedWidth;
        m_fRequiredHeight = m_fUnwrappedHeight;
    }
}

void CGUIText::CreateStringList()
{
    CreateLines(nullptr);
}

void CGUIText::CreateLines(eC_TCheckedVector<NTextLine::StoredSpan_t>* pkSpans)
{
    const float fLh = m_fLineHeight;
    const float fStack = StackBudget();
    // A paragraph of a text in display order, prepared for its lines to be broken
    // off in stored order: each is ordered on its own.
    CGUIBidiParagraph kOrdered;
    const auto Prepare = [&](const eC_String& kParagraph) {
        if (m_bBidi)
            kOrdered.Prepare(kParagraph.GetInternalUTF16(), kParagraph.GetLength());
    };

    if (2.0f * fLh > fStack)
    {
        ListNode<ExtendedString_t>* pkFirst = m_kLines.GetFirstNode();
        if (!pkFirst)
        {
            CGUITrace::LogError("CGUIText::CreateStringList: No strings in list.\n");
            throw CGUIException();
        }
        Prepare(pkFirst->value.kString);
        ExtendedString_t kLine = m_bBidi ? OrderedLineWithEllipsis(kOrdered, 0, kOrdered.Length(), false)
                                         : FitStringWithEllipsis(pkFirst->value.kString, false);
        if (pkFirst->pNext)
            m_bTextCut = true;
        const unsigned int uiCharacters = pkFirst->value.kString.GetLength();
        m_kLines.RemoveAll();
        AddLine(m_kLines, kLine);
        if (m_bBidi && pkSpans)
            pkSpans->push_back({0, uiCharacters, uiCharacters});
        return;
    }

    // The paragraphs are taken out and their lines put back in order. Each is
    // broken from its start onwards without copying what is left of it, by this
    // text's breaking, which keeps its place among the hyphenation marks from one
    // line to the next.
    class Taker : public CGUITextLineWalker::Taker_t
    {
    public:
        Taker(const CGUIText& kOwner, const CGUIBidiParagraph& kOrdered)
            : m_kOwner(kOwner), m_kOrdered(kOrdered), m_uiIndex(0), m_pkMark(kOwner.m_kHyphenationMarks.GetFirstNode())
        {
        }
        virtual void NextLine(const eC_String& kText, unsigned int uiStart, unsigned int uiEnd, LineBreak_t& kBreak)
        {
            if (m_kOwner.m_bBidi)
                m_kOwner.TakeOrderedLine(m_kOrdered, uiStart, uiEnd, kBreak);
            else
                m_kOwner.TakeLine(kText, uiStart, uiEnd, m_uiIndex, kBreak, m_pkMark);
        }

    private:
        const CGUIText& m_kOwner;
        const CGUIBidiParagraph& m_kOrdered;
        unsigned int m_uiIndex;
        const ListNode<unsigned int>* m_pkMark;
    };
    // The paragraphs' strings move over, not copied.
    eC_TListDoubleLinked<ExtendedString_t> kParagraphs;
    for (ListNode<ExtendedString_t>* pkNode = m_kLines.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
        AddLine(kParagraphs, pkNode->value);
    m_kLines.RemoveAll();
    float fBudget = fStack;
    Taker kTaker(*this, kOrdered);
    // Where the paragraph starts in the stored text, for the lines of one in
    // display order.
    unsigned int uiParagraphOffset = 0;
    for (ListNode<ExtendedString_t>* pkNode = kParagraphs.GetFirstNode(); pkNode; pkNode = pkNode->pNext)
    {
        const bool bMoreFollow = pkNode->pNext != nullptr;
        const eC_String& kParagraph = pkNode->value.kString;
        Prepare(kParagraph);
        const unsigned int uiParagraphEnd = uiParagraphOffset + kParagraph.GetLength();
        // The characters [uiFrom, uiTo) of the paragraph (its shaped units, in
        // display order) make a line.
        const auto NoteSpan = [&](unsigned int uiFrom, unsigned int uiTo) {
            if (!m_bBidi || !pkSpans)
                return;
            const unsigned int uiFirst = kOrdered.CharacterAt(uiFrom);
            const unsigned int uiLast = uiTo >= kOrdered.Length() ? kOrdered.Characters() : kOrdered.CharacterAt(uiTo);
            pkSpans->push_back({uiParagraphOffset + uiFirst, uiLast - uiFirst, uiParagraphEnd});
        };
        CGUITextLineWalker kWalk(kTaker, kParagraph, 0, m_bBidi ? kOrdered.Length() : kParagraph.GetLength());
        bool bAdded = false;
        for (;;)
        {
            fBudget -= fLh;
            ExtendedString_t kLine;
            bool bProgress = false;
            const unsigned int uiLineStart = kWalk.Pos();
            if (fLh > fBudget)
            {
                // The last line that fits holds all the rest.
                bProgress = !kWalk.IsDone();
                unsigned int uiRestStart = 0;
                unsigned int uiRestEnd = 0;
                kWalk.TakeRest(uiRestStart, uiRestEnd);
                ExtendedString_t kFitted =
                    m_bBidi ? OrderedLineWithEllipsis(kOrdered, uiRestStart, uiRestEnd, bMoreFollow)
                            : FitStringWithEllipsis(Had(Mid(kParagraph, uiRestStart, uiRestEnd - uiRestStart)),
                                                    bMoreFollow);
                MoveLine(kLine, kFitted);
            }
            else
            {
                LineBreak_t kBreak;
                bProgress = kWalk.Next(kBreak);
                MoveLine(kLine, kBreak.kLine);
            }
            if (!bProgress)
                break;
            if (!kLine.kString.IsEmpty())
            {
                AddLine(m_kLines, kLine);
                NoteSpan(uiLineStart, kWalk.Pos());
                bAdded = true;
            }
            if (fLh > fBudget || kWalk.IsDone())
                break;
        }
        if (fBudget < fLh)
        {
            if (!kWalk.IsDone() || bMoreFollow)
                m_bTextCut = true;
            return;
        }
        if (!bAdded)
        {
            // An empty paragraph, or one of which no part fits, is one line.
            if (m_bBidi)
            {
                ExtendedString_t kWhole;
                kOrdered.DisplayLine(0, kOrdered.Length(), kWhole.kString);
                Had(kWhole.kString);
                AddLine(m_kLines, kWhole);
                NoteSpan(0, kOrdered.Length());
            }
            else
                AddLine(m_kLines, pkNode->value);
        }
        uiParagraphOffset = uiParagraphEnd + 1;
    }
}

void CGUIText::FitString(ExtendedString_t& kLine, const eC_String& kText, eC_String& kRest, unsigned int& uiIndex)
{
    LineBreak_t kBreak;
    if (m_bBidi)
    {
        // kText is a paragraph in stored order: its first line is shown in
        // display order, and what is left of it stays in stored order.
        CGUIBidiParagraph kOrdered;
        kOrdered.Prepare(kText.GetInternalUTF16(), kText.GetLength());
        TakeOrderedLine(kOrdered, 0, kOrdered.Length(), kBreak);
        kLine = kBreak.kLine;
        const unsigned int uiRest =
            kBreak.uiNext >= kOrdered.Length() ? kOrdered.Characters() : kOrdered.CharacterAt(kBreak.uiNext);
        uiIndex += uiRest;
        kRest = Suffix(kText, uiRest);
        return;
    }
    const ListNode<unsigned int>* pkMark = nullptr;
    TakeLine(kText, 0, kText.GetLength(), uiIndex, kBreak, pkMark);
    kLine = kBreak.kLine;
    kRest = Suffix(kText, kBreak.uiNext);
}

void CGUIText::TakeLine(const eC_String& kText, unsigned int uiStart, unsigned int uiEnd, unsigned int& uiIndex,
                        LineBreak_t& kBreak, const ListNode<unsigned int>*& pkMark) const
{
    kBreak = LineBreak_t();
    kBreak.uiNext = uiStart;
    if (uiEnd > kText.GetLength())
        uiEnd = kText.GetLength();
    if (uiStart >= uiEnd)
    {
        kBreak.kLine = ms_ckEmptyExtendedString;
        return;
    }
    const unsigned int uiLength = uiEnd - uiStart;
    const float fBudget = LineBudget();
    CGfxWrap& kGfx = Gfx();
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    unsigned int uiFits = 0;
    unsigned int uiFit = 0;
    // The widths of the first prefixes, which the line's width is one of.
    float afPrefixes[cuiKnownPrefixes];
    float fPrefixHeight = 0.0f;
    unsigned int uiKnown = 0;
    if (m_fFontSpacing < 0.0f)
    {
        // Characters may make a text narrower: measured whole as a string of its own.
        const eC_String kRest = Mid(kText, uiStart, uiLength);
        Had(kRest);
        Measure(kRest, fWidth, fHeight);
        if (fWidth <= fBudget)
            uiFits = uiLength;
        else
            kGfx.FittingNumChars(&kRest, fBudget, uiFit, false);
        // What the break looked at: all of it.
        kBreak.uiFitCount = uiLength;
    }
    else
    {
        // Every prefix up to uiFits characters fits, and no longer one.
        uiFits = kGfx.FittingPrefix(&kText, uiStart, uiEnd, fBudget, afPrefixes, cuiKnownPrefixes, &fPrefixHeight);
        uiKnown = uiFits < cuiKnownPrefixes ? uiFits + 1 : cuiKnownPrefixes;
        uiFit = CFntWrap::FittingNumCharsFor(uiLength, uiFits);
        kBreak.uiFitCount = uiFits;
    }
    // A line of the first characters measures as the prefix did.
    const auto MeasureLine = [&](ExtendedString_t& kLine, unsigned int uiTaken, bool bPlain) {
        if (bPlain && uiTaken > 0 && uiTaken <= uiKnown)
        {
            kLine.fWidth = afPrefixes[uiTaken - 1];
            kLine.fHeight = fPrefixHeight;
        }
        else
            Measure(kLine.kString, kLine.fWidth, kLine.fHeight);
    };
    if (uiFits >= uiLength)
    {
        eC_String kLine = Mid(kText, uiStart, uiLength);
        Had(kLine);
        kBreak.kLine.kString.Swap(kLine);
        MeasureLine(kBreak.kLine, uiLength, true);
        kBreak.uiFit = uiLength;
        kBreak.uiNext = uiEnd;
        uiIndex += uiLength;
        return;
    }
    if (uiFit > uiLength)
        uiFit = uiLength;
    kBreak.uiFit = uiFit;

    bool bHyphen = false;
    const unsigned int uiTaken = LineEnd(kText, uiStart, uiLength, uiFit, uiIndex, kBreak.uiFitCount, pkMark, bHyphen);
    eC_String kLineText = bHyphen ? Had(Mid(kText, uiStart, uiTaken)) + ms_kHyphen : Mid(kText, uiStart, uiTaken);
    Had(kLineText);
    uiIndex += uiTaken;
    kBreak.uiNext = uiStart + uiTaken;
    kBreak.kLine.kString.Swap(kLineText);
    MeasureLine(kBreak.kLine, uiTaken, !bHyphen);
}

unsigned int CGUIText::LineEnd(const eC_String& kText, unsigned int uiStart, unsigned int uiLength, unsigned int uiFit,
                               unsigned int uiIndex, unsigned int uiFitCount, const ListNode<unsigned int>*& pkMark,
                               bool& bHyphen) const
{
    bHyphen = false;
    // The last blank among the characters that fit; a blank at 0 is no break.
    const unsigned int uiBlank = LastBlank(kText, uiStart, uiFit);
    if (uiBlank != cuiNotFound && uiBlank > 0)
        return uiBlank + 1;
    if (m_kHyphenationMarks.IsEmpty())
        return uiFit;
    // The word that crosses the budget ends at the next blank.
    unsigned int uiWordEnd = uiLength;
    for (unsigned int i = (uiBlank == cuiNotFound) ? 0 : uiBlank + 1; i < uiLength; ++i)
        if (UnitAt(kText, uiStart + i) == cusBlank)
        {
            uiWordEnd = i;
            break;
        }
    const unsigned int uiHyphen = HyphenatedPiece(kText, uiStart, uiWordEnd, uiIndex, uiFitCount, pkMark);
    if (uiHyphen == 0)
        return uiFit;
    bHyphen = true;
    return uiHyphen;
}

namespace
{
// The longest count of 1 to uiLength whose Fits(count) holds, each shorter count
// holding too: the count tried is doubled and then halved, so that finding a
// line costs about its own length times a few, however much text lies after it.
template <typename Fits_t>
unsigned int LongestFitting(unsigned int uiLength, const Fits_t& Fits)
{
    unsigned int uiFits = 0;
    unsigned int uiTooLong = uiLength + 1;
    for (unsigned int uiCount = 1; uiCount <= uiLength;)
    {
        if (!Fits(uiCount))
        {
            uiTooLong = uiCount;
            break;
        }
        uiFits = uiCount;
        if (uiCount == uiLength)
            break;
        uiCount = uiCount > uiLength / 2 ? uiLength : 2 * uiCount;
    }
    while (uiTooLong - uiFits > 1)
    {
        const unsigned int uiCount = uiFits + (uiTooLong - uiFits) / 2;
        (Fits(uiCount) ? uiFits : uiTooLong) = uiCount;
    }
    return uiFits;
}
}  // namespace

unsigned int CGUIText::OrderedFit(const CGUIBidiParagraph& kOrdered, unsigned int uiStart, unsigned int uiEnd,
                                  float fBudget) const
{
    // How many units a line from uiStart takes when it ends where the budget
    // does, as the fitting of the display form from its end found it: the count
    // of characters dropped from the far end, which is the display form's start.
    // A line fits as it is shown, every piece of it from the left: a paragraph
    // of one direction is measured as its display form was.
    const unsigned int uiLength = uiEnd - uiStart;
    unsigned int uiDrop = 0;
    if (m_fFontSpacing < 0.0f)
    {
        // Characters may make a text narrower: measured whole as a string of its own.
        eC_String kRest;
        kOrdered.DisplayLine(uiStart, uiEnd, kRest);
        Had(kRest);
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        Measure(kRest, fWidth, fHeight);
        if (fWidth > fBudget)
            Gfx().FittingNumChars(&kRest, fBudget, uiDrop, true);
    }
    else
    {
        const unsigned int uiFits = LongestFitting(uiLength, [&](unsigned int uiCount) {
            eC_String kLine;
            kOrdered.DisplayLine(uiStart, uiStart + uiCount, kLine);
            Had(kLine);
            return Gfx().FittingPrefix(&kLine, 0, uiCount, fBudget) == uiCount;
        });
        uiDrop = CFntWrap::FittingNumCharsFor(uiLength, uiFits, true);
    }
    return uiDrop > uiLength ? 0 : uiLength - uiDrop;
}

void CGUIText::TakeOrderedLine(const CGUIBidiParagraph& kOrdered, unsigned int uiStart, unsigned int uiEnd,
                               LineBreak_t& kBreak) const
{
    // A line of a paragraph in display order is taken in stored order and then
    // ordered on its own. It ends after the last blank among the units that fit
    // (a blank at its start makes no line of its own), else where the budget
    // ends; it is not hyphenated.
    kBreak = LineBreak_t();
    if (uiEnd > kOrdered.Length())
        uiEnd = kOrdered.Length();
    kBreak.uiNext = uiStart;
    if (uiStart >= uiEnd)
    {
        kBreak.kLine = ms_ckEmptyExtendedString;
        return;
    }
    const unsigned int uiLength = uiEnd - uiStart;
    const unsigned int uiFit = OrderedFit(kOrdered, uiStart, uiEnd, LineBudget());
    kBreak.uiFitCount = uiLength;
    kBreak.uiFit = uiFit;
    unsigned int uiTaken = uiLength;
    if (uiFit < uiLength)
    {
        uiTaken = uiFit;
        const unsigned short* pusUnits = kOrdered.Units();
        for (unsigned int i = uiFit; i > 1; --i)
            if (pusUnits[uiStart + i - 1] == cusBlank)
            {
                uiTaken = i;
                break;
            }
    }
    kBreak.uiNext = uiStart + uiTaken;
    kOrdered.DisplayLine(uiStart, uiStart + uiTaken, kBreak.kLine.kString);
    Had(kBreak.kLine.kString);
    Measure(kBreak.kLine.kString, kBreak.kLine.fWidth, kBreak.kLine.fHeight);
}

CGUIText::ExtendedString_t CGUIText::OrderedLineWithEllipsis(const CGUIBidiParagraph& kOrdered, unsigned int uiStart,
                                                             unsigned int uiEnd, bool bForce)
{
    // As FitStringWithEllipsis: a line cut short ends in the ellipsis, which a
    // right-to-left line ends at its left.
    ExtendedString_t kLine;
    if (uiEnd > kOrdered.Length())
        uiEnd = kOrdered.Length();
    if (uiStart >= uiEnd)
        return kLine;
    kOrdered.DisplayLine(uiStart, uiEnd, kLine.kString);
    Had(kLine.kString);
    Measure(kLine.kString, kLine.fWidth, kLine.fHeight);
    const float fBudget = LineBudget();
    if (!m_bEllipsis || !(bForce || kLine.fWidth > fBudget))
        return kLine;
    float fEllipsisWidth = 0.0f;
    float fEllipsisHeight = 0.0f;
    Measure(ms_kEllipsis, fEllipsisWidth, fEllipsisHeight);
    const unsigned int uiFit = OrderedFit(kOrdered, uiStart, uiEnd, fBudget - fEllipsisWidth);
    eC_String kKept;
    kOrdered.DisplayLine(uiStart, uiStart + uiFit, kKept);
    kLine.kString = ms_kEllipsis + Had(kKept);
    Had(kLine.kString);
    m_bTextCut = true;
    Measure(kLine.kString, kLine.fWidth, kLine.fHeight);
    return kLine;
}

unsigned int CGUIText::HyphenatedPiece(const eC_String& kText, unsigned int uiStart, unsigned int uiWordLength,
                                       unsigned int uiIndex, unsigned int uiFitCount,
                                       const ListNode<unsigned int>*& pkMark) const
{
    // The last mark not beyond the word's end, found from where the last search
    // ended.
    const unsigned int uiLast = uiIndex + uiWordLength;
    const ListNode<unsigned int>* pkNode = pkMark ? pkMark : m_kHyphenationMarks.GetLastNode();
    while (pkNode && pkNode->pNext && pkNode->pNext->value <= uiLast)
        pkNode = pkNode->pNext;
    while (pkNode && pkNode->value > uiLast)
        pkNode = pkNode->pPrev;
    pkMark = pkNode ? pkNode : m_kHyphenationMarks.GetFirstNode();
    if (!pkNode || pkNode->value < uiIndex)
        return 0;
    while (pkNode && pkNode->value > uiIndex && pkNode->value - uiIndex > uiFitCount)
        pkNode = pkNode->pPrev;
    const float fBudget = LineBudget();
    for (; pkNode && pkNode->value > uiIndex; pkNode = pkNode->pPrev)
    {
        const eC_String kCandidate = Mid(kText, uiStart, pkNode->value - uiIndex) + ms_kHyphen;
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        Measure(kCandidate, fWidth, fHeight);
        if (fWidth <= fBudget)
            return pkNode->value - uiIndex;
    }
    return 0;
}

unsigned int CGUIText::FitStringWithHyphen(const eC_String& kPrefix, eC_String& kWord, unsigned int uiIndex,
                                           eC_String& kHyphenated) const
{
    const unsigned int uiPrefix = kPrefix.GetLength();
    const unsigned int uiLast = uiIndex + kWord.GetLength();
    ListNode<unsigned int>* pkNode = m_kHyphenationMarks.GetLastNode();
    while (pkNode && pkNode->value > uiLast)
        pkNode = pkNode->pPrev;
    if (!pkNode || pkNode->value < uiIndex)
        return uiPrefix;
    const float fBudget = LineBudget();
    for (; pkNode && pkNode->value > uiIndex; pkNode = pkNode->pPrev)
    {
        kHyphenated = Prefix(kWord, pkNode->value - uiIndex) + ms_kHyphen;
        const eC_String kCandidate = kPrefix + kHyphenated;
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        Measure(kCandidate, fWidth, fHeight);
        if (fWidth <= fBudget)
            return kCandidate.GetLength() - ms_kHyphen.GetLength();
    }
    kHyphenated = ms_ckEmptyString;
    return uiPrefix;
}

CGUIText::ExtendedString_t CGUIText::FitStringWithEllipsis(const eC_String& kText, bool bForce)
{
    // One named result on every way out, made in the caller's place: a copy on the
    // way out would need the line's room twice (without an ellipsis the line is the
    // whole text), and could lose it silently.
    ExtendedString_t kLine;
    if (kText.IsEmpty())
        return kLine;
    kLine.fWidth = m_fUnwrappedWidth;
    kLine.fHeight = m_fUnwrappedHeight;
    if (!m_bSingleLine)
        Measure(kText, kLine.fWidth, kLine.fHeight);
    const float fBudget = LineBudget();
    if (m_bEllipsis && (bForce || kLine.fWidth > fBudget))
    {
        float fEllipsisWidth = 0.0f;
        float fEllipsisHeight = 0.0f;
        Measure(ms_kEllipsis, fEllipsisWidth, fEllipsisHeight);
        unsigned int uiFit = 0;
        if (m_bBidi)
        {
            Gfx().FittingNumChars(&kText, fBudget - fEllipsisWidth, uiFit, true);
            kLine.kString = ms_kEllipsis + Had(Suffix(kText, uiFit));
        }
        else
        {
            Gfx().FittingNumChars(&kText, fBudget - fEllipsisWidth, uiFit, false);
            kLine.kString = Had(Prefix(kText, uiFit)) + ms_kEllipsis;
        }
        Had(kLine.kString);
        m_bTextCut = true;
        Measure(kLine.kString, kLine.fWidth, kLine.fHeight);
    }
    else
        eC_CheckAllocation(kLine.kString.CopyFrom(kText));
    return kLine;
}

void CGUIText::GetRequiredTextSpace(float& fWidth, float& fHeight)
{
    AdaptText();
    fWidth = m_fRequiredWidth;
    fHeight = m_fRequiredHeight;
}

void CGUIText::GetRequiredOrgTextSpace(float& fWidth, float& fHeight)
{
    if (!GetText().IsEmpty())
    {
        AdaptText();
        RotationReset kReset;
        SelectFont();
        if (!ContainsHyphenationMarks(GetText()))
            Measure(GetText(), m_fUnwrappedWidth, m_fUnwrappedHeight);
        else
        {
            // Measured without its marks, from a copy.
            eC_String kCopy;
            if (CopyWithoutMarks(kCopy))
                Measure(kCopy, m_fUnwrappedWidth, m_fUnwrappedHeight);
            else
                RefuseLaidOut();
        }
    }
    fWidth = m_fUnwrappedWidth;
    fHeight = m_fUnwrappedHeight;
}

float CGUIText::GetRequiredTextHeightForWidth(float fWidth)
{
    if (fWidth == 0.0f)
        fWidth = m_fTextWidth;
    const float fOldWidth = m_fTextWidth;
    const float fOldHeight = m_fTextHeight;
    SetTextWidth(fWidth);
    SetTextHeight(FLT_MAX);
    AdaptText();
    const float fHeight = m_fRequiredHeight;
    SetTextWidth(fOldWidth);
    SetTextHeight(fOldHeight);
    return fHeight;
}

// ---- Placement ----

unsigned char CGUIText::EffectiveHorAlignment() const
{
    if (m_eHorAligned == HOR_ALIGN_PROPERTY)
    {
        if (m_eAlignmentProperty != 0)
            return static_cast<unsigned char>(
                CGUIComponentManager::GetInstance().GetProperties().GetGlobalIntegerProperty(m_eAlignmentProperty));
        return m_bBidi ? HOR_ALIGN_RIGHT : HOR_ALIGN_LEFT;
    }
    if (m_bBidi)
        return m_eHorAligned == HOR_ALIGN_CENTER ? HOR_ALIGN_CENTER : HOR_ALIGN_RIGHT;
    return m_eHorAligned;
}

float CGUIText::HorPosition(float fWidth, float fHeight)
{
    const float fA = m_pkParent ? m_pkParent->GetAbsXPos() : 0.0f;
    const float fX = fA + m_fXPos;
    const float fW = m_fTextWidth;
    const unsigned char ubAlign = EffectiveHorAlignment();
    float fPos = 0.0f;
    if (ubAlign <= HOR_ALIGN_PROPERTY && m_eRotation <= CGUICommonEnums::ROTATION_270)
    {
        const bool bCenter = ubAlign == HOR_ALIGN_CENTER;
        const bool bRight = ubAlign == HOR_ALIGN_RIGHT;
        switch (m_eRotation)
        {
        case CGUICommonEnums::ROTATION_0:
            fPos = bCenter ? fX + (fW - fWidth) / 2 : bRight ? fX + fW - fWidth : fX;
            break;
        case CGUICommonEnums::ROTATION_90:
            fPos = bCenter ? fX + fW - (fW - fHeight) / 2 : bRight ? fX + fW : fX + fHeight;
            break;
        case CGUICommonEnums::ROTATION_180:
            fPos = bCenter ? fX + fW - (fW - fWidth) / 2 : bRight ? fX + fW : fX + fWidth;
            break;
        default:
            fPos = bCenter ? fX + (fW - fHeight) / 2 : bRight ? fX + fW - fHeight : fX;
            break;
        }
    }
    const float fAdjust = Gfx().GetTextXPosAdjustment(static_cast<HorAligned_t>(ubAlign));
    return std::ceil(fPos + fAdjust) + m_fXOffset;
}

float CGUIText::GetHorStartAbsXPos()
{
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    GetRequiredTextSpace(fWidth, fHeight);
    if (fHeight == 0.0f)
        fHeight = m_fLineHeight;
    return HorPosition(fWidth, fHeight);
}

float CGUIText::VerPosition(float fWidth, float fHeight, float fLeading)
{
    const float fB = m_pkParent ? m_pkParent->GetAbsYPos() : 0.0f;
    const float fY = fB + m_fYPos;
    const float fH = m_fTextHeight;
    float fPos = 0.0f;
    if (m_eVerAligned <= VER_ALIGN_BOTTOM && m_eRotation <= CGUICommonEnums::ROTATION_270)
    {
        const bool bCenter = m_eVerAligned == VER_ALIGN_CENTER;
        const bool bBottom = m_eVerAligned == VER_ALIGN_BOTTOM;
        switch (m_eRotation)
        {
        case CGUICommonEnums::ROTATION_0:
            fPos = bCenter ? fY + (fH - (fHeight - fLeading)) / 2 - fLeading : bBottom ? fY + fH - fHeight : fY;
            break;
        case CGUICommonEnums::ROTATION_90:
            fPos = bCenter ? fY + (fH - fWidth) / 2 : bBottom ? fY + fH - fWidth : fY;
            break;
        case CGUICommonEnums::ROTATION_180:
            fPos = bCenter ? fY + fH - ((fH - (fHeight - fLeading)) / 2 - fLeading) : bBottom ? fY + fH : fY + fHeight;
            break;
        default:
            fPos = bCenter ? fY + (fH - fWidth) / 2 + fWidth : bBottom ? fY + fH : fY + fWidth;
            break;
        }
    }
    return std::ceil(fPos + Gfx().GetTextYPosAdjustment(m_eVerAligned)) + m_fYOffset;
}

float CGUIText::GetVerStartAbsYPos()
{
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    GetRequiredTextSpace(fWidth, fHeight);
    if (fHeight == 0.0f)
        fHeight = m_fLineHeight;
    // The block is centred on the glyphs' height, without the font's internal leading.
    return VerPosition(fWidth, fHeight, static_cast<float>(Gfx().GetInternalLeading()));
}

float CGUIText::GetPrintLineAbsXPos(const float& fLineWidth, const float& fLineHeight)
{
    return HorPosition(fLineWidth, fLineHeight);
}

float CGUIText::GetPrintLineAbsYPos(const float& fLineWidth, const float& fLineHeight)
{
    return VerPosition(fLineWidth, fLineHeight, 0.0f);
}

const CGUIText::ExtendedString_t* CGUIText::LineAt(unsigned int uiLine)
{
    AdaptText();
    ListNode<ExtendedString_t>* pkNode = m_kLines.GetFirstNode();
    for (unsigned int i = 0; pkNode && i < uiLine; ++i)
        pkNode = pkNode->pNext;
    return pkNode ? &pkNode->value : nullptr;
}

float CGUIText::GetPrintLineAbsXPos(unsigned int uiLine)
{
    const ExtendedString_t* pkLine = LineAt(uiLine);
    return pkLine ? GetPrintLineAbsXPos(pkLine->fWidth, pkLine->fHeight) : GetPrintLineAbsXPos();
}

float CGUIText::GetPrintLineAbsYPos(unsigned int uiLine)
{
    const ExtendedString_t* pkLine = LineAt(uiLine);
    return pkLine ? GetPrintLineAbsYPos(pkLine->fWidth, pkLine->fHeight) : GetPrintLineAbsYPos();
}

float CGUIText::GetPrintLineAbsXPos()
{
    AdaptText();
    return GetPrintLineAbsXPos(m_fRequiredWidth, m_fRequiredHeight);
}

float CGUIText::GetPrintLineAbsYPos()
{
    AdaptText();
    return GetPrintLineAbsYPos(m_fRequiredWidth, m_fRequiredHeight);
}

// ---- Printing ----

void CGUIText::PreparePrint()
{
    if (!m_pkParent)
        return;
    SelectFont();
    const unsigned int uiIndex = StateColorIndex(*m_pkParent);
    ReportUndefinedColor(uiIndex);
    // The wrapper multiplies the colour's alpha by the object's alpha factor.
    Gfx().SetForegroundColor(GetColorValue(uiIndex));
}

void CGUIText::ReportUndefinedColor(unsigned int uiIndex)
{
    if (m_bUndefinedColorReported)
        return;
    GlobalProperty_t eProperty = 0;
    const ColorValue_t kColor = GetColorProperty(uiIndex);
    if (m_ubUndefinedDefaultSlots & (1u << uiIndex))
        eProperty = ceDefaultTextColor;
    else if (kColor.ubKind == ColorValue_t::COLOR_PROPERTY &&
             !CGUIComponentManager::GetInstance().GetProperties().IsGlobalPropertyDefined(
                 static_cast<GlobalProperty_t>(kColor.uiValue)))
        eProperty = static_cast<GlobalProperty_t>(kColor.uiValue);
    else
        return;
    // Once per text: a text drawn in every pass would flood the log.
    m_bUndefinedColorReported = true;
    CGUITrace::LogError("CGUIText::PrintText: Colour property " + eC_String(eProperty) +
                        " is not defined; the text '" + GetText() + "' is drawn in colour 0.\n");
}

template <typename Color_t>
void CGUIText::SetSlotColor(unsigned int uiIndex, const Color_t& kColor)
{
    SetColorProperty(uiIndex, kColor);
    m_ubUndefinedDefaultSlots &= static_cast<unsigned char>(~(1u << uiIndex));
}

bool CGUIText::PrepareClipRect()
{
    if (!m_pkParent)
        return false;
    const float fA = m_pkParent->GetAbsXPos();
    const float fB = m_pkParent->GetAbsYPos();
    CGUIRect kArea;
    if (m_kOwnClipRect.GetWidth() > 0.0f && m_kOwnClipRect.GetHeight() > 0.0f)
    {
        kArea = m_kOwnClipRect;
        kArea.Move(fA, fB);
    }
    else
        kArea = CGUIRect(CGUIPoint(fA + m_fXPos, fB + m_fYPos), m_fTextWidth, m_fTextHeight);
    CGfxWrap& kGfx = Gfx();
    CGUIRect kClip;
    kGfx.GetCliprect(kClip);
    kArea.InterSect(kClip);
    if (!kArea.IsValid())
        return false;
    kGfx.SetCliprect(kArea);
    return true;
}

void CGUIText::PrintText()
{
    if (!m_pkParent || m_eTextID == DUMMY_TEXT)
        return;
    RotationReset kReset;
    PreparePrint();
    AdaptText();
    // The layout leaves the font wrapper unrotated.
    SelectFont();
    CGfxWrap& kGfx = Gfx();
    CGUIRect kSavedClip;
    kGfx.GetCliprect(kSavedClip);
    if (!PrepareClipRect())
        return;
    CGUIRect kClip;
    kGfx.GetCliprect(kClip);

    if (m_kLines.IsEmpty())
    {
        const float fX = GetHorStartAbsXPos();
        const float fY = GetVerStartAbsYPos();
        PrintWholeText(fX, fY, kClip);
        kGfx.SetCliprect(kSavedClip);
        return;
    }

    const float fLh = m_fLineHeight;
    float fStart = 0.0f;
    if (m_eRotation == CGUICommonEnums::ROTATION_0 || m_eRotation == CGUICommonEnums::ROTATION_180)
        fStart = GetVerStartAbsYPos();
    else
        fStart = GetHorStartAbsXPos();
    unsigned int i = 0;
    for (ListNode<ExtendedString_t>* pkNode = m_kLines.GetFirstNode(); pkNode; pkNode = pkNode->pNext, ++i)
    {
        const ExtendedString_t& kLine = pkNode->value;
        const float fStep = static_cast<float>(i) * fLh;
        float fX = 0.0f;
        float fY = 0.0f;
        bool bDraw = true;
        bool bStop = false;
        switch (m_eRotation)
        {
        case CGUICommonEnums::ROTATION_0:
            fX = GetPrintLineAbsXPos(kLine.fWidth, kLine.fHeight);
            fY = fStart + fStep;
            bStop = fY > kClip.GetY2();
            bDraw = !(fY + fLh < kClip.GetY1());
            break;
        case CGUICommonEnums::ROTATION_90:
            fX = fStart - fStep;
            fY = GetPrintLineAbsYPos(kLine.fWidth, kLine.fHeight);
            bStop = fX < kClip.GetX1();
            bDraw = fX - fLh <= kClip.GetX2();
            break;
        case CGUICommonEnums::ROTATION_180:
            fX = GetPrintLineAbsXPos(kLine.fWidth, kLine.fHeight);
            fY = fStart - fStep;
            bDraw = !(fY - fLh > kClip.GetY2());
            bStop = fY + fLh < kClip.GetY1();
            break;
        default:
            fX = fStart + fStep;
            fY = GetPrintLineAbsYPos(kLine.fWidth, kLine.fHeight);
            bStop = fX > kClip.GetX2();
            bDraw = !(fX + fLh < kClip.GetX1());
            break;
        }
        if (bStop)
            break;
        if (bDraw)
            kGfx.Text(fX, fY, &kLine.kString);
    }
    kGfx.SetCliprect(kSavedClip);
}

void CGUIText::PrintWholeText(float fX, float fY, const CGUIRect&)
{
    Gfx().Text(fX, fY, &GetText());
}

void CGUIText::MeasureUnwrapped(const eC_String& kText, float& fWidth, float& fHeight)
{
    Measure(kText, fWidth, fHeight);
}

void CGUIText::InvalidateArea()
{
    if (!m_pkParent || m_pkParent->IsInvisible())
        return;
    const float fX = GetPrintLineAbsXPos();
    const float fY = GetPrintLineAbsYPos();
    CGUIRect kRect(fX - 4.0f, fY - 4.0f, fX + m_fRequiredWidth + 4.0f, fY + m_fRequiredHeight + 4.0f);
    kRect.InterSect(m_pkParent->GetAbsRect());
    if (m_pkParent->CalculateInvalidatedRect(kRect))
        return;
    Gfx().InvalidateRect(kRect);
}

// ---- Record ----

void CGUIText::ReadColors(unsigned int uiVersion)
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    static const char* const apcTags[] = {XMLTAG_TEXT_COLOR_STANDARD, XMLTAG_TEXT_COLOR_HIGHLIGHTED,
                                          XMLTAG_TEXT_COLOR_GRAYEDOUT, XMLTAG_TEXT_COLOR_PRESSED};
    static const unsigned int auiIndices[] = {INDEX_COLOR_STANDARD, INDEX_COLOR_HIGHLIGHTED, INDEX_COLOR_GRAYEDOUT,
                                              INDEX_COLOR_PRESSED};
    int iFlags = 0;
    if (uiVersion == 4)
        iFlags = kReader.ReadInt(XMLTAG_TEXT_COLOR_PROPERTY_FLAGS);
    for (unsigned int i = 0; i < 4; ++i)
    {
        if (uiVersion >= 5)
            SetSlotColor(auiIndices[i], kReader.ReadColor(apcTags[i]));
        else if (uiVersion == 4 && (iFlags & (1 << i)))
            SetSlotColor(auiIndices[i], static_cast<GlobalProperty_t>(kReader.ReadInt(apcTags[i])));
        else
            SetSlotColor(auiIndices[i], kReader.ReadHex(apcTags[i]));
    }
}

void CGUIText::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(TEXT_CLASS_VERSION, TEXT_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    m_fXOffset = 0.0f;
    m_fYOffset = 0.0f;
    ReadColors(uiVersion);

    // The font read replaces the one held; it is requested once the record's
    // geometry is read, so a record that fails before holds no request.
    const FontResource_t eFont = kReader.ReadFontID("TextFontID");
    ReleaseFont();
    m_eFont = eFont;
    m_fFontSpacing = kReader.ReadFloat("TextFontSpacing");
    if (uiVersion >= 4)
        SetLineSpacing(kReader.ReadFloat("LineSpacing"));
    m_bSingleLine = kReader.ReadBool("SingleLine");
    m_eVerAligned = static_cast<VerAligned_t>(static_cast<unsigned char>(kReader.ReadInt("VerticalAlignment")));
    m_eHorAligned = static_cast<HorAligned_t>(static_cast<unsigned char>(kReader.ReadInt("HorizontalAlignment")));
    m_fXPos = kReader.ReadFloat("TextXPos");
    m_fYPos = kReader.ReadFloat("TextYPos");
    m_fTextWidth = kReader.ReadFloat("TextWidth");
    m_fTextHeight = kReader.ReadFloat("TextHeight");
    m_bAutoSize = uiVersion >= 6 ? kReader.ReadBool("AutoSize") : false;
    m_eRotation = uiVersion >= 7
                      ? static_cast<CGUICommonEnums::Rotation_t>(static_cast<unsigned char>(kReader.ReadUInt("Rotation")))
                      : CGUICommonEnums::ROTATION_0;
    RequestFont();

    const TextResource_t eTextID = kReader.ReadTextID(XMLTAG_TEXTID);
    if (eTextID == -1)
    {
        // A text that the reader could not hold is said by the reader and read as
        // the empty text.
        eC_String kText = kReader.ReadString("Text");
        if (StringOperations::UnescapeLineFeeds(kText))
            SetTextString(kText);
        else
            ReportRefused("ReadFromStream", kText.GetLength());
    }
    else if (CGUIComponentManager::GetInstance().GetLocalisationHandler().IsValidID(eTextID))
        SetTextID(eTextID);
    else
    {
        CGUITrace::LogError("CGUIText::ReadFromStream: Encountered invalid text ID " + eC_String(eTextID) + ".\n");
        SetTextID(DUMMY_TEXT);
    }
    m_bLayoutDirty = true;
}

void CGUIText::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_TEXTTYPEID, STANDARD_TEXT, TEXT_CLASS_VERSION);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteColor(GetColorProperty(INDEX_COLOR_STANDARD), XMLTAG_TEXT_COLOR_STANDARD);
    kWriter.WriteColor(GetColorProperty(INDEX_COLOR_HIGHLIGHTED), XMLTAG_TEXT_COLOR_HIGHLIGHTED);
    kWriter.WriteColor(GetColorProperty(INDEX_COLOR_GRAYEDOUT), XMLTAG_TEXT_COLOR_GRAYEDOUT);
    kWriter.WriteColor(GetColorProperty(INDEX_COLOR_PRESSED), XMLTAG_TEXT_COLOR_PRESSED);
    kWriter.WriteFontID(m_eFont, "TextFontID");
    kWriter.WriteFloat(m_fFontSpacing, "TextFontSpacing");
    kWriter.WriteFloat(m_fLineSpacing, "LineSpacing");
    kWriter.WriteBool(m_bSingleLine, "SingleLine");
    kWriter.WriteInt(m_eVerAligned, "VerticalAlignment");
    kWriter.WriteInt(m_eHorAligned, "HorizontalAlignment");
    kWriter.WriteFloat(m_fXPos, "TextXPos");
    kWriter.WriteFloat(m_fYPos, "TextYPos");
    kWriter.WriteFloat(m_fTextWidth, "TextWidth");
    kWriter.WriteFloat(m_fTextHeight, "TextHeight");
    kWriter.WriteBool(m_bAutoSize, "AutoSize");
    kWriter.WriteUInt(m_eRotation, "Rotation");
    kWriter.WriteTextID(m_eTextID, XMLTAG_TEXTID);
    if (!IsTextID())
    {
        // The text as given: a display form would be ordered once more when read.
        eC_String kText;
        if (m_bBidi)
            kText = m_kStored;
        else
            RestoreHyphenationMarks(kText);
        StringOperations::ReplaceAll(kText, eC_String("\n"), eC_String("\\n"));
        kWriter.WriteString(kText, "Text");
    }
    WriteStreamingFooter(bWriteClassID);
}
