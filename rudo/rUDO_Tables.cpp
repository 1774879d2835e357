/*
 * Fills the two lookup tables declared in rUDO_Tables.h: the Gaussian weights of anti-aliased
 * lines and the gamma ramp that shapes dot edges.
 */
#include "rudo/rUDO_Tables.h"

#include "comps/eC/code/eC_Saturate.h"

#include <cmath>

unsigned char g_rUDO_ubFilter[65];
unsigned char g_rUDO_ubGammaRamp[256];

void rUDO_InitLineFilter()
{
    for (int i = 0; i <= 64; ++i)
    {
        float fDistance = static_cast<float>(i) / 32.0f;
        // The weight falls from 255 at i = 0 to 255/e ≈ 93.8, stored as 93, at i = 32, and to
        // about 4 at i = 64.
        float fWeight = 255.0f / std::exp(fDistance * fDistance);
        g_rUDO_ubFilter[i] = static_cast<unsigned char>(eC_Saturate<int>(fWeight));
    }
}

void rUDO_InitGammaRamp(float fGamma)
{
    float fExponent = 1.0f / fGamma;
    for (int i = 0; i < 256; ++i)
    {
        // The added 0.5 makes the truncating conversion round to nearest; with gamma 1 each entry
        // equals its index.
        float fLevel = 0.5f + 255.0f * std::pow(static_cast<float>(i) / 255.0f, fExponent);
        int iLevel = eC_Saturate<int>(fLevel);
        g_rUDO_ubGammaRamp[i] = static_cast<unsigned char>(iLevel < 0 ? 0 : (iLevel > 255 ? 255 : iLevel));
    }
}
