#include "vivodivud/CVivodivudSaveData.h"

#include "common/SavedValues.h"

#include "kiv/util/DataChunk.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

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

// Counts and the seed: four bytes each.
template <typename Integer> DataChunk integerChunk(const std::string& name, Integer value) {
    static_assert(sizeof value == 4, "saved integers are four bytes");
    return chunk(name, &value, sizeof value);
}

template <> DataChunk valueChunk(const std::string& name, const int& value) {
    return integerChunk(name, value);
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

    // A randomize setting: the number written, or in older data one byte holding it.
    void randomizeSetting(const std::string& name, double& value) {
        if (ok && record.exists(name) && record[name].payload.size() == 1) {
            value = record[name].payload[0];
            return;
        }
        optional(name, value);
    }

private:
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

DataChunk barrelRecord(const CVivodivudSaveData& data) {
    DataChunk barrel = group("barrel");
    barrel << valueChunk("initSpeed", data.initSpeed) << valueChunk("spreadAngle", data.spreadAngle)
           << valueChunk("gravity", data.gravity) << valueChunk("angularVelocity", data.angularVelocity)
           << valueChunk("fireTimer", data.fireTimer) << valueChunk("timeDelay", data.timeDelay)
           << valueChunk("timeDelayFire", data.timeDelayFire) << valueChunk("fireOffline", data.fireOffline)
           << valueChunk("fireNthTime", data.fireNthTime)
           << valueChunk("fireFirstNthTime", data.fireFirstNthTime)
           << valueChunk("pitchBullet", data.pitchBullet) << valueChunk("lifeTime", data.lifeTime)
           << valueChunk("airResistance", data.airResistance) << valueChunk("elasticity", data.elasticity)
           << valueChunk("response", data.response) << valueChunk("deltaValue", data.deltaValue)
           << valueChunk("length", data.length)
           << valueChunk("randomizeRotationSpeed", data.randomizeRotationSpeed)
           << valueChunk("randomizeRotationAxis", data.randomizeRotationAxis)
           << valueChunk("recoilBack", data.recoilBack) << valueChunk("recoilForward", data.recoilForward)
           << valueChunk("recoilDepth", data.recoilDepth) << keyedChunk("recoil", data.recoil)
           << keyedChunk("currentRecoil", data.currentRecoil)
           << keyedChunk("timeDelayStart", data.timeDelayStart)
           << keyedChunk("timeDelayActivated", data.timeDelayActivated)
           << keyedChunk("nrFirePressed", data.nrFirePressed) << valueChunk("okToFire", data.okToFire)
           << valueChunk("rateOfFire", data.rateOfFire) << valueChunk("bunchOfBullets", data.bunchOfBullets);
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
    RecordReader reader(barrel);
    reader.required("initSpeed", data.initSpeed);
    reader.required("spreadAngle", data.spreadAngle);
    reader.required("gravity", data.gravity);
    reader.required("angularVelocity", data.angularVelocity);
    reader.required("fireTimer", data.fireTimer);
    data.timeDelay = 0;
    reader.optional("timeDelay", data.timeDelay);
    data.fireOffline = false;
    reader.optional("fireOffline", data.fireOffline);
    reader.required("lifeTime", data.lifeTime);
    data.pitchBullet = true;
    reader.optional("pitchBullet", data.pitchBullet);
    reader.required("airResistance", data.airResistance);
    reader.required("elasticity", data.elasticity);
    reader.required("response", data.response);
    reader.required("deltaValue", data.deltaValue);
    reader.required("length", data.length);
    data.randomizeRotationSpeed = 0;
    reader.randomizeSetting("randomizeRotationSpeed", data.randomizeRotationSpeed);
    data.randomizeRotationAxis = 0;
    reader.randomizeSetting("randomizeRotationAxis", data.randomizeRotationAxis);
    reader.required("recoilBack", data.recoilBack);
    reader.required("recoilForward", data.recoilForward);
    reader.required("recoilDepth", data.recoilDepth);
    reader.required("recoil", data.recoil);
    reader.required("currentRecoil", data.currentRecoil);
    reader.optional("timeDelayActivated", data.timeDelayActivated);
    reader.optional("timeDelayStart", data.timeDelayStart);
    if (data.version >= CVivodivudSaveData::FIRST_PRESS_LAYOUT) {
        reader.optional("nrFirePressed", data.nrFirePressed);
        reader.optional("fireNthTime", data.fireNthTime);
        reader.optional("fireFirstNthTime", data.fireFirstNthTime);
    }
    reader.required("okToFire", data.okToFire);
    reader.required("rateOfFire", data.rateOfFire);
    reader.required("bunchOfBullets", data.bunchOfBullets);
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
    root << barrelRecord(*this) << stored << valueChunk("hideHelpers", hideHelpers)
         << valueChunk("hideHelpersDuringRecording", hideHelpersDuringRecording)
         << valueChunk("hideCamera", hideCamera)
         << valueChunk("hideCameraDuringRecording", hideCameraDuringRecording);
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
    reader.required("hideHelpers", read.hideHelpers);
    reader.required("hideHelpersDuringRecording", read.hideHelpersDuringRecording);
    reader.required("hideCamera", read.hideCamera);
    reader.required("hideCameraDuringRecording", read.hideCameraDuringRecording);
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
