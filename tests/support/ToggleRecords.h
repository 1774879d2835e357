#ifndef TOGGLE_RECORDS_H
#define TOGGLE_RECORDS_H

#include "tests/support/DialogFiles.h"

#include <string>
#include <vector>

// Control records of the blend button (-27), the primitive button (-50), the base
// check box (-10), the check box (-25), the base radio button (-15), the radio
// button (-14) and the radio button group (-24), in every version each reads,
// written in the writer's form. Their fields differ from the defaults: selected,
// layout 3 with a 16 x 12 icon at (2, 3), a blend of 100 ms without cross-fade; a
// button's images are 1 (normal, highlighted, focused) and 2 (pressed), an image
// check box's or radio button's 1 to 9 and 1 in the field order (selected normal,
// highlighted, pressed, grayed out, focused, then not selected), borders 2 in
// version 3.
const int TOGGLE_CLASS_IDS[] = {-27, -50, -10, -25, -15, -14, -24};

// What to put into the records besides.
struct ToggleOptions_t
{
    // A group's second child is a base text field; broken off after its object
    // fields (XML only) when bBrokenForeignChild is set too.
    bool bForeignChild = false;
    bool bBrokenForeignChild = false;
    // A primitive button names itself as its pressed object.
    bool bSelfNaming = false;
};

// The fields of an image button (version 4, from its class version on) with the
// object ID: images 1 (normal, highlighted, focused) and 2 (pressed), borders 3.
void ButtonFields(StreamFileWriter& kWriter, unsigned int uiID);

// The versions the class reads.
std::vector<unsigned int> ToggleVersions(int iClassID);

// The whole control record (tags and class ID included) with object ID uiID. A
// primitive button holds plain objects uiID + 1 and uiID + 2 as its standard and
// pressed objects; a group holds a selected base radio button uiID + 1 and a
// selected radio button uiID + 2.
void ToggleRecord(StreamFileWriter& kWriter, int iClassID, unsigned int uiVersion, unsigned int uiID,
                  const ToggleOptions_t& kOptions = ToggleOptions_t());

// A dialog of a composite (ID 1) holding the class's record in each version it
// reads, with IDs 10, 20 and so on.
void ToggleDialog(StreamFileWriter& kWriter, int iClassID, const ToggleOptions_t& kOptions = ToggleOptions_t());

#endif
