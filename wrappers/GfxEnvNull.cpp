/*
 * Builds a display-less environment (RGB565, 0 × 0, one buffer) whose IsNull gives true.
 */
#include "wrappers/GfxEnvNull.h"

CGfxEnvNull::CGfxEnvNull()
    : CGfxEnv(1, CGUICommonEnums::IMAGE_TYPE_RGB565, 0, 0, 1, nullptr, false)
{
}

CGfxEnvNull::~CGfxEnvNull() {}

bool CGfxEnvNull::IsNull()
{
    return true;
}
