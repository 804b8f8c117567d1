// geometry.h - points of the plane and their homogeneous 3x3 transforms.
#pragma once

struct Point {
    double x;
    double y;
};

// A homogeneous transform of the plane, applied to column vectors (x, y, 1);
// x[i][j] is row i, column j, and the translation stands in column 2.
class Matrix2D {
public:
    double x[3][3];
    Matrix2D();                          // the identity
    void rotate(double fi);              // counter-clockwise by fi radians
    void displa(double kx, double ky);   // scaling
    void transl(double tx, double ty);   // translation
};

Matrix2D operator*(const Matrix2D& a, const Matrix2D& b);
Point affine(Matrix2D A, Point P);
