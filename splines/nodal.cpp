// nodal.cpp - the Cox-de Boor recursion over the program's Knot array.
//
// The recursion
//     N(0, i, t) = 1 when Knot[i] <= t < Knot[i + 1], else 0
//     N(k, i, t) = left + right, with d = N(k-1, i, t), e = N(k-1, i+1, t),
//         left  = 0 when d == 0, else (t - Knot[i]) * d / (Knot[i+k] - Knot[i])
//         right = 0 when e == 0, else (Knot[i+k+1] - t) * e / (Knot[i+k+1] - Knot[i+1])
// calls itself twice per level, 2^k times at degree 0.  Its sub-calls repeat:
// N(k-1, i+1, t) is the right half of N(k, i, t) and the left half of
// N(k, i+1, t).  Here every N(d, j, t) of one parameter t is worked out once,
// level by level, with the very same operations in the same order, so the
// values are those of the recursion bit for bit at a cost that grows only
// linearly with the degree for each function.
#include "nodal.h"

#include <cstdio>

namespace {

// Raises the level-(d-1) values N[j], j = first to first + count - 1, to
// level d in place (N[j + 1] is still of level d - 1 when N[j] is made).
void raise_level(int d, int count, double t, double* N, int first) {
    for (int j = first; j < first + count; j++) {
        double dl = N[j], e = N[j + 1];
        double left = dl == 0.0 ? 0.0 : (t - Knot[j]) * dl / (Knot[j + d] - Knot[j]);
        double right = e == 0.0 ? 0.0 : (Knot[j + d + 1] - t) * e / (Knot[j + d + 1] - Knot[j + 1]);
        N[j] = left + right;
    }
}

}  // namespace

double BSplineBasis(int k, int i, double t) {
    if (k < 0 || k + 1 >= kMaxKnots) return 0.0;
    double N[kMaxKnots];
    // degree 0 over the k + 1 intervals that the function spans
    for (int j = 0; j <= k; j++) N[j] = (Knot[i + j] <= t && t < Knot[i + j + 1]) ? 1.0 : 0.0;
    // level d needs the values of the intervals i .. i + k - d
    for (int d = 1; d <= k; d++) {
        for (int j = 0; j <= k - d; j++) {
            int a = i + j;
            double dl = N[j], e = N[j + 1];
            double left = dl == 0.0 ? 0.0 : (t - Knot[a]) * dl / (Knot[a + d] - Knot[a]);
            double right = e == 0.0 ? 0.0 : (Knot[a + d + 1] - t) * e / (Knot[a + d + 1] - Knot[a + 1]);
            N[j] = left + right;
        }
    }
    return N[0];
}

void BSplineBasisAll(int k, int n, double t, double* out) {
    if (n <= 0) return;
    if (k < 0 || n + k >= kMaxKnots) {
        for (int i = 0; i < n; i++) out[i] = 0.0;
        return;
    }
    double N[kMaxKnots];
    for (int j = 0; j < n + k; j++) N[j] = (Knot[j] <= t && t < Knot[j + 1]) ? 1.0 : 0.0;
    for (int d = 1; d <= k; d++) raise_level(d, n + k - d, t, N, 0);
    for (int i = 0; i < n; i++) out[i] = N[i];
}

std::string NodalVectorText(int nKnot) {
    std::string text = "[";
    for (int j = 0; j < nKnot; j++) {
        char number[16];   // any int fits
        snprintf(number, sizeof number, "%3d", (int)Knot[j]);
        text += number;
    }
    return text + " ]";
}
