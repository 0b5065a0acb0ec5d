#include "vivodivud/CVivodivudSaveData.h"

#include "common/SaveTable.h"
#include "common/SavedValues.h"

#include "kiv/util/DataChunk.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <variant>

namespace kiv::mrl::addon {
namespace {

using util::DataChunk;
using Vector3 = CVivodivudSaveData::Vector3;
using Payload = std::vector<unsigned char>;

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "save data are little-endian");

const std::string rootPrefix = "bulletplugin";

DataChunk chunk(const std::string& name, const void* data, std::size_t size) {
    return DataChunk(name, data, static_cast<int>(size));
}

DataChunk group(const std::string& name) {
    return DataChunk(name, nullptr, 0);
}

template <typename Value> DataChunk valueChunk(const std::string& name, const Value& value) {
    return savedValue(name, value);
}

// The seed: four bytes.
template <typename Integer> DataChunk integerChunk(const std::string& name, Integer value) {
    static_assert(sizeof value == 4, "saved integers are four bytes");
    return chunk(name, &value, sizeof value);
}

template <> DataChunk valueChunk(const std::string& name, const std::uint32_t& value) {
    return integerChunk(name, value);
}

template <typename T> DataChunk keyedChunk(const std::string& name, const util::AVar<T>& keyed) {
    Payload bytes(static_cast<std::size_t>(keyed.getSerialSize()));
    keyed.serialize(bytes.data(), static_cast<int>(bytes.size()));
    return chunk(name, bytes.data(), bytes.size());
}

DataChunk nameChunk(const std::string& name) {
    return chunk("name", name.c_str(), name.size() + 1);
}

bool finite(double value) {
    return std::isfinite(value);
}
bool finite(const Vector3& value) {
    return finite(value.x) && finite(value.y) && finite(value.z);
}
bool finite(int) {
    return true;
}
bool finite(bool) {
    return true;
}

// The children of one record, read by name; the first fault ends the reading.
class RecordReader {
public:
    explicit RecordReader(const DataChunk& record) : record(record) {}

    bool readable() const { return ok; }

    // A record the tree must hold.
    template <typename Value> void required(const std::string& name, Value& value) {
        if (!record.exists(name)) {
            ok = false;
            return;
        }
        optional(name, value);
    }

    // A record the tree may lack, which leaves the value.
    template <typename Value> void optional(const std::string& name, Value& value) {
        if (ok && record.exists(name)) {
            ok = readPayload(record[name].payload, value);
        }
    }

    // The same for a value where a table row keeps it.
    void required(const std::string& name, const savetable::Payload& payload) {
        visitKind(payload, [&](auto& value) { required(name, value); });
    }
    void optional(const std::string& name, const savetable::Payload& payload) {
        visitKind(payload, [&](auto& value) { optional(name, value); });
    }

    // A randomize setting: the number written, or in older data one byte holding it.
    void randomizeSetting(const std::string& name, double& value) {
        if (ok && record.exists(name) && record[name].payload.size() == 1) {
            value = record[name].payload[0];
            return;
        }
        optional(name, value);
    }

private:
    // Calls use with the value for the kinds the gun saves.
    template <typename Use> static void visitKind(const savetable::Payload& payload, Use use) {
        std::visit(
            [&](auto value) {
                using Kind = std::remove_pointer_t<decltype(value)>;
                if constexpr (std::is_same_v<Kind, double> || std::is_same_v<Kind, bool> ||
                              std::is_same_v<Kind, std::int32_t> || std::is_same_v<Kind, util::AVar<double>> ||
                              std::is_same_v<Kind, util::AVar<bool>> || std::is_same_v<Kind, util::AVar<int>>) {
                    use(*value);
                }
            },
            payload);
    }

    template <typename Value> static bool readFormatted(const Payload& payload, Value& value) {
        const std::optional<Value> read = readSavedValue<Value>(DataChunk("", payload.data(), size(payload)));
        if (read) {
            value = *read;
        }
        return read.has_value();
    }

    static bool readPayload(const Payload& payload, double& value) { return readFormatted(payload, value); }
    static bool readPayload(const Payload& payload, bool& value) { return readFormatted(payload, value); }
    static bool readPayload(const Payload& payload, Vector3& value) { return readFormatted(payload, value); }

    template <typename Integer> static bool readInteger(const Payload& payload, Integer& value) {
        if (payload.size() != sizeof value) {
            return false;
        }
        std::memcpy(&value, payload.data(), sizeof value);
        return true;
    }

    static bool readPayload(const Payload& payload, int& value) { return readInteger(payload, value); }
    static bool readPayload(const Payload& payload, std::uint32_t& value) {
        return readInteger(payload, value);
    }

    static bool readPayload(const Payload& payload, std::optional<Vector3>& value) {
        Vector3 axis;
        if (!readPayload(payload, axis)) {
            return false;
        }
        value = axis;
        return true;
    }

    static bool readPayload(const Payload& payload, std::string& name) {
        if (payload.empty() || payload.back() != 0 ||
            std::find(payload.begin(), payload.end() - 1, 0) != payload.end() - 1) {
            return false;
        }
        name.assign(payload.begin(), payload.end() - 1);
        return true;
    }

    template <typename T> static bool readPayload(const Payload& payload, util::AVar<T>& keyed) {
        if (payload.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
            !keyed.parse(payload.data(), size(payload))) {
            return false;
        }
        const auto& keys = keyed.getKeys();
        return std::all_of(keys.begin(), keys.end(), [](const auto& key) { return finite(key.value); });
    }

    static int size(const Payload& payload) { return static_cast<int>(payload.size()); }

    const DataChunk& record;
    bool ok = true;
};

// The four display flags after the bullets, each required.
struct DisplayFlag {
    const char* name;
    bool CVivodivudSaveData::*member;
};

const DisplayFlag displayFlags[] = {
    {"hideHelpers", &CVivodivudSaveData::hideHelpers},
    {"hideHelpersDuringRecording", &CVivodivudSaveData::hideHelpersDuringRecording},
    {"hideCamera", &CVivodivudSaveData::hideCamera},
    {"hideCameraDuringRecording", &CVivodivudSaveData::hideCameraDuringRecording},
};

// The digits after the prefix; nothing when there are none, they do not fit an int or more follows.
std::optional<int> writerVersion(const std::string& rootName) {
    if (rootName.compare(0, rootPrefix.size(), rootPrefix) != 0 || rootName.size() == rootPrefix.size()) {
        return std::nullopt;
    }
    const char* first = rootName.data() + rootPrefix.size();
    const char* last = rootName.data() + rootName.size();
    int version = 0;
    const std::from_chars_result result = std::from_chars(first, last, version);
    if (result.ec != std::errc() || result.ptr != last) {
        return std::nullopt;
    }
    return version;
}

// How the load treats a child of the barrel record.
enum class BarrelRule {
    // The record must hold it.
    Required,
    // The record may lack it, which leaves the value.
    Kept,
    // Older records lack it: the value is then a new gun's.
    Fresh,
    // As Fresh; older records hold the number in one byte.
    Randomize,
    // Read only from the first layout with the press settings and count.
    PressLayout,
    // Saved for the record's sake; the load keeps the tool's own value.
    NotRead,
};

using BarrelRow = savetable::Row<BarrelRule>;

// Every child of the barrel record in the order the save writes them.
std::vector<BarrelRow> barrelRows(CVivodivudSaveData& data) {
    using Rule = BarrelRule;
    return {
        {"initSpeed", 0, &data.initSpeed, Rule::Required},
        {"spreadAngle", 0, &data.spreadAngle, Rule::Required},
        {"gravity", 0, &data.gravity, Rule::Required},
        {"angularVelocity", 0, &data.angularVelocity, Rule::Required},
        {"fireTimer", 0, &data.fireTimer, Rule::Required},
        {"timeDelay", 0, &data.timeDelay, Rule::Fresh},
        {"timeDelayFire", 0, &data.timeDelayFire, Rule::NotRead},
        {"fireOffline", 0, &data.fireOffline, Rule::Fresh},
        {"fireNthTime", 0, &data.fireNthTime, Rule::PressLayout},
        {"fireFirstNthTime", 0, &data.fireFirstNthTime, Rule::PressLayout},
        {"pitchBullet", 0, &data.pitchBullet, Rule::Fresh},
        {"lifeTime", 0, &data.lifeTime, Rule::Required},
        {"airResistance", 0, &data.airResistance, Rule::Required},
        {"elasticity", 0, &data.elasticity, Rule::Required},
        {"response", 0, &data.response, Rule::Required},
        {"deltaValue", 0, &data.deltaValue, Rule::Required},
        {"length", 0, &data.length, Rule::Required},
        {"randomizeRotationSpeed", 0, &data.randomizeRotationSpeed, Rule::Randomize},
        {"randomizeRotationAxis", 0, &data.randomizeRotationAxis, Rule::Randomize},
        {"recoilBack", 0, &data.recoilBack, Rule::Required},
        {"recoilForward", 0, &data.recoilForward, Rule::Required},
        {"recoilDepth", 0, &data.recoilDepth, Rule::Required},
        {"recoil", 0, &data.recoil, Rule::Required},
        {"currentRecoil", 0, &data.currentRecoil, Rule::Required},
        {"timeDelayStart", 0, &data.timeDelayStart, Rule::Kept},
        {"timeDelayActivated", 0, &data.timeDelayActivated, Rule::Kept},
        {"nrFirePressed", 0, &data.nrFirePressed, Rule::PressLayout},
        {"okToFire", 0, &data.okToFire, Rule::Required},
        {"rateOfFire", 0, &data.rateOfFire, Rule::Required},
        {"bunchOfBullets", 0, &data.bunchOfBullets, Rule::Required},
    };
}

DataChunk barrelRecord(const CVivodivudSaveData& data) {
    DataChunk barrel = group("barrel");
    // The rows only read the members here.
    for (const BarrelRow& row : barrelRows(const_cast<CVivodivudSaveData&>(data))) {
        barrel << savetable::chunkOf(row.name, row.payload);
    }
    return barrel;
}

DataChunk bulletRecord(const CVivodivudSaveData::Bullet& bullet) {
    DataChunk record = group("bullet");
    record << nameChunk(bullet.name) << keyedChunk("velocity", bullet.velocity)
           << keyedChunk("angularVelocity", bullet.angularVelocity)
           << valueChunk("creationTime", bullet.creationTime)
           << valueChunk("rotateBullet", bullet.rotateBullet);
    if (bullet.rotationAxis) {
        record << valueChunk("rotationAxis", *bullet.rotationAxis);
    }
    return record;
}

bool readBarrel(const DataChunk& barrel, CVivodivudSaveData& data) {
    CVivodivudSaveData fresh;
    const std::vector<BarrelRow> rows = barrelRows(data);
    const std::vector<BarrelRow> freshRows = barrelRows(fresh);
    RecordReader reader(barrel);
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const BarrelRow& row = rows[index];
        switch (row.rule) {
        case BarrelRule::Required:
            reader.required(row.name, row.payload);
            break;
        case BarrelRule::Fresh:
            savetable::read(savetable::chunkOf(row.name, freshRows[index].payload), row.payload);
            reader.optional(row.name, row.payload);
            break;
        case BarrelRule::Randomize:
            savetable::read(savetable::chunkOf(row.name, freshRows[index].payload), row.payload);
            reader.randomizeSetting(row.name, *std::get<double*>(row.payload));
            break;
        case BarrelRule::PressLayout:
            if (data.version >= CVivodivudSaveData::FIRST_PRESS_LAYOUT) {
                reader.optional(row.name, row.payload);
            }
            break;
        case BarrelRule::Kept:
            reader.optional(row.name, row.payload);
            break;
        case BarrelRule::NotRead:
            break;
        }
    }
    return reader.readable();
}

bool readBullets(const DataChunk& bullets, std::vector<CVivodivudSaveData::Bullet>& read) {
    read.clear();
    for (const DataChunk& record : bullets.children) {
        CVivodivudSaveData::Bullet bullet;
        RecordReader reader(record);
        reader.required("name", bullet.name);
        reader.required("velocity", bullet.velocity);
        reader.required("angularVelocity", bullet.angularVelocity);
        reader.required("creationTime", bullet.creationTime);
        reader.required("rotateBullet", bullet.rotateBullet);
        reader.optional("rotationAxis", bullet.rotationAxis);
        if (!reader.readable()) {
            return false;
        }
        read.push_back(std::move(bullet));
    }
    return true;
}

} // namespace

CVivodivudSaveData::CVivodivudSaveData() {
    recoil.set(0, 0);
    currentRecoil.set(0, 0);
    timeDelayStart.set(0, 0);
    timeDelayActivated.set(0, false);
    nrFirePressed.set(0, 0);
}

std::vector<unsigned char> CVivodivudSaveData::write() const {
    DataChunk root = group(rootPrefix + std::to_string(VERSION));
    DataChunk stored = group("bullets");
    for (const Bullet& bullet : bullets) {
        stored << bulletRecord(bullet);
    }
    root << barrelRecord(*this) << stored;
    for (const DisplayFlag& flag : displayFlags) {
        root << valueChunk(flag.name, this->*flag.member);
    }
    if (randomSeed) {
        root << valueChunk("randomSeed", *randomSeed);
    }
    int size = 0;
    const unsigned char* image = root.serialize(size);
    return std::vector<unsigned char>(image, image + size);
}

bool CVivodivudSaveData::read(const void* bytes, std::size_t length) {
    const auto* source = static_cast<const unsigned char*>(bytes);
    DataChunk root;
    if (root.parse(source, length) != source + length) {
        return false;
    }
    const std::optional<int> rootVersion = writerVersion(root.name);
    if (!rootVersion || !root.exists("barrel") || !root.exists("bullets")) {
        return false;
    }
    CVivodivudSaveData read = *this;
    read.version = *rootVersion;
    RecordReader reader(root);
    for (const DisplayFlag& flag : displayFlags) {
        reader.required(flag.name, read.*flag.member);
    }
    std::uint32_t seed = 0;
    const bool seeded = root.exists("randomSeed");
    reader.optional("randomSeed", seed);
    if (!reader.readable() || !readBarrel(root["barrel"], read) ||
        !readBullets(root["bullets"], read.bullets)) {
        return false;
    }
    if (seeded) {
        read.randomSeed = seed;
    }
    *this = std::move(read);
    return true;
}

} // namespace kiv::mrl::addon
