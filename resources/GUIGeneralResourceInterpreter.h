#ifndef GUIGENERALRESOURCEINTERPRETER_H
#define GUIGENERALRESOURCEINTERPRETER_H

class eC_File;

// Reads the bytes of a general resource (a keyboard layout, for instance) from a
// read-only file positioned at their start. The file belongs to the caller.
class CGUIGeneralResourceInterpreter
{
public:
    virtual ~CGUIGeneralResourceInterpreter() {}
    virtual void Interpret(eC_File* pkFile) = 0;
};

#endif
