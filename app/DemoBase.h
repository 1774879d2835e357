#ifndef DEMOBASE_H
#define DEMOBASE_H

#include "comps/eC/code/eC_String.h"

// The application's small base of model objects (the beverage, the keypad).
class DemoBase
{
public:
    virtual ~DemoBase() {}
    virtual void Init() {}
    virtual void DeInit() {}
    virtual void HandleCallAPI(const eC_String&, eC_String) {}
};

#endif
