/*
 * Holds a check box's or radio button's state images for both selections, plus the nine-patch
 * borders they are drawn with. Set takes ten IDs in the oldest record order. Read collects ten IDs
 * into one field-order array, selected first, from either record layout, and only then builds and
 * requests both sets. Write always emits the current layout. For picks the selected or the
 * not-selected set by the box's selection.
 */
#include "controls/GUIToggleImages.h"

#include "Include/Core/Control/GUIBaseCheckBox.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

namespace
{
// The images of one selection from the order of the oldest records: focused,
// highlighted, pressed, normal, grayed out.
CGUIButton::StateImages_t InOldOrder(const ImageResource_t* peImages)
{
    // Both helpers hand Of the same sequence (normal, pressed, highlighted, grayed out, focused);
    // only the source index differs, so the two orders cannot drift apart.
    return CGUIButton::StateImages_t::Of(peImages[3], peImages[2], peImages[1], peImages[4], peImages[0]);
}

// The same from the field order: normal, highlighted, pressed, grayed out, focused.
CGUIButton::StateImages_t InFieldOrder(const ImageResource_t* peImages)
{
    return CGUIButton::StateImages_t::Of(peImages[0], peImages[2], peImages[1], peImages[3], peImages[4]);
}

// The field-order index of each position of the oldest records.
const unsigned int cauiOldOrder[5] = {4, 1, 2, 0, 3};
}  // namespace

void CGUIToggleImages::Set(const ImageResource_t (&aeImages)[10])
{
    kSelected.ReplaceAll(InOldOrder(aeImages));
    kNotSelected.ReplaceAll(InOldOrder(aeImages + 5));
}

void CGUIToggleImages::ReleaseAll()
{
    kSelected.ReleaseAll();
    kNotSelected.ReleaseAll();
}

void CGUIToggleImages::Read(unsigned int uiVersion, const char* pcGroup, Tags_t& kTags, Tags_t& kOldTags,
                            const std::function<void()>& fnBase)
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    // In the field order, selected first.
    ImageResource_t aeRead[10] = {};
    if (uiVersion >= 2)
    {
        fnBase();
        kReader.DeleteCommentTag(pcGroup);
        for (unsigned int i = 0; i < 10; ++i)
            aeRead[i] = kReader.ReadImageID(kTags[i]);
        if (uiVersion >= 3)
            kNinePatch.ReadFromStream();
        kReader.DeleteCommentTag(eC_String("/") + pcGroup);
    }
    else
    {
        for (unsigned int i = 0; i < 10; ++i)
        {
            // Maps an oldest-order position to its field slot within the same half. For example, i
            // = 7 gives 5 + cauiOldOrder[2] = 7 (pressed), and i = 3 gives 0 + 0 = 0 (normal).
            const unsigned int uiField = i - i % 5 + cauiOldOrder[i % 5];
            aeRead[uiField] = kReader.ReadImageID(kOldTags[uiField]);
        }
        fnBase();
    }
    // Plain assignment while nothing is requested yet; the requests follow in one step below, so a
    // read failing earlier holds no images.
    kSelected = InFieldOrder(aeRead);
    kNotSelected = InFieldOrder(aeRead + 5);
    kSelected.RequestAll();
    kNotSelected.RequestAll();
}

void CGUIToggleImages::Write(const char* pcGroup, Tags_t& kTags)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag(pcGroup);
    const char* const apcSelected[5] = {kTags[0], kTags[1], kTags[2], kTags[3], kTags[4]};
    const char* const apcNotSelected[5] = {kTags[5], kTags[6], kTags[7], kTags[8], kTags[9]};
    kSelected.Write(apcSelected);
    kNotSelected.Write(apcNotSelected);
    kNinePatch.WriteToStream(false);
    kWriter.WriteCommentTag(eC_String("/") + pcGroup);
}

ImageResource_t CGUIToggleImages::For(const CGUIBaseCheckBox& kBox) const
{
    return (kBox.IsSelected() ? kSelected : kNotSelected).For(kBox, true);
}
