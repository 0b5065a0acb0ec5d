#pragma once

#include "common/RecordBytes.h"
#include "common/SavedValues.h"

#include "kiv/util/DataChunk.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace kiv::mrl::addon::savedfields {

// The rig's save records hold raw fields: a double, a vector or a flag as `SavedValueFormat` writes
// it, a count as a 32-bit integer and a name as its bytes and a closing zero. A field whose record
// is missing or damaged is skipped and keeps its value.

// False when the record holds the field at its full size but as no value (a number that is not
// finite): the field then keeps its value too.
template <typename Value> bool readSaved(const util::DataChunk& record, const char* name, Value& field) {
    const util::DataChunk& child = record[name];
    if (const std::optional<Value> value = readSavedValue<Value>(child)) {
        field = *value;
        return true;
    }
    return child.payload.size() != SavedValueFormat<Value>::size;
}

// A count held to the range the panel offers for it.
inline void readSavedCount(const util::DataChunk& record, const char* name, int& field, int least, int most) {
    const std::vector<unsigned char>& payload = record[name].payload;
    if (payload.size() == sizeof(std::int32_t)) {
        field = std::clamp<int>(recordbytes::get<std::int32_t>(payload.data(), 0), least, most);
    }
}

inline util::DataChunk savedCount(const char* name, int count) {
    std::uint8_t bytes[sizeof(std::int32_t)];
    recordbytes::put(bytes, 0, static_cast<std::int32_t>(count));
    return util::DataChunk(name, bytes, static_cast<int>(sizeof bytes));
}

// The text up to its first zero byte.
inline std::string savedText(const util::DataChunk& record, const char* name) {
    const std::vector<unsigned char>& payload = record[name].payload;
    const std::string text(payload.begin(), payload.end());
    return text.substr(0, text.find('\0'));
}

inline util::DataChunk savedText(const char* name, const std::string& text) {
    return util::DataChunk(name, text.c_str(), static_cast<int>(text.size() + 1));
}

} // namespace kiv::mrl::addon::savedfields
