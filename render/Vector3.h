// A three-component double vector: the geometry of meshes, normals, scales and arrows.
// Made without arguments it is (1, 1, 1), so containers grown with default elements hold
// unit scales rather than zeros. The emit/apply calls hand the vector to OpenGL and so run
// only on the thread that owns the context; everything else works on any thread.
#pragma once

namespace tarn {

struct Vector3 {
    double x = 1.0;
    double y = 1.0;
    double z = 1.0;

    constexpr Vector3() = default;
    constexpr Vector3(double x0, double y0, double z0) : x(x0), y(y0), z(z0) {}

    double length() const;
    // Divides by the length; a zero vector is left as it is rather than turned into NaNs.
    void normalise();
    constexpr void scale(double s) { x *= s, y *= s, z *= s; }
    constexpr Vector3 scaled(double s) const { return {x * s, y * s, z * s}; }
    // Multiplies by the reciprocal, taken once.
    constexpr Vector3 divided(double s) const { return scaled(1.0 / s); }
    constexpr void add(const Vector3& v) { x += v.x, y += v.y, z += v.z; }
    constexpr Vector3 times(const Vector3& v) const { return {x * v.x, y * v.y, z * v.z}; }
    constexpr double dot(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
    constexpr Vector3 cross(const Vector3& v) const {
        return {y * v.z - z * v.y, -(x * v.z - z * v.x), x * v.y - y * v.x};
    }
    constexpr bool operator==(const Vector3&) const = default;

    void applyScale() const;    // glScaled(x, y, z)
    void emitNormal() const;    // glNormal3d(x, y, z)
    void emitVertex() const;    // glVertex3d(x, y, z)
    void emitTexCoord() const;  // glTexCoord3d(x, 1 - y, z): pictures are stored top row first
};

constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

}  // namespace tarn
