#include "Include/Core/Control/GUIEdit.h"

#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEvent.h"
#include "core/GUIEventHandler.h"
#include "core/GUITimer.h"
#include "core/GUIValue.h"
#include "Include/Core/Control/GUIEditableText.h"
#include "resources/DataPoolConnector.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUILocalisationHandler.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GfxWrap.h"

#include <algorithm>
#include <cmath>

namespace
{
CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}

bool IsLetter(unsigned int uiCharacter)
{
    return (uiCharacter >= 'A' && uiCharacter <= 'Z') || (uiCharacter >= 'a' && uiCharacter <= 'z');
}

bool IsDigit(unsigned int uiCharacter)
{
    return uiCharacter >= '0' && uiCharacter <= '9';
}

// How far a sum of line heights may miss a whole line, or a whole pixel, and
// still count as reaching it.
const float LINE_SLACK = 0.001f;

// How many lines of the line height fit the height whole; at least one.
unsigned int WholeLines(float fHeight, float fLineHeight)
{
    const float fFit = std::floor(fHeight / fLineHeight + LINE_SLACK);
    return fFit >= 1.0f ? static_cast<unsigned int>(fFit) : 1u;
}
}  // namespace

CGUIEdit::CGUIEdit()
    : m_pkText(nullptr), m_bProvisional(false), m_eAccepted(ACCEPT_ALL), m_iMaxLength(MAX_LENGTH),
      m_bResetCursor(true)
{
    m_pkText = new CGUIEditableText(this, eC_String(""), 0.0f, 0.0f, 0.0f, false);
    Init();
}

CGUIEdit::CGUIEdit(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                   const float& fHeight, const eC_String& kText, AcceptedChars_t eAccepted,
                   const ObjectHandle_t& uiID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, uiID), m_pkText(nullptr), m_bProvisional(false),
      m_eAccepted(eAccepted), m_iMaxLength(MAX_LENGTH), m_bResetCursor(true)
{
    m_pkText = new CGUIEditableText(this, kText, 0.0f, 0.0f, 0.0f, false);
    Init();
}

CGUIEdit::~CGUIEdit()
{
    delete m_pkText;
    m_pkText = nullptr;
    Timer().RemoveAnimationCallback(this);
}

void CGUIEdit::Init()
{
    if (m_pkText)
    {
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        m_pkText->GetRequiredOrgTextSpace(fWidth, fHeight);
        m_pkText->SetAligned(CGUIText::VER_ALIGN_CENTER, CGUIText::HOR_ALIGN_LEFT);
        m_pkText->SetTextHeight(GetHeight());
        m_pkText->SetTextWidth(fWidth > GetWidth() ? fWidth : GetWidth());
    }
    SetFocusContainer(true);
    m_bProvisional = false;
    m_iMaxLength = MAX_LENGTH;
    SetXMLTag("GUIEdit");
}

void CGUIEdit::MakeEmptyText()
{
    delete m_pkText;
    m_pkText = new CGUIEditableText(this, eC_String(""), 0.0f, 0.0f, 0.0f, false);
}

bool CGUIEdit::Accepts(AcceptedChars_t eAccepted, unsigned int uiCharacter)
{
    switch (eAccepted)
    {
    case ACCEPT_ALL:
        return uiCharacter >= 32;
    case ACCEPT_LETTERS:
        return IsLetter(uiCharacter) || uiCharacter == ' ';
    case ACCEPT_DIGITS:
        return IsDigit(uiCharacter);
    case ACCEPT_ALPHANUMERIC:
        return IsLetter(uiCharacter) || IsDigit(uiCharacter) || uiCharacter == ' ';
    }
    return false;
}

unsigned int CGUIEdit::LastPosition() const
{
    if (!m_pkText)
        return 0;
    const unsigned int uiEntries = m_pkText->GetWidths().GetQuantity();
    return uiEntries > 0 ? uiEntries - 1 : 0;
}

void CGUIEdit::RemoveCharacter(unsigned int uiOffset)
{
    // The character's two ends may be shown on two lines: the offsets say which
    // character it is wherever it shows.
    m_pkText->RemoveString(m_pkText->GetIndexOfOffset(uiOffset), m_pkText->GetIndexOfOffset(uiOffset + 1));
}

const eC_String& CGUIEdit::Cut(const eC_String& kText, unsigned int uiCount, eC_String& kCut)
{
    // A text that needs no cut is handed on as it is: a copy of it might find no
    // room, and the empty text it would leave would pass for the text.
    if (kText.GetLength() <= uiCount)
        return kText;
    // SubString takes a count of 0 for "to the end".
    eC_String kPart = uiCount == 0 ? eC_String("") : kText.SubString(0, uiCount);
    if (kPart.IsNull())
        CGUITextIntake::Refuse("CGUIEdit::Cut", uiCount, nullptr, "it is read as the empty text.\n");
    kCut.Swap(kPart);
    return kCut;
}

void CGUIEdit::ReportChange()
{
    CDataPoolConnector* pkConnector = FindDataPoolConnector();
    if (!pkConnector || !m_pkText)
        return;
    const eC_String kText = m_pkText->GetPassword();
    const CGUIValue kValue(kText, CGUIValue::VALUE_STRING);
    // A copy that found no room would hand the bound entries the empty text for
    // this one.
    const unsigned int uiLength = m_pkText->GetPasswordLength();
    if ((kText.IsNull() || kValue.IsTextLost()) && uiLength > 0)
    {
        CGUITextIntake::Refuse("CGUIEdit::ReportChange", uiLength, nullptr,
                               "the bound entries keep their values.\n");
        return;
    }
    pkConnector->NotifyObservers(kValue, this, 0, 0);
}

void CGUIEdit::SetTextString(const eC_String& kText)
{
    if (!m_pkText)
        return;
    m_bProvisional = false;
    eC_String kCut;
    m_pkText->SetTextString(Cut(kText, static_cast<unsigned int>(m_iMaxLength), kCut));
    EnsureCursorVisible();
    InvalidateArea();
    ReportChange();
}

void CGUIEdit::SetTextID(const TextResource_t& eTextID)
{
    CGUILocalisationHandler& kTexts = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    if (!kTexts.IsValidID(eTextID))
        return;
    SetTextString(kTexts.GetText(eTextID));
}

bool CGUIEdit::SetValue(const CGUIValue& kValue)
{
    if (m_pkText)
    {
        // A value without a text to show leaves the edit as it is.
        eC_String kText;
        if (!kValue.TextToShow(kText, "CGUIEdit::SetValue"))
            return true;
        m_bProvisional = false;
        // Shown whole, also past the maximum length, as an input field shows its
        // value: a cut would hand the bound entries, at the next key, a text
        // without the characters never shown. The maximum bounds what typing adds.
        m_pkText->SetTextString(kText);
        EnsureCursorVisible();
        InvalidateArea();
    }
    CGUIObject::SetValue(kValue);
    return true;
}

void CGUIEdit::InsertTextString(const eC_String& kText)
{
    if (!m_pkText)
        return;
    m_bProvisional = false;
    if (m_pkText->HasSelection())
        m_pkText->DeleteSelection();
    const unsigned int uiMax = static_cast<unsigned int>(m_iMaxLength);
    const unsigned int uiLength = m_pkText->GetPasswordLength();
    if (uiLength < uiMax)
    {
        eC_String kCut;
        m_pkText->Insert(Cut(kText, uiMax - uiLength, kCut));
    }
    EnsureCursorVisible();
    InvalidateArea();
    ReportChange();
}

eC_String CGUIEdit::GetSelectedTextString() const
{
    return m_pkText ? m_pkText->GetSelectedText() : eC_String("");
}

eC_String CGUIEdit::DeleteSelectedTextString()
{
    if (!m_pkText)
        return eC_String("");
    const eC_String kSelected(m_pkText->GetSelectedText());
    m_bProvisional = false;
    m_pkText->DeleteSelection();
    EnsureCursorVisible();
    InvalidateArea();
    ReportChange();
    return kSelected;
}

void CGUIEdit::EnsureCursorVisible()
{
    if (!m_pkText)
        return;
    // Both edges in the committed geometry the text prints with.
    const CGUIRect kCursor = m_pkText->GetCursorAbsRect();
    const float fCursorWidth = m_pkText->GetCursorWidth();
    const CGUIRect kEdit = GetAbsRect();
    const float fLeft = kEdit.GetX1();
    const float fRight = kEdit.GetX1() + kEdit.GetWidth();
    float fTextX = m_pkText->GetRelXPos();
    const float fWidth = GetWidth();
    // The text's box follows what it holds, so that a text longer than the edit
    // can scroll: at least the edit's width, at most as wide as the characters
    // (which on a right-to-left line the last position does not tell). Several
    // lines break in the edit's width and never scroll sideways.
    const float fContent = m_pkText->IsSingleLine() ? m_pkText->GetContentWidth() : 0.0f;
    const float fTextWidth = fContent > fWidth ? fContent : fWidth;
    if (m_pkText->GetTextWidth() != fTextWidth)
        m_pkText->SetTextWidth(fTextWidth);
    if (fLeft > kCursor.GetX1())
        fTextX += (fLeft - kCursor.GetX1()) + fCursorWidth;
    else if (kCursor.GetX1() > fRight)
        fTextX -= (kCursor.GetX1() - fRight) + fCursorWidth;
    if (fTextWidth > fWidth)
    {
        if (fTextX + fTextWidth <= fWidth)
            fTextX = fWidth - fTextWidth;
        else if (fTextX > 0.0f)
            fTextX = 0.0f;
    }
    else
        fTextX = 0.0f;
    m_pkText->SetRelXPos(fTextX);
    if (!m_pkText->IsSingleLine())
        ShowCaretLine();
}

void CGUIEdit::ShowCaretLine()
{
    // Where the lines are laid out now: the block's top, measured rather than
    // derived from the text's position, as the text's alignment and the font's
    // leading place the block inside the text's box.
    const float fBlock = m_pkText->GetVerStartAbsYPos();
    const float fLine = m_pkText->GetLineHeight();
    if (!(fLine > 0.0f))
        return;
    const unsigned int uiLines = m_pkText->GetLines().GetQuantity();
    unsigned int uiColumn = 0;
    unsigned int uiCaret = 0;
    m_pkText->GetCursorPosition(uiColumn, uiCaret);
    const float fTop = GetAbsRect().GetY1();
    const float fHeight = GetHeight();
    // The first line that lies whole inside now.
    const float fShown = std::ceil((fTop - fBlock) / fLine - LINE_SLACK);
    const unsigned int uiShown = fShown > 0.0f ? static_cast<unsigned int>(fShown) : 0u;
    float fTarget = fBlock;
    for (unsigned int uiFit = WholeLines(fHeight, fLine);; --uiFit)
    {
        unsigned int uiFirst = uiShown;
        if (uiCaret < uiFirst)
            uiFirst = uiCaret;
        else if (uiCaret >= uiFirst + uiFit)
            uiFirst = uiCaret - uiFit + 1;
        // No room left under the last line while lines above the first are hidden.
        const unsigned int uiLast = uiLines > uiFit ? uiLines - uiFit : 0u;
        if (uiFirst > uiLast)
            uiFirst = uiLast;
        // The text moves by whole lines, its first line shown at the edit's top;
        // the block stands on a whole pixel, so a line height with a fraction
        // puts that line's top up to a pixel lower, which may push the last line
        // out: then one line fewer is shown.
        fTarget = std::ceil(fTop - static_cast<float>(uiFirst) * fLine - LINE_SLACK);
        if (uiFit == 1 || fTarget + static_cast<float>(uiFirst + uiFit) * fLine <= fTop + fHeight + LINE_SLACK)
            break;
    }
    if (fTarget != fBlock)
        m_pkText->SetRelYPos(m_pkText->GetRelYPos() + (fTarget - fBlock));
}

float CGUIEdit::OnShownLine(float fY)
{
    // A tap beside the lines shown (in the room under the last whole one) lands
    // on the nearest of them: the caret goes where the person sees it go.
    const CGUIRect kShown = ShownLines();
    const float fHalf = 0.5f * m_pkText->GetLineHeight();
    if (fY >= kShown.GetY2())
        return kShown.GetY2() - fHalf;
    if (fY < kShown.GetY1())
        return kShown.GetY1() + fHalf;
    return fY;
}

CGUIRect CGUIEdit::ShownLines()
{
    const CGUIRect kEdit = GetAbsRect();
    const float fBlock = m_pkText->GetVerStartAbsYPos();
    const float fLine = m_pkText->GetLineHeight();
    if (!(fLine > 0.0f))
        return kEdit;
    const float fFirst = std::max(0.0f, std::ceil((kEdit.GetY1() - fBlock) / fLine - LINE_SLACK));
    const float fEnd = std::floor((kEdit.GetY2() - fBlock) / fLine + LINE_SLACK);
    // No line lies whole inside (one taller than the edit): what there is shows.
    if (!(fEnd > fFirst))
        return kEdit;
    return CGUIRect(kEdit.GetX1(), fBlock + fFirst * fLine, kEdit.GetX2(), fBlock + fEnd * fLine);
}

void CGUIEdit::ShowCursorAndRestartBlink()
{
    m_pkText->SetCursorVisible(true);
    // Only a blinking cursor has a period to restart.
    if (Timer().IsAnimating(this))
        Timer().AddAnimationCallback(BLINK_INTERVAL, this);
}

void CGUIEdit::MoveCursor(unsigned int uiIndex, bool bExtend)
{
    m_bProvisional = false;
    if (bExtend)
        m_pkText->ExtendSelectionTo(uiIndex);
    else
        m_pkText->SetIndexOfWidthList(uiIndex);
}

bool CGUIEdit::DoChar(const unsigned int& uiCharacter, const GUIKeyIdentifier_t& eKeyID, const unsigned int&)
{
    const unsigned short usUnit = static_cast<unsigned short>(uiCharacter & 0xFFFFu);
    if (!m_pkText || usUnit < 32)
        return false;
    const bool bProvisional = eKeyID == KEYID_PROVISIONAL;
    if (!bProvisional && !Accepts(m_eAccepted, usUnit))
        return false;
    const bool bSelection = m_pkText->HasSelection();
    if (m_pkText->GetPasswordLength() >= static_cast<unsigned int>(m_iMaxLength) && !bSelection)
        return false;
    if (bSelection)
    {
        // The pending character may be part of what goes.
        m_pkText->DeleteSelection();
        m_bProvisional = false;
    }
    if (m_bProvisional)
    {
        const unsigned int uiAt = m_pkText->GetOffsetOfIndex(m_pkText->GetCursorIndex());
        if (uiAt > 0)
            RemoveCharacter(uiAt - 1);
    }
    m_bProvisional = bProvisional;
    m_pkText->Insert(eC_String(&usUnit, 1));
    EnsureCursorVisible();
    ReportChange();
    InvalidateArea();
    return false;
}

bool CGUIEdit::DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const unsigned int& uiModifiers)
{
    if (!m_pkText)
        return false;
    const bool bShift = (uiModifiers & MODIFIER_SHIFT) != 0;
    const bool bSelection = m_pkText->HasSelection();
    // The arrows step over the positions, one character on a line; on several
    // lines the last position of one line and the first of the next are both
    // stepped on, so that the caret shows at either end of a wrapped line.
    const unsigned int uiLast = LastPosition();
    const unsigned int uiCursor = m_pkText->GetCursorIndex();
    const unsigned int uiStart = m_pkText->GetSelectionStartIndex();
    const unsigned int uiEnd = m_pkText->GetSelectionEndIndex();
    const auto Forward = [&](unsigned int uiFrom) { return uiFrom + 1 < uiLast ? uiFrom + 1 : uiLast; };
    const auto Back = [](unsigned int uiFrom) { return uiFrom > 0 ? uiFrom - 1 : 0; };
    switch (eKeyID)
    {
    case KEYID_ENTER:
        SetFocussable(false);
        break;
    case KEYID_DOWN:
    case KEYID_RIGHT:
        if (!bSelection)
        {
            MoveCursor(Forward(uiCursor), bShift);
            ShowCursorAndRestartBlink();
        }
        else if (!bShift)
            MoveCursor(uiEnd, false);
        else
            MoveCursor(uiCursor == uiEnd ? Forward(uiEnd) : Forward(uiStart), true);
        break;
    case KEYID_UP:
    case KEYID_LEFT:
        if (!bSelection)
        {
            MoveCursor(Back(uiCursor), bShift);
            ShowCursorAndRestartBlink();
        }
        else if (!bShift)
            MoveCursor(uiStart, false);
        else
            MoveCursor(uiCursor == uiStart ? Back(uiStart) : Back(uiEnd), true);
        break;
    case KEYID_CANCEL:
        if (bSelection)
            m_pkText->ResetSelection();
        break;
    case KEYID_DELETE:
    case KEYID_BACKSPACE:
        if (bSelection)
        {
            m_bProvisional = false;
            m_pkText->DeleteSelection();
            ReportChange();
        }
        else
        {
            // The character after or before the caret's place in the text.
            const unsigned int uiAt = m_pkText->GetOffsetOfIndex(uiCursor);
            if (eKeyID == KEYID_DELETE ? uiAt < m_pkText->GetPasswordLength() : uiAt > 0)
            {
                m_bProvisional = false;
                RemoveCharacter(eKeyID == KEYID_DELETE ? uiAt : uiAt - 1);
                ReportChange();
            }
        }
        break;
    case KEYID_HOME:
    case KEYID_END:
    {
        // The ends of the caret's own line, as on one line the ends of the text:
        // on several lines, a line is what the caret is seen to move along.
        unsigned int uiColumn = 0;
        unsigned int uiLine = 0;
        m_pkText->GetCursorPosition(uiColumn, uiLine);
        const unsigned int uiTo = eKeyID == KEYID_HOME ? 0u : 0xFFFFFFFFu;
        m_bProvisional = false;
        if (bShift)
            m_pkText->ExtendSelection(uiTo, uiLine);
        else
            m_pkText->SetCursorPosition(uiTo, uiLine);
        break;
    }
    default:
        break;
    }
    EnsureCursorVisible();
    InvalidateArea();
    return false;
}

bool CGUIEdit::DoButtonDown(const float& fX, const float& fY)
{
    if (!m_pkText)
        return false;
    unsigned int uiColumn = 0;
    unsigned int uiLine = 0;
    const bool bLines = !m_pkText->IsSingleLine();
    const float fOnLine = bLines ? OnShownLine(fY) : fY;
    m_pkText->GetBestCursorPosition(fX - GetCurrentAbsXPos(), fOnLine - GetCurrentAbsYPos(), uiColumn, uiLine);
    EnsureCursorVisible();
    if (!IsFocussable())
        return false;
    const CGUIEvent* pkEvent = CGUIComponentManager::GetInstance().GetEventHandler().GetCurrentEvent();
    m_bProvisional = false;
    if (pkEvent && (pkEvent->GetModifiers() & MODIFIER_SHIFT) != 0)
        m_pkText->ExtendSelection(uiColumn, uiLine);
    else
        m_pkText->SetCursorPosition(uiColumn, uiLine);
    if (bLines)
        EnsureCursorVisible();
    ShowCursorAndRestartBlink();
    InvalidateArea();
    return true;
}

bool CGUIEdit::DoDrag(const float&, const float&, const float& fX, const float& fY)
{
    if (!m_pkText)
        return false;
    unsigned int uiColumn = 0;
    unsigned int uiLine = 0;
    m_pkText->GetBestCursorPosition(fX - GetCurrentAbsXPos(), fY - GetCurrentAbsYPos(), uiColumn, uiLine);
    m_bProvisional = false;
    if (IsFocussable())
        m_pkText->ExtendSelection(uiColumn, uiLine);
    else
        m_pkText->SetCursorPosition(uiColumn, uiLine);
    EnsureCursorVisible();
    InvalidateArea();
    return true;
}

bool CGUIEdit::DoDoubleClick(const float&, const float&)
{
    if (!m_pkText || !IsFocussable())
        return false;
    m_bProvisional = false;
    m_pkText->SelectAll();
    EnsureCursorVisible();
    InvalidateArea();
    return true;
}

void CGUIEdit::GetFocus()
{
    if (!m_pkText)
        return;
    m_pkText->SetCursorVisible(true);
    Timer().RemoveAnimationCallback(this);
    Timer().AddAnimationCallback(BLINK_INTERVAL, this);
    InvalidateArea();
}

void CGUIEdit::DoAnimate(const float&)
{
    if (!m_pkText)
        return;
    m_pkText->ToggleCursor();
    CGUIComponentManager::GetInstance().GetGfxWrap().InvalidateRect(m_pkText->GetCursorAbsRect());
}

void CGUIEdit::LoseFocus()
{
    if (!m_pkText)
        return;
    m_pkText->ResetSelection();
    if (m_bResetCursor)
    {
        m_bProvisional = false;
        m_pkText->SetCursorPosition(0, 0);
        EnsureCursorVisible();
        m_pkText->SetCursorVisible(false);
        Timer().RemoveAnimationCallback(this);
    }
    InvalidateArea();
}

void CGUIEdit::SetWidth(const float& fWidth)
{
    CGUIObject::SetWidth(fWidth);
    if (!m_pkText)
        return;
    float fRequiredWidth = 0.0f;
    float fRequiredHeight = 0.0f;
    m_pkText->GetRequiredTextSpace(fRequiredWidth, fRequiredHeight);
    m_pkText->SetTextWidth(fRequiredWidth > fWidth ? fRequiredWidth : fWidth);
    // Lines wrapped anew may take the caret's line out of sight.
    if (!m_pkText->IsSingleLine())
        EnsureCursorVisible();
}

void CGUIEdit::SetHeight(const float& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    if (!m_pkText)
        return;
    m_pkText->SetTextHeight(fHeight);
    // Fewer lines may fit, and the text's new box moves a block aligned in it.
    if (!m_pkText->IsSingleLine())
        EnsureCursorVisible();
}

bool CGUIEdit::DoDraw()
{
    if (!m_pkText)
        return true;
    if (m_pkText->IsSingleLine())
    {
        m_pkText->PrintText();
        return true;
    }
    // Several lines show only those that lie whole inside the edit: a line cut
    // at the edit's edge would show what the caret cannot reach. The text's box
    // follows its lines only after an edit (a record or a new height gives it the
    // edit's), so the shown lines clip the text in its place.
    const CGUIRect kShown = ShownLines();
    CGfxWrap& kGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kSaved;
    kGfx.GetCliprect(kSaved);
    CGUIRect kClip(kSaved);
    kClip.InterSect(kShown);
    if (!kClip.IsValid())
        return true;
    CGUIRect kOwn(kShown);
    kOwn.Move(-GetAbsXPos(), -GetAbsYPos());
    m_pkText->SetOwnClipRect(kOwn);
    // The selection and the cursor too.
    kGfx.SetCliprect(kClip);
    m_pkText->PrintText();
    kGfx.SetCliprect(kSaved);
    return true;
}

void CGUIEdit::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(EDIT_CLASS_VERSION, EDIT_OLDEST_CLASS_VERSION);
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    CGUIFactoryManager& kFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    m_bProvisional = false;
    try
    {
        if (uiVersion >= 4)
            CGUIObject::ReadFromStream();
        delete m_pkText;
        m_pkText = nullptr;
        CGUIText* pkText = kFactories.LoadTextFromStream();
        m_pkText = dynamic_cast<CGUIEditableText*>(pkText);
        if (!m_pkText)
        {
            delete pkText;
            MakeEmptyText();
        }
        m_pkText->SetParent(this);
        if (uiVersion >= 5)
            kReader.DeleteCommentTag("GUIEdit");
        m_eAccepted = static_cast<AcceptedChars_t>(static_cast<unsigned char>(kReader.ReadInt("AcceptedCharSet")));
        SetMaxLength(kReader.ReadInt("MaxLength"));
        if (uiVersion >= 3)
            m_bResetCursor = kReader.ReadBool("ResetCursorWhenFocusLost");
        if (uiVersion >= 5)
            kReader.DeleteCommentTag("/GUIEdit");
        if (uiVersion <= 3)
            CGUIObject::ReadFromStream();
    }
    catch (...)
    {
        // A broken record leaves an edit that still works.
        if (!m_pkText)
            MakeEmptyText();
        throw;
    }
    // Narrower by what it holds: the editable text keeps its box wider than the
    // edit (as wide as any text), so the box alone would never tell.
    const ListNode<float>* pkLast = m_pkText->GetWidths().GetLastNode();
    const float fContent = pkLast ? pkLast->value : 0.0f;
    if (fContent < GetWidth() || m_pkText->GetTextWidth() < GetWidth())
    {
        if (m_pkText->GetRelXPos() != 0.0f)
            m_pkText->SetRelXPos(0.0f);
        if (m_pkText->GetRelYPos() != 0.0f)
            m_pkText->SetRelYPos(0.0f);
        if (m_pkText->GetTextWidth() != GetWidth())
            m_pkText->SetTextWidth(GetWidth());
        if (m_pkText->GetTextHeight() != GetHeight())
            m_pkText->SetTextHeight(GetHeight());
    }
    else if (!(m_pkText->GetTextHeight() > 0.0f))
    {
        // A wider text whose record leaves its box empty has no line to show in:
        // it takes the edit's height as a narrower one does, and the part around
        // the cursor shows, as after an edit.
        if (m_pkText->GetRelYPos() != 0.0f)
            m_pkText->SetRelYPos(0.0f);
        m_pkText->SetTextHeight(GetHeight());
        EnsureCursorVisible();
    }
    // Several lines show the caret's from the start, as after an edit, whatever
    // box the record gave them.
    if (!m_pkText->IsSingleLine())
        EnsureCursorVisible();
}

void CGUIEdit::WriteToStream(const bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, EDIT_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteTextToFile(m_pkText);
    kWriter.WriteCommentTag("GUIEdit");
    kWriter.WriteInt(m_eAccepted, "AcceptedCharSet");
    kWriter.WriteInt(m_iMaxLength, "MaxLength");
    kWriter.WriteBool(m_bResetCursor, "ResetCursorWhenFocusLost");
    kWriter.WriteCommentTag("/GUIEdit");
    WriteStreamingFooter(bWriteClassID);
}
