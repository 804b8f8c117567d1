// The Cox-de Boor basis with shared sub-values against the plain recursion,
// and the nodal vector text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "nodal.h"

double Knot[64];
// Pt is defined in editor_test.cpp.

namespace {

// The recursion exactly as it is stated: two calls per level, nothing shared.
double Plain(int k, int i, double t) {
    if (k == 0) return (Knot[i] <= t && t < Knot[i + 1]) ? 1.0 : 0.0;
    double d = Plain(k - 1, i, t), e = Plain(k - 1, i + 1, t);
    double left = d == 0.0 ? 0.0 : (t - Knot[i]) * d / (Knot[i + k] - Knot[i]);
    double right = e == 0.0 ? 0.0 : (Knot[i + k + 1] - t) * e / (Knot[i + k + 1] - Knot[i + 1]);
    return left + right;
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Vector {
    const char* name;
    std::vector<double> knots;
};

TEST(Nodal, SharedSubValuesGiveTheRecursionsBits) {
    std::vector<Vector> vectors = {
        {"uniform from -3", {}}, {"open", {}}, {"fractional start", {}}, {"repeated inside", {}}};
    for (int j = 0; j < 30; j++) vectors[0].knots.push_back(j - 3);
    for (int j = 0; j < 30; j++) vectors[1].knots.push_back(j < 6 ? 0 : j > 23 ? 18 : j - 5);
    for (int j = 0; j < 30; j++) vectors[2].knots.push_back(j - 2.5 + 0.1 * (j % 3));
    for (int j = 0; j < 30; j++) vectors[3].knots.push_back((j / 3) * 0.7);
    for (const Vector& v : vectors) {
        for (size_t j = 0; j < v.knots.size(); j++) Knot[j] = v.knots[j];
        for (int k = 0; k <= 10; k++) {
            int n = 30 - k - 1;
            for (int s = 0; s <= 97; s++) {
                double t = Knot[0] - 0.5 + s * (Knot[29] - Knot[0] + 1.0) / 97;
                if (s % 10 == 0) t = Knot[s / 10 + 3];   // on a knot
                std::vector<double> all(n);
                BSplineBasisAll(k, n, t, all.data());
                for (int i = 0; i < n; i++) {
                    double want = Plain(k, i, t);
                    ASSERT_TRUE(same_bits(BSplineBasis(k, i, t), want)) << v.name << " k=" << k << " i=" << i << " t=" << t;
                    ASSERT_TRUE(same_bits(all[i], want)) << v.name << " k=" << k << " i=" << i << " t=" << t;
                }
            }
        }
    }
}

TEST(Nodal, HighDegreesStayWithinTheKnots) {
    // 31 points of degree 9: 41 knots, the most basis01 keeps.
    for (int j = 0; j < 41; j++) Knot[j] = j;
    double sum = 0.0;
    for (int i = 0; i < 31; i++) sum += BSplineBasis(9, i, 20.5);
    EXPECT_NEAR(sum, 1.0, 1e-12);   // the functions of degree 9 sum to 1 inside [Knot[9], Knot[31])
    // Degree 39 over the same 41 knots: the recursion would take 2^39 calls.
    double v = BSplineBasis(39, 0, 20.5);
    EXPECT_TRUE(v >= 0.0 && v <= 1.0);
}

TEST(Nodal, CurvePointWeighsTheControlPoints) {
    // Degree 0: the point of the knot interval that holds t.
    for (int j = 0; j < 6; j++) Knot[j] = j;
    for (int i = 0; i < 5; i++) Pt[i] = Point{double(i), double(10 * i)};
    Point P = BSplinePoint(5, 0, 2.5);
    EXPECT_EQ(P.x, 2.0);
    EXPECT_EQ(P.y, 20.0);
}

TEST(Nodal, VectorText) {
    struct Case {
        std::vector<double> knots;
        const char* text;
    };
    const Case cases[] = {
        {{-3, -2, -1, 0, 1, 2, 3, 4}, "[ -3 -2 -1  0  1  2  3  4 ]"},
        {{0, 0, 0, 0, 1, 1, 1, 1}, "[  0  0  0  0  1  1  1  1 ]"},
        {{-2.5, -1.5, -0.5, 0.5, 1.5}, "[ -2 -1  0  0  1 ]"},   // truncated toward zero
        {{1000000, -1000041}, "[1000000-1000041 ]"},          // wider numbers, whole
    };
    for (const Case& c : cases) {
        for (size_t j = 0; j < c.knots.size(); j++) Knot[j] = c.knots[j];
        EXPECT_EQ(NodalVectorText(int(c.knots.size())), c.text);
    }
}

}  // namespace
