#include "runtime/KorvelApplication.h"

#include "app/CustomExtensionFactory.h"
#include "app/MyGUI.h"
#include "resources/GUIFactoryManager.h"

NVezevoDadezar::CVezevoDadezarGUI* KorvelCreateApplicationGUI(const float& fX, const float& fY,
                                                              const float& fWidth, const float& fHeight)
{
    return new CMyGUI(fX, fY, fWidth, fHeight, 0);
}

void KorvelAddApplicationFactories(CGUIFactoryManager& kFactories)
{
    // The factory lives until the program ends: the manager must not delete it.
    kFactories.AddUserFactory(CustomExtensionFactory::GetInstance(), false);
}
