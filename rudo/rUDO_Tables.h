#ifndef RUDO_TABLES_H
#define RUDO_TABLES_H

// Lookup tables of the anti-aliased line and dot rasterisers, filled once when the
// library starts and only read afterwards.

// Gaussian weights of the four pixels of high-quality anti-aliased lines:
// entry i = 255 / e^((i/32)^2), truncated.
extern unsigned char g_rUDO_ubFilter[65];
// Edge coverage shaping of anti-aliased dots: entry i = 0.5 + 255 (i/255)^(1/gamma), truncated.
extern unsigned char g_rUDO_ubGammaRamp[256];

void rUDO_InitLineFilter();
void rUDO_InitGammaRamp(float fGamma);

#endif
