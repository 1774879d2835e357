#ifndef GUIONSCREENKEYBOARDLAYOUT_H
#define GUIONSCREENKEYBOARDLAYOUT_H

#include "Include/Core/Utils/eC_TArray.h"
#include "comps/eC/code/eC_String.h"
#include "core/GUIIDTypes.h"
#include "core/GUIRect.h"

#include <functional>

class CGUIStreamingException;

// The in-memory form of one keyboard layout file: pages of rows of keys, each key
// with an optional set of sub keys (the alternatives a long press offers). Reads
// both file versions from the current stream reader, writes version 2 to the
// current stream writer, lays the keys out for a keyboard size and finds pages.
//
// Version 1 holds exactly four groups of rows of characters (upper case, lower
// case, digits, symbols) with reserved words for the special keys; version 2 any
// number of typed pages of typed keys with weights and sub keys.
//
// Every count read is weighed against the bytes left before it sizes anything,
// and a row whose weights add up past 255 (the 8-bit sum's limit) is refused: both
// are logged and thrown as CGUIStreamingException.
class CGUIOnscreenKeyboardLayout
{
public:
    // The page a page key selects. Other values are kept as read; no key selects them.
    enum KeyboardPageType_t : unsigned char
    {
        PAGE_LOWERCASE = 1,
        PAGE_UPPERCASE = 2,
        PAGE_NUMERIC = 3,
        PAGE_SYMBOLS = 4
    };

    // What a key does. 0, 3 and values above 7 are inert keys.
    enum KeyboardKeyType_t : unsigned char
    {
        KEY_CHARACTER = 1,
        KEY_SPECIAL = 2,
        KEY_TO_UPPERCASE = 4,
        KEY_TO_LOWERCASE = 5,
        KEY_TO_NUMERIC = 6,
        KEY_TO_SYMBOLS = 7
    };

    struct KeyboardSubKeys_t;

    // One key or sub key. A key owns its sub-key set; sub keys have none.
    struct KeyboardKey_t
    {
        KeyboardKey_t();
        ~KeyboardKey_t();

        unsigned char ubType;
        eC_String kLabel;
        // A UTF-16 code unit for character keys.
        unsigned int uiCode;
        // The key's share of its row; sub keys have 1.
        unsigned char ubWeight;
        // Row keys: relative to the key area, set by CalcKeyRects. Sub keys: set by
        // the keyboard that shows them, in screen coordinates.
        CGUIRect kRect;
        KeyboardSubKeys_t* pkSubKeys;

        KeyboardKey_t(const KeyboardKey_t&) = delete;
        KeyboardKey_t& operator=(const KeyboardKey_t&) = delete;
    };

    struct KeyboardSubKeys_t
    {
        KeyboardSubKeys_t();
        ~KeyboardSubKeys_t();

        // 1 for fewer than 6 sub keys, else 2.
        unsigned int uiRowCount;
        eC_TArray<KeyboardKey_t*> kKeys;

        KeyboardSubKeys_t(const KeyboardSubKeys_t&) = delete;
        KeyboardSubKeys_t& operator=(const KeyboardSubKeys_t&) = delete;
    };

    // One row of keys, left to right.
    struct KeyboardLine_t
    {
        KeyboardLine_t();
        ~KeyboardLine_t();

        // The row's weights summed modulo 256 (version 1: its key count), for
        // information; CalcKeyRects sums them again.
        unsigned int uiTotalWeight;
        CGUIRect kRect;
        eC_TArray<KeyboardKey_t*> kKeys;

        KeyboardLine_t(const KeyboardLine_t&) = delete;
        KeyboardLine_t& operator=(const KeyboardLine_t&) = delete;
    };

    // One page of rows, top to bottom.
    struct KeyboardPage_t
    {
        KeyboardPage_t();
        ~KeyboardPage_t();

        KeyboardPageType_t eType;
        // The page's position in the layout, set by CalcKeyRects.
        unsigned char ubIndex;
        eC_TArray<KeyboardLine_t*> kRows;

        KeyboardPage_t(const KeyboardPage_t&) = delete;
        KeyboardPage_t& operator=(const KeyboardPage_t&) = delete;
    };

    CGUIOnscreenKeyboardLayout();
    virtual ~CGUIOnscreenKeyboardLayout();

    // Clears the layout, then reads one layout file from the current stream reader,
    // which the caller has set to the file. Version 0 is refused (logged) and
    // leaves the layout empty. The reader's exceptions, and those of refused
    // counts and rows, pass to the caller; the pages completed before stay.
    virtual void ReadFromStream();
    // Writes the layout in version 2 to the current stream writer.
    virtual void WriteToStream(bool bWriteClassID = false);

    // Stores each size that is not 0, then lays out the keys of every page in rows
    // of equal height; a key's width is its share of the row's weight sum (8-bit).
    // A row whose sum is 0 gives its keys empty, invalid rectangles.
    void CalcKeyRects(const float& fWidth, const float& fHeight);

    unsigned int GetNumberOfPages() const { return m_kPages.GetQuantity(); }
    // Null for a position not below the page count.
    KeyboardPage_t* GetPage(const unsigned int& uiIndex);
    // The position of the first page of the type, in uiIndex; false (uiIndex
    // untouched) when no page has it.
    bool FindPage(const KeyboardPageType_t& eType, unsigned char& uiIndex);
    void Clear();

    float GetWidth() const { return m_fWidth; }
    float GetHeight() const { return m_fHeight; }

    // The largest row weight sum a file may give.
    static constexpr unsigned int MAX_ROW_WEIGHT = 255;

    CGUIOnscreenKeyboardLayout(const CGUIOnscreenKeyboardLayout&) = delete;
    CGUIOnscreenKeyboardLayout& operator=(const CGUIOnscreenKeyboardLayout&) = delete;

private:
    void ReadVersion1();
    void ReadVersion2();
    KeyboardLine_t* ReadVersion2Row();
    KeyboardKey_t* ReadVersion2Key();

    eC_TArray<KeyboardPage_t*> m_kPages;
    float m_fWidth;
    float m_fHeight;
};

// Reads the layout file of general resource eID through kApply, which makes the
// keyboard's interpreter for the file's suffix and name and hands it to the
// general-resource manager. The request is given back on every way out, a throwing interpreter
// included; a file not found is logged, one that cannot be had was logged where it
// failed, and either leaves the keyboard as it was. An ID of 0 reads nothing.
void ApplyKeyboardLayoutResource(const GeneralResource_t& eID,
                                 const std::function<void(const eC_String& kSuffix, const eC_String& kName)>& kApply);

// Says a streaming exception out of layout file kName under the caller: the reader
// does not know which file it reads, so the line names kName where the exception
// names none.
void SayLayoutFileException(const char* pcCaller, const CGUIStreamingException& kException, const eC_String& kName);

#endif
