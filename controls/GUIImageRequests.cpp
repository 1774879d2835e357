/*
 * Reads and writes an image list as an "Images" group: a count followed by that many image IDs.
 * Reading checks the count before sizing the array and zeroes every element. It then reads and
 * requests the IDs one at a time, so a failure part way leaves only non-zero IDs that each hold
 * one request.
 */
#include "controls/GUIImageRequests.h"

#include "comps/eC/code/GUIException.h"
#include "comps/eC/code/GUITrace.h"
#include "resources/GUIStreamReader.h"
#include "resources/GUIStreamWriter.h"

void NImageRequests::ReadImageList(eC_TArray<ImageResource_t>& kImages, const char* pcCaller)
{
    CGUIStreamReader& kReader = CGUIStreamReader::GetInstance();
    kReader.DeleteCommentTag("Images");
    const int iCount = kReader.ReadInt("NumberOfImages");
    // A negative count is logged under the caller's name and thrown before the unsigned conversion
    // below would turn it into a huge count.
    if (iCount < 0)
    {
        CGUITrace::LogError(eC_String(pcCaller) + ": Invalid NumberOfImages " + eC_String(iCount) + ".\n");
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    }
    const unsigned int uiCount = static_cast<unsigned int>(iCount);
    if (!kReader.CheckCount(uiCount, 1, pcCaller) || !kImages.SetQuantity(uiCount, false))
        throw CGUIStreamingException("", kReader.GetCurrentLine(), "", "");
    // Zeroed first, so elements not yet read hold no ID to release if a later read throws.
    for (unsigned int uiIndex = 0; uiIndex < uiCount; ++uiIndex)
        kImages[uiIndex] = 0;
    for (unsigned int uiIndex = 0; uiIndex < uiCount; ++uiIndex)
    {
        kImages[uiIndex] = kReader.ReadImageID("ImageID");
        Request(kImages[uiIndex]);
    }
    kReader.DeleteCommentTag("/Images");
}

void NImageRequests::WriteImageList(const eC_TArray<ImageResource_t>& kImages)
{
    CGUIStreamWriter& kWriter = CGUIStreamWriter::GetInstance();
    kWriter.WriteCommentTag("Images");
    kWriter.WriteInt(static_cast<int>(kImages.GetQuantity()), "NumberOfImages");
    // Writes as many IDs as the count above, the shape ReadImageList expects.
    for (unsigned int uiIndex = 0; uiIndex < kImages.GetQuantity(); ++uiIndex)
        kWriter.WriteImageID(kImages[uiIndex], "ImageID");
    kWriter.WriteCommentTag("/Images");
}
