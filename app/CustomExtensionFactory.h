#ifndef CUSTOMEXTENSIONFACTORY_H
#define CUSTOMEXTENSIONFACTORY_H

#include "resources/GUIFactory.h"

// The application's class factory: its classes register themselves from static
// initialisers, before the start-up adds the factory after the standard one, so
// the framework's IDs are looked up first and the application's positive IDs
// reach this factory. A single instance that lives until the program ends (the
// factory manager must be given it with its delete flag false).
class CustomExtensionFactory : public CGUIFactory
{
public:
    static CustomExtensionFactory* GetInstance();

    virtual ~CustomExtensionFactory() {}

    virtual CGUIObject* CreateControl(const ControlClassID_t& eClassID);
    virtual CGUILayouter* CreateLayouter(const LayouterClassID_t& eClassID);
    virtual CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eClassID);
    virtual CGUICommand* CreateCommand(const CommandClassID_t& eClassID);
    virtual CGUIText* CreateText(const TextTypeID_t& eClassID);
    virtual CGUIAnimation* CreateAnimation(const AnimationType_t& eClassID);

private:
    CustomExtensionFactory() {}

    // Constant-initialised, so registrations from any static initialiser find it.
    static CustomExtensionFactory* ms_pkInstance;
};

#endif
