#ifndef LIST_RECORDS_H
#define LIST_RECORDS_H

#include "tests/support/DialogFiles.h"

#include <vector>

// Records of the list item (-34, versions 0 to 3), the list box (-35, versions 0
// to 5), the combo box header (-33) and the combo box (-32, versions 0 to 4), in
// the XML or binary form, for the tests and the fuzz seeds. Objects stand at
// (1, 1), 100 x 50 (DialogFiles' ObjectFields).

struct ListItem_t
{
    const char* pcText;
    bool bSelected;
};

struct ListOptions_t
{
    bool bMultipleSelection = true;
    bool bUseKeyboard = true;
    bool bHoverSelection = false;
    int iMode = 1;
    // Icons of every item: normal and selected.
    int iIconNormal = 1;
    int iIconSelected = 2;
    // The list box is hidden, as a closed combo box keeps it.
    bool bInvisible = false;
};

struct ComboOptions_t
{
    // "Selection" of version 4.
    int iSelection = 1;
    int iInputAction = 1;
    // A data-pool command (class ID -13) setting entry 1 to 7, or none.
    bool bCommand = true;
    // The header and the list box come as children 0 and 1, or two plain objects.
    bool bParts = true;
};

void ListItemRecord(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID, const ListItem_t& kItem,
                    const ListOptions_t& kOptions = ListOptions_t());
void ListBoxRecord(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID,
                   const std::vector<ListItem_t>& kItems, const ListOptions_t& kOptions = ListOptions_t());
void ComboBoxHeaderRecord(StreamFileWriter& kWriter, unsigned int uiID, const char* pcText);
void ComboBoxRecord(StreamFileWriter& kWriter, unsigned int uiVersion, unsigned int uiID,
                    const std::vector<ListItem_t>& kItems, const ComboOptions_t& kOptions = ComboOptions_t());

#endif
