/*
 * Provides plain C++ pixel loops for A8 planes and stores them in the three global pointers of the
 * loop table. The pointers start null, and neonloops_init fills them. Each loop walks rows by
 * pitch and touches width bytes per row.
 */
#include "rUDO_LoopTable.h"

#include "rUDO_ArithShift.h"

#include "eC_Memory.h"

#include <cstdint>

void (*neonloops_fill_a8)(unsigned char*, unsigned int, unsigned int, unsigned int, unsigned int) = nullptr;
void (*neonloops_fill_a8_ag)(unsigned char*, unsigned int, unsigned int, unsigned int, unsigned int,
                             unsigned int) = nullptr;
void (*neonloops_blit_a8_a8)(unsigned char*, const unsigned char*, unsigned int, unsigned int, unsigned int,
                             unsigned int) = nullptr;

namespace
{
void fill_a8_loop(unsigned char* pubDst, unsigned int uiPitch, unsigned int uiValue, unsigned int uiWidth,
                  unsigned int uiHeight)
{
    // A zero width returns at once. Each row is set to the low byte of the value.
    if (uiWidth == 0)
        return;
    for (unsigned int y = 0; y < uiHeight; ++y, pubDst += uiPitch)
        eC_Memset(pubDst, static_cast<int>(uiValue & 0xFF), uiWidth);
}

void fill_a8_ag_loop(unsigned char* pubDst, unsigned int uiPitch, unsigned int uiValue, unsigned int uiWidth,
                     unsigned int uiHeight, unsigned int uiAlpha)
{
    // The loops weigh with an even weight of 0 to 256, so that alpha 255 gives the
    // value exactly.
    int32_t iWeight = static_cast<int32_t>((uiAlpha + 1) & 0xFFFE);
    // Example weights: alpha 255 gives 256 (the pixel becomes v exactly), alpha 128 gives 128
    // (halfway), and alpha 0 gives 0 (unchanged).
    int32_t iValue = static_cast<int32_t>(uiValue & 0xFF);
    for (unsigned int y = 0; y < uiHeight; ++y, pubDst += uiPitch)
    {
        for (unsigned int x = 0; x < uiWidth; ++x)
        {
            int32_t iD = pubDst[x];
            // Example: d = 200, v = 100, weight 128 gives -12800 shifted by 8, which is -50, so
            // the pixel becomes 150.
            pubDst[x] = static_cast<unsigned char>(iD + rUDO_ASR((iValue - iD) * iWeight, 8));
        }
    }
}

void blit_a8_a8_loop(unsigned char* pubDst, const unsigned char* pubSrc, unsigned int uiDstPitch,
                     unsigned int uiSrcPitch, unsigned int uiWidth, unsigned int uiHeight)
{
    if (uiWidth == 0)
        return;
    // Memmove per row, so a row may overlap its source.
    for (unsigned int y = 0; y < uiHeight; ++y, pubDst += uiDstPitch, pubSrc += uiSrcPitch)
        eC_Memmove(pubDst, pubSrc, uiWidth);
}
}

// Calling it again installs the same loops.
int neonloops_init()
{
    neonloops_fill_a8 = &fill_a8_loop;
    neonloops_fill_a8_ag = &fill_a8_ag_loop;
    neonloops_blit_a8_a8 = &blit_a8_a8_loop;
    return 1;
}
