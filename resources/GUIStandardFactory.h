#ifndef GUISTANDARDFACTORY_H
#define GUISTANDARDFACTORY_H

#include "resources/GUIFactory.h"

// The factory of the framework's own classes, asked first: it maps the
// framework's negative class IDs to new default-constructed objects, one
// contiguous range per family; any ID outside a family's range gives null.
class CGUIStandardFactory : public CGUIFactory
{
public:
    CGUIStandardFactory() {}

    // IDs -1 to -7: move, size, move in or out, blinking, five attributes,
    // attribute, trigger.
    virtual CGUIAnimation* CreateAnimation(const AnimationType_t& eClassID);
};

#endif
