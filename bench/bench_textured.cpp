// Time of an affine textured quad on an 800x480 RGB565 screen (a 256x256 RGB565 texture,
// rotated and scaled, repeating, stored texel by texel), next to pixman drawing the
// same quad as two triangles (pixman_composite_triangles, SRC through an a8 mask) from
// the texture as a transformed, repeating source with the nearest filter. A ratio
// follows the usual output.
#include "bench/BenchSupport.h"
#include "platform/host/HostKernel.h"
#include "rudo/rUDO.h"
#include "rudo/rUDO_RenderState.h"
#include "rudo/rUDO_Screen.h"
#include "rudo/rUDO_Texture.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

// Shared by the setup, both timed loops and the teardown in main.
const unsigned kWidth = 800, kHeight = 480, kSide = 256;

rUDO_Screen* g_pkScreen;
rUDO_Texture* g_pkTexture;
unsigned short* g_pusPeer;
pixman_image_t* g_pkPeer;
pixman_image_t* g_pkSource;
// Corners in order around the quad, at fractional positions; the triangles below split it along
// the diagonal from corner 0 to corner 2, so both drawers cover one area.
const rUDO_Coord2D g_akQuad[4] = {{120.5f, 40.25f}, {700.75f, 90.5f}, {650.25f, 440.75f}, {60.5f, 380.25f}};
pixman_triangle_t g_akTriangles[2];

void SetUp()
{
    HostHeap_Start(64u * 1024u * 1024u);
    rUDO* pkLibrary = rUDO::Init();
    // A failed Init leaves the screen null and a null screen leaves the texture null, so the one
    // check below covers all three.
    g_pkScreen = pkLibrary != nullptr ? pkLibrary->CreateScreen(rUDO_BITMAP_RGB565, kWidth, kHeight, 1, nullptr, 0)
                                      : nullptr;
    g_pkTexture = g_pkScreen != nullptr ? g_pkScreen->CreateTexture(rUDO_BITMAP_RGB565, kSide, kSide, 0) : nullptr;
    // 800 * 480 * 2 = 768000 bytes, exactly 12000 blocks of 64, so the size is a multiple of the
    // alignment as aligned_alloc requires.
    g_pusPeer = static_cast<unsigned short*>(std::aligned_alloc(64, kWidth * kHeight * 2));
    if (g_pkTexture == nullptr || g_pusPeer == nullptr)
    {
        std::fprintf(stderr, "ERROR: bench_textured: no screen\n");
        std::exit(1);
    }
    g_pkScreen->Clear(0);
    std::fill(g_pusPeer, g_pusPeer + kWidth * kHeight, 0);
    unsigned short* pusTexels = static_cast<unsigned short*>(g_pkTexture->GetBitmap(0)->GetPixels());
    // Red is x >> 3, green y >> 2, blue (x ^ y) >> 3; only the 32 texels with x < 8 and y < 4 are
    // zero, so the nonzero count below tracks coverage.
    for (unsigned y = 0; y < kSide; ++y)
        for (unsigned x = 0; x < kSide; ++x)
            pusTexels[y * kSide + x] = static_cast<unsigned short>(((x >> 3) << 11) | ((y >> 2) << 5) | ((x ^ y) >> 3));

    // Texels per pixel: rotated by 0.3 rad, 0.7 texel per pixel, so the texture repeats.
    const float fScale = 0.7f, fCos = std::cos(0.3f) * fScale, fSin = std::sin(0.3f) * fScale;
    // Entries 0 and 1 are offsets and 3, 4, 6, 7 the matrix, as the pixman transform reads them: u
    // = 0.669x - 0.207y + 13, v = 0.207x + 0.669y - 7, so pixel (400, 240) samples about (230.8,
    // 236.3).
    const float afGradients[9] = {13.0f, -7.0f, 0, fCos, -fSin, 0, fSin, fCos, 0};
    rUDO_RenderState& rkStates = g_pkScreen->GetRenderState();
    rkStates.Set(rUDO_RenderState::rUDO_RS_TEXTURING, true);
    rkStates.Set(rUDO_RenderState::rUDO_RS_TEXTURE, static_cast<void*>(g_pkTexture));
    rkStates.Set(rUDO_RenderState::rUDO_RS_TEXWRITEBACK, 0);
    rkStates.Set(rUDO_RenderState::rUDO_RS_TEXMODE, 5);
    for (unsigned i = 0; i < 9; ++i)
        rkStates.Set(static_cast<rUDO_RenderState::RenderStates>(rUDO_RenderState::rUDO_RS_TEXCOEFF + i),
                     afGradients[i]);

    // Both images wrap memory owned here, the second the texture's own texels, so pixman samples
    // the very texels the screen draws from.
    g_pkPeer = BenchImage(PIXMAN_r5g6b5, reinterpret_cast<unsigned char*>(g_pusPeer), 2, kWidth, kHeight);
    g_pkSource = BenchImage(PIXMAN_r5g6b5, reinterpret_cast<unsigned char*>(pusTexels), 2, kSide, kSide);
    pixman_transform_t kTransform;
    pixman_transform_init_identity(&kTransform);
    // 16.16 fixed point; the third row stays the identity's, an affine map from destination pixel
    // to texel.
    kTransform.matrix[0][0] = pixman_double_to_fixed(afGradients[3]);
    kTransform.matrix[0][1] = pixman_double_to_fixed(afGradients[4]);
    kTransform.matrix[0][2] = pixman_double_to_fixed(afGradients[0]);
    kTransform.matrix[1][0] = pixman_double_to_fixed(afGradients[6]);
    kTransform.matrix[1][1] = pixman_double_to_fixed(afGradients[7]);
    kTransform.matrix[1][2] = pixman_double_to_fixed(afGradients[1]);
    pixman_image_set_transform(g_pkSource, &kTransform);
    pixman_image_set_repeat(g_pkSource, PIXMAN_REPEAT_NORMAL);
    pixman_image_set_filter(g_pkSource, PIXMAN_FILTER_NEAREST, nullptr, 0);
    auto Point = [](const rUDO_Coord2D& rk) {
        return pixman_point_fixed_t{pixman_double_to_fixed(rk.x), pixman_double_to_fixed(rk.y)};
    };
    g_akTriangles[0] = {Point(g_akQuad[0]), Point(g_akQuad[1]), Point(g_akQuad[2])};
    g_akTriangles[1] = {Point(g_akQuad[0]), Point(g_akQuad[2]), Point(g_akQuad[3])};

    // Both must draw the quad, or the times compare nothing.
    g_pkScreen->DrawPolygon(g_akQuad, 4, 0, rUDO_POLY_RENDERSTATE);
    pixman_composite_triangles(PIXMAN_OP_SRC, g_pkSource, g_pkPeer, PIXMAN_a8, 0, 0, 0, 0, 2, g_akTriangles);
    unsigned uOwn = 0, uPeer = 0;
    const unsigned short* pusOwn = static_cast<const unsigned short*>(g_pkScreen->GetActiveBitmap()->GetPixels());
    // By the shoelace formula the quad covers about 204958 pixels, over twice the quarter screen
    // (96000) demanded below.
    for (unsigned i = 0; i < kWidth * kHeight; ++i)
    {
        uOwn += pusOwn[i] != 0 ? 1 : 0;
        uPeer += g_pusPeer[i] != 0 ? 1 : 0;
    }
    std::printf("pixels drawn: korvel %u, pixman %u\n", uOwn, uPeer);
    if (uOwn < kWidth * kHeight / 4 || uPeer < kWidth * kHeight / 4)
    {
        std::fprintf(stderr, "ERROR: bench_textured: the quad was not drawn\n");
        std::exit(1);
    }
}

void Textured(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Each pass redraws the same quad over the last; ClobberMemory keeps its writes from being
        // dropped as unused.
        g_pkScreen->DrawPolygon(g_akQuad, 4, 0, rUDO_POLY_RENDERSTATE);
        benchmark::ClobberMemory();
    }
}

void PixmanTriangles(benchmark::State& state)
{
    for (auto _ : state)
    {
        pixman_composite_triangles(PIXMAN_OP_SRC, g_pkSource, g_pkPeer, PIXMAN_a8, 0, 0, 0, 0, 2, g_akTriangles);
        benchmark::ClobberMemory();
    }
}

} // namespace

int main(int argc, char** argv)
{
    SetUp();
    benchmark::RegisterBenchmark("textured/korvel", Textured)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("textured/pixman_triangles", PixmanTriangles)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter kReporter;
    benchmark::RunSpecifiedBenchmarks(&kReporter);
    // The quotient is printed only when both times are positive; above 1 means korvel is slower.
    const double fOwn = kReporter.Time("textured", "korvel"), fPeer = kReporter.Time("textured", "pixman_triangles");
    if (fOwn > 0.0 && fPeer > 0.0)
        std::printf("\naffine textured RGB565 quad: korvel / pixman triangles = %.2f\n", fOwn / fPeer);
    benchmark::Shutdown();
    // The images go before the texels and buffer they wrap, and the texture is unbound before it
    // is deleted, so no state keeps a freed pointer.
    pixman_image_unref(g_pkSource);
    pixman_image_unref(g_pkPeer);
    g_pkScreen->GetRenderState().Set(rUDO_RenderState::rUDO_RS_TEXTURE, static_cast<void*>(nullptr));
    delete g_pkTexture;
    g_pkScreen->Release();
    rUDO::Exit();
    std::free(g_pusPeer);
    return 0;
}
