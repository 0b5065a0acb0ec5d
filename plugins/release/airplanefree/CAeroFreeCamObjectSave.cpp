// The free airplane's save data written and read back.
#include "airplanefree/CAeroFreeCamObject.h"

#include "airplane/AirplaneSaveData.h"
#include "common/RecordBytes.h"

#include <climits>

namespace kiv::mrl::addon {

namespace {

// The instance's seed in reserved bytes of the record: whatever older records hold there is as good
// a seed.
constexpr std::size_t seedAt = 28;

} // namespace

std::vector<airplanesave::SavedChild> CAeroFreeCamObject::savedChildren() {
    std::vector<airplanesave::SavedChild> children = airplanesave::sharedChildren(*this);
    children.insert(children.end(), {{"dElevationSpeedPercentage", INT_MIN, &cAeroCam.dElevationSpeedPercentage},
                                     {"dTopSpeedPercentage", INT_MIN, &cAeroCam.dTopSpeedPercentage},
                                     {"dTurnSpeedPercentage", INT_MIN, &cAeroCam.dTurnSpeedPercentage},
                                     {"dWeightPercentage", INT_MIN, &cAeroCam.dWeightPercentage}});
    return children;
}

int CAeroFreeCamObject::onSave() {
    std::vector<std::uint8_t> record = airplanesave::writeRecord(airplanesave::recordFields(*this));
    recordbytes::put(record.data(), seedAt, uRandomSeed);
    const std::vector<unsigned char> tree = airplanesave::writeTree(*this, savedChildren(), record);
    host->storeDataChunk(tree.data(), static_cast<unsigned>(tree.size()));
    return 0;
}

int CAeroFreeCamObject::onLoad() {
    const std::optional<airplanesave::StoredTree> stored = airplanesave::load(*this, [] {});
    if (!stored) {
        return 1;
    }
    uRandomSeed = recordbytes::get<std::uint32_t>(stored->tree[airplanesave::recordName].payload.data(), seedAt);
    return 0;
}

} // namespace kiv::mrl::addon
