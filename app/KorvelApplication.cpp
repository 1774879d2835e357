#include "runtime/KorvelApplication.h"

#include "app/CustomExtensionFactory.h"
#include "app/MyGUI.h"
#include "resources/GUIFactoryManager.h"

#include <new>

namespace
{
// The one root of a run, outside the kernel heap.
alignas(CMyGUI) unsigned char s_aubRoot[sizeof(CMyGUI)];
}  // namespace

NVezevoDadezar::CVezevoDadezarGUI* KorvelCreateApplicationGUI(const float& fX, const float& fY,
                                                              const float& fWidth, const float& fHeight)
{
    return new (s_aubRoot) CMyGUI(fX, fY, fWidth, fHeight, 0);
}

void KorvelAddApplicationFactories(CGUIFactoryManager& kFactories)
{
    // The factory lives until the program ends: the manager must not delete it.
    kFactories.AddUserFactory(CustomExtensionFactory::GetInstance(), false);
}
