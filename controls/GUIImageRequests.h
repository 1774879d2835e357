#ifndef GUIIMAGEREQUESTS_H
#define GUIIMAGEREQUESTS_H

#include "core/GUIComponentManager.h"
#include "core/GUIIDTypes.h"
#include "resources/GUIResourceManager.h"
#include "Include/Core/Utils/eC_TArray.h"

#include <initializer_list>

// The image controls' requests at the resource manager. Each stored non-zero ID
// holds exactly one request; a release clears the ID, so that nothing is released
// twice.
namespace NImageRequests
{
inline void Request(ImageResource_t eImageID)
{
    if (eImageID != 0)
        CGUIComponentManager::GetInstance().GetResourceManager().RequestImageResource(eImageID);
}

// Releases the image and clears the ID. A manager already gone (at shutdown) has
// dropped its requests itself.
inline void Release(ImageResource_t& eImageID)
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (eImageID != 0 && kRegistry.HasResourceManager())
        kRegistry.GetResourceManager().FreeImageResource(eImageID);
    eImageID = 0;
}

// One request on each image, for controls that keep their IDs across releases.
inline void RequestEach(std::initializer_list<ImageResource_t> kImages)
{
    for (ImageResource_t eImageID : kImages)
        Request(eImageID);
}

// Releases each image and keeps the IDs; the caller knows it holds them.
inline void FreeEach(std::initializer_list<ImageResource_t> kImages)
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (!kRegistry.HasResourceManager())
        return;
    for (ImageResource_t eImageID : kImages)
        if (eImageID != 0)
            kRegistry.GetResourceManager().FreeImageResource(eImageID);
}

// Gives up the held image and requests the new one, unless they are the same.
inline void Replace(ImageResource_t& eHeld, ImageResource_t eNew)
{
    if (eHeld == eNew)
        return;
    Release(eHeld);
    eHeld = eNew;
    Request(eHeld);
}
// Releases every element and empties the array.
inline void ReleaseAll(eC_TArray<ImageResource_t>& kImages)
{
    for (unsigned int uiIndex = 0; uiIndex < kImages.GetQuantity(); ++uiIndex)
        Release(kImages[uiIndex]);
    kImages.SetQuantity(0, false);
}

// Replaces the array's elements by copies of the IDs, each requested.
inline void AssignAll(eC_TArray<ImageResource_t>& kImages, const ImageResource_t* peImages, unsigned int uiCount)
{
    ReleaseAll(kImages);
    if (uiCount == 0 || !kImages.SetQuantity(uiCount, false))
        return;
    for (unsigned int uiIndex = 0; uiIndex < uiCount; ++uiIndex)
    {
        kImages[uiIndex] = peImages[uiIndex];
        Request(kImages[uiIndex]);
    }
}

// Reads the "Images" group ("NumberOfImages", that many "ImageID") into the empty
// array and requests each element. A count that is negative or larger than the
// bytes left could hold is logged under pcCaller and thrown, before anything is
// allocated; elements read before a failure are held by the array.
void ReadImageList(eC_TArray<ImageResource_t>& kImages, const char* pcCaller);

// Writes the array as the "Images" group.
void WriteImageList(const eC_TArray<ImageResource_t>& kImages);
}  // namespace NImageRequests

// The same for fonts: each stored non-zero ID holds exactly one request.
namespace NFontRequests
{
inline void Request(FontResource_t eFontID)
{
    if (eFontID != 0)
        CGUIComponentManager::GetInstance().GetResourceManager().RequestFontResource(eFontID);
}

inline void Release(FontResource_t& eFontID)
{
    CGUIComponentManager& kRegistry = CGUIComponentManager::GetInstance();
    if (eFontID != 0 && kRegistry.HasResourceManager())
        kRegistry.GetResourceManager().FreeFontResource(eFontID);
    eFontID = 0;
}
}  // namespace NFontRequests

#endif
