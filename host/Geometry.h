#pragma once

#include "HostApi.h"

struct Point2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct Point3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Four rows of three floats; a point is a row vector, so row 3 is the translation.
class Matrix3 {
public:
    Matrix3() : rows{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}} {}

    Point3 GetRow(int i) const { return rows[i]; }
    void SetRow(int i, Point3 row) { rows[i] = row; }
    Point3 GetTrans() const { return rows[3]; }
    void SetTrans(Point3 translation) { rows[3] = translation; }

private:
    Point3 rows[4];
};

GEOM_API Point3 operator*(const Point3& point, const Matrix3& matrix);
