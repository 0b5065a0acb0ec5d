#include "kiv/util/AVarRecord.h"

#include <cmath>
#include <cstring>

namespace kiv::util {

namespace {

constexpr int keyBytesOffset = 4;
constexpr int versionOffset = 8;
constexpr int countOffset = 12;

void writeLittleEndian(unsigned char* out, std::uint64_t bits, int byteCount) {
    for (int i = 0; i < byteCount; ++i) {
        out[i] = static_cast<unsigned char>(bits >> (8 * i));
    }
}

std::uint64_t readLittleEndian(const unsigned char* in, int byteCount) {
    std::uint64_t bits = 0;
    for (int i = 0; i < byteCount; ++i) {
        bits |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    }
    return bits;
}

} // namespace

void AVarRecord::writeInt32(unsigned char* out, std::int32_t value) {
    writeLittleEndian(out, static_cast<std::uint32_t>(value), 4);
}

std::int32_t AVarRecord::readInt32(const unsigned char* in) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(readLittleEndian(in, 4)));
}

void AVarRecord::writeFloat64(unsigned char* out, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    writeLittleEndian(out, bits, 8);
}

double AVarRecord::readFloat64(const unsigned char* in) {
    const std::uint64_t bits = readLittleEndian(in, 8);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void AVarRecord::writeHeader(unsigned char* out, int keyBytes, int count) {
    writeInt32(out, headerSize);
    writeInt32(out + keyBytesOffset, keyBytes);
    writeInt32(out + versionOffset, version);
    writeInt32(out + countOffset, count);
}

int AVarRecord::readKeyCount(const unsigned char* in, int size, int keySize) {
    if (in == nullptr || size < headerSize || keySize <= 0) {
        return -1;
    }
    if (readInt32(in) != headerSize || readInt32(in + versionOffset) != version) {
        return -1;
    }
    const std::int64_t keyBytes = readInt32(in + keyBytesOffset);
    const std::int64_t count = readInt32(in + countOffset);
    if (count < 0 || keyBytes != count * keySize) {
        return -1;
    }
    if (keyBytes > static_cast<std::int64_t>(size) - headerSize) {
        return -1;
    }
    return static_cast<int>(count);
}

bool AVarRecord::isFirstTime(double time) {
    return std::isfinite(time);
}

bool AVarRecord::isNextTime(double previous, double time) {
    return time > previous && std::isfinite(time);
}

} // namespace kiv::util
