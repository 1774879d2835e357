#ifndef EDIT_RECORDS_H
#define EDIT_RECORDS_H

#include "tests/support/DialogFiles.h"

// Records of the edit (-28), the base input field (-8) and the input field (-40),
// in the XML or binary form, for the tests and the fuzz seeds. The objects stand
// at (1, 1), 100 x 50 (DialogFiles' ObjectFields).

struct EditOptions_t
{
    int iAccepted = 2;
    int iMaxLength = 4;
    bool bReset = false;
    // 0: no text record, -1: an editable text, -2: a standard text.
    int iTextType = -1;
    const char* pcText = "12";
    // The editable text's box at (3, 4): 60 x 20, or empty (0 x 0), which leaves
    // the edit to place the text.
    bool bEmptyTextBox = false;
    bool bPassword = false;
    // The editable text's "SingleLine".
    bool bSingleLine = true;
};

struct FieldOptions_t
{
    // The edit comes as the first child, as the second after a plain object, or not at all.
    enum Edit_t
    {
        EDIT_FIRST,
        EDIT_SECOND,
        NO_EDIT
    } eEdit = EDIT_FIRST;
    // A data-pool command (class ID -13) setting entry 1 to 7, or none.
    bool bCommand = true;
    // The input field's images: normal, highlighted, grayed out, focused.
    int aiImages[4] = {1, 2, 3, 4};
    // The edit's record.
    EditOptions_t kEdit;
};

// A colour value: a plain colour, with its "no property" word in the binary form.
void ColorField(StreamFileWriter& kWriter, const char* pcTag, uint32_t uiColor);
// A text record with its type ID (-2 standard, -1 editable, -3 scrolling (always,
// upwards when multi-line), -4 rich (font 1 for every style, the default tags),
// 0 none) and the literal.
void TextRecord(StreamFileWriter& kWriter, int iType, const char* pcText, bool bSingleLine = true);
// A base text field (-13) of the ID whose text of the type (editable by default)
// holds uiLength characters.
void LongTextFieldRecord(StreamFileWriter& kWriter, unsigned int uiID, unsigned int uiLength, int iType = -1,
                         bool bSingleLine = true);

// A command record: a data-pool command (class ID -13) setting entry 1 to 7, or none.
void CommandRecord(StreamFileWriter& kWriter, bool bCommand);

void EditRecord(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID,
                const EditOptions_t& kOptions = EditOptions_t());
void BaseInputFieldRecord(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID,
                          const FieldOptions_t& kOptions = FieldOptions_t());
void InputFieldRecord(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID,
                      const FieldOptions_t& kOptions = FieldOptions_t());

#endif
