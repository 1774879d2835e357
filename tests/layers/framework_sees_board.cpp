// The framework reaches every layer below it and the board's interface.
#include "Include/Core/Control/GUIObject.h"
#include "platform/board/BoardDisplay.h"
#include "platform/board/BoardKernel.h"
#include "rudo/rUDO_Screen.h"
#include "wrappers/GfxWrap.h"
