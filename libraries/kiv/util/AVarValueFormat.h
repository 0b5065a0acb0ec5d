#pragma once

#include "kiv/util/AVarRecord.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

namespace kiv::util {

// How one value of type T is laid out after a key's time in the binary record: its size in bytes and its
// little-endian encoding. Only the value types that animated values are used with have a layout.
template <typename T> struct AVarValueFormat;

template <> struct AVarValueFormat<double> {
    static constexpr int size = 8;
    static void write(unsigned char* out, double value) { AVarRecord::writeFloat64(out, value); }
    static double read(const unsigned char* in) { return AVarRecord::readFloat64(in); }
};

template <> struct AVarValueFormat<int> {
    static constexpr int size = 4;
    static void write(unsigned char* out, int value) { AVarRecord::writeInt32(out, value); }
    static int read(const unsigned char* in) { return AVarRecord::readInt32(in); }
};

// Any byte other than 0 reads as true, so a damaged record cannot produce an invalid bool.
template <> struct AVarValueFormat<bool> {
    static constexpr int size = 1;
    static void write(unsigned char* out, bool value) { *out = value ? 1 : 0; }
    static bool read(const unsigned char* in) { return *in != 0; }
};

template <> struct AVarValueFormat<unsigned char> {
    static constexpr int size = 1;
    static void write(unsigned char* out, unsigned char value) { *out = value; }
    static unsigned char read(const unsigned char* in) { return *in; }
};

template <> struct AVarValueFormat<Vector3<double>> {
    static constexpr int size = 24;
    static void write(unsigned char* out, const Vector3<double>& value) {
        AVarRecord::writeFloat64(out, value.x);
        AVarRecord::writeFloat64(out + 8, value.y);
        AVarRecord::writeFloat64(out + 16, value.z);
    }
    static Vector3<double> read(const unsigned char* in) {
        return Vector3<double>(AVarRecord::readFloat64(in), AVarRecord::readFloat64(in + 8),
                               AVarRecord::readFloat64(in + 16));
    }
};

template <> struct AVarValueFormat<Quat<double>> {
    static constexpr int size = 32;
    static void write(unsigned char* out, const Quat<double>& value) {
        AVarRecord::writeFloat64(out, value.x);
        AVarRecord::writeFloat64(out + 8, value.y);
        AVarRecord::writeFloat64(out + 16, value.z);
        AVarRecord::writeFloat64(out + 24, value.w);
    }
    static Quat<double> read(const unsigned char* in) {
        return Quat<double>(AVarRecord::readFloat64(in), AVarRecord::readFloat64(in + 8),
                            AVarRecord::readFloat64(in + 16), AVarRecord::readFloat64(in + 24));
    }
};

// The translation first, then the rotation.
template <> struct AVarValueFormat<QTransform<double>> {
    static constexpr int size = AVarValueFormat<Vector3<double>>::size + AVarValueFormat<Quat<double>>::size;
    static void write(unsigned char* out, const QTransform<double>& value) {
        AVarValueFormat<Vector3<double>>::write(out, value.translation);
        AVarValueFormat<Quat<double>>::write(out + AVarValueFormat<Vector3<double>>::size, value.rotation);
    }
    static QTransform<double> read(const unsigned char* in) {
        return QTransform<double>(
            AVarValueFormat<Vector3<double>>::read(in),
            AVarValueFormat<Quat<double>>::read(in + AVarValueFormat<Vector3<double>>::size));
    }
};

// The sixteen elements in storage order, column by column.
template <> struct AVarValueFormat<Matrix<double>> {
    static constexpr int size = 16 * 8;
    static void write(unsigned char* out, const Matrix<double>& value) {
        for (int i = 0; i < 16; ++i) {
            AVarRecord::writeFloat64(out + 8 * i, value.m[i]);
        }
    }
    static Matrix<double> read(const unsigned char* in) {
        Matrix<double> value;
        for (int i = 0; i < 16; ++i) {
            value.m[i] = AVarRecord::readFloat64(in + 8 * i);
        }
        return value;
    }
};

} // namespace kiv::util
