/*
 * Converts values to and from the chunks of a save tree, with one visitor struct for each
 * operation. A Payload holds a pointer to a value owned elsewhere, and the pointer's type picks
 * the overload that writes, reads, checks or copies it. Writer and Reader must agree on each
 * kind's bytes. Reader takes a fixed-size value from the front of a longer payload, while Checker
 * insists on the exact size and changes no target. A kind added to Payload needs a fitting
 * overload in every visitor, or std::visit does not compile.
 */
#include "common/SaveTable.h"

#include "common/RecordBytes.h"

#include "kiv/util/AVar_Nearest.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace kiv::mrl::addon::savetable {

namespace {

namespace bytes = recordbytes;

template <typename T> util::DataChunk scalarChunk(const std::string& name, T value) {
    return util::DataChunk(name, &value, sizeof value);
}

template <typename T> util::DataChunk historyChunk(const std::string& name, const util::AVar<T>& history) {
    // The image is sized from getSerialSize before serialize fills it, so the two must agree for
    // the history's present keys.
    std::vector<unsigned char> image(static_cast<std::size_t>(history.getSerialSize()));
    history.serialize(image.data(), static_cast<int>(image.size()));
    return util::DataChunk(name, image.data(), static_cast<int>(image.size()));
}

// Refuses a short payload but ignores surplus bytes: a double is read from 8 bytes or from the
// first 8 of 12.
template <typename T> bool readScalar(const std::vector<unsigned char>& payload, T& value) {
    if (payload.size() < sizeof value) {
        return false;
    }
    value = bytes::get<T>(payload.data(), 0);
    return true;
}

struct Writer {
    const std::string& name;
    util::DataChunk operator()(std::monostate) const { return util::DataChunk(name, nullptr, 0); }
    util::DataChunk operator()(const double* value) const { return scalarChunk(name, *value); }
    util::DataChunk operator()(const bool* value) const {
        // Stored as exactly one byte, whatever size bool has on the platform, which is the length
        // Checker expects.
        return scalarChunk(name, static_cast<std::uint8_t>(*value ? 1 : 0));
    }
    util::DataChunk operator()(const std::int32_t* value) const { return scalarChunk(name, *value); }
    util::DataChunk operator()(const util::Matrix<double>* value) const {
        return util::DataChunk(name, value->m, sizeof value->m);
    }
    template <typename T> util::DataChunk operator()(const util::AVar<T>* history) const {
        return historyChunk(name, *history);
    }
    util::DataChunk operator()(const std::string* text) const {
        // The terminating zero is stored too, since Reader refuses a text without one: "abc" takes
        // 4 bytes and an empty text 1.
        return util::DataChunk(name, text->c_str(), static_cast<int>(text->size() + 1));
    }
    util::DataChunk operator()(const util::Vector3<double>* value) const {
        const std::array<double, 3> numbers{value->x, value->y, value->z};
        return util::DataChunk(name, numbers.data(), sizeof numbers);
    }
    util::DataChunk operator()(const std::uint32_t* value) const { return scalarChunk(name, *value); }
    template <typename T> util::DataChunk operator()(const std::optional<T>* value) const {
        // The double dereference yields the held value, whose address selects the overload for its
        // own kind. An empty optional gives a chunk without bytes.
        return *value ? (*this)(&**value) : util::DataChunk(name, nullptr, 0);
    }
    util::DataChunk operator()(const std::vector<std::uint8_t>* image) const {
        return util::DataChunk(name, image->data(), static_cast<int>(image->size()));
    }
};

// Each read leaves the value alone unless the payload holds a whole, usable one.
struct Reader {
    const std::vector<unsigned char>& payload;
    bool operator()(std::monostate) const { return false; }
    bool operator()(double* value) const {
        double read = 0;
        if (!readScalar(payload, read) || !std::isfinite(read)) {
            return false;
        }
        *value = read;
        return true;
    }
    bool operator()(bool* value) const {
        if (payload.empty()) {
            return false;
        }
        *value = payload.front() != 0;
        return true;
    }
    bool operator()(std::int32_t* value) const { return readScalar(payload, *value); }
    bool operator()(util::Matrix<double>* value) const {
        // readNumbers may fill part of the array before it meets a number that is not finite, so
        // the target is written only once all 16 have passed.
        std::array<double, 16> numbers{};
        if (payload.size() < sizeof numbers || !bytes::readNumbers(payload.data(), 0, numbers)) {
            return false;
        }
        std::copy(numbers.begin(), numbers.end(), value->m);
        return true;
    }
    template <typename T> bool operator()(util::AVar<T>* history) const {
        return history->parse(payload.data(), static_cast<int>(payload.size()));
    }
    // The bytes before the first zero; false for a payload without one.
    bool operator()(std::string* text) const {
        const auto end = std::find(payload.begin(), payload.end(), 0);
        if (end == payload.end()) {
            return false;
        }
        text->assign(payload.begin(), end);
        return true;
    }
    bool operator()(util::Vector3<double>* value) const {
        std::array<double, 3> numbers{};
        if (payload.size() < sizeof numbers || !bytes::readNumbers(payload.data(), 0, numbers)) {
            return false;
        }
        *value = util::Vector3<double>(numbers[0], numbers[1], numbers[2]);
        return true;
    }
    bool operator()(std::uint32_t* value) const { return readScalar(payload, *value); }
    template <typename T> bool operator()(std::optional<T>* value) const {
        // Reads as the plain kind first; on failure the optional keeps what it held, be that a
        // value or nothing.
        T read{};
        if (!(*this)(&read)) {
            return false;
        }
        *value = read;
        return true;
    }
    // The whole payload: the tool checks the record's own layout.
    bool operator()(std::vector<std::uint8_t>* image) const {
        image->assign(payload.begin(), payload.end());
        return true;
    }
};

// These overloads let one lambda in Checker test the keys of any history kind; whole numbers and
// flags always pass. They must be declared before Checker, because argument-dependent lookup would
// not find them in this namespace for built-in or util types.
bool finite(double value) {
    return std::isfinite(value);
}
bool finite(bool) {
    return true;
}
bool finite(int) {
    return true;
}
bool finite(const util::Vector3<double>& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}
bool finite(const util::Quat<double>& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z) &&
           std::isfinite(value.w);
}
bool finite(const util::QTransform<double>& value) {
    return finite(value.translation) && finite(value.rotation);
}

// Each check reads into a scratch value of the payload's kind.
struct Checker {
    const std::vector<unsigned char>& payload;
    bool operator()(std::monostate) const { return false; }
    template <typename T> bool operator()(const T* value) const {
        T scratch = *value;
        // The size is compared first, so surplus bytes that Reader would ignore are refused here:
        // 12 bytes are no readable double.
        return payload.size() == sizeof scratch && Reader{payload}(&scratch);
    }
    bool operator()(const bool*) const { return payload.size() == 1; }
    bool operator()(const util::Matrix<double>*) const {
        util::Matrix<double> scratch;
        // Compares with the size of the 16 stored numbers, as Writer does, not with that of the
        // Matrix type.
        return payload.size() == sizeof scratch.m && Reader{payload}(&scratch);
    }
    template <typename T> bool operator()(const util::AVar<T>* history) const {
        util::AVar_Nearest<T> scratch(history->getDefaultValue());
        // Parsing into a scratch history keeps the tool's own untouched. Its serial size must then
        // match the payload's, which refuses bytes left over after the last key.
        if (!scratch.parse(payload.data(), static_cast<int>(payload.size())) ||
            scratch.getSerialSize() != static_cast<int>(payload.size())) {
            return false;
        }
        return std::all_of(scratch.getKeys().begin(), scratch.getKeys().end(),
                           [](const auto& key) { return finite(key.value); });
    }
    // A text is read up to its first zero, which must be there.
    bool operator()(const std::string*) const {
        return std::find(payload.begin(), payload.end(), 0) != payload.end();
    }
    template <typename T> bool operator()(const std::optional<T>*) const {
        // Checked as the plain kind, so the empty chunk written for an empty optional number does
        // not count as readable.
        const T scratch{};
        return (*this)(&scratch);
    }
    bool operator()(const std::vector<std::uint8_t>*) const { return true; }
};

// Checker compares a vector's payload with sizeof the type, while Writer stores three doubles;
// padding or a further member would make the 24 bytes fail that check.
static_assert(sizeof(util::Vector3<double>) == 3 * sizeof(double), "a vector is stored as its three numbers");

struct Copier {
    const Payload& to;
    bool operator()(std::monostate) const { return false; }
    template <typename T> bool operator()(T* from) const {
        // The kinds must match exactly: a double is not copied into an optional double, nor a
        // signed into an unsigned number. The target is then left alone.
        T* const* place = std::get_if<T*>(&to);
        if (!place) {
            return false;
        }
        **place = *from;
        return true;
    }
};

template <typename T> bool hasValue(const T*) {
    return true;
}
// More specialised than the overload above, so overload resolution prefers it for optionals; an
// empty optional is the one payload that counts as absent.
template <typename T> bool hasValue(const std::optional<T>* value) {
    return value->has_value();
}
bool hasValue(std::monostate) {
    return true;
}

} // namespace

bool readable(const util::DataChunk& child, const Payload& payload) {
    return std::visit(Checker{child.payload}, payload);
}

util::DataChunk chunkOf(const std::string& name, const Payload& payload) {
    return std::visit(Writer{name}, payload);
}

bool read(const util::DataChunk& child, const Payload& payload) {
    return std::visit(Reader{child.payload}, payload);
}

bool readAt(const std::vector<util::DataChunk>& children, std::size_t index, const Payload& payload) {
    // The index is tested first, so a list with too few children gives false instead of an access
    // past its end.
    return index < children.size() && read(children[index], payload);
}

std::optional<int> versionOf(const std::string& rootName, std::size_t prefixLength, int lowest) {
    // Only the length is compared here, not the prefix's text.
    if (rootName.size() < prefixLength) {
        return std::nullopt;
    }
    long long version = 0;
    // Reads digits up to the first other character: with a prefix of 4, "Play102b" gives 102. A
    // name with no digit there gives 0, which passes only if lowest is 0 or less.
    for (std::size_t at = prefixLength; at < rootName.size() && rootName[at] >= '0' && rootName[at] <= '9';
         ++at) {
        version = version * 10 + (rootName[at] - '0');
        // Tested after every digit, so version is at most INT_MAX before the next multiplication
        // and the long long cannot overflow. 2147483648 is refused.
        if (version > INT_MAX) {
            return std::nullopt;
        }
    }
    if (version < lowest) {
        return std::nullopt;
    }
    return static_cast<int>(version);
}

bool present(const Payload& payload) {
    return std::visit([](auto value) { return hasValue(value); }, payload);
}

bool copyValue(const Payload& from, const Payload& to) {
    return std::visit(Copier{to}, from);
}

const util::DataChunk* childToRead(const util::DataChunk& tree, const char* name, const char* olderName,
                                   bool olderNameFirst) {
    // When both names exist, olderNameFirst decides; when only one does, that child is taken
    // whatever the flag says. A null olderName skips the older lookup, and null is returned when
    // neither exists.
    if (olderName && tree.exists(olderName) && (olderNameFirst || !tree.exists(name))) {
        return &tree[olderName];
    }
    return tree.exists(name) ? &tree[name] : nullptr;
}

} // namespace kiv::mrl::addon::savetable
