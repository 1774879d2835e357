/*
 * Loads, stores and lays out an on-screen keyboard as pages of rows of keys, where each key may
 * own a set of sub-keys and each level owns and frees the level beneath it. ReadFromStream clears
 * the layout, reads the version and hands off to ReadVersion1 (four fixed character groups) or
 * ReadVersion2 (typed pages with weighted keys and sub-keys). While reading, each item is held in
 * a unique_ptr and appended only once complete, so a throw frees the unfinished item.
 * WriteToStream always writes the version 2 form, and CalcKeyRects splits the stored size into row
 * and key rectangles by weight. Two free functions apply a general resource's path to a callback
 * and report a streaming exception with a file name.
 */
#include "controls/GUIOnscreenKeyboardLayout.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITextIntake.h"
#include "comps/eC/code/GUITrace.h"
#include "comps/eC/code/eC_Memory.h"
#include "core/GUIComponentManager.h"
#include "resources/GUIFactoryManager.h"
#include "resources/GUIResourceManager.h"
#include "wrappers/GUIFileSysWrap.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

#include <memory>
#include <new>

namespace
{
// Caller name that the reading helpers pass to the trace and to the reader's count check.
const char* const cacReadFromStream = "CGUIOnscreenKeyboardLayout::ReadFromStream";

// The fewest values one item of each kind takes in a file, tags aside.
const unsigned int cuiValuesPerPage = 2;     // Type, Rows
const unsigned int cuiValuesPerRow = 1;      // NumKeys
const unsigned int cuiValuesPerKey = 5;      // Type, String, Code, Weight, NumSubKeys
const unsigned int cuiValuesPerSubKey = 3;   // Type, String, Code
const unsigned int cuiValuesPerGroupRow = 2; // RowWidth, CharCount
const unsigned int cuiValuesPerChar = 1;     // Char

// Sub-key sets of this many keys and more take two rows.
const unsigned int cuiTwoRowSubKeys = 6;

// UTF-16 units used as the labels of the ENTER and BACK keys in version 1 files.
const unsigned short cusEnterSymbol = 0x23CE;
const unsigned short cusEraseSymbol = 0x232B;

// Uses nothrow new, so running out of memory is logged and becomes a CGUIException; the
// unique_ptrs that callers hold free whatever was built before.
template <typename T>
T* Create()
{
    T* pkItem = new (std::nothrow) T();
    if (!pkItem)
    {
        CGUITrace::LogError(cacReadFromStream, "Out of memory.\n");
        throw CGUIException();
    }
    return pkItem;
}

// Appends an item the caller hands over; it is freed when the array cannot grow.
template <typename T>
void Append(eC_TArray<T*>& kArray, std::unique_ptr<T>& pkItem)
{
    // The item is released into the slot only after the array has grown, so the unique_ptr owns it
    // until the array does.
    const unsigned int uiCount = kArray.GetQuantity();
    if (!kArray.SetQuantity(uiCount + 1, true))
    {
        CGUITrace::LogError(cacReadFromStream, "Out of memory.\n");
        throw CGUIException();
    }
    kArray[uiCount] = pkItem.release();
}

template <typename T>
void DeleteAll(eC_TArray<T*>& kArray)
{
    // Setting the quantity to zero after deleting means a second call finds nothing to delete, so
    // Clear followed by the destructor does not free twice.
    for (unsigned int i = 0; i < kArray.GetQuantity(); ++i)
        delete kArray[i];
    kArray.SetQuantity(0, false);
}

// Refuses a count whose items cannot fit into the bytes that remain.
void CheckCount(CGUIStreamReader& kReader, unsigned int uiCount, unsigned int uiValuesPerItem)
{
    // The exception carries only the current line; SayLayoutFileException fills in an empty file
    // name when it is given one.
    if (!kReader.CheckCount(uiCount, uiValuesPerItem, cacReadFromStream))
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
}

// Refuses a row whose weights add up past what the 8-bit sum holds.
void CheckRowWeight(CGUIStreamReader& kReader, unsigned int uiWeight)
{
    if (uiWeight <= CGUIOnscreenKeyboardLayout::MAX_ROW_WEIGHT)
        return;
    CGUITrace::LogError(eC_String(cacReadFromStream) + ": Row weights add up to " + eC_String(uiWeight) +
                        ", more than " + eC_String(CGUIOnscreenKeyboardLayout::MAX_ROW_WEIGHT) + ".\n");
    throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
}

// A key keeps a copy of the label read, weighed beside the reserve a dialog's
// next record needs. A label that does not fit is refused with one line: the key
// keeps its place, type and code, without a label.
void TakeLabel(CGUIOnscreenKeyboardLayout::KeyboardKey_t& kKey, const eC_String& kLabel)
{
    // Emptying the label on refusal means the result never depends on what Take left in the label.
    if (!CGUITextIntake::Take(kKey.kLabel, kLabel, nullptr, cacReadFromStream, "the key has no label.\n"))
        kKey.kLabel.Empty();
}

// An empty label shows the code as one character.
void TakeLabelOrCode(CGUIOnscreenKeyboardLayout::KeyboardKey_t& kKey, const eC_String& kLabel, unsigned int uiCode)
{
    if (!kLabel.IsEmpty())
    {
        TakeLabel(kKey, kLabel);
        return;
    }
    // Only the low 16 bits become the label, so code 0x1F600 shows as unit 0xF600, while the
    // caller still stores the full code.
    const unsigned short usUnit = static_cast<unsigned short>(uiCode & 0xFFFFu);
    kKey.kLabel = eC_String(&usUnit, 1);
}

// Writes the three values shared by keys and sub-keys in the order ReadVersion2Key reads them; a
// key adds Weight and NumSubKeys afterwards.
void WriteKey(CGUIStreamWriter& kWriter, const CGUIOnscreenKeyboardLayout::KeyboardKey_t& kKey)
{
    kWriter.WriteUInt(kKey.ubType, "Type");
    kWriter.WriteString(kKey.kLabel, "String");
    kWriter.WriteHex(kKey.uiCode, "Code");
}
}  // namespace

// A new key has weight 1, so it takes one width unit in CalcKeyRects; a null pkSubKeys means no
// sub-keys, and the key owns any it has.
CGUIOnscreenKeyboardLayout::KeyboardKey_t::KeyboardKey_t()
    : ubType(0), uiCode(0), ubWeight(1), pkSubKeys(nullptr)
{
}

CGUIOnscreenKeyboardLayout::KeyboardKey_t::~KeyboardKey_t()
{
    delete pkSubKeys;
}

// ReadVersion2Key replaces the default of one row with 1 or 2, depending on the sub-key count.
CGUIOnscreenKeyboardLayout::KeyboardSubKeys_t::KeyboardSubKeys_t() : uiRowCount(1) {}

CGUIOnscreenKeyboardLayout::KeyboardSubKeys_t::~KeyboardSubKeys_t()
{
    DeleteAll(kKeys);
}

CGUIOnscreenKeyboardLayout::KeyboardLine_t::KeyboardLine_t() : uiTotalWeight(0) {}

CGUIOnscreenKeyboardLayout::KeyboardLine_t::~KeyboardLine_t()
{
    DeleteAll(kKeys);
}

// ubIndex is overwritten by CalcKeyRects with the page's position.
CGUIOnscreenKeyboardLayout::KeyboardPage_t::KeyboardPage_t() : eType(PAGE_LOWERCASE), ubIndex(0) {}

CGUIOnscreenKeyboardLayout::KeyboardPage_t::~KeyboardPage_t()
{
    DeleteAll(kRows);
}

// The size stays zero until CalcKeyRects receives non-zero values, so rectangles computed before
// then are empty.
CGUIOnscreenKeyboardLayout::CGUIOnscreenKeyboardLayout() : m_fWidth(0.0f), m_fHeight(0.0f) {}

CGUIOnscreenKeyboardLayout::~CGUIOnscreenKeyboardLayout()
{
    Clear();
}

void CGUIOnscreenKeyboardLayout::Clear()
{
    DeleteAll(m_kPages);
}

CGUIOnscreenKeyboardLayout::KeyboardPage_t* CGUIOnscreenKeyboardLayout::GetPage(const unsigned int& uiIndex)
{
    // An out-of-range index gives null instead of failing, so callers must check the result.
    return uiIndex < m_kPages.GetQuantity() ? m_kPages[uiIndex] : nullptr;
}

bool CGUIOnscreenKeyboardLayout::FindPage(const KeyboardPageType_t& eType, unsigned char& uiIndex)
{
    // The first page of the given type wins, so a later page with a duplicate type is never found;
    // on false, uiIndex is left untouched.
    for (unsigned int i = 0; i < m_kPages.GetQuantity(); ++i)
    {
        if (m_kPages[i]->eType == eType)
        {
            uiIndex = static_cast<unsigned char>(i);
            return true;
        }
    }
    return false;
}

void CGUIOnscreenKeyboardLayout::ReadFromStream()
{
    // Clearing first keeps a new read from mixing with old pages; pages appended before a throw
    // stay in the layout.
    Clear();
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("KeyboardLayout");
    const int iVersion = kReader.ReadInt("Version");
    // Version 0 leaves the layout empty, and any other value besides 1, such as 3 or -1, is read
    // as version 2.
    if (iVersion == 0)
    {
        CGUITrace::LogError(
            "CGUIOnscreenKeyboard::LoadLayout: Invalid file contents. Please select valid keyboard-layout.\n");
        return;
    }
    if (iVersion == 1)
        ReadVersion1();
    else
        ReadVersion2();
    // The closing tag is consumed only when the version reader returns normally.
    kReader.DeleteCommentTag("/KeyboardLayout");
}

void CGUIOnscreenKeyboardLayout::ReadVersion1()
{
    // The four groups in file order, as the page keys name them.
    static const KeyboardPageType_t caeGroupTypes[4] = {PAGE_UPPERCASE, PAGE_LOWERCASE, PAGE_NUMERIC,
                                                         PAGE_SYMBOLS};
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // Version 1 always produces exactly four pages in this order; a page's type comes from its
    // position, not from the file.
    for (KeyboardPageType_t eType : caeGroupTypes)
    {
        kReader.DeleteCommentTag("Group");
        std::unique_ptr<KeyboardPage_t> pkPage(Create<KeyboardPage_t>());
        pkPage->eType = eType;
        const unsigned int uiRows = kReader.ReadUInt("RowCount");
        // Each group row needs at least RowWidth and CharCount, hence two values per row.
        CheckCount(kReader, uiRows, cuiValuesPerGroupRow);
        for (unsigned int uiRow = 0; uiRow < uiRows; ++uiRow)
        {
            kReader.DeleteCommentTag("Row");
            std::unique_ptr<KeyboardLine_t> pkRow(Create<KeyboardLine_t>());
            // The width is read only to move past it; key widths come from CalcKeyRects.
            kReader.ReadFloat("RowWidth");
            const unsigned int uiChars = kReader.ReadUInt("CharCount");
            CheckCount(kReader, uiChars, cuiValuesPerChar);
            // Each character becomes a key of weight 1, so the character count is the row's
            // weight.
            CheckRowWeight(kReader, uiChars);
            for (unsigned int uiChar = 0; uiChar < uiChars; ++uiChar)
            {
                const eC_String kText = kReader.ReadString("Char");
                std::unique_ptr<KeyboardKey_t> pkKey(Create<KeyboardKey_t>());
                // The label is taken first; the control words below then change the type and, for
                // SPACE, ENTER and BACK, replace the label.
                TakeLabel(*pkKey, kText);
                if (kText == "abc")
                    pkKey->ubType = KEY_TO_LOWERCASE;
                else if (kText == "ABC")
                    pkKey->ubType = KEY_TO_UPPERCASE;
                else if (kText == "123")
                    pkKey->ubType = KEY_TO_NUMERIC;
                else if (kText == "SYM")
                    pkKey->ubType = KEY_TO_SYMBOLS;
                else if (kText == "SPACE")
                {
                    pkKey->ubType = KEY_SPECIAL;
                    pkKey->uiCode = 32;
                    pkKey->kLabel = "Space";
                }
                else if (kText == "ENTER")
                {
                    pkKey->ubType = KEY_SPECIAL;
                    pkKey->uiCode = 13;
                    pkKey->kLabel = eC_String(&cusEnterSymbol, 1);
                }
                else if (kText == "BACK")
                {
                    pkKey->ubType = KEY_SPECIAL;
                    pkKey->uiCode = 8;
                    pkKey->kLabel = eC_String(&cusEraseSymbol, 1);
                }
                else
                {
                    pkKey->ubType = KEY_CHARACTER;
                    // The code is the first UTF-16 unit, so the text "ab" gives the code of 'a'
                    // with the label "ab"; empty text gives 0.
                    pkKey->uiCode = kText.IsEmpty() ? 0u : kText.GetInternalUTF16()[0];
                }
                Append(pkRow->kKeys, pkKey);
            }
            // uiChars has already passed CheckRowWeight; the modulo keeps the stored total within
            // 0..255, like the 8-bit sum in CalcKeyRects.
            pkRow->uiTotalWeight = uiChars % 256u;
            kReader.DeleteCommentTag("/Row");
            Append(pkPage->kRows, pkRow);
        }
        kReader.DeleteCommentTag("/Group");
        Append(m_kPages, pkPage);
    }
}

void CGUIOnscreenKeyboardLayout::ReadVersion2()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    const unsigned int uiPages = kReader.ReadUInt("Pages");
    CheckCount(kReader, uiPages, cuiValuesPerPage);
    for (unsigned int uiPage = 0; uiPage < uiPages; ++uiPage)
    {
        kReader.DeleteCommentTag("Page");
        std::unique_ptr<KeyboardPage_t> pkPage(Create<KeyboardPage_t>());
        // The type is masked to its low byte before the cast, so 0x102 becomes page type 2.
        pkPage->eType = static_cast<KeyboardPageType_t>(kReader.ReadUInt("Type") & 0xFFu);
        const unsigned int uiRows = kReader.ReadUInt("Rows");
        // A row may have no keys, so the only minimum per row is its NumKeys value.
        CheckCount(kReader, uiRows, cuiValuesPerRow);
        for (unsigned int uiRow = 0; uiRow < uiRows; ++uiRow)
        {
            // ReadVersion2Row consumes the Row tags itself and returns an item the unique_ptr owns
            // at once.
            std::unique_ptr<KeyboardLine_t> pkRow(ReadVersion2Row());
            Append(pkPage->kRows, pkRow);
        }
        kReader.DeleteCommentTag("/Page");
        Append(m_kPages, pkPage);
    }
}

CGUIOnscreenKeyboardLayout::KeyboardLine_t* CGUIOnscreenKeyboardLayout::ReadVersion2Row()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("Row");
    std::unique_ptr<KeyboardLine_t> pkRow(Create<KeyboardLine_t>());
    const unsigned int uiKeys = kReader.ReadUInt("NumKeys");
    CheckCount(kReader, uiKeys, cuiValuesPerKey);
    unsigned int uiWeight = 0;
    // The sum is an unsigned int and is checked after every key, so the error is raised at the key
    // that first crosses the limit, before that key is appended.
    for (unsigned int uiKey = 0; uiKey < uiKeys; ++uiKey)
    {
        std::unique_ptr<KeyboardKey_t> pkKey(ReadVersion2Key());
        uiWeight += pkKey->ubWeight;
        CheckRowWeight(kReader, uiWeight);
        Append(pkRow->kKeys, pkKey);
    }
    // The stored total equals the sum of the key weights, which is 0 for a row with no keys.
    pkRow->uiTotalWeight = uiWeight;
    kReader.DeleteCommentTag("/Row");
    return pkRow.release();
}

CGUIOnscreenKeyboardLayout::KeyboardKey_t* CGUIOnscreenKeyboardLayout::ReadVersion2Key()
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("Key");
    // All five values are read before any sub-key, so the file must give them in the order Type,
    // String, Code, Weight, NumSubKeys.
    const unsigned char ubType = static_cast<unsigned char>(kReader.ReadUInt("Type") & 0xFFu);
    const eC_String kLabel = kReader.ReadString("String");
    const unsigned int uiCode = kReader.ReadHex("Code");
    const unsigned char ubWeight = kReader.ReadUByte("Weight");
    const unsigned int uiSubKeys = kReader.ReadUInt("NumSubKeys");
    CheckCount(kReader, uiSubKeys, cuiValuesPerSubKey);
    std::unique_ptr<KeyboardSubKeys_t> pkSubKeys;
    // No set is allocated for zero sub-keys, so pkSubKeys stays null, which WriteToStream writes
    // as zero.
    if (uiSubKeys != 0)
    {
        pkSubKeys.reset(Create<KeyboardSubKeys_t>());
        // For example, 5 sub-keys fit in one row, while 6 or more take two rows.
        pkSubKeys->uiRowCount = uiSubKeys < cuiTwoRowSubKeys ? 1u : 2u;
    }
    for (unsigned int uiSubKey = 0; uiSubKey < uiSubKeys; ++uiSubKey)
    {
        kReader.DeleteCommentTag("SubKey");
        const unsigned char ubSubType = static_cast<unsigned char>(kReader.ReadUInt("Type") & 0xFFu);
        const eC_String kSubLabel = kReader.ReadString("String");
        const unsigned int uiSubCode = kReader.ReadHex("Code");
        kReader.DeleteCommentTag("/SubKey");
        std::unique_ptr<KeyboardKey_t> pkSubKey(Create<KeyboardKey_t>());
        pkSubKey->ubType = ubSubType;
        // Sub-keys keep the default weight of 1; an empty label is shown as the character of the
        // code that is passed in.
        TakeLabelOrCode(*pkSubKey, kSubLabel, uiSubCode);
        pkSubKey->uiCode = uiSubCode;
        Append(pkSubKeys->kKeys, pkSubKey);
    }
    kReader.DeleteCommentTag("/Key");
    // The key is built only after its closing tag, so a throw while reading sub-keys frees the set
    // through pkSubKeys.
    std::unique_ptr<KeyboardKey_t> pkKey(Create<KeyboardKey_t>());
    pkKey->ubType = ubType;
    TakeLabelOrCode(*pkKey, kLabel, uiCode);
    pkKey->uiCode = uiCode;
    pkKey->ubWeight = ubWeight;
    pkKey->pkSubKeys = pkSubKeys.release();
    return pkKey.release();
}

void CGUIOnscreenKeyboardLayout::WriteToStream(bool)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("KeyboardLayout");
    kWriter.WriteInt(2, "Version");
    // Counts come before their items, matching the loops in ReadVersion2, so a layout read from
    // version 1 is written back as four version 2 pages.
    kWriter.WriteUInt(m_kPages.GetQuantity(), "Pages");
    for (unsigned int uiPage = 0; uiPage < m_kPages.GetQuantity(); ++uiPage)
    {
        const KeyboardPage_t& kPage = *m_kPages[uiPage];
        kWriter.WriteCommentTag("Page");
        kWriter.WriteUInt(kPage.eType, "Type");
        kWriter.WriteUInt(kPage.kRows.GetQuantity(), "Rows");
        for (unsigned int uiRow = 0; uiRow < kPage.kRows.GetQuantity(); ++uiRow)
        {
            const KeyboardLine_t& kRow = *kPage.kRows[uiRow];
            kWriter.WriteCommentTag("Row");
            kWriter.WriteUInt(kRow.kKeys.GetQuantity(), "NumKeys");
            for (unsigned int uiKey = 0; uiKey < kRow.kKeys.GetQuantity(); ++uiKey)
            {
                const KeyboardKey_t& kKey = *kRow.kKeys[uiKey];
                kWriter.WriteCommentTag("Key");
                WriteKey(kWriter, kKey);
                kWriter.WriteUByte(kKey.ubWeight, "Weight");
                const unsigned int uiSubKeys = kKey.pkSubKeys ? kKey.pkSubKeys->kKeys.GetQuantity() : 0u;
                kWriter.WriteUInt(uiSubKeys, "NumSubKeys");
                for (unsigned int uiSubKey = 0; uiSubKey < uiSubKeys; ++uiSubKey)
                {
                    kWriter.WriteCommentTag("SubKey");
                    WriteKey(kWriter, *kKey.pkSubKeys->kKeys[uiSubKey]);
                    kWriter.WriteCommentTag("/SubKey");
                }
                kWriter.WriteCommentTag("/Key");
            }
            kWriter.WriteCommentTag("/Row");
        }
        kWriter.WriteCommentTag("/Page");
    }
    kWriter.WriteCommentTag("/KeyboardLayout");
}

void CGUIOnscreenKeyboardLayout::CalcKeyRects(const float& fWidth, const float& fHeight)
{
    // A zero argument keeps the stored size, so CalcKeyRects(0, 0) recomputes the rectangles with
    // the size already held.
    if (fWidth != 0.0f)
        m_fWidth = fWidth;
    if (fHeight != 0.0f)
        m_fHeight = fHeight;
    for (unsigned int uiPage = 0; uiPage < m_kPages.GetQuantity(); ++uiPage)
    {
        KeyboardPage_t& kPage = *m_kPages[uiPage];
        // The index is refreshed on every call, so it follows the page's current position.
        kPage.ubIndex = static_cast<unsigned char>(uiPage);
        const unsigned int uiRows = kPage.kRows.GetQuantity();
        if (uiRows == 0)
            continue;
        // For example, a height of 200 with 4 rows gives rows 50 high, and row 2 spans 100 to 150.
        const float fRowHeight = m_fHeight / static_cast<float>(uiRows);
        for (unsigned int uiRow = 0; uiRow < uiRows; ++uiRow)
        {
            KeyboardLine_t& kRow = *kPage.kRows[uiRow];
            const float fTop = static_cast<float>(uiRow) * fRowHeight;
            const float fBottom = fTop + fRowHeight;
            kRow.kRect = CGUIRect(0.0f, fTop, m_fWidth, fBottom);
            // The sum is kept in 8 bits and wraps as it adds. For example, a width of 300 with
            // weights 1, 2 and 1 gives a unit of 75 and keys spanning 0–75, 75–225 and 225–300.
            unsigned char ubSum = 0;
            for (unsigned int uiKey = 0; uiKey < kRow.kKeys.GetQuantity(); ++uiKey)
                ubSum = static_cast<unsigned char>(ubSum + kRow.kKeys[uiKey]->ubWeight);
            // Without weights every key is empty: left at its right edge, never hit.
            const float fUnit = ubSum != 0 ? m_fWidth / static_cast<float>(ubSum) : 0.0f;
            float fX = 0.0f;
            for (unsigned int uiKey = 0; uiKey < kRow.kKeys.GetQuantity(); ++uiKey)
            {
                KeyboardKey_t& kKey = *kRow.kKeys[uiKey];
                const float fKeyWidth = static_cast<float>(kKey.ubWeight) * fUnit;
                kKey.kRect = CGUIRect(fX, fTop, fX + fKeyWidth, fBottom);
                fX += fKeyWidth;
            }
        }
    }
}

void ApplyKeyboardLayoutResource(const GeneralResource_t& eID,
                                 const std::function<void(const eC_String& kSuffix, const eC_String& kName)>& kApply)
{
    // An ID of 0 means no resource, so nothing is requested or freed.
    if (eID == 0)
        return;
    CGUIResourceManager& kResources = CGUIComponentManager::GetInstance().GetResourceManager();
    kResources.RequestGeneralResource(eID);
    // The guard frees the requested resource on every way out, including exceptions the catch
    // below does not take, but only while a resource manager still exists.
    struct Release_t
    {
        GeneralResource_t eID;
        ~Release_t()
        {
            CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
            if (kRegistry.HasResourceManager())
                kRegistry.GetResourceManager().FreeGeneralResource(eID);
        }
    } kRelease = {eID};
    const eC_String kPath = kResources.GetGeneralResourcePath(eID);
    // An empty path is reported through Refuse when the reader recorded a refused length, and
    // otherwise with a plain log line.
    if (kPath.IsEmpty())
    {
        // A path that the list's reader refused is said as what it was.
        const unsigned int uiRefused = kResources.GetRefusedGeneralResourcePathLength(eID);
        if (uiRefused > 0)
            CGUITextIntake::Refuse(nullptr, uiRefused, "ResourcePath", "layout file not found!\n");
        else
            CGUITrace::LogError("layout file not found!\n");
        return;
    }
    try
    {
        // The callback receives the file suffix and the full path; any exception other than
        // CGUIException passes to the caller after the resource is freed.
        kApply(CGUIFileSysWrap::GetInstance().GetFileSuffix(kPath), kPath);
    }
    catch (const CGUIException&)
    {
        // Logged where it was thrown.
    }
}

void SayLayoutFileException(const char* pcCaller, const CGUIStreamingException& kException, const eC_String& kName)
{
    // Works on a copy, so the caller's exception is unchanged; a file name already set is kept,
    // and kName fills only an empty one.
    CGUIStreamingException kNamed(kException);
    if (kNamed.GetFileName().IsEmpty())
        kNamed.SetFileName(kName);
    kNamed.Say(pcCaller, "Caught a streaming exception. ");
}
