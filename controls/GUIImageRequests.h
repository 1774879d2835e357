#ifndef GUIIMAGEREQUESTS_H
#define GUIIMAGEREQUESTS_H

#include "core/GUIComponentManager.h"
#include "core/GUIIDTypes.h"
#include "resources/GUIResourceManager.h"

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

// Gives up the held image and requests the new one, unless they are the same.
inline void Replace(ImageResource_t& eHeld, ImageResource_t eNew)
{
    if (eHeld == eNew)
        return;
    Release(eHeld);
    eHeld = eNew;
    Request(eHeld);
}
}  // namespace NImageRequests

#endif
