/*
 * Picks the host name, geometry, model record and relocator of one wheel, using iWheel as the
 * index into tables reached through parent, which must be set first.
 */
#include "4zezevozozoended/PerWheelNode.h"

#include "4zezevozozoended/CCarCamObject.h"

#include <algorithm>

namespace kiv::mrl::addon {

std::string PerWheelNode::hostName() const {
    std::string hostName = name;
    if (iWheel < CCarCamObject::wheelSuffixes.size()) {
        hostName += CCarCamObject::wheelSuffixes[iWheel];
    }
    // Without a blank, find_first_of gives npos and substr keeps the whole name.
    return hostName.substr(0, hostName.find_first_of(" \t\n\r\f\v"));
}

CWheelGeometry& PerWheelNode::geometry() const {
    auto& geometries = parent->cCarCam.vWheelGeom;
    // With four entries, index 7 reads entry 3; there must be at least one entry.
    return geometries[std::min<std::size_t>(iWheel, geometries.size() - 1)];
}

CWheel& PerWheelNode::record() const {
    auto& records = parent->cCarCam.pcWheel;
    return records[std::min<std::size_t>(iWheel, records.size() - 1)];
}

CNode* PerWheelNode::relocatorHelper() const {
    const auto& relocators = parent->vWheelRelocatorNodes;
    return iWheel < relocators.size() ? relocators[iWheel].node : nullptr;
}

} // namespace kiv::mrl::addon
