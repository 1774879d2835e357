#ifndef GFXENVNULL_H
#define GFXENVNULL_H

#include "wrappers/GfxEnv.h"

// The environment without a display: RGB565, 0 × 0 pixels, no frame buffers. The
// registry installs it when the display environment is asked for before one exists.
class CGfxEnvNull : public CGfxEnv
{
public:
    CGfxEnvNull();
    virtual ~CGfxEnvNull();

    virtual bool IsNull();
};

#endif
