// The stretch entry points of the five formats: every destination, source, alpha bitmap,
// flag and render state 29 reaches its route (the loop and fill entries and the run-length
// blits replaced by recorders, the template route known by what it draws), and the routes'
// own rules drawn through the real loops.
#include "tests/support/LogLines.h"
#include "tests/support/TestBitmap.h"

#include "rudo/raster/neonloops.h"
#include "rudo/raster/rUDO_RLEBlit.h"
#include "rudo/rUDO_RenderState.h"
#include "rudo/rUDO_Screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// The recorders append the route they reached, and the big test appends a template name when the
// destination changed; tests compare this string with the expected route.
std::string g_kRoute; // what the last call reached

// ---- Recorders of the loop entries and the run-length blits ----

#define ARGS_stretchblit                                                                                           \
    void*, const void*, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned,  \
        unsigned
// Argument lists of the loop entries by kind, so that one lambda signature fits each function
// pointer the list names; each _ag kind takes one more unsigned.
#define ARGS_stretchblit_ag ARGS_stretchblit, unsigned
#define ARGS_stretchblitplane                                                                                      \
    void*, const void*, const void*, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned,         \
        unsigned, unsigned, unsigned, unsigned
#define ARGS_stretchblitplane_ag ARGS_stretchblitplane, unsigned
#define ARGS_stretchblitcolor ARGS_stretchblit, unsigned
#define ARGS_stretchblitcolor_ag ARGS_stretchblit, unsigned, unsigned
// For each listed entry, assigns neonloops_<name> a captureless lambda that appends "loop <name>",
// e.g. "loop stretchblit_nearest_rgb565_rgb565". RECORD_NONE expands to nothing for whatever the
// list passes as its second macro.
#define RECORD_ENTRY(name, kind, dst, src, ...) neonloops_##name = [](ARGS_##kind) { g_kRoute += "loop " #name; };
#define RECORD_NONE(name, kind, dst, src)

// Replaces every scaled loop entry and the six fill entries with recorders that draw nothing.
// TearDown's neonloops_init puts the real loops back, so a test that calls this needs no cleanup
// of its own.
void RecordLoops()
{
    NEONLOOPS_LIST_SCALED(RECORD_ENTRY, RECORD_NONE)
    neonloops_fill_a8 = [](void*, unsigned, unsigned, unsigned, unsigned) { g_kRoute += "fill a8"; };
    neonloops_fill_a8_ag = [](void*, unsigned, unsigned, unsigned, unsigned, unsigned) { g_kRoute += "fill a8_ag"; };
    neonloops_fill_rgb565 = [](void*, unsigned, unsigned, unsigned, unsigned) { g_kRoute += "fill rgb565"; };
    neonloops_fill_rgb565_ag = [](void*, unsigned, unsigned, unsigned, unsigned, unsigned)
    { g_kRoute += "fill rgb565_ag"; };
    neonloops_fill_argb32 = [](void*, unsigned, unsigned, unsigned, unsigned) { g_kRoute += "fill argb32"; };
    neonloops_fill_argb32_ag = [](void*, unsigned, unsigned, unsigned, unsigned, unsigned)
    { g_kRoute += "fill argb32_ag"; };
}

// Records the format through kFormat as an index into kNames, then the code bits, the mode bits
// and both scale factors, e.g. "rle ARGB32 8 mode 0 scale 2x2".
template <int kFormat>
void RecordRunLength(const void*, size_t, unsigned int uiCodeBits, unsigned int uiMode, rUDO_Bitmap*, unsigned int,
                     unsigned int, unsigned int, unsigned int, int, int, unsigned char, unsigned short usScaleX,
                     unsigned short usScaleY)
{
    static const char* const kNames[] = {"RGB565", "ARGB32", "ARGB4444", "RGB32"};
    g_kRoute += std::string("rle ") + kNames[kFormat] + " " + std::to_string(uiCodeBits) + " mode " +
                std::to_string(uiMode) + " scale " + std::to_string(usScaleX) + "x" + std::to_string(usScaleY);
}

// The run-length slots replaced for one scope, or emptied.
class RunLengthSlots
{
public:
    // Saves the four run-length slots, then fills them with recorders, or with null when given
    // false. The destructor puts the saved pointers back so no other test sees the change.
    explicit RunLengthSlots(bool bRecord)
        : m_akOld{rUDO_RLEBlit_RGB565, rUDO_RLEBlit_ARGB32, rUDO_RLEBlit_ARGB4444, rUDO_RLEBlit_RGB32}
    {
        rUDO_RLEBlit_RGB565 = bRecord ? &RecordRunLength<0> : nullptr;
        rUDO_RLEBlit_ARGB32 = bRecord ? &RecordRunLength<1> : nullptr;
        rUDO_RLEBlit_ARGB4444 = bRecord ? &RecordRunLength<2> : nullptr;
        rUDO_RLEBlit_RGB32 = bRecord ? &RecordRunLength<3> : nullptr;
    }
    ~RunLengthSlots()
    {
        rUDO_RLEBlit_RGB565 = m_akOld[0];
        rUDO_RLEBlit_ARGB32 = m_akOld[1];
        rUDO_RLEBlit_ARGB4444 = m_akOld[2];
        rUDO_RLEBlit_RGB32 = m_akOld[3];
    }

private:
    rUDO_RLEBlit_t m_akOld[4];
};

// ---- The dispatch as the tables state it ----

const unsigned RLE8 = rUDO_BITMAP_RGB32RLE8, RLE16 = rUDO_BITMAP_RGB32RLE16, RGB32 = rUDO_BITMAP_RGB32,
               ARGB32 = rUDO_BITMAP_ARGB32, A8 = rUDO_BITMAP_A8, RGB565 = rUDO_BITMAP_RGB565,
               ARGB4444 = rUDO_BITMAP_ARGB4444, OTHER = 8;

// These names must match the library's log lines and its rUDO_Bitmap<Name> class names, since
// Template and the error test build strings from them; unlisted types such as OTHER give "other".
const char* Name(unsigned uiType)
{
    switch (uiType)
    {
    case RGB32:
        return "RGB32";
    case ARGB32:
        return "ARGB32";
    case A8:
        return "A8";
    case RGB565:
        return "RGB565";
    case ARGB4444:
        return "ARGB4444";
    case RLE8:
        return "RLE8";
    case RLE16:
        return "RLE16";
    default:
        return "other";
    }
}

// The alpha bitmap of a StretchBlitAlpha call.
enum AlphaKind_t
{
    // A null alpha bitmap.
    ALPHA_NULL,
    // The source passed as its own alpha bitmap. The order of the enum indexes apkAlpha and
    // kAlphaTypes.
    ALPHA_SELF,
    ALPHA_A8,
    ALPHA_ARGB32,
    ALPHA_RGB565,
    ALPHA_ARGB4444
};

// One combination from the big test, which Expected turns into a route string.
struct Request
{
    unsigned dst, src;
    bool alphaCall;
    AlphaKind_t alpha;
    unsigned flags;
    unsigned char globalAlpha;
    bool loops;
    bool onePixel; // a 1x1 source rectangle, else 4x4; the destination rectangle is 8x8
};

// True when v equals any value in the list.
bool In(unsigned v, std::initializer_list<unsigned> k)
{
    for (unsigned x : k)
        if (x == v)
            return true;
    return false;
}

// The route name logged when a template drew, e.g. "template rUDO_BitmapRGB565::StretchBlitAlpha".
std::string Template(const Request& r)
{
    return std::string("template rUDO_Bitmap") + Name(r.dst) + (r.alphaCall ? "::StretchBlitAlpha" : "::StretchBlit");
}

// The loop entry name as RECORD_ENTRY logs it. Only the bilinear flag chooses bilinear, so
// rUDO_NOCLIP and the colour key give the nearest loop.
std::string Loop(const Request& r, const char* pcPair)
{
    return std::string("loop stretchblit_") + ((r.flags & rUDO_BLIT_BILINEAR) ? "bilinear_" : "nearest_") + pcPair;
}

// Checks in this order: run-length sources, then the plain call's fill, loop and template routes,
// then the alpha call by destination. An empty string means nothing is drawn and no recorder is
// reached.
std::string Expected(const Request& r)
{
    const bool bilinear = (r.flags & rUDO_BLIT_BILINEAR) != 0, key = (r.flags & rUDO_BLIT_COLORKEY) != 0;
    if (In(r.src, {RLE8, RLE16}))
    {
        // An A8 destination takes no run-length image, so neither the recorder nor a template
        // runs.
        if (r.dst == A8)
            return "";
        // The mode gets the alpha-blit bit for StretchBlitAlpha calls and the global-alpha bit
        // when global alpha is not 255; an alpha call with 128 sets both.
        const unsigned mode = (r.alphaCall ? rUDO_RLEBLIT_ALPHABLIT : 0) |
                              (r.globalAlpha != 255 ? rUDO_RLEBLIT_GLOBALALPHA : 0);
        // A 1 x 1 source rectangle stretched to 8 x 8 scales by 8, a 4 x 4 one by 2.
        const std::string scale = r.onePixel ? "8x8" : "2x2";
        return std::string("rle ") + Name(r.dst) + (r.src == RLE8 ? " 8" : " 16") + " mode " + std::to_string(mode) +
               " scale " + scale;
    }
    if (!r.alphaCall)
    {
        // The fill route needs the same type on both sides (A8, ARGB32 or RGB565), loops on,
        // neither bilinear nor colour key, and a 1 x 1 source; rUDO_NOCLIP does not stop it.
        if (r.dst == r.src && In(r.dst, {A8, ARGB32, RGB565}) && r.loops && !bilinear && !key && r.onePixel)
            return std::string("fill ") + (r.dst == A8 ? "a8" : r.dst == ARGB32 ? "argb32" : "rgb565") +
                   (r.globalAlpha != 255 ? "_ag" : "");
        // The loop pairs, taken only with loops on and only after the fill check; any other pair
        // falls through to the template table.
        if (r.loops)
        {
            if (r.dst == RGB565 && r.src == RGB565)
                return Loop(r, r.globalAlpha == 255 ? "rgb565_rgb565" : "rgb565_rgb565_ag");
            if (r.dst == RGB565 && r.src == ARGB32)
                return Loop(r, "rgb565_argb32");
            if (r.dst == ARGB32 && r.src == ARGB32)
                return Loop(r, r.globalAlpha == 255 ? "argb32_argb32" : "argb32_argb32_as_ag");
            if (In(r.dst, {ARGB32, RGB32}) && r.src == RGB565)
                return Loop(r, "argb32_rgb565_ag");
        }
        // Template pairs of plain StretchBlit. Any other pair draws nothing, including OTHER, an
        // ARGB32 source onto A8 and an ARGB4444 source onto ARGB32.
        const bool accepted =
            (r.dst == A8 && In(r.src, {RGB32, A8})) || (r.dst == ARGB32 && In(r.src, {RGB32, ARGB32, A8, RGB565})) ||
            (In(r.dst, {ARGB4444, RGB32, RGB565}) && In(r.src, {RGB32, ARGB32, A8, RGB565, ARGB4444}));
        return accepted ? Template(r) : "";
    }
    // The alpha bitmap's type by AlphaKind_t: 0 for none, and the source's own type for
    // ALPHA_SELF.
    const unsigned kAlphaTypes[] = {0, r.src, A8, ARGB32, RGB565, ARGB4444};
    const unsigned alphaType = kAlphaTypes[r.alpha];
    // True when there is no separate alpha bitmap: null, or the source itself.
    const bool own = r.alpha == ALPHA_NULL || r.alpha == ALPHA_SELF;
    const bool argb32OrA8 = In(alphaType, {ARGB32, A8});
    const bool present = r.alpha != ALPHA_NULL;
    const bool a8 = alphaType == A8;
    bool accepted = false;
    switch (r.dst)
    {
    case A8:
        accepted = In(r.src, {RGB32, A8}) && present;
        break;
    case ARGB32:
        // With loops on, ARGB32 with no separate alpha bitmap goes to the loop before the table is
        // checked.
        if (r.src == ARGB32 && own && r.loops)
            return Loop(r, "argb32_argb32_as_ag");
        accepted = (r.src == ARGB32 && (own || argb32OrA8)) || (In(r.src, {RGB32, A8}) && argb32OrA8);
        break;
    case ARGB4444:
        accepted = (r.src == ARGB32 && (own || argb32OrA8)) || (In(r.src, {RGB32, A8}) && argb32OrA8);
        break;
    case RGB32:
        // RGB32 destinations accept an ARGB4444 source with any alpha kind, null included.
        accepted = (r.src == RGB32 && argb32OrA8) || (r.src == ARGB32 && (own || argb32OrA8)) ||
                   (r.src == A8 && present) || (r.src == RGB565 && a8) || r.src == ARGB4444;
        break;
    case RGB565:
        // RGB565 destinations have two loop routes: ARGB32 with no separate alpha bitmap, and
        // RGB565 with any alpha bitmap present, the source itself included.
        if (r.src == ARGB32 && own && r.loops)
            return Loop(r, "rgb565_argb32_as_ag");
        if (r.src == RGB565 && present && r.loops)
            return Loop(r, "rgb565_rgb565a8_as_ag");
        // Without a loop, RGB565 takes ARGB32 and ARGB4444 with any alpha kind, while RGB32, A8
        // and RGB565 need an alpha bitmap present.
        accepted = (In(r.src, {RGB32, A8, RGB565}) && present) || r.src == ARGB32 || r.src == ARGB4444;
        break;
    }
    return accepted ? Template(r) : "";
}

// ---- Fixture: a screen, destinations of every format, sources of every type ----

class StretchRoutes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A 16 x 16 RGB565 screen with one library-allocated buffer; the destinations are made
        // separately through Make.
        m_pkScreen = m_kLibrary.Get()->CreateScreen(rUDO_BITMAP_RGB565, 16, 16, 1, nullptr, 0);
        ASSERT_NE(nullptr, m_pkScreen);
        // a run-length image of 4 x 4 pixels (its header only: the recorders decode nothing)
        m_aubImage[16] = 4;
        m_aubImage[20] = 4;
    }
    void TearDown() override
    {
        // Bitmaps are released before the screen they were made on.
        for (rUDO_Bitmap* pk : m_vOwned)
            pk->Release();
        if (m_pkScreen != nullptr)
            m_pkScreen->Release();
        // Runs after every test, so no recorder installed by RecordLoops outlives its test.
        neonloops_init(); // the real loops again
    }

    // Makes one source or destination, 8 x 8 by default, and keeps it for TearDown.
    rUDO_Bitmap* Make(unsigned uiType, unsigned uiW = 8, unsigned uiH = 8)
    {
        rUDO_Bitmap* pk = nullptr;
        // Run-length types are bounded bitmaps over the shared image with flags 2, always 4 x 4
        // whatever size is asked for.
        if (uiType == RLE8 || uiType == RLE16)
            pk = m_pkScreen->CreateBoundedBitmap(uiType, 4, 4, 2, m_aubImage, sizeof m_aubImage);
        else if (uiType == OTHER)
            pk = new TestBitmap(OTHER, uiW, uiH, 1);
        else
            pk = m_pkScreen->CreateBitmap(uiType, uiW, uiH, 0, nullptr);
        EXPECT_NE(nullptr, pk);
        if (pk != nullptr)
            m_vOwned.push_back(pk);
        // Plain pixel bitmaps are filled with 0x5A bytes, so a template drawing into a zeroed
        // destination leaves non-zero bytes; the run-length image is left as it is.
        if (pk != nullptr && pk->GetPixels() != nullptr && uiType != RLE8 && uiType != RLE16)
            std::memset(pk->GetPixels(), 0x5A, size_t(pk->GetPitch()) * pk->GetHeight());
        return pk;
    }
    // Turns the optimised-blit render state on or off; the expected fill and loop routes are
    // reached only with it on.
    void SetLoops(bool bOn) { m_pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_OPTIMIZEDBLIT, bOn ? 1 : 0); }

    RudoLibraryGuard m_kLibrary;
    rUDO_Screen* m_pkScreen = nullptr;
    std::vector<rUDO_Bitmap*> m_vOwned;
    // Passed with its full 48 bytes to CreateBoundedBitmap; the bytes not listed start at 0.
    unsigned char m_aubImage[48] = {'r', 'U', 'D', 'O', '_', 'R', 'L', 'E', 8, 0, 1};
};

// Every destination, source, alpha bitmap, flag word, global alpha and render state 29.
// The recorders draw nothing, so a destination that changes was drawn by a template:
// its pixels start at 0 under sources of 0x5A bytes, and no global alpha is 0.
TEST_F(StretchRoutes, EveryCallReachesTheRouteOfItsTables)
{
    // Every loop and run-length blit records instead of drawing, so any change to a destination
    // comes from a template.
    RecordLoops();
    RunLengthSlots kSlots(true);
    const unsigned kDsts[] = {A8, ARGB32, ARGB4444, RGB32, RGB565};
    const unsigned kSrcs[] = {RGB32, RLE8, RLE16, ARGB32, A8, RGB565, ARGB4444, OTHER};
    // Entries 0 and 1 stay null because ALPHA_NULL passes null and ALPHA_SELF passes the source
    // instead; the other four follow the AlphaKind_t order.
    rUDO_Bitmap* apkAlpha[] = {nullptr, nullptr, Make(A8), Make(ARGB32), Make(RGB565), Make(ARGB4444)};
    int iCalls = 0;
    for (unsigned dst : kDsts)
    {
        // 16 x 16, so the 8 x 8 rectangle at (1,1) lies inside.
        rUDO_Bitmap* pkDst = Make(dst, 16, 16);
        for (unsigned src : kSrcs)
        {
            rUDO_Bitmap* pkSrc = Make(src);
            for (bool alphaCall : {false, true})
                for (int alpha = 0; alpha <= (alphaCall ? int(ALPHA_ARGB4444) : 0); ++alpha)
                    for (unsigned flags : {0u, rUDO_BLIT_COLORKEY, rUDO_BLIT_BILINEAR, rUDO_NOCLIP})
                        for (unsigned char g : {255, 128, 64})
                            for (bool loops : {false, true})
                                for (bool onePixel : {false, true})
                                {
                                    const Request r{dst, src, alphaCall, AlphaKind_t(alpha), flags, g, loops, onePixel};
                                    SetLoops(loops);
                                    // A 1 x 1 or 4 x 4 source rectangle, always at (2,3).
                                    const unsigned n = onePixel ? 1 : 4;
                                    g_kRoute.clear();
                                    // Cleared before each call so that only this call's drawing
                                    // can change it.
                                    std::memset(pkDst->GetPixels(), 0, size_t(pkDst->GetPitch()) * 16);
                                    // Any line logged during the call fails the check below.
                                    LogLines kLog;
                                    if (alphaCall)
                                    {
                                        rUDO_Bitmap* pkAlpha = alpha == ALPHA_SELF ? pkSrc : apkAlpha[alpha];
                                        // Source rectangle n x n at (2,3), destination 8 x 8 at
                                        // (1,1), then the flags and the global alpha.
                                        pkDst->StretchBlitAlpha(pkSrc, pkAlpha, n, n, 2, 3, 8, 8, 1, 1, flags, g);
                                    }
                                    else
                                    {
                                        // The same rectangles, with a colour key of 0.
                                        pkDst->StretchBlit(pkSrc, n, n, 2, 3, 8, 8, 1, 1, flags, g, 0);
                                    }
                                    const unsigned char* pubDst = static_cast<unsigned char*>(pkDst->GetPixels());
                                    // One non-zero byte is enough: the recorders never touch
                                    // pixels, so a template must have drawn.
                                    for (size_t i = 0; i < size_t(pkDst->GetPitch()) * 16; ++i)
                                        if (pubDst[i] != 0)
                                        {
                                            g_kRoute += Template(r);
                                            break;
                                        }
                                    EXPECT_TRUE(kLog.m_vLines.empty()) << kLog.m_vLines.front();
                                    ++iCalls;
                                    // ASSERT stops at the first mismatch, so one wrong route does
                                    // not flood the output with thousands of failures.
                                    ASSERT_EQ(Expected(r), g_kRoute)
                                        << Name(src) << " onto " << Name(dst) << (alphaCall ? " with alpha " : "")
                                        << (alphaCall ? std::to_string(alpha) : "") << ", flags " << flags
                                        << ", alpha " << int(g) << ", loops " << loops << ", one pixel " << onePixel;
                                }
        }
    }
    // 5 destinations × 8 sources × 7 alpha variants (the plain call plus six alpha kinds) × 4 flag
    // words × 3 global alphas × 2 loop states × 2 sizes = 13440 calls.
    EXPECT_EQ(5 * 8 * 7 * 4 * 3 * 2 * 2, iCalls);
}

// The loop route takes no source rectangle that reaches outside the source or its A8
// plane, no source extent of 0 and no empty clip rectangle.
TEST_F(StretchRoutes, TheLoopRouteRefusesWhatTheLoopsMustNotRead)
{
    // Recorders with loops on: a recorded route means the call passed the checks.
    RecordLoops();
    SetLoops(true);
    rUDO_Bitmap* pkDst = Make(RGB565, 16, 16);
    rUDO_Bitmap* pkSrc = Make(RGB565, 8, 8);
    rUDO_Bitmap* pkSmallAlpha = Make(A8, 6, 8);
    struct Case
    {
        const char* what;
        rUDO_Bitmap* pkAlpha;
        unsigned w, h, x, y;
        bool drawn;
    };
    // The source is 8 x 8. x 1 with width 8 reaches column 8, and row 3 with height 6 reaches row
    // 8. x 0xFFFFFFFE plus width 4 wraps to 2 in unsigned arithmetic and must not pass as inside.
    // The A8 plane is 6 wide, so width 7 reads past it.
    const Case kCases[] = {
        {"the whole source", nullptr, 8, 8, 0, 0, true},   {"one column too far", nullptr, 8, 8, 1, 0, false},
        {"one row too far", nullptr, 4, 6, 0, 3, false},   {"a huge corner", nullptr, 4, 4, 0xFFFFFFFEu, 0, false},
        {"no width", nullptr, 0, 4, 0, 0, false},          {"no height", nullptr, 4, 0, 0, 0, false},
        {"inside the A8 plane", pkSmallAlpha, 6, 8, 0, 0, true},
        {"beyond the A8 plane", pkSmallAlpha, 7, 8, 0, 0, false},
    };
    for (const Case& c : kCases)
    {
        g_kRoute.clear();
        if (c.pkAlpha != nullptr)
            pkDst->StretchBlitAlpha(pkSrc, c.pkAlpha, c.w, c.h, c.x, c.y, 9, 9, 0, 0, 0, 255);
        else
            pkDst->StretchBlit(pkSrc, c.w, c.h, c.x, c.y, 9, 9, 0, 0, 0, 255, 0);
        EXPECT_EQ(c.drawn, !g_kRoute.empty()) << c.what;
    }
    g_kRoute.clear();
    // With an empty clip, neither the 4 x 4 loop call nor the 1 x 1 fill call may reach its
    // recorder.
    pkDst->SetEmptyCliprect();
    pkDst->StretchBlit(pkSrc, 4, 4, 0, 0, 9, 9, 0, 0, 0, 255, 0);
    pkDst->StretchBlit(pkSrc, 1, 1, 0, 0, 9, 9, 0, 0, 0, 255, 0); // the fill route
    EXPECT_EQ("", g_kRoute);
}

// Without a run-length blit: one error line a call, nothing drawn, the image unlocked.
TEST_F(StretchRoutes, ARunLengthImageWithoutItsBlitIsReported)
{
    // No run-length blit is installed while this test runs, and the destructor restores the slots.
    RunLengthSlots kSlots(false);
    rUDO_Bitmap* pkImage = Make(RLE8);
    // A8 is left out because it takes no run-length image at all.
    const unsigned kDsts[] = {ARGB32, ARGB4444, RGB32, RGB565};
    for (unsigned dst : kDsts)
    {
        rUDO_Bitmap* pkDst = Make(dst, 16, 16);
        LogLines kLog;
        pkDst->StretchBlit(pkImage, 4, 4, 0, 0, 8, 8, 0, 0, 0, 255, 0);
        pkDst->StretchBlitAlpha(pkImage, nullptr, 4, 4, 0, 0, 8, 8, 0, 0, 0, 255);
        // The image must be unlocked again even though the call failed.
        EXPECT_FALSE(pkImage->IsLocked());
        // One error line per call: StretchBlit's first, then StretchBlitAlpha's.
        ASSERT_EQ(2u, kLog.m_vLines.size()) << Name(dst);
        EXPECT_EQ(std::string("ERROR: rUDO_Bitmap") + Name(dst) +
                      "::StretchBlit: no run-length blit is installed; the image is not drawn.\n",
                  kLog.m_vLines[0]);
        EXPECT_EQ(std::string("ERROR: rUDO_Bitmap") + Name(dst) +
                      "::StretchBlitAlpha: no run-length blit is installed; the image is not drawn.\n",
                  kLog.m_vLines[1]);
    }
}

// Whole factors: 2.5 times the size draws at twice the size, a smaller size not at all.
TEST_F(StretchRoutes, ARunLengthImageIsEnlargedByWholeFactors)
{
    // Only the run-length slots record in this test.
    RunLengthSlots kSlots(true);
    rUDO_Bitmap* pkImage = Make(RLE16);
    rUDO_Bitmap* pkDst = Make(RGB565, 16, 16);
    g_kRoute.clear();
    // 4 to 10 is a factor of 2.5, which is taken as 2 in both directions.
    pkDst->StretchBlit(pkImage, 4, 4, 0, 0, 10, 10, 0, 0, 0, 255, 0);
    EXPECT_EQ("rle RGB565 16 mode 0 scale 2x2", g_kRoute);
    g_kRoute.clear();
    // Width 4 to 3 is a factor below 1, so nothing is called even though the height could be
    // enlarged.
    pkDst->StretchBlit(pkImage, 4, 4, 0, 0, 3, 10, 0, 0, 0, 255, 0);
    EXPECT_EQ("", g_kRoute);
    // The image is unlocked again whether the blit ran or not.
    EXPECT_FALSE(pkImage->IsLocked());
}

// ---- Through the real loops ----

uint16_t& At565(rUDO_Bitmap* pk, unsigned x, unsigned y)
{
    return *reinterpret_cast<uint16_t*>(pk->PixelAt(x, y));
}

// A one-pixel source fills the part of the destination rectangle inside the clip; with
// the colour key the nearest loop draws the same (the key plays no part on the loops).
TEST_F(StretchRoutes, AOnePixelSourceFillsTheClippedRectangle)
{
    SetLoops(true);
    rUDO_Bitmap* pkSrc = Make(RGB565, 8, 8);
    // The one pixel the 1 x 1 rectangle at (5,7) picks.
    At565(pkSrc, 5, 7) = 0xF81F;
    for (unsigned flags : {0u, rUDO_BLIT_COLORKEY})
    {
        rUDO_Bitmap* pkDst = Make(RGB565, 64, 40);
        std::memset(pkDst->GetPixels(), 0, size_t(pkDst->GetPitch()) * 40);
        // Clip from x 12 to 63 and y 0 to 25, both inclusive.
        pkDst->SetCliprect(12, 0, 63, 25);
        // A 1 x 1 source stretched to 40 x 20 at (10,10) covers x 10..49 and y 10..29; inside the
        // clip that leaves x 12..49 and y 10..25. The key 0xF81F equals the pixel, yet the pixel
        // is drawn.
        pkDst->StretchBlit(pkSrc, 1, 1, 5, 7, 40, 20, 10, 10, flags, 255, 0xF81F);
        for (unsigned y = 0; y < 40; ++y)
            for (unsigned x = 0; x < 64; ++x)
            {
                const bool inside = x >= 12 && x < 50 && y >= 10 && y <= 25;
                ASSERT_EQ(inside ? 0xF81F : 0, At565(pkDst, x, y)) << "flags " << flags << " pixel " << x << "," << y;
            }
    }
}

// ARGB32 onto RGB565 by the loops is drawn opaque whatever the global alpha and the
// source's alpha; the global alpha 0 still walks (and here copies) every pixel.
TEST_F(StretchRoutes, ARGB32OntoRGB565ByTheLoopsIsOpaque)
{
    SetLoops(true);
    rUDO_Bitmap* pkSrc = Make(ARGB32, 4, 4);
    for (unsigned i = 0; i < 16; ++i)
        reinterpret_cast<uint32_t*>(pkSrc->GetPixels())[i] = 0x10FF8040u;
    for (unsigned char g : {128, 0})
    {
        rUDO_Bitmap* pkDst = Make(RGB565, 8, 8);
        // Conversion keeps the top 5, 6 and 5 bits: 31 << 11 | 32 << 5 | 8 = 0xFC08. The
        // destination starts as 0x5A bytes, so 0xFC08 everywhere shows every pixel was written,
        // even with global alpha 0.
        pkDst->StretchBlit(pkSrc, 4, 4, 0, 0, 8, 8, 0, 0, 0, g, 0);
        for (unsigned y = 0; y < 8; ++y)
            for (unsigned x = 0; x < 8; ++x)
                ASSERT_EQ(0xFC08, At565(pkDst, x, y)) << "alpha " << int(g) << " pixel " << x << "," << y;
    }
}

// RGB565 with an A8 plane, 2x: each destination pixel is the nearest source pixel blended
// by its alpha; the clip rectangle keeps the rest.
TEST_F(StretchRoutes, RGB565WithAnA8PlaneIsBlendedByTheLoops)
{
    SetLoops(true);
    rUDO_Bitmap* pkSrc = Make(RGB565, 4, 4);
    rUDO_Bitmap* pkAlpha = Make(A8, 4, 4);
    for (unsigned i = 0; i < 16; ++i)
    {
        reinterpret_cast<uint16_t*>(pkSrc->GetPixels())[i] = 0xFFFF;
        // In rows of 4, odd columns are opaque and even columns transparent over an all-white
        // source.
        static_cast<unsigned char*>(pkAlpha->GetPixels())[i] = i % 2 ? 255 : 0;
    }
    rUDO_Bitmap* pkDst = Make(RGB565, 8, 8);
    std::memset(pkDst->GetPixels(), 0, size_t(pkDst->GetPitch()) * 8);
    // The clip keeps rows 0 to 5 of the 8.
    pkDst->SetCliprect(0, 0, 7, 5);
    // 4 x 4 to 8 x 8 is 2x, so destination column x takes source column x / 2. Columns 2, 3, 6 and
    // 7 get white, and rows 6 and 7 stay 0.
    pkDst->StretchBlitAlpha(pkSrc, pkAlpha, 4, 4, 0, 0, 8, 8, 0, 0, 0, 255);
    for (unsigned y = 0; y < 8; ++y)
        for (unsigned x = 0; x < 8; ++x)
            ASSERT_EQ(y <= 5 && (x / 2) % 2 == 1 ? 0xFFFF : 0, At565(pkDst, x, y)) << "pixel " << x << "," << y;
}

} // namespace
