/*
 * Writes the gun's save data as a tree of named chunks and reads such a tree back. The row tables
 * give the names, the order and the load rules for both directions: write walks them to add
 * children, and read walks them through a RecordReader, which turns payloads into typed values.
 * One fault makes the whole reading fail, because read fills a copy and moves it into place only
 * once the root, the barrel and the bullets have all been accepted.
 */
#include "vivodivud/CVivodivudSaveData.h"

#include "vivodivud/CVivodivudSavedFields.h"

#include "common/SaveTable.h"
#include "common/SavedValues.h"

#include "kiv/util/DataChunk.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <variant>

namespace kiv::mrl::addon {
namespace {

using util::DataChunk;
using Vector3 = CVivodivudSaveData::Vector3;
using Payload = std::vector<unsigned char>;

// Integers are copied out of payloads byte for byte, so on a big-endian machine the bytes 5, 0, 0,
// 0 would not read as 5. Such a build stops here.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "save data are little-endian");

const std::string rootPrefix = "bulletplugin";

DataChunk group(const std::string& name) {
    return DataChunk(name, nullptr, 0);
}

// Keys of type int and bool cannot be NaN or infinite, so they pass; the other key types go to
// finiteValue.
bool finite(int) {
    return true;
}
bool finite(bool) {
    return true;
}
template <typename Value> bool finite(const Value& value) {
    return finiteValue(value);
}

// The children of one record, read by name; the first fault ends the reading.
class RecordReader {
public:
    explicit RecordReader(const DataChunk& record) : record(record) {}

    bool readable() const { return ok; }

    // A child the record must hold.
    void required(const std::string& name, const savetable::Payload& place) {
        if (!record.exists(name)) {
            ok = false;
            return;
        }
        optional(name, place);
    }

    // A child the record may lack, which leaves the value.
    void optional(const std::string& name, const savetable::Payload& place) {
        // Does nothing once ok is false, so a good child later on cannot cover up an earlier
        // fault.
        if (ok && record.exists(name)) {
            const Payload& payload = record[name].payload;
            // The pointer type held in the row picks the readPayload overload, and a row without a
            // place fails.
            ok = std::visit([&payload](auto value) { return readInto(payload, value); }, place);
        }
    }

    // A randomize setting: the number written, or in older data one byte holding it.
    void randomizeSetting(const std::string& name, double& value) {
        // The payload's size tells the two forms apart: a single byte 1 becomes 1.0, and any other
        // size is read as a usual double.
        if (ok && record.exists(name) && record[name].payload.size() == 1) {
            value = record[name].payload[0];
            return;
        }
        optional(name, &value);
    }

private:
    static bool readInto(const Payload&, std::monostate) { return false; }
    template <typename Kind> static bool readInto(const Payload& payload, Kind* value) {
        return readPayload(payload, *value);
    }

    // A kind the gun does not save refuses the record.
    template <typename Kind> static bool readPayload(const Payload&, Kind&) { return false; }

    // Wraps the payload in a chunk because readSavedValue takes one. The value stays untouched
    // when the bytes are refused.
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
        // The size must match exactly, so that the copy cannot run past the payload: for a
        // four-byte integer, 3 or 5 bytes are refused.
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

    template <typename Value> static bool readPayload(const Payload& payload, std::optional<Value>& value) {
        // Reads into a plain value first, so a refused payload leaves the optional as it was.
        Value read{};
        if (!readPayload(payload, read)) {
            return false;
        }
        value = read;
        return true;
    }

    static bool readPayload(const Payload& payload, std::string& name) {
        // The only zero byte must be the last one: a, b, 0 reads as "ab", while a, 0, b, 0 is
        // refused. The test for an empty payload comes first because back() needs an element.
        if (payload.empty() || payload.back() != 0 ||
            std::find(payload.begin(), payload.end() - 1, 0) != payload.end() - 1) {
            return false;
        }
        name.assign(payload.begin(), payload.end() - 1);
        return true;
    }

    template <typename T> static bool readPayload(const Payload& payload, util::AVar<T>& keyed) {
        // The length is checked before size() narrows it to the int that parse takes.
        if (payload.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
            !keyed.parse(payload.data(), size(payload))) {
            return false;
        }
        const auto& keys = keyed.getKeys();
        // Keys that parse can still hold NaN or infinity. By now keyed has already changed, so a
        // refusal here relies on read working on a copy.
        return std::all_of(keys.begin(), keys.end(), [](const auto& key) { return finite(key.value); });
    }

    static int size(const Payload& payload) { return static_cast<int>(payload.size()); }

    // A reference, not a copy: the record has to outlive the reader.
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
    // The number must fill the rest of the name: "bulletplugin8105" gives 8105, while
    // "bulletplugin8105a" stops early and is refused. A minus sign is accepted, so the result can
    // be negative.
    if (result.ec != std::errc() || result.ptr != last) {
        return std::nullopt;
    }
    return version;
}

using vivodivudfields::Load;
using vivodivudfields::Row;

// The root's own children after the barrel and the bullets: the display flags, then the seed.
std::vector<Row> rootRows(CVivodivudSaveData& data) {
    std::vector<Row> rows = vivodivudfields::displayRows(data);
    rows.push_back({"randomSeed", 0, &data.randomSeed, {Load::Kept}});
    return rows;
}

std::vector<Row> barrelRows(CVivodivudSaveData& data) {
    return vivodivudfields::barrelRows(data, data);
}

std::vector<Row> bulletRows(CVivodivudSaveData::Bullet& bullet) {
    return vivodivudfields::bulletRows(bullet, bullet);
}

// The rows' children in their order, each one that holds a value.
void writeRows(DataChunk& record, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        // An optional without a value adds no child, and the reading later takes that absence as
        // "no value".
        if (savetable::present(row.payload)) {
            record << savetable::chunkOf(row.name, row.payload);
        }
    }
}

// Reads the rows the version holds from the record; a row that older records lack takes the value
// of the same row of fresh first. False at the first fault.
bool readRecord(const DataChunk& record, int version, const std::vector<Row>& rows,
                const std::vector<Row>& fresh) {
    RecordReader reader(record);
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // Rows are matched with fresh by index, so both lists must come from the same table.
        const Row& row = rows[index];
        // A row with readAbove 8104 is skipped for layout 8104 and read for 8105. A skipped row
        // keeps its value even if the record has such a child.
        if (version <= row.readAbove) {
            continue;
        }
        switch (row.rule.load) {
        case Load::Required:
            reader.required(row.name, row.payload);
            break;
        case Load::Fresh:
            // The place still holds the present gun's value, which would survive a missing child
            // if the new gun's value were not put in first.
            savetable::copyValue(fresh[index].payload, row.payload);
            reader.optional(row.name, row.payload);
            break;
        case Load::Randomize:
            savetable::copyValue(fresh[index].payload, row.payload);
            // std::get throws for another type, so a Randomize row must place a double.
            reader.randomizeSetting(row.name, *std::get<double*>(row.payload));
            break;
        case Load::Kept:
            reader.optional(row.name, row.payload);
            break;
        case Load::NotRead:
            break;
        }
    }
    return reader.readable();
}

bool readBullets(const DataChunk& bullets, int version, std::vector<CVivodivudSaveData::Bullet>& read) {
    CVivodivudSaveData::Bullet fresh;
    const std::vector<Row> freshRows = bulletRows(fresh);
    // The copy being filled arrives with the present bullets, which the saved ones replace rather
    // than join.
    read.clear();
    for (const DataChunk& record : bullets.children) {
        // Each record starts from a default bullet, so a missing rotationAxis stays empty.
        CVivodivudSaveData::Bullet bullet;
        if (!readRecord(record, version, bulletRows(bullet), freshRows)) {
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
    // The rows only read the members here.
    CVivodivudSaveData& data = const_cast<CVivodivudSaveData&>(*this);
    // Gives "bulletplugin20203". VERSION is written rather than the version member, so data read
    // from an old layout are saved in the present one.
    DataChunk root = group(rootPrefix + std::to_string(VERSION));
    DataChunk barrel = group("barrel");
    writeRows(barrel, barrelRows(data));
    DataChunk stored = group("bullets");
    for (Bullet& bullet : data.bullets) {
        DataChunk record = group("bullet");
        writeRows(record, bulletRows(bullet));
        stored << record;
    }
    root << barrel << stored;
    writeRows(root, rootRows(data));
    int size = 0;
    const unsigned char* image = root.serialize(size);
    // Copies the bytes out while root still exists.
    return std::vector<unsigned char>(image, image + size);
}

bool CVivodivudSaveData::read(const void* bytes, std::size_t length) {
    const auto* source = static_cast<const unsigned char*>(bytes);
    DataChunk root;
    // The parse has to stop exactly at the end, so cut-off data and trailing bytes are both
    // refused.
    if (root.parse(source, length) != source + length) {
        return false;
    }
    const std::optional<int> rootVersion = writerVersion(root.name);
    if (!rootVersion || !root.exists("barrel") || !root.exists("bullets")) {
        return false;
    }
    // Being a copy of the present values, it lets rows that are not read keep theirs, and a
    // failure leaves this object as it was.
    CVivodivudSaveData read = *this;
    // Keeps the number as written, for callers that compare it with FIRST_PRESS_LAYOUT; the raised
    // one only picks the rows. A version of -3 stays -3 here and reads as layout 1.
    read.version = *rootVersion;
    // A version of 0 or below reads as the oldest layout.
    const int layout = std::max(read.version, 1);
    CVivodivudSaveData fresh;
    if (!readRecord(root, layout, rootRows(read), rootRows(fresh)) ||
        !readRecord(root["barrel"], layout, barrelRows(read), barrelRows(fresh)) ||
        !readBullets(root["bullets"], layout, read.bullets)) {
        return false;
    }
    *this = std::move(read);
    return true;
}

} // namespace kiv::mrl::addon
