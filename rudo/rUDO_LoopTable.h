#ifndef RUDO_LOOPTABLE_H
#define RUDO_LOOPTABLE_H

// The table of optimised pixel loops: global code pointers, null until neonloops_init
// fills them once when the library starts. A bitmap operation takes a loop when render
// state rUDO_RS_OPTIMIZEDBLIT of its screen is 1. Loops clip nothing, walk height rows
// of width pixels top to bottom, advance each plane by its own pitch in bytes, and do
// nothing when width or height is 0.

// Writes the low byte of the value into every pixel.
extern void (*neonloops_fill_a8)(unsigned char* pubDst, unsigned int uiPitch, unsigned int uiValue,
                                 unsigned int uiWidth, unsigned int uiHeight);
// Moves every pixel d to d + (((v - d) × ((alpha + 1) & 0xFFFE)) >> 8), v the value's low byte.
extern void (*neonloops_fill_a8_ag)(unsigned char* pubDst, unsigned int uiPitch, unsigned int uiValue,
                                    unsigned int uiWidth, unsigned int uiHeight, unsigned int uiAlpha);
// Copies width bytes of each source row to the destination row.
extern void (*neonloops_blit_a8_a8)(unsigned char* pubDst, const unsigned char* pubSrc, unsigned int uiDstPitch,
                                    unsigned int uiSrcPitch, unsigned int uiWidth, unsigned int uiHeight);

// Fills the table; returns 1.
int neonloops_init();

#endif
