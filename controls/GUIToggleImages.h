#ifndef GUITOGGLEIMAGES_H
#define GUITOGGLEIMAGES_H

#include "Include/Core/Control/GUIButton.h"

#include <functional>

class CGUIBaseCheckBox;

// The icon images of the image check box and the image radio button: one per
// state, selected and not selected, and the borders they are nine-patched with.
// Each non-zero ID holds one request at the resource manager.
class CGUIToggleImages
{
public:
    // The tags of a record's ten images: selected normal, highlighted, pressed,
    // grayed out, focused, then the same not selected.
    typedef const char* const Tags_t[10];

    // In the order of the oldest records: focused, highlighted, pressed, normal,
    // grayed out; selected first. Each changed ID gives up the old image and
    // requests the new one.
    void Set(const ImageResource_t (&aeImages)[10]);
    // Releases the images and clears the IDs.
    void ReleaseAll();

    // Reads the images' part of a record of the version: from version 2 on, the
    // base record (fnBase), the group tag, the ten IDs under kTags, in version 3
    // the nine-patch, and the closing tag; before, the ten IDs in the oldest order
    // under kOldTags (given in the order of kTags) and the base record last. The
    // IDs are taken and requested only once the whole record has been read, so a
    // record failing halfway leaves none held.
    void Read(unsigned int uiVersion, const char* pcGroup, Tags_t& kTags, Tags_t& kOldTags,
              const std::function<void()>& fnBase);
    // The current version's part after the base record.
    void Write(const char* pcGroup, Tags_t& kTags);

    // The image of the check box's selection and state, first match: pressed,
    // highlighted, focused, grayed out, normal.
    ImageResource_t For(const CGUIBaseCheckBox& kBox) const;

    CGUIButton::StateImages_t kSelected;
    CGUIButton::StateImages_t kNotSelected;
    CGUINinePatch kNinePatch;
};

#endif
