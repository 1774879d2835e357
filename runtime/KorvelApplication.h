#ifndef KORVEL_APPLICATION_H
#define KORVEL_APPLICATION_H

class CGUIFactoryManager;

namespace NVezevoDadezar
{
class CVezevoDadezarGUI;
}

// The application's two hooks into the start-up. The framework declares them and
// calls them; the application defines them (the coffee machine's in app/), so the
// framework library holds no application and every program that starts the system
// links one.

// Creates the application's GUI root with new over the given area of the screen,
// after the configurator was set; the start-up runs the root and deletes it. Null
// when the heap could not hold it.
NVezevoDadezar::CVezevoDadezarGUI* KorvelCreateApplicationGUI(const float& fX, const float& fY,
                                                              const float& fWidth, const float& fHeight);

// Adds the application's class factories to the manager, called by the GUI root's
// construction right after the standard factory was added, so the framework's class
// IDs are looked up first.
void KorvelAddApplicationFactories(CGUIFactoryManager& kFactories);

#endif
