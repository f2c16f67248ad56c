/*
 * Transforms a point as a row vector: its coordinates weight rows 0 to 2, and row 3 is added as
 * the translation.
 */
#include "Geometry.h"

Point3 operator*(const Point3& point, const Matrix3& matrix) {
    const Point3 x = matrix.GetRow(0);
    const Point3 y = matrix.GetRow(1);
    const Point3 z = matrix.GetRow(2);
    const Point3 t = matrix.GetRow(3);
    return {point.x * x.x + point.y * y.x + point.z * z.x + t.x,
            point.x * x.y + point.y * y.y + point.z * z.y + t.y,
            point.x * x.z + point.y * y.z + point.z * z.z + t.z};
}
