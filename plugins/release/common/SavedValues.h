#pragma once

#include "sdk/CInterface.h"

#include "kiv/util/DataChunk.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon {

// Settings a tool keeps as children of its save tree, each one raw value: a double as 8
// little-endian bytes, a vector as three such, a flag as one byte 0 or 1.

// The tree of the host's save bytes; nothing when the bytes are not exactly one whole tree.
std::optional<util::DataChunk> parseSaveTree(CInterface& host);
// Hands the tree's bytes to the host as the tool's save data.
void storeSaveTree(CInterface& host, util::DataChunk& tree);

template <typename Value> struct SavedValueFormat;

template <> struct SavedValueFormat<double> {
    static constexpr std::size_t size = 8;
    static void write(unsigned char* out, double value) { std::memcpy(out, &value, size); }
    static bool read(const unsigned char* in, double& value) {
        std::memcpy(&value, in, size);
        return std::isfinite(value);
    }
};

template <> struct SavedValueFormat<util::Vector3<double>> {
    static constexpr std::size_t size = 24;
    static void write(unsigned char* out, const util::Vector3<double>& value) {
        for (const double component : {value.x, value.y, value.z}) {
            SavedValueFormat<double>::write(out, component);
            out += 8;
        }
    }
    static bool read(const unsigned char* in, util::Vector3<double>& value) {
        return SavedValueFormat<double>::read(in, value.x) && SavedValueFormat<double>::read(in + 8, value.y) &&
               SavedValueFormat<double>::read(in + 16, value.z);
    }
};

template <> struct SavedValueFormat<bool> {
    static constexpr std::size_t size = 1;
    static void write(unsigned char* out, bool value) { *out = value ? 1 : 0; }
    static bool read(const unsigned char* in, bool& value) {
        value = *in != 0;
        return true;
    }
};

// A child holding the value.
template <typename Value> util::DataChunk savedValue(const std::string& name, const Value& value) {
    unsigned char bytes[SavedValueFormat<Value>::size];
    SavedValueFormat<Value>::write(bytes, value);
    return util::DataChunk(name, bytes, static_cast<int>(sizeof bytes));
}

// The value a child holds; nothing for a payload of another size or a number that is not finite.
template <typename Value> std::optional<Value> readSavedValue(const util::DataChunk& child) {
    Value value{};
    if (child.payload.size() != SavedValueFormat<Value>::size ||
        !SavedValueFormat<Value>::read(child.payload.data(), value)) {
        return std::nullopt;
    }
    return value;
}

// A child the tree may hold: absent, which leaves the member as it is, or its value, or
// unreadable, which refuses the tree.
template <typename Value> struct OptionalSavedValue {
    bool readable = true;
    std::optional<Value> value;

    void applyTo(Value& member) const {
        if (value) {
            member = *value;
        }
    }
};

// The same for a child that `read` reads, which answers nothing for an unreadable child.
template <typename Value, typename Read>
OptionalSavedValue<Value> readOptionalChild(const util::DataChunk& tree, const std::string& name, Read read) {
    if (!tree.exists(name)) {
        return {};
    }
    std::optional<Value> value = read(tree[name]);
    return {value.has_value(), std::move(value)};
}

template <typename Value>
OptionalSavedValue<Value> readOptionalValue(const util::DataChunk& tree, const std::string& name) {
    return readOptionalChild<Value>(tree, name, readSavedValue<Value>);
}

// One setting of a tool Tool kept in its save tree, and the value it loads as when the tree lacks it.
template <typename Tool, typename Value> struct SavedSetting {
    const char* name;
    Value Tool::*member;
    Value loadDefault;
};

template <typename Tool, typename Value>
void writeSettings(util::DataChunk& tree, const Tool& tool, const std::vector<SavedSetting<Tool, Value>>& settings) {
    for (const auto& setting : settings) {
        tree << savedValue(setting.name, tool.*setting.member);
    }
}

// Whether every setting the tree holds is readable.
template <typename Tool, typename Value>
bool settingsReadable(const util::DataChunk& tree, const std::vector<SavedSetting<Tool, Value>>& settings) {
    for (const auto& setting : settings) {
        if (tree.exists(setting.name) && !readSavedValue<Value>(tree[setting.name])) {
            return false;
        }
    }
    return true;
}

// Reads the settings a readable tree holds; the others take their load defaults.
template <typename Tool, typename Value>
void readSettings(const util::DataChunk& tree, Tool& tool, const std::vector<SavedSetting<Tool, Value>>& settings) {
    for (const auto& setting : settings) {
        tool.*setting.member = tree.exists(setting.name) ? *readSavedValue<Value>(tree[setting.name])
                                                         : setting.loadDefault;
    }
}

// Recorded histories (animated values) kept as children in their stored form.

inline bool finiteValue(double value) {
    return std::isfinite(value);
}
inline bool finiteValue(const util::Vector3<double>& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}
inline bool finiteValue(const util::Quat<double>& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z) && std::isfinite(value.w);
}
inline bool finiteValue(const util::QTransform<double>& value) {
    return finiteValue(value.translation) && finiteValue(value.rotation);
}

template <typename Track> util::DataChunk savedTrack(const std::string& name, const Track& track) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(track.getSerialSize()));
    track.serialize(bytes.data(), static_cast<int>(bytes.size()));
    return util::DataChunk(name, bytes.data(), static_cast<int>(bytes.size()));
}

// The history a child holds, in a copy of the track given (which keeps its default); nothing for a
// child that does not parse, does not fill its payload exactly or holds a number that is not
// finite.
template <typename Track> std::optional<Track> readSavedTrack(const util::DataChunk& child, Track track) {
    const std::vector<unsigned char>& payload = child.payload;
    if (!track.parse(payload.data(), static_cast<int>(payload.size())) ||
        static_cast<std::size_t>(track.getSerialSize()) != payload.size()) {
        return std::nullopt;
    }
    for (const auto& key : track.getKeys()) {
        if (!finiteValue(key.value)) {
            return std::nullopt;
        }
    }
    return track;
}

} // namespace kiv::mrl::addon
