// The colour bands of the surface of revolution: each ring between radii
// r_j = 0.05 + j * dr (dr = (4.3 - 0.05) / 74 in floats) is coloured by the
// band of its highest point, y = 3 cos^2(2.5 r) / (0.5 r^2 + 1) (the same at
// every angle), with 100 bands of 0.03.
#include <gtest/gtest.h>

#include <cmath>

#include "auxscene.h"

namespace {

float RingTop(int k) {
    float dr = (4.3f - 0.05f) / 74.0f;
    float top = 0.0f;
    for (int j = k; j <= k + 1; j++) {
        double r = 0.05 + j * dr;
        float y = (float)(3.0 * cos(2.5 * r) * cos(2.5 * r) / (0.5 * r * r + 1.0));
        if (y > top) top = y;
    }
    return top;
}

TEST(SurfaceBands, RingsTakeTheBandOfTheirHighestPoint) {
    int bands[74];
    int band = 0;
    for (int k = 0; k < 74; k++) bands[k] = band = RingBand(RingTop(k), band);
    // the first ring's top, at r = 0.05, lies at about 2.9497: band 98
    EXPECT_EQ(bands[0], 98);
    // rings 31, 32 and 53, 54 stay below 0.03 and keep the band before them
    EXPECT_LT(RingTop(31), 0.03f);
    EXPECT_LT(RingTop(53), 0.03f);
    EXPECT_EQ(bands[31], 2);
    EXPECT_EQ(bands[32], 2);
    EXPECT_EQ(bands[53], 1);
    EXPECT_EQ(bands[54], 1);
}

TEST(SurfaceBands, BandLimits) {
    struct { float yMax; int previous; int band; } cases[] = {
        {3.0f, 0, 100},     // at the very top
        {2.9497f, 0, 98},   // 98 * 0.03 = 2.94 <= 2.9497 < 2.97
        {0.0301f, 7, 1},
        {0.0299f, 7, 7},    // below the lowest band: the band before
        {0.0f, 3, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(RingBand(c.yMax, c.previous), c.band) << c.yMax;
}

}  // namespace
