#pragma once

#include <cmath>
#include <istream>
#include <ostream>

namespace kiv::util {

// A point or direction in 3D; plain value, no heap memory.
template <typename T> class Vector3 {
public:
    T x = 0;
    T y = 0;
    T z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(T xValue, T yValue, T zValue) : x(xValue), y(yValue), z(zValue) {}

    T dot(const Vector3& other) const { return x * other.x + y * other.y + z * other.z; }
    Vector3 cross(const Vector3& other) const {
        return Vector3(y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x);
    }
    T getSquaredLength() const { return dot(*this); }
    T getLength() const { return std::sqrt(getSquaredLength()); }

    // A zero vector has no direction; callers rely on getting a unit vector back, so it becomes +Y.
    void normalize() { *this = normalized(); }
    Vector3 normalized() const { return normalizedOr(Vector3(0, 1, 0)); }
    // The unit vector, or fallback for a zero vector, where +Y is not the direction that stands in.
    Vector3 normalizedOr(const Vector3& fallback) const {
        const T length = getLength();
        return length == 0 ? fallback : *this / length;
    }

    Vector3 operator-() const { return Vector3(-x, -y, -z); }
    Vector3& operator+=(const Vector3& other) {
        x += other.x;
        y += other.y;
        z += other.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& other) {
        x -= other.x;
        y -= other.y;
        z -= other.z;
        return *this;
    }
    Vector3& operator*=(T factor) {
        x *= factor;
        y *= factor;
        z *= factor;
        return *this;
    }
    Vector3& operator/=(T divisor) {
        x /= divisor;
        y /= divisor;
        z /= divisor;
        return *this;
    }

    friend Vector3 operator+(Vector3 a, const Vector3& b) { return a += b; }
    friend Vector3 operator-(Vector3 a, const Vector3& b) { return a -= b; }
    friend Vector3 operator*(Vector3 v, T factor) { return v *= factor; }
    friend Vector3 operator*(T factor, Vector3 v) { return v *= factor; }
    friend Vector3 operator/(Vector3 v, T divisor) { return v /= divisor; }
    friend bool operator==(const Vector3& a, const Vector3& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    friend bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

    // Text form "x,y,z" in the stream's number format, read back by operator>>.
    friend std::ostream& operator<<(std::ostream& stream, const Vector3& v) {
        return stream << v.x << ',' << v.y << ',' << v.z;
    }

    // Accepts numbers separated by blanks or by one separator character such as ",".
    // Yields the vector so that a read can be used in an expression.
    friend Vector3& operator>>(std::istream& stream, Vector3& v) {
        v = Vector3();
        stream >> v.x;
        readAfterSeparator(stream, v.y);
        readAfterSeparator(stream, v.z);
        return v;
    }

private:
    static void readAfterSeparator(std::istream& stream, T& value) {
        if (stream >> value) {
            return;
        }
        stream.clear();
        char separator = 0;
        stream >> separator;
        stream >> value;
    }
};

} // namespace kiv::util
