#ifndef RUDO_BASE_H
#define RUDO_BASE_H

// The common root of the graphics library's helper objects; it holds nothing.
class rUDO_Base
{
public:
    virtual ~rUDO_Base() {}
};

#endif
