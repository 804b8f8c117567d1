#include "geometry.h"

#include <math.h>

Matrix2D::Matrix2D() {
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) x[i][j] = (i == j) ? 1.0 : 0.0;
}

void Matrix2D::rotate(double fi) {
    double c = cos(fi);
    double s = sin(fi);
    x[0][0] = c;   x[0][1] = -s;  x[0][2] = 0.0;
    x[1][0] = s;   x[1][1] = c;   x[1][2] = 0.0;
    x[2][0] = 0.0; x[2][1] = 0.0; x[2][2] = 1.0;
}

void Matrix2D::displa(double kx, double ky) {
    x[0][0] = kx;  x[0][1] = 0.0; x[0][2] = 0.0;
    x[1][0] = 0.0; x[1][1] = ky;  x[1][2] = 0.0;
    x[2][0] = 0.0; x[2][1] = 0.0; x[2][2] = 1.0;
}

void Matrix2D::transl(double tx, double ty) {
    x[0][0] = 1.0; x[0][1] = 0.0; x[0][2] = tx;
    x[1][0] = 0.0; x[1][1] = 1.0; x[1][2] = ty;
    x[2][0] = 0.0; x[2][1] = 0.0; x[2][2] = 1.0;
}

// The product a*b; every element is a sum taken in the order k = 0, 1, 2.
Matrix2D operator*(const Matrix2D& a, const Matrix2D& b) {
    Matrix2D c;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            double s = 0.0;
            for (int k = 0; k < 3; k++) s = a.x[i][k] * b.x[k][j] + s;
            c.x[i][j] = s;
        }
    return c;
}

// The image of P; the last row of A is not read.
Point affine(Matrix2D A, Point P) {
    Point Pp;
    Pp.x = A.x[0][0] * P.x + A.x[0][1] * P.y + A.x[0][2] * 1.0;
    Pp.y = A.x[1][0] * P.x + A.x[1][1] * P.y + A.x[1][2] * 1.0;
    return Pp;
}
