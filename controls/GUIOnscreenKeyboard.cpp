/*
 * Implements an on-screen keyboard control: a layout read from a resource holds pages of rows of
 * keys whose rectangles are relative to a key area at the bottom of the object, and pressing a key
 * sends its code to a target edit or switches the page. A press goes through GetKeyIndex to set
 * m_bKeyPressed and the pressed row and index, and arms a long-press timer; DoAnimate then either
 * repeats backspace or opens a box of sub-keys, growing the object upward when the box needs room.
 * DoDrag follows the finger between keys and sub-keys, and DoButtonUp stops the timer, inserts the
 * pressed key or selected sub-key through InsertKey, clears the selection and restores the size.
 * DoDraw draws the keys that meet the redrawn rectangle and then the pressed key's overlay, and
 * the stream methods read and write the look, ending by loading the layout.
 */
#include "Include/Core/Control/GUIOnscreenKeyboard.h"

#include "comps/eC/code/eC_Saturate.h"
#include "controls/GUIImageRequests.h"
#include "controls/GUIOnscreenKeyboardLayout.h"
#include "core/GUIComponentManager.h"
#include "core/GUIEventHandler.h"
#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "core/GUITimer.h"
#include "dynamics/GUIKeyboardBehaviour.h"
#include "Include/Core/Control/GUI.h"
#include "Include/Core/Control/GUIBaseInputField.h"
#include "Include/Core/Control/GUIEdit.h"
#include "resources/GUIGeneralResourceManager.h"
#include "resources/GUIResourceFileHandler.h"
#include "resources/GUIResourceManager.h"
#include "resources/GUIStreamReaderBinary.h"
#include "resources/GUIStreamReaderXML.h"
#include "resources/GUIStreamWriter.h"
#include "wrappers/GUIFileSysWrap.h"
#include "wrappers/GfxWrap.h"

#include <cmath>
#include <memory>
#include <new>

namespace
{
typedef CGUIOnscreenKeyboardLayout Layout_t;
typedef CGUIOnscreenKeyboardLayout::KeyboardPage_t Page_t;
typedef CGUIOnscreenKeyboardLayout::KeyboardKey_t Key_t;

const ImageResource_t ceDefaultKeyImage = -41;
const ImageResource_t ceDefaultSelectedImage = -44;
const FontResource_t ceDefaultFont = -2;
// Key code treated as backspace: held, it repeats instead of opening a sub-key box.
const unsigned int cuiBackspace = 8;
// Inert, and pressed it keeps the idle label colour.
const unsigned char cubInertKey = 3;

CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}

// Left and top inclusive, right and bottom exclusive.
bool Contains(const CGUIRect& kRect, float fX, float fY)
{
    // An invalid rectangle, such as the cleared sub-key box, contains no point.
    return kRect.IsValid() && fX >= kRect.GetX1() && fX < kRect.GetX2() && fY >= kRect.GetY1() &&
           fY < kRect.GetY2();
}

// Works on a copy, so the key's stored relative rectangle is left as it is.
CGUIRect Moved(CGUIRect kRect, float fDX, float fDY)
{
    kRect.Move(fDX, fDY);
    return kRect;
}
}  // namespace

void OnScreenKeyboardLayoutInterpreter::Interpret(eC_File* pkFile)
{
    // Without a keyboard the file is neither read nor closed here.
    if (m_pkKeyboard)
        m_pkKeyboard->LoadLayout(pkFile, m_kSuffix, m_kName);
}

CGUIOnscreenKeyboard::CGUIOnscreenKeyboard()
    : m_eLayoutResource(0),
      m_eFont(0),
      m_eKeyImage(0),
      m_eSelectedKeyImage(0),
      m_ePreviewImage(0),
      m_uiTargetObject(0),
      m_pkTargetEdit(nullptr),
      m_ubCurrentPage(0),
      m_pkLayout(nullptr),
      m_bSubKeysShown(false),
      m_bKeyPressed(false),
      m_uiPressedRow(0),
      m_uiPressedIndex(0),
      m_bSubKeySelected(false),
      m_uiSubKeyRow(0),
      m_uiSubKeyIndex(0),
      m_bUsePreview(false),
      m_bAllowSubKeys(false),
      m_bEnlarged(false),
      m_fSavedY(0.0f),
      m_fKeyAreaHeight(0.0f),
      m_bLongPress(false)
{
    // Init sets the working defaults and requests the default font and images.
    Init();
}

CGUIOnscreenKeyboard::~CGUIOnscreenKeyboard()
{
    // The timer callback is removed so that no pending long-press or repeat callback reaches a
    // destroyed keyboard.
    DeInit();
    Timer().RemoveAnimationCallback(this);
}

void CGUIOnscreenKeyboard::Init()
{
    SetXMLTag("OnScreenKeyboard");
    m_eLayoutResource = 0;
    // Each default ID is requested here and released by DeInit, so requests stay paired.
    m_eFont = ceDefaultFont;
    m_eKeyImage = ceDefaultKeyImage;
    m_eSelectedKeyImage = ceDefaultSelectedImage;
    m_ePreviewImage = ceDefaultSelectedImage;
    NFontRequests::Request(m_eFont);
    NImageRequests::RequestEach({m_eKeyImage, m_eSelectedKeyImage, m_ePreviewImage});
    m_kNinePatch = CGUINinePatch(5, 5, 5, 5);
    m_uiTargetObject = 0;
    m_pkTargetEdit = nullptr;
    m_ubCurrentPage = 0;
    m_bSubKeysShown = false;
    m_kSubKeyBox = CGUIRect();
    // ClearSelection resets the press state and the sub-key state together.
    ClearSelection();
    m_bUsePreview = false;
    m_bAllowSubKeys = false;
    m_bEnlarged = false;
    m_fSavedY = 0.0f;
    m_fKeyAreaHeight = 0.0f;
    m_bLongPress = false;
    AddColorProperty(INDEX_FONT_COLOR, false, 0xFF000000u, 0);
    AddColorProperty(INDEX_FONT_COLOR_SELECTED, false, 0xFF000000u, 0);
    AddColorProperty(INDEX_BACKGROUND_COLOR, false, 0xFFCCCCCCu, 0);
    AddColorProperty(INDEX_BACKGROUND_COLOR_SELECTED, false, 0xFF888888u, 0);
    AddColorProperty(INDEX_BACKGROUND_COLOR_OVERLAY, false, 0xFFFFFFFFu, 0);
    // The keyboard takes no focus, so tapping it leaves the focus on the edit that GetObject falls
    // back to.
    SetFocussable(false);
}

void CGUIOnscreenKeyboard::DeInit()
{
    // The IDs become 0, so that nothing is given back twice when a record fails
    // after this and the destructor runs.
    NFontRequests::Release(m_eFont);
    NImageRequests::Release(m_eKeyImage);
    NImageRequests::Release(m_eSelectedKeyImage);
    NImageRequests::Release(m_ePreviewImage);
    // The layout is owned here and deleted with the requests; the null keeps a later LoadLayout
    // from reading into a freed layout.
    delete m_pkLayout;
    m_pkLayout = nullptr;
}

void CGUIOnscreenKeyboard::ClearSelection()
{
    // The indices go back to 0 as well, so later callers must test m_bKeyPressed, not the indices,
    // to know whether a key is held.
    m_bKeyPressed = false;
    m_bSubKeySelected = false;
    m_uiPressedRow = 0;
    m_uiPressedIndex = 0;
    m_uiSubKeyRow = 0;
    m_uiSubKeyIndex = 0;
}

void CGUIOnscreenKeyboard::ArmTimer(unsigned int uiInterval)
{
    // Removing first leaves a single pending callback and restarts the interval from now.
    Timer().RemoveAnimationCallback(this);
    Timer().AddAnimationCallback(uiInterval, this);
}

namespace
{
Page_t* PageOf(CGUIOnscreenKeyboardLayout* pkLayout, unsigned char ubPage)
{
    return pkLayout ? pkLayout->GetPage(ubPage) : nullptr;
}

Key_t* KeyOf(Page_t* pkPage, unsigned int uiRow, unsigned int uiIndex)
{
    // Every key lookup goes through here, so a stale row or index after a page change or layout
    // reload yields null rather than an out-of-range access.
    if (!pkPage || uiRow >= pkPage->kRows.GetQuantity() || !pkPage->kRows[uiRow])
        return nullptr;
    CGUIOnscreenKeyboardLayout::KeyboardLine_t& kRow = *pkPage->kRows[uiRow];
    return uiIndex < kRow.kKeys.GetQuantity() ? kRow.kKeys[uiIndex] : nullptr;
}

unsigned int SubKeyCount(const Key_t& kKey)
{
    // A key without a sub-key list counts zero.
    return kKey.pkSubKeys ? kKey.pkSubKeys->kKeys.GetQuantity() : 0;
}
}  // namespace

void CGUIOnscreenKeyboard::InvalidateKey(unsigned int uiRow, unsigned int uiIndex)
{
    Key_t* pkKey = KeyOf(PageOf(m_pkLayout, m_ubCurrentPage), uiRow, uiIndex);
    if (!pkKey)
        return;
    // The keys lie in the bottom key-area height of the object.
    const CGUIRect kAbsRect = GetAbsRect();
    // Example: an absolute rectangle from y 100 to 400 with a key area of 200 puts the key area's
    // origin at y 200, so a key at relative y 40 is invalidated at y 240.
    CGUIRect kRect = Moved(pkKey->kRect, kAbsRect.GetX1(), kAbsRect.GetY2() - m_fKeyAreaHeight);
    if (!kRect.IsValid())
        return;
    // The preview reaches over the row above; it goes with the key.
    if (m_bUsePreview)
        kRect.Union(PreviewRect(kRect));
    Gfx().InvalidateRect(kRect);
}

void CGUIOnscreenKeyboard::CloseSubKeyBox()
{
    m_bSubKeysShown = false;
    // A stale box would swallow touches meant for the keys below it.
    m_kSubKeyBox = CGUIRect();
}

void CGUIOnscreenKeyboard::RestoreSize()
{
    // The old, enlarged area is invalidated before the move and the new one after, so both the
    // vacated strip and the restored keyboard are redrawn.
    InvalidateArea();
    SetRelYPos(m_fSavedY);
    // The base's SetHeight keeps the key rectangles, which DoAnimate left unchanged, and
    // m_fKeyAreaHeight, which already holds the height from before the enlargement.
    CGUIObject::SetHeight(m_fKeyAreaHeight);
    InvalidateArea();
    m_bEnlarged = false;
}

void CGUIOnscreenKeyboard::SetWidth(const float& fWidth)
{
    CGUIObject::SetWidth(fWidth);
    // Key rectangles are recomputed for the new size once a layout exists; until then LoadLayout
    // computes them.
    if (m_pkLayout)
        m_pkLayout->CalcKeyRects(fWidth, GetHeight());
}

void CGUIOnscreenKeyboard::SetHeight(const float& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    // A height set from outside also becomes the key area's height, so the keys fill the whole
    // object.
    m_fKeyAreaHeight = fHeight;
    if (m_pkLayout)
        m_pkLayout->CalcKeyRects(GetWidth(), fHeight);
}

// bIsSubKey is set only on the sub-key path and left as the caller passed it otherwise, so callers
// start it at false.
bool CGUIOnscreenKeyboard::GetKeyIndex(const float& fX, const float& fY, bool& bIsSubKey, unsigned int& uiRow,
                                       unsigned int& uiIndex) const
{
    Page_t* pkPage = PageOf(m_pkLayout, m_ubCurrentPage);
    // An open sub-key box is tested first and takes every point inside it, so a point in one of
    // its gaps hits nothing rather than the key beneath.
    if (m_bSubKeysShown && Contains(m_kSubKeyBox, fX, fY))
    {
        Key_t* pkKey = m_bKeyPressed ? KeyOf(pkPage, m_uiPressedRow, m_uiPressedIndex) : nullptr;
        if (!pkKey || !pkKey->pkSubKeys)
            return false;
        // Sub-key rectangles are absolute, as DrawSubKeyBox stores them, so the raw point is
        // compared.
        for (unsigned int uiSub = 0; uiSub < SubKeyCount(*pkKey); ++uiSub)
        {
            const Key_t* pkSub = pkKey->pkSubKeys->kKeys[uiSub];
            if (pkSub && Contains(pkSub->kRect, fX, fY))
            {
                bIsSubKey = true;
                // A sub-key reports row 0 and its place in the flat sub-key list.
                uiRow = 0;
                uiIndex = uiSub;
                return true;
            }
        }
        return false;
    }
    if (!pkPage)
        return false;
    const unsigned int uiRows = pkPage->kRows.GetQuantity();
    // Without rows or key area every row would be a division by zero.
    if (uiRows == 0 || !(m_fKeyAreaHeight > 0.0f))
        return false;
    const CGUIRect kAbsRect = GetAbsRect();
    // Rows are taken as equal strips of the key area: with a key area of 200 and 4 rows, a point
    // 120 below the key area's top falls in row 2.
    const float fRowHeight = m_fKeyAreaHeight / static_cast<float>(uiRows);
    const float fKeyY = fY - (kAbsRect.GetY2() - m_fKeyAreaHeight);
    const int32_t iRow = eC_SaturateToInt(std::floor(fKeyY / fRowHeight));
    // Points above the key area count as the last row, as those below it.
    const unsigned int uiHitRow =
        iRow < 0 || static_cast<uint32_t>(iRow) >= uiRows ? uiRows - 1 : static_cast<unsigned int>(iRow);
    // Key rectangles are relative to the key area, so both coordinates are shifted before the
    // test.
    const float fKeyX = fX - kAbsRect.GetX1();
    const CGUIOnscreenKeyboardLayout::KeyboardLine_t* pkRow = pkPage->kRows[uiHitRow];
    if (!pkRow)
        return false;
    for (unsigned int uiKey = 0; uiKey < pkRow->kKeys.GetQuantity(); ++uiKey)
    {
        const Key_t* pkKey = pkRow->kKeys[uiKey];
        if (pkKey && Contains(pkKey->kRect, fKeyX, fKeyY))
        {
            uiRow = uiHitRow;
            uiIndex = uiKey;
            return true;
        }
    }
    return false;
}

bool CGUIOnscreenKeyboard::DoButtonDown(const float& fX, const float& fY)
{
    bool bIsSubKey = false;
    unsigned int uiRow = 0;
    unsigned int uiIndex = 0;
    // A miss, or a keyboard without a layout, drops any selection, so the release inserts nothing.
    if (!m_pkLayout || !GetKeyIndex(fX, fY, bIsSubKey, uiRow, uiIndex))
    {
        ClearSelection();
        return true;
    }
    // A press inside an open sub-key box selects that sub-key and redraws the box; the held key
    // and its timer stay as they are.
    if (bIsSubKey)
    {
        if (!m_bSubKeySelected || m_uiSubKeyIndex != uiIndex)
        {
            Gfx().InvalidateRect(m_kSubKeyBox);
            m_bSubKeySelected = true;
            m_uiSubKeyRow = 0;
            m_uiSubKeyIndex = uiIndex;
        }
        InvalidateArea();
        return true;
    }
    // A new press on a main key replaces any earlier one and drops the sub-key selection.
    m_bKeyPressed = true;
    m_uiPressedRow = uiRow;
    m_uiPressedIndex = uiIndex;
    m_bSubKeySelected = false;
    m_uiSubKeyRow = 0;
    m_uiSubKeyIndex = 0;
    if (KeyOf(PageOf(m_pkLayout, m_ubCurrentPage), uiRow, uiIndex))
    {
        // The long-press flag is reset for this press before the timer is armed, so DoButtonUp can
        // tell a repeated backspace from a tap.
        m_bLongPress = false;
        ArmTimer(LONG_PRESS_INTERVAL);
        InvalidateKey(uiRow, uiIndex);
    }
    return true;
}

bool CGUIOnscreenKeyboard::DoDrag(const float&, const float&, const float& fX, const float& fY)
{
    bool bIsSubKey = false;
    unsigned int uiRow = 0;
    unsigned int uiIndex = 0;
    // Moving off every key drops the selection, so releasing there inserts nothing.
    if (!GetKeyIndex(fX, fY, bIsSubKey, uiRow, uiIndex))
        ClearSelection();
    else if (bIsSubKey)
    {
        if (!m_bSubKeySelected || m_uiSubKeyIndex != uiIndex)
        {
            Gfx().InvalidateRect(m_kSubKeyBox);
            m_bSubKeySelected = true;
            m_uiSubKeyRow = 0;
            m_uiSubKeyIndex = uiIndex;
        }
    }
    else if (!m_bKeyPressed || uiRow != m_uiPressedRow || uiIndex != m_uiPressedIndex)
    {
        // Another key: its own long press starts.
        ArmTimer(LONG_PRESS_INTERVAL);
        if (m_kSubKeyBox.IsValid())
            Gfx().InvalidateRect(m_kSubKeyBox);
        InvalidateKey(m_uiPressedRow, m_uiPressedIndex);
        InvalidateKey(uiRow, uiIndex);
        if (m_bSubKeysShown)
        {
            // The keyboard stays enlarged until the release.
            CloseSubKeyBox();
            m_bSubKeySelected = false;
            m_uiSubKeyRow = 0;
            m_uiSubKeyIndex = 0;
        }
        m_bKeyPressed = true;
        m_uiPressedRow = uiRow;
        m_uiPressedIndex = uiIndex;
    }
    // The whole object is redrawn after every move, besides the narrower invalidations above.
    InvalidateArea();
    return true;
}

void CGUIOnscreenKeyboard::DoAnimate(const float&)
{
    // Runs once per arming: the flag records that the press became a long one, and the callback is
    // removed.
    m_bLongPress = true;
    Timer().RemoveAnimationCallback(this);
    Key_t* pkKey = m_bKeyPressed ? KeyOf(PageOf(m_pkLayout, m_ubCurrentPage), m_uiPressedRow, m_uiPressedIndex)
                                 : nullptr;
    if (!pkKey)
        return;
    // Backspace repeats: one deletion now and one more every REPEAT_INTERVAL until DoButtonUp
    // removes the callback.
    if (pkKey->ubType == Layout_t::KEY_SPECIAL && pkKey->uiCode == cuiBackspace)
    {
        InsertKey();
        Timer().AddAnimationCallback(REPEAT_INTERVAL, this);
        return;
    }
    // A keyboard this narrow has no room for a box between its margins.
    if (!m_bAllowSubKeys || !(GetWidth() > 2.0f * BOX_MARGIN))
        return;
    // The box counts as shown even for a key without sub-keys; DoDraw draws a box only when
    // pkSubKeys is present too.
    m_bSubKeysShown = true;
    // The box's rectangle is set when it is drawn, which not every key's box is.
    m_kSubKeyBox = CGUIRect();
    if (!pkKey->pkSubKeys)
        return;
    // The box needs one key height per sub-key row; when that is more than the space above the
    // key, the object grows upward. Example: a key at relative y 40 and 40 high with 2 sub-key
    // rows needs 80 > 40, so a 200 key area becomes a 280 high object.
    const float fNeeded = static_cast<float>(pkKey->pkSubKeys->uiRowCount) * pkKey->kRect.GetHeight();
    if (fNeeded > pkKey->kRect.GetY1())
    {
        const float fWanted = m_fKeyAreaHeight + fNeeded;
        const float fHeight = GetHeight();
        if (fWanted != fHeight)
        {
            // Only the first enlargement saves the height and position, so RestoreSize returns to
            // the unenlarged state even if a box then opens on another key.
            if (!m_bEnlarged)
            {
                m_fKeyAreaHeight = fHeight;
                m_fSavedY = GetRelYPos();
                m_bEnlarged = true;
            }
            InvalidateArea();
            // The top moves up by the growth, so the bottom edge and the key area stay where they
            // were on screen.
            SetRelYPos(GetRelYPos() - (fWanted - fHeight));
            // The base's: the keys keep their rectangles in the bottom key area.
            CGUIObject::SetHeight(fWanted);
            InvalidateArea();
        }
    }
    InvalidateArea();
}

bool CGUIOnscreenKeyboard::DoButtonUp(const float&, const float&)
{
    // Stops a pending long press or backspace repeat.
    Timer().RemoveAnimationCallback(this);
    if (m_bSubKeysShown)
    {
        InvalidateArea();
        CloseSubKeyBox();
    }
    // The lookup uses the pressed indices even when nothing is held, as ClearSelection leaves them
    // at 0; only m_bKeyPressed decides the insertion.
    if (Key_t* pkKey = KeyOf(PageOf(m_pkLayout, m_ubCurrentPage), m_uiPressedRow, m_uiPressedIndex))
    {
        InvalidateKey(m_uiPressedRow, m_uiPressedIndex);
        // A held backspace has repeated already.
        const bool bHeldBackspace =
            pkKey->ubType == Layout_t::KEY_SPECIAL && pkKey->uiCode == cuiBackspace && m_bLongPress;
        if (m_bKeyPressed && !bHeldBackspace)
            InsertKey();
    }
    // The selection is cleared after the insertion, which reads the pressed and sub-key indices.
    ClearSelection();
    if (m_bEnlarged)
        RestoreSize();
    return true;
}

void CGUIOnscreenKeyboard::InsertKey()
{
    const Key_t* pkKey = KeyOf(PageOf(m_pkLayout, m_ubCurrentPage), m_uiPressedRow, m_uiPressedIndex);
    if (!pkKey)
        return;
    // A selected sub-key stands in for the held key; an index beyond the list inserts nothing.
    if (m_bSubKeySelected && pkKey->pkSubKeys)
    {
        if (m_uiSubKeyIndex >= SubKeyCount(*pkKey) || !pkKey->pkSubKeys->kKeys[m_uiSubKeyIndex])
            return;
        pkKey = pkKey->pkSubKeys->kKeys[m_uiSubKeyIndex];
    }
    switch (pkKey->ubType)
    {
    case Layout_t::KEY_CHARACTER:
    case Layout_t::KEY_SPECIAL:
        // Character and special keys both send their code to the target edit found at this moment;
        // with no such edit the key is dropped.
        if (CGUIEdit* pkEdit = GetObject())
            CGUIKeyboardBehaviour::SendKey(*pkEdit, pkKey->uiCode);
        break;
    case Layout_t::KEY_TO_UPPERCASE:
    case Layout_t::KEY_TO_LOWERCASE:
    case Layout_t::KEY_TO_NUMERIC:
    case Layout_t::KEY_TO_SYMBOLS:
    {
        static const Layout_t::KeyboardPageType_t caePages[] = {Layout_t::PAGE_UPPERCASE, Layout_t::PAGE_LOWERCASE,
                                                                Layout_t::PAGE_NUMERIC, Layout_t::PAGE_SYMBOLS};
        unsigned char ubPage = 0;
        // The page is picked by the key type's offset from KEY_TO_UPPERCASE, so the four
        // page-switch types must stay consecutive in the order of caePages; a layout without that
        // page keeps the current one.
        if (m_pkLayout->FindPage(caePages[pkKey->ubType - Layout_t::KEY_TO_UPPERCASE], ubPage))
        {
            // Switching the page clears the selection, as the pressed indices belong to the old
            // page.
            m_ubCurrentPage = ubPage;
            ClearSelection();
            InvalidateArea();
        }
        break;
    }
    default:
        break;
    }
}

CGUIEdit* CGUIOnscreenKeyboard::GetObject()
{
    CGUIObject* pkObject = nullptr;
    // A non-zero target ID names the object to type into; 0 means the focussed object.
    if (m_uiTargetObject != 0)
        pkObject = CGUI::ms_pkInstance ? CGUI::ms_pkInstance->GetObjectByID(m_uiTargetObject, false) : nullptr;
    else
        pkObject = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    m_pkTargetEdit = dynamic_cast<CGUIEdit*>(pkObject);
    // Only an explicit target may be an input field, whose own edit then receives the keys.
    if (!m_pkTargetEdit && m_uiTargetObject != 0)
        if (CGUIBaseInputField* pkField = dynamic_cast<CGUIBaseInputField*>(pkObject))
            m_pkTargetEdit = pkField->GetEdit();
    // The edit is looked up anew on every call; m_pkTargetEdit only keeps the last result.
    return m_pkTargetEdit;
}

void CGUIOnscreenKeyboard::LoadLayout(const GeneralResource_t& eLayoutID)
{
    // A file that cannot be read leaves the keyboard without a layout.
    ApplyKeyboardLayoutResource(eLayoutID, [this, &eLayoutID](const eC_String& kSuffix, const eC_String& kName) {
        OnScreenKeyboardLayoutInterpreter kInterpreter(this, kSuffix, kName);
        CGUIComponentManager::GetInstance().GetGeneralResourceManager().ApplyInterpreter(eLayoutID, kInterpreter);
    });
}

void CGUIOnscreenKeyboard::LoadLayout(eC_File* pkFile, const eC_String& kSuffix, const eC_String& kName)
{
    std::unique_ptr<CGUIStreamReader> pkReader;
    // The reader is chosen by suffix: exactly "xml" selects the XML reader, any other suffix the
    // binary one.
    if (kSuffix == eC_String("xml"))
        pkReader.reset(new (std::nothrow) CGUIStreamReaderXML);
    else
        pkReader.reset(new (std::nothrow) CGUIStreamReaderBinary);
    // Without a reader the layout cannot be read: the keyboard keeps what it has.
    if (!pkReader)
        CGUITrace::LogError("CGUIOnscreenKeyboard::LoadLayout: Could not read layout.\n");
    else if (pkFile)
    {
        pkReader->SetStreamingFile(pkFile);
        // An existing layout is read into again rather than replaced.
        if (!m_pkLayout)
            m_pkLayout = new (std::nothrow) CGUIOnscreenKeyboardLayout;
        // Any failure while reading deletes the layout, so no half-read layout remains and DoDraw
        // shows its placeholder text.
        try
        {
            // A layout the heap cannot hold is a layout that cannot be read.
            if (!m_pkLayout)
                throw CGUIException();
            m_pkLayout->ReadFromStream();
        }
        catch (const CGUIStreamingException& kException)
        {
            SayLayoutFileException("CGUIOnscreenKeyboard::LoadLayout", kException, kName);
            delete m_pkLayout;
            m_pkLayout = nullptr;
        }
        catch (...)
        {
            CGUITrace::LogError("CGUIOnscreenKeyboard::LoadLayout: Could not read layout.\n");
            delete m_pkLayout;
            m_pkLayout = nullptr;
        }
    }
    // This cleanup runs on every path, even with a null file or no reader: the reader lets go of
    // the file, and the resource file handler, if present, closes it.
    if (pkReader)
        pkReader->ResetStreamingFile();
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (kRegistry.HasResourceFileHandler())
        kRegistry.GetResourceFileHandler().Close(pkFile);
    pkReader.reset();
    // The key area is reset to the whole current height, and the rectangles are recomputed for the
    // new layout.
    m_fKeyAreaHeight = GetHeight();
    if (m_pkLayout)
        m_pkLayout->CalcKeyRects(GetWidth(), GetHeight());
}

void CGUIOnscreenKeyboard::SetDrawingColor(const unsigned int& uiColor) const
{
    Gfx().SetForegroundColor(uiColor);
}

void CGUIOnscreenKeyboard::DrawKey(eC_String* pkLabel, const float& fX, const float& fY, const float& fWidth,
                                   const float& fHeight, const unsigned int& uiColor)
{
    CGfxWrap& kGfx = Gfx();
    SetDrawingColor(uiColor);
    float fTextWidth = 0.0f;
    float fTextHeight = 0.0f;
    kGfx.RequiredSpace(pkLabel, fTextWidth, fTextHeight);
    // The label is centred horizontally by its measured width; its y is half the given height
    // below fY, and callers pass a height reduced by the font's ascender-to-descender span.
    kGfx.Text(fX + (fWidth - fTextWidth) / 2.0f, fY + fHeight / 2.0f, pkLabel);
}

void CGUIOnscreenKeyboard::DrawSelectedBackground(const CGUIRect& kRect)
{
    // An image ID of 0 means no image, and the selected colour is filled instead.
    if (m_eSelectedKeyImage != 0)
        Gfx().BlitImgNinePatch(m_eSelectedKeyImage, kRect, m_kNinePatch, 255);
    else
    {
        SetDrawingColor(GetColorValue(INDEX_BACKGROUND_COLOR_SELECTED));
        Gfx().FilledRect(kRect);
    }
}

CGUIRect CGUIOnscreenKeyboard::PreviewRect(const CGUIRect& kKey) const
{
    // The preview keeps the key's width and reaches one key height above it, covering the key and
    // the row above.
    CGUIRect kPreview(kKey.GetX1(), kKey.GetY1() - kKey.GetHeight(), kKey.GetX2(), kKey.GetY2());
    const float fLeft = GetAbsXPos();
    // The preview is then shifted sideways to stay BOX_MARGIN inside the object; the right check
    // comes last and wins when the preview is wider than the room.
    if (kPreview.GetX1() < fLeft + BOX_MARGIN)
        kPreview.Move(fLeft + BOX_MARGIN - kPreview.GetX1(), 0.0f);
    const float fRight = fLeft + GetAbsRect().GetWidth();
    if (kPreview.GetX2() > fRight - BOX_MARGIN)
        kPreview.Move(fRight - BOX_MARGIN - kPreview.GetX2(), 0.0f);
    return kPreview;
}

void CGUIOnscreenKeyboard::DrawSubKeyBox(const CGUIRect& kKey, float fLabelSpace)
{
    Key_t* pkKey = KeyOf(PageOf(m_pkLayout, m_ubCurrentPage), m_uiPressedRow, m_uiPressedIndex);
    const unsigned int uiCount = pkKey ? SubKeyCount(*pkKey) : 0;
    const unsigned int uiRows = uiCount != 0 ? pkKey->pkSubKeys->uiRowCount : 0;
    const float fWidth = GetWidth();
    // Without sub-keys, or without room between the margins, nothing is drawn and m_kSubKeyBox
    // stays as it was.
    if (uiRows == 0 || !(fWidth > 2.0f * BOX_MARGIN))
        return;
    // Columns are the rounded-up quotient: 5 sub-keys in 2 rows give 3 columns, so sub-key 4 sits
    // in column 1 of row 1.
    const unsigned int uiColumns = (uiCount + uiRows - 1) / uiRows;
    // kKey is relative to the key area here.
    float fCellWidth = kKey.GetWidth();
    const float fCellHeight = kKey.GetHeight();
    // Cells keep the key's size unless the columns would not fit between the margins; then they
    // share that width evenly.
    if (static_cast<float>(uiColumns) * fCellWidth > fWidth - 2.0f * BOX_MARGIN)
        fCellWidth = (fWidth - 2.0f * BOX_MARGIN) / static_cast<float>(uiColumns);
    const float fBoxWidth = std::ceil(static_cast<float>(uiColumns) * fCellWidth);
    const float fBoxHeight = std::ceil(static_cast<float>(uiRows) * fCellHeight);
    // The box is centred on the key and clamped to the margins; its top lies the box height above
    // the key's top, lowered by BOX_MARGIN so the box overlaps the key.
    float fLeft = std::floor((kKey.GetX1() + kKey.GetX2()) / 2.0f - fBoxWidth / 2.0f);
    if (fLeft < BOX_MARGIN)
        fLeft = BOX_MARGIN;
    if (fLeft > fWidth - BOX_MARGIN - fBoxWidth)
        fLeft = fWidth - BOX_MARGIN - fBoxWidth;
    float fTop = std::floor(kKey.GetY1() - fBoxHeight + BOX_MARGIN);
    const CGUIRect kAbsRect = GetAbsRect();
    // Only here is the box made absolute; m_kSubKeyBox and every sub-key rectangle are stored
    // absolute for GetKeyIndex.
    fLeft += kAbsRect.GetX1();
    fTop += kAbsRect.GetY2() - m_fKeyAreaHeight;
    m_kSubKeyBox = CGUIRect(fLeft, fTop, fLeft + fBoxWidth, fTop + fBoxHeight);

    CGfxWrap& kGfx = Gfx();
    SetDrawingColor(GetColorValue(INDEX_BACKGROUND_COLOR));
    kGfx.FilledRect(m_kSubKeyBox);
    // The border uses a fixed colour, not a colour property.
    SetDrawingColor(0xFF000000u);
    kGfx.Rect(m_kSubKeyBox);
    for (unsigned int uiSub = 0; uiSub < uiCount; ++uiSub)
    {
        Key_t* pkSub = pkKey->pkSubKeys->kKeys[uiSub];
        if (!pkSub)
            continue;
        const float fCellX = fLeft + static_cast<float>(uiSub % uiColumns) * fCellWidth;
        const float fCellY = fTop + static_cast<float>(uiSub / uiColumns) * fCellHeight;
        // Each sub-key's rectangle is overwritten on every draw, so hit tests use the geometry of
        // the last drawn box.
        pkSub->kRect = CGUIRect(fCellX, fCellY, fCellX + fCellWidth, fCellY + fCellHeight);
        unsigned int uiColor = GetColorValue(INDEX_FONT_COLOR);
        if (m_bSubKeySelected && uiSub == m_uiSubKeyIndex)
        {
            SetDrawingColor(GetColorValue(INDEX_BACKGROUND_COLOR_SELECTED));
            kGfx.FilledRect(pkSub->kRect);
            uiColor = GetColorValue(INDEX_FONT_COLOR_SELECTED);
        }
        DrawKey(&pkSub->kLabel, fCellX, fCellY, fCellWidth, fCellHeight - fLabelSpace, uiColor);
    }
}

bool CGUIOnscreenKeyboard::DoDraw()
{
    CGfxWrap& kGfx = Gfx();
    kGfx.SetFont(m_eFont);
    const CGUIRect kAbsRect = GetAbsRect();
    // A keyboard without a layout or pages fills its area and shows a placeholder text instead of
    // keys.
    if (!m_pkLayout || m_pkLayout->GetNumberOfPages() == 0)
    {
        SetDrawingColor(GetColorValue(INDEX_BACKGROUND_COLOR));
        kGfx.FilledRect(kAbsRect);
        SetDrawingColor(GetColorValue(INDEX_FONT_COLOR));
        const eC_String kText("No Layout Loaded");
        float fTextWidth = 0.0f;
        float fTextHeight = 0.0f;
        kGfx.RequiredSpace(&kText, fTextWidth, fTextHeight);
        kGfx.Text(kAbsRect.GetX1() + (GetWidth() - fTextWidth) / 2.0f,
                  kAbsRect.GetY1() + (GetHeight() - fTextHeight) / 2.0f, &kText);
        return true;
    }
    // Labels are drawn in the row height less the font's ascender-to-descender span.
    const float fLabelSpace = static_cast<float>(kGfx.GetAscender() - kGfx.GetDescender());
    const unsigned int uiLabelColor = GetColorValue(INDEX_FONT_COLOR);
    // With a key image the background is not filled, as each key draws its own nine-patch.
    if (m_eKeyImage == 0)
    {
        SetDrawingColor(GetColorValue(INDEX_BACKGROUND_COLOR));
        kGfx.FilledRect(kAbsRect);
    }
    Page_t* pkPage = PageOf(m_pkLayout, m_ubCurrentPage);
    if (!pkPage)
        return true;
    const float fOriginX = kAbsRect.GetX1();
    // The key area's origin, to which the key rectangles are relative.
    const float fOriginY = kAbsRect.GetY2() - m_fKeyAreaHeight;
    const unsigned int uiRows = pkPage->kRows.GetQuantity();
    const float fRowHeight = uiRows != 0 ? m_fKeyAreaHeight / static_cast<float>(uiRows) : 0.0f;
    // Outside a redraw pass (a snapshot into a bitmap plane) there is no redrawn
    // rectangle, and every key is drawn.
    const CGUIRect kRedrawn = kGfx.GetCurrentInvalidatedRect();
    const bool bEveryKey = !kRedrawn.IsValid();
    for (unsigned int uiRow = 0; uiRow < uiRows; ++uiRow)
    {
        if (!pkPage->kRows[uiRow])
            continue;
        eC_TArray<Key_t*>& kKeys = pkPage->kRows[uiRow]->kKeys;
        for (unsigned int uiKey = 0; uiKey < kKeys.GetQuantity(); ++uiKey)
        {
            Key_t* pkKey = kKeys[uiKey];
            if (!pkKey)
                continue;
            const CGUIRect kRect = Moved(pkKey->kRect, fOriginX, fOriginY);
            // Keys with invalid rectangles are skipped, and so is each key outside the redrawn
            // rectangle.
            if (!kRect.IsValid() || (!bEveryKey && !kRect.Overlaps(kRedrawn)))
                continue;
            if (m_bKeyPressed && uiRow == m_uiPressedRow && uiKey == m_uiPressedIndex)
                DrawSelectedBackground(kRect);
            else if (m_eKeyImage != 0)
                kGfx.BlitImgNinePatch(m_eKeyImage, kRect, m_kNinePatch, 255);
            // Labels are placed by the row height, not by the key's own height.
            DrawKey(&pkKey->kLabel, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), fRowHeight - fLabelSpace,
                    uiLabelColor);
        }
    }
    // The pressed key is drawn again after all keys, so its overlay lies over its neighbours.
    Key_t* pkKey = m_bKeyPressed ? KeyOf(pkPage, m_uiPressedRow, m_uiPressedIndex) : nullptr;
    if (!pkKey || pkKey->ubType == cubInertKey)
        return true;
    const CGUIRect kRect = Moved(pkKey->kRect, fOriginX, fOriginY);
    const float fKeyHeight = kRect.GetHeight();
    // Passed relative: DrawSubKeyBox works in key-area coordinates and converts them itself.
    if (pkKey->ubType == Layout_t::KEY_CHARACTER && m_bSubKeysShown && pkKey->pkSubKeys)
        DrawSubKeyBox(pkKey->kRect, fLabelSpace);
    else if (pkKey->ubType == Layout_t::KEY_CHARACTER && m_bUsePreview)
    {
        const CGUIRect kPreview = PreviewRect(kRect);
        if (m_ePreviewImage != 0)
            kGfx.BlitImgNinePatch(m_ePreviewImage, kPreview, m_kNinePatch, 255);
        else
        {
            SetDrawingColor(GetColorValue(INDEX_BACKGROUND_COLOR_OVERLAY));
            kGfx.FilledRect(kPreview);
        }
        DrawKey(&pkKey->kLabel, kPreview.GetX1(), kPreview.GetY1(), kRect.GetWidth(), fKeyHeight - fLabelSpace,
                GetColorValue(INDEX_FONT_COLOR_SELECTED));
    }
    else
    {
        DrawSelectedBackground(kRect);
        DrawKey(&pkKey->kLabel, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), fKeyHeight - fLabelSpace,
                GetColorValue(INDEX_FONT_COLOR_SELECTED));
    }
    return true;
}

void CGUIOnscreenKeyboard::ReadFromStream()
{
    // DeInit first gives back the old requests and drops the layout, so the IDs read below can be
    // requested without leaking; the timer stops because the press state is reset below.
    DeInit();
    Timer().RemoveAnimationCallback(this);
    // The stored version picks which fields follow: version 2 and later carry the preview image,
    // colour and switch, version 3 and later the sub-key switch.
    const unsigned int uiVersion =
        ReadStreamingHeader(ONSCREENKEYBOARD_CLASS_VERSION, ONSCREENKEYBOARD_OLDEST_CLASS_VERSION);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("GUIOnscreenKeyboard");
    // Each ID is requested as it is read: every stored non-zero ID holds one request.
    m_eLayoutResource = kReader.ReadGeneralResourceID("Layout");
    m_eFont = kReader.ReadFontID("Font");
    NFontRequests::Request(m_eFont);
    SetColorProperty(INDEX_FONT_COLOR, kReader.ReadColor("FontColor"));
    SetColorProperty(INDEX_FONT_COLOR_SELECTED, kReader.ReadColor("FontColorSelected"));
    m_eKeyImage = kReader.ReadImageID("ButtonImage");
    NImageRequests::Request(m_eKeyImage);
    SetColorProperty(INDEX_BACKGROUND_COLOR, kReader.ReadColor("BackgroundColor"));
    m_eSelectedKeyImage = kReader.ReadImageID("ButtonImageSelected");
    NImageRequests::Request(m_eSelectedKeyImage);
    SetColorProperty(INDEX_BACKGROUND_COLOR_SELECTED, kReader.ReadColor("BackgroundColorSelected"));
    if (uiVersion >= 2)
    {
        m_ePreviewImage = kReader.ReadImageID("OverlayImage");
        NImageRequests::Request(m_ePreviewImage);
        SetColorProperty(INDEX_BACKGROUND_COLOR_OVERLAY, kReader.ReadColor("BackgroundColorOverlay"));
        m_bUsePreview = kReader.ReadBool("UseOverlay");
    }
    else
    {
        // Records without preview fields get the preview switched on, with no image and the
        // overlay colour that Init uses.
        m_ePreviewImage = 0;
        SetColorProperty(INDEX_BACKGROUND_COLOR_OVERLAY, 0xFFFFFFFFu);
        m_bUsePreview = true;
    }
    // Records before version 3 allow sub-keys.
    m_bAllowSubKeys = uiVersion >= 3 ? kReader.ReadBool("AllowSubChars") : true;
    m_kNinePatch.ReadFromStream();
    m_uiTargetObject = kReader.ReadObjectID("TargetObject");
    kReader.DeleteCommentTag("/GUIOnscreenKeyboard");

    // Runtime state from before the read is dropped, and the current position and height become
    // the unenlarged state.
    m_ubCurrentPage = 0;
    m_pkTargetEdit = nullptr;
    ClearSelection();
    m_bSubKeysShown = false;
    m_kSubKeyBox = CGUIRect();
    m_bEnlarged = false;
    m_bLongPress = false;
    m_fSavedY = GetRelYPos();
    m_fKeyAreaHeight = GetHeight();
    SetFocussable(false);
    // The layout is loaded last, so its key rectangles use the size just read.
    LoadLayout(m_eLayoutResource);
}

void CGUIOnscreenKeyboard::WriteToStream(const bool bWriteClassID)
{
    // Always writes the current class version, in the field order of the reader's newest branch;
    // the object's own fields go without a class ID.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, ONSCREENKEYBOARD_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("GUIOnscreenKeyboard");
    // Only the layout's resource ID is stored; the layout itself is loaded from it again on
    // reading.
    kWriter.WriteGeneralResourceID(m_eLayoutResource, "Layout");
    kWriter.WriteFontID(m_eFont, "Font");
    kWriter.WriteColor(GetColorProperty(INDEX_FONT_COLOR), "FontColor");
    kWriter.WriteColor(GetColorProperty(INDEX_FONT_COLOR_SELECTED), "FontColorSelected");
    kWriter.WriteImageID(m_eKeyImage, "ButtonImage");
    kWriter.WriteColor(GetColorProperty(INDEX_BACKGROUND_COLOR), "BackgroundColor");
    kWriter.WriteImageID(m_eSelectedKeyImage, "ButtonImageSelected");
    kWriter.WriteColor(GetColorProperty(INDEX_BACKGROUND_COLOR_SELECTED), "BackgroundColorSelected");
    kWriter.WriteImageID(m_ePreviewImage, "OverlayImage");
    kWriter.WriteColor(GetColorProperty(INDEX_BACKGROUND_COLOR_OVERLAY), "BackgroundColorOverlay");
    kWriter.WriteBool(m_bUsePreview, "UseOverlay");
    kWriter.WriteBool(m_bAllowSubKeys, "AllowSubChars");
    m_kNinePatch.WriteToStream(false);
    kWriter.WriteObjectID(m_uiTargetObject, "TargetObject");
    kWriter.WriteCommentTag("/GUIOnscreenKeyboard");
    WriteStreamingFooter(bWriteClassID);
}
