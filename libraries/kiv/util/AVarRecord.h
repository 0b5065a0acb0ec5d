#pragma once

#include <cstdint>

namespace kiv::util {

// The binary record of an animated value, a stored file format: a 16-byte header (header size 16, key
// bytes, version 100, key count) followed by the packed keys. Integers are 32-bit and reals float64, both
// little-endian, with no gaps.
class AVarRecord {
public:
    static constexpr int headerSize = 16;
    static constexpr int version = 100;
    static constexpr int timeSize = 8;

    static void writeInt32(unsigned char* out, std::int32_t value);
    static std::int32_t readInt32(const unsigned char* in);
    static void writeFloat64(unsigned char* out, double value);
    static double readFloat64(const unsigned char* in);

    static void writeHeader(unsigned char* out, int keyBytes, int count);

    // The key count of a record with keys of keySize bytes held in a buffer of size bytes, or -1 when the
    // header is foreign or damaged or promises more keys than the buffer holds. Bytes after the record are
    // allowed, so a caller may pass a larger buffer.
    static int readKeyCount(const unsigned char* in, int size, int keySize);

    // Key times are finite and strictly increasing; a record that breaks this is damaged.
    static bool isFirstTime(double time);
    static bool isNextTime(double previous, double time);
};

} // namespace kiv::util
