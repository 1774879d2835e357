#ifndef GUISTANDARDFACTORY_H
#define GUISTANDARDFACTORY_H

#include "resources/GUIFactory.h"

// The factory of the framework's own classes, asked first: it maps the
// framework's negative class IDs to new default-constructed objects, one
// contiguous range per family; any ID outside a family's range gives null. Its
// descriptor arrays stay empty.
//
// A row whose class the system does not have yet logs an "ERROR: " line naming
// the class and gives null, so that the record is refused like an unknown one.
class CGUIStandardFactory : public CGUIFactory
{
public:
    CGUIStandardFactory() {}

    // IDs -1 to -86; -21 the composite object, -22, -23, -31, -36 to -39, -44,
    // -45 and -71 to -86 a plain object.
    virtual CGUIObject* CreateControl(const ControlClassID_t& eClassID);
    // IDs -1 to -6.
    virtual CGUILayouter* CreateLayouter(const LayouterClassID_t& eClassID);
    // IDs -1 to -10.
    virtual CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eClassID);
    // IDs -1 to -13.
    virtual CGUICommand* CreateCommand(const CommandClassID_t& eClassID);
    // IDs -1 to -4.
    virtual CGUIText* CreateText(const TextTypeID_t& eClassID);
    // IDs -1 to -7: move, size, move in or out, blinking, five attributes,
    // attribute, trigger.
    virtual CGUIAnimation* CreateAnimation(const AnimationType_t& eClassID);
};

#endif
