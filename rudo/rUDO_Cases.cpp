/*
 * Selects and runs the drawing code for a fill or unscaled blit from an ordered table of rows. The
 * frames rUDO_RunFill and rUDO_RunBlit clip and check the call. FirstCase then walks the rows with
 * one Facts object that answers each row's condition bits. Run sends the chosen row either to its
 * generic operation or to its loop-table entry, with first-pixel pointers and pitches it works out
 * itself. The rUDO_*Draw builders fill in a rUDO_Draw that the frames then clip in place, so a
 * caller builds the draw first and then passes it to a frame.
 */
#include "rudo/rUDO_Cases.h"

#include "rudo/rUDO_BitmapPixels.h"

#include <cstdint>

namespace
{
// What the conditions ask of a call. Render state 29 and the source's HasAlpha are read
// only when a row asks, and once.
class Facts
{
public:
    // Holds only a reference to the draw, so a Facts must not outlive it; both cached answers
    // start at -1, meaning not yet asked.
    explicit Facts(const rUDO_Draw& rkDraw) : m_rkDraw(rkDraw) {}

    // Returns whether every condition bit in uiConditions holds, and zero conditions always hold.
    // The flag and alpha tests come first and cost nothing; the destination and source queries run
    // only when their bits are set. A row naming both rUDO_IF_KEY and rUDO_IF_NOKEY, or both
    // source-alpha bits, never holds.
    bool Hold(unsigned int uiConditions)
    {
        if ((uiConditions & rUDO_IF_KEY) != 0 && !m_rkDraw.HasColorKey())
            return false;
        if ((uiConditions & rUDO_IF_NOKEY) != 0 && m_rkDraw.HasColorKey())
            return false;
        if ((uiConditions & rUDO_IF_NOFLAGS) != 0 && m_rkDraw.m_uiFlags != 0)
            return false;
        if ((uiConditions & rUDO_IF_OPAQUE) != 0 && m_rkDraw.m_ubAlpha != 255)
            return false;
        if ((uiConditions & rUDO_IF_BLEND) != 0 && m_rkDraw.m_ubAlpha == 255)
            return false;
        if ((uiConditions & rUDO_IF_LOOPS) != 0 && !Loops())
            return false;
        if ((uiConditions & rUDO_IF_COPYALPHA) != 0 && (m_rkDraw.m_uiFlags & rUDO_BLIT_COPYALPHA) == 0)
            return false;
        // The alpha-type bits form one set, and the row holds if the alpha bitmap is any type
        // named. For a row with rUDO_IF_ALPHA_A8 | rUDO_IF_ALPHA_ARGB32 and an ARGB4444 alpha
        // bitmap, AlphaType gives rUDO_IF_ALPHA_ARGB4444, the AND is 0 and the row fails; a null
        // alpha bitmap fails every such row.
        const unsigned int uiAlphaTypes = uiConditions & (rUDO_IF_ALPHA_A8 | rUDO_IF_ALPHA_ARGB32 | rUDO_IF_ALPHA_ARGB4444);
        if (uiAlphaTypes != 0 && (uiAlphaTypes & AlphaType()) == 0)
            return false;
        if ((uiConditions & (rUDO_IF_SRCALPHA | rUDO_IF_NOSRCALPHA)) != 0)
        {
            // Asked once and used for both bits.
            const bool bAlpha = SourceAlpha();
            if ((uiConditions & rUDO_IF_SRCALPHA) != 0 && !bAlpha)
                return false;
            if ((uiConditions & rUDO_IF_NOSRCALPHA) != 0 && bAlpha)
                return false;
        }
        return true;
    }

private:
    // The condition bit of the alpha bitmap's type; 0 without one or for another type.
    unsigned int AlphaType() const
    {
        if (m_rkDraw.m_pkAlpha == nullptr)
            return 0;
        switch (m_rkDraw.m_pkAlpha->GetType())
        {
        case rUDO_BITMAP_A8:
            return rUDO_IF_ALPHA_A8;
        case rUDO_BITMAP_ARGB32:
            return rUDO_IF_ALPHA_ARGB32;
        case rUDO_BITMAP_ARGB4444:
            return rUDO_IF_ALPHA_ARGB4444;
        default:
            return 0;
        }
    }
    bool Loops()
    {
        // The answer is kept as 0 or 1, so later rows tested in the same FirstCase walk reuse it
        // instead of asking the destination again.
        if (m_iLoops < 0)
            m_iLoops = m_rkDraw.m_pkDst->UseOptimizedLoops() ? 1 : 0;
        return m_iLoops == 1;
    }
    bool SourceAlpha()
    {
        if (m_iSourceAlpha < 0)
            m_iSourceAlpha = m_rkDraw.m_pkSrc != nullptr && m_rkDraw.m_pkSrc->HasAlpha() ? 1 : 0;
        return m_iSourceAlpha == 1;
    }

    const rUDO_Draw& m_rkDraw;
    int m_iLoops = -1;
    int m_iSourceAlpha = -1;
};

// m_pEntry points at the variable holding the entry's code pointer, so that pointer is read each
// time a row is tested or run, not when the table was built. Entry_t must be the function pointer
// type that matches m_eKind.
template <class Entry_t>
Entry_t EntryOf(const rUDO_CaseAction& rkAction)
{
    return *static_cast<const Entry_t*>(rkAction.m_pEntry);
}

// A row of a loop-table entry applies only while the entry holds a loop.
bool HasLoop(const rUDO_CaseAction& rkAction)
{
    switch (rkAction.m_eKind)
    {
    case rUDO_CaseAction::LOOP_fill:
        return EntryOf<neonloops_fill_t>(rkAction) != nullptr;
    case rUDO_CaseAction::LOOP_fill_ag:
        return EntryOf<neonloops_fill_ag_t>(rkAction) != nullptr;
    case rUDO_CaseAction::LOOP_blit:
        return EntryOf<neonloops_blit_t>(rkAction) != nullptr;
    case rUDO_CaseAction::LOOP_blit_ag:
        return EntryOf<neonloops_blit_ag_t>(rkAction) != nullptr;
    case rUDO_CaseAction::LOOP_blitplane:
        return EntryOf<neonloops_blitplane_t>(rkAction) != nullptr;
    case rUDO_CaseAction::LOOP_blitplane_ag:
        return EntryOf<neonloops_blitplane_ag_t>(rkAction) != nullptr;
    case rUDO_CaseAction::LOOP_blitcolor:
        return EntryOf<neonloops_blitcolor_t>(rkAction) != nullptr;
    case rUDO_CaseAction::LOOP_blitcolor_ag:
        return EntryOf<neonloops_blitcolor_ag_t>(rkAction) != nullptr;
    // Generic rows apply only when they carry an operation; m_pEntry is not looked at for them.
    case rUDO_CaseAction::PIXELS:
    case rUDO_CaseAction::STREAM:
        return rkAction.m_pfnOperation != nullptr;
    default:
        return false;
    }
}

// Returns the first row whose source bits include the draw's source type, whose conditions hold
// and whose action has code, or null when none does. One Facts serves every row, so each lazy
// query runs at most once per call.
const rUDO_Case* FirstCase(const rUDO_Case* pkRows, size_t uiRows, const rUDO_Draw& rkDraw)
{
    // A fill has no source and maps to type 0, the bit of rUDO_SRC_NONE. rUDO_SRC_ANY clears that
    // bit, so a row for any bitmap never takes a fill.
    const unsigned int uiSource = rUDO_SourceBit(rkDraw.m_pkSrc != nullptr ? rkDraw.m_pkSrc->GetType() : 0);
    Facts kFacts(rkDraw);
    for (size_t i = 0; i < uiRows; ++i)
    {
        const rUDO_Case& rkRow = pkRows[i];
        if ((rkRow.m_uiSources & uiSource) != 0 && kFacts.Hold(rkRow.m_uiConditions) && HasLoop(rkRow.m_kAction))
            return &rkRow;
    }
    return nullptr;
}

void Run(const rUDO_Case& rkRow, const rUDO_Draw& rkDraw)
{
    // Opened before any work, so the counter times the whole draw. The row stores the address of a
    // counter pointer, which is read here; either pointer may be null.
    eDBG_PerfScope kTime(rkRow.m_ppkCounter != nullptr ? *rkRow.m_ppkCounter : nullptr);
    const rUDO_CaseAction& rkAction = rkRow.m_kAction;
    if (rkAction.m_eKind == rUDO_CaseAction::PIXELS || rkAction.m_eKind == rUDO_CaseAction::STREAM)
    {
        // Generic operations take the draw as it is and compute their own addresses.
        rkAction.m_pfnOperation(rkDraw);
        return;
    }

    const rUDO_Bitmap* pkDst = rkDraw.m_pkDst;
    const rUDO_Bitmap* pkSrc = rkDraw.m_pkSrc;
    // Loop kinds reach this point only after the frame's Bound call has accepted the rectangle,
    // and DstX/DstY pass the destination position as unsigned.
    void* pDst = pkDst->PixelAt(rkDraw.DstX(), rkDraw.DstY());
    const unsigned int uiDstPitch = pkDst->GetPitch();
    const unsigned int w = rkDraw.m_uiWidth;
    const unsigned int h = rkDraw.m_uiHeight;
    const unsigned int uiAlpha = rkDraw.m_ubAlpha;
    // Fill kinds are run before the source is touched, because a fill's m_pkSrc is null.
    switch (rkAction.m_eKind)
    {
    case rUDO_CaseAction::LOOP_fill:
        EntryOf<neonloops_fill_t>(rkAction)(pDst, uiDstPitch, rkDraw.m_uiValue, w, h);
        return;
    case rUDO_CaseAction::LOOP_fill_ag:
        EntryOf<neonloops_fill_ag_t>(rkAction)(pDst, uiDstPitch, rkDraw.m_uiValue, w, h, uiAlpha);
        return;
    default:
        break;
    }

    const void* pSrc = pkSrc->PixelAt(rkDraw.m_uiSrcX, rkDraw.m_uiSrcY);
    const unsigned int uiSrcPitch = pkSrc->GetPitch();
    switch (rkAction.m_eKind)
    {
    case rUDO_CaseAction::LOOP_blit:
        EntryOf<neonloops_blit_t>(rkAction)(pDst, pSrc, uiDstPitch, uiSrcPitch, w, h);
        return;
    case rUDO_CaseAction::LOOP_blit_ag:
        EntryOf<neonloops_blit_ag_t>(rkAction)(pDst, pSrc, uiDstPitch, uiSrcPitch, w, h, uiAlpha);
        return;
    case rUDO_CaseAction::LOOP_blitcolor:
        EntryOf<neonloops_blitcolor_t>(rkAction)(pDst, pSrc, uiDstPitch, uiSrcPitch, rkDraw.m_uiValue, w, h);
        return;
    case rUDO_CaseAction::LOOP_blitcolor_ag:
        EntryOf<neonloops_blitcolor_ag_t>(rkAction)(pDst, pSrc, uiDstPitch, uiSrcPitch, rkDraw.m_uiValue, w, h,
                                                    uiAlpha);
        return;
    default:
        break;
    }

    // Only the two plane kinds get this far, because FirstCase never picks a scaled kind. Any kind
    // other than LOOP_blitplane is run as LOOP_blitplane_ag.
    const rUDO_Bitmap* pkAlpha = rkDraw.m_pkAlpha;
    // The alpha bitmap is read at the source position, not the destination's. When m_bAlphaPlane
    // is set, rUDO_RunBlit has already checked that the bitmap covers that area.
    const void* pAlpha = pkAlpha->PixelAt(rkDraw.m_uiSrcX, rkDraw.m_uiSrcY);
    const unsigned int uiAlphaPitch = pkAlpha->GetPitch();
    if (rkAction.m_eKind == rUDO_CaseAction::LOOP_blitplane)
        EntryOf<neonloops_blitplane_t>(rkAction)(pDst, pSrc, pAlpha, uiDstPitch, uiSrcPitch, uiAlphaPitch, w, h);
    else
        EntryOf<neonloops_blitplane_ag_t>(rkAction)(pDst, pSrc, pAlpha, uiDstPitch, uiSrcPitch, uiAlphaPitch, w, h,
                                                    uiAlpha);
}
}

// The global alpha is taken from the colour's top byte. 0x80FF0000 gives 128, so rUDO_IF_BLEND
// rows apply, while a top byte of 0xFF gives 255 and rUDO_IF_OPAQUE rows apply. The second colour
// and the key stay 0.
rUDO_Draw rUDO_FillDraw(rUDO_Bitmap* pkDst, unsigned int uiWidth, unsigned int uiHeight, int iX, int iY,
                        unsigned int uiColor, unsigned int uiValue, unsigned int uiFlags)
{
    rUDO_Draw kDraw = {pkDst, nullptr, nullptr, false, uiWidth, uiHeight, 0, 0, iX, iY, uiFlags,
                       static_cast<unsigned char>(uiColor >> 24), uiColor, 0, 0, uiValue};
    return kDraw;
}

// Leaves the alpha bitmap null, m_bAlphaPlane false, and the colours, key and value 0. An alpha
// blit or keyed blit sets those fields on the result before running it.
rUDO_Draw rUDO_BlitDraw(rUDO_Bitmap* pkDst, rUDO_Bitmap* pkSrc, unsigned int uiWidth, unsigned int uiHeight,
                        unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiFlags,
                        unsigned char ubAlpha)
{
    rUDO_Draw kDraw = {pkDst, pkSrc, nullptr, false, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                       uiFlags, ubAlpha, 0, 0, 0, 0};
    return kDraw;
}

unsigned int rUDO_ColorWord(const rUDO_Bitmap* pkDst, unsigned int uiColor)
{
    // Splits 0xAARRGGBB into its bytes, so 0x80FF2040 is passed as 0x80, 0xFF, 0x20, 0x40.
    return pkDst->ColorFromARGB(static_cast<unsigned char>(uiColor >> 24), static_cast<unsigned char>(uiColor >> 16),
                                static_cast<unsigned char>(uiColor >> 8), static_cast<unsigned char>(uiColor));
}

rUDO_Draw rUDO_ColorDraw(rUDO_Bitmap* pkDst, rUDO_Bitmap* pkMask, unsigned int uiWidth, unsigned int uiHeight,
                         unsigned int uiSrcX, unsigned int uiSrcY, int iDstX, int iDstY, unsigned int uiColor,
                         unsigned int uiFlags, unsigned char ubAlpha)
{
    // The mask is stored as the source, so the blit frame's source checks and source-type bits
    // apply to it.
    rUDO_Draw kDraw = rUDO_BlitDraw(pkDst, pkMask, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, uiFlags, ubAlpha);
    kDraw.m_uiColor = uiColor;
    kDraw.m_uiValue = rUDO_ColorWord(pkDst, uiColor);
    return kDraw;
}

// The steps are clip, then pixel memory, then row choice, then bounding, then run. Each failing
// step returns at once, and only a chosen row whose bounded rectangle is empty still runs its
// counter.
void rUDO_RunFill(const rUDO_Case* pkRows, size_t uiRows, rUDO_Draw& rkDraw)
{
    rUDO_Bitmap* pkDst = rkDraw.m_pkDst;
    if ((rkDraw.m_uiFlags & rUDO_NOCLIP) == 0 &&
        !pkDst->ClipFillrect(rkDraw.m_uiWidth, rkDraw.m_uiHeight, rkDraw.m_iDstX, rkDraw.m_iDstY))
        return;
    // Pixel memory is checked before choosing a row, so a bitmap without pixels runs no counter.
    if (pkDst->GetPixels() == nullptr)
        return;
    // The row is chosen before bounding, so its counter is known even if the rectangle then turns
    // out empty.
    const rUDO_Case* pkRow = FirstCase(pkRows, uiRows, rkDraw);
    if (pkRow == nullptr)
        return;
    // As for a blit: a rectangle the clip leaves empty still runs the row's counter.
    if (!pkDst->BoundFillrect(rkDraw.m_uiWidth, rkDraw.m_uiHeight, rkDraw.m_iDstX, rkDraw.m_iDstY))
    {
        eDBG_PerfScope kTime(pkRow->m_ppkCounter != nullptr ? *pkRow->m_ppkCounter : nullptr);
        return;
    }
    Run(*pkRow, rkDraw);
}

void rUDO_RunBlit(const rUDO_Case* pkRows, size_t uiRows, rUDO_Draw& rkDraw)
{
    rUDO_Bitmap* pkDst = rkDraw.m_pkDst;
    rUDO_Bitmap* pkSrc = rkDraw.m_pkSrc;
    if ((rkDraw.m_uiFlags & rUDO_NOCLIP) == 0 &&
        !pkDst->ClipBlitrect(pkSrc, rkDraw.m_uiWidth, rkDraw.m_uiHeight, rkDraw.m_uiSrcX, rkDraw.m_uiSrcY,
                             rkDraw.m_iDstX, rkDraw.m_iDstY))
        return;
    // The null-source check comes after clipping, so ClipBlitrect is handed whatever source the
    // draw holds.
    if (pkSrc == nullptr || pkDst->GetPixels() == nullptr)
        return;
    const rUDO_Case* pkRow = FirstCase(pkRows, uiRows, rkDraw);
    if (pkRow == nullptr)
        return;
    // A stream source bounds itself, so stream rows skip the source-pixel check and BoundBlitrect.
    const bool bStream = pkRow->m_kAction.m_eKind == rUDO_CaseAction::STREAM;
    if (!bStream && pkSrc->GetPixels() == nullptr)
        return;
    // The clip may leave an empty rectangle at the clip rectangle's edge, and an
    // unclipped one may lie beside a bitmap: the row's counter still times the empty call.
    if (rkDraw.m_uiWidth == 0 || rkDraw.m_uiHeight == 0 ||
        (!bStream && !pkDst->BoundBlitrect(pkSrc, rkDraw.m_uiWidth, rkDraw.m_uiHeight, rkDraw.m_uiSrcX,
                                           rkDraw.m_uiSrcY, rkDraw.m_iDstX, rkDraw.m_iDstY)))
    {
        eDBG_PerfScope kTime(pkRow->m_ppkCounter != nullptr ? *pkRow->m_ppkCounter : nullptr);
        return;
    }
    // The alpha bitmap is read at the source's positions: it must cover the whole
    // source area.
    const rUDO_Bitmap* pkAlpha = rkDraw.m_pkAlpha;
    // The sums are done in 64 bits so a large source position plus width cannot wrap; in 32 bits,
    // 0xFFFFFFF0 + 0x20 would become 0x10 and pass. A failed check returns without running the
    // counter.
    if (!bStream && rkDraw.m_bAlphaPlane &&
        (pkAlpha == nullptr || pkAlpha->GetPixels() == nullptr ||
         uint64_t(rkDraw.m_uiSrcX) + rkDraw.m_uiWidth > pkAlpha->GetWidth() ||
         uint64_t(rkDraw.m_uiSrcY) + rkDraw.m_uiHeight > pkAlpha->GetHeight()))
        return;
    Run(*pkRow, rkDraw);
}

// Each row's byte count is the width times the destination's bytes per pixel, computed in size_t;
// 10 pixels of a 4-byte format move 40 bytes per row.
void rUDO_MoveRect(const rUDO_Draw& rkDraw)
{
    const rUDO_Bitmap* pkDst = rkDraw.m_pkDst;
    const rUDO_Bitmap* pkSrc = rkDraw.m_pkSrc;
    rUDO_MoveRows(pkDst->PixelAt(rkDraw.DstX(), rkDraw.DstY()), pkDst->GetPitch(),
                  pkSrc->PixelAt(rkDraw.m_uiSrcX, rkDraw.m_uiSrcY), pkSrc->GetPitch(),
                  size_t(rkDraw.m_uiWidth) * rUDO_BytesPerPixel(pkDst->GetType()), rkDraw.m_uiHeight);
}
