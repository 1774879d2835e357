#ifndef GUISTACKUNDERFLOWEXCEPTION_H
#define GUISTACKUNDERFLOWEXCEPTION_H

#include "comps/eC/code/GUIException.h"

// The top of an empty stack was asked for.
class CGUIStackUnderflowException : public CGUIException
{
};

#endif
