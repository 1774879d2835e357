/*
 * Gives the function interface, whose Calculate the graph samples, an empty destructor.
 */
#include "Include/Core/Control/GUIGraphFunction.h"

CGUIGraphFunction::~CGUIGraphFunction() {}
