#include "rudo/rUDO_PolyDraw.h"
#include "rudo/rUDO_Vector3.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PolygonOrientation, CountsTheTruncatedOutlinesTurn)
{
    struct Case
    {
        const char* pcName;
        std::vector<rUDO_Vector3> kVertices;
        unsigned int uiExpected;
    };
    const Case akCases[] = {
        {"clockwise on screen", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0},
        {"counter-clockwise on screen", {{0, 0, 0}, {10, 10, 0}, {10, 0, 0}}, 1},
        {"two vertices", {{0, 0, 0}, {10, 10, 0}}, 0},
        // Truncation toward zero flattens this outline to a line: area 0.
        {"area lost to truncation", {{0.9f, 0.9f, 0}, {0.2f, 0.5f, 0}, {0.7f, 0.1f, 0}}, 0},
        {"negative coordinates truncate toward zero", {{-0.9f, 0, 0}, {0, 5, 0}, {5, 0, 0}}, 1},
        // A clockwise outline whose sum, 2.5e9, wraps negative in 32 bits as on the target.
        {"sum wraps in 32 bits", {{0, 0, 0}, {50000, 0, 0}, {50000, 50000, 0}}, 1},
    };
    for (const Case& rkCase : akCases)
        EXPECT_EQ(rkCase.uiExpected,
                  rUDO_Orientation2D_Polygon(static_cast<unsigned int>(rkCase.kVertices.size()), rkCase.kVertices.data()))
            << rkCase.pcName;
}
