/*
 * Keeps four parallel node lists (relocators, wheels, suspension centres and centres) at one
 * common length. setNumberOfWheels adds or removes whole wheels at the end until the count fits,
 * so index i means the same wheel in each list. Code that indexes one list by another's size
 * relies on this.
 */
#include "4zezevozozoended/CCarCamObject.h"

#include <algorithm>

namespace kiv::mrl::addon {

namespace {

// The front relocators lean 7 degrees about their own x axis.
const util::Quat<double> frontLean(0.06104853953485687, 0, 0, 0.9981347984218669);

template <typename Node>
void appendAndCreate(std::vector<Node>& nodes, CCarCamObject* owner, unsigned wheel) {
    nodes.emplace_back();
    nodes.back().parent = owner;
    nodes.back().createNode(wheel);
}

template <typename Node> void deleteLast(std::vector<Node>& nodes) {
    nodes.back().deleteNode();
    nodes.pop_back();
}

} // namespace

// The model keeps four wheel records, so a fifth wheel would have none.
unsigned CCarCamObject::setNumberOfWheels(unsigned n) {
    // A request outside the range is moved to its nearer end: 0 gives 3 and 9 gives 4. The caller
    // gets the count really used.
    const unsigned count = std::clamp(n, 3u, static_cast<unsigned>(CCarCam::WHEEL_COUNT));
    while (vWheelNodes.size() < count) {
        addWheel();
    }
    while (vWheelNodes.size() > count) {
        removeLastWheel();
    }
    return count;
}

void CCarCamObject::addWheel() {
    // Taken before the first append, so the four new nodes share one index.
    const auto wheel = static_cast<unsigned>(vWheelNodes.size());
    appendAndCreate(vWheelRelocatorNodes, this, wheel);
    appendAndCreate(vWheelNodes, this, wheel);
    appendAndCreate(vWheelCenterSuspensionNodes, this, wheel);
    appendAndCreate(vWheelCenterNodes, this, wheel);
    // The size already includes the new relocator, so this holds for wheels 0 and 1 only.
    if (vWheelRelocatorNodes.size() <= 2) {
        CNode* relocator = vWheelRelocatorNodes.back().node;
        const double now = host->getTime();
        host->setWorldTransform(relocator, now,
                                host->getWorldTransform(relocator, now) * frontLean.getTransform());
    }
}

void CCarCamObject::removeLastWheel() {
    deleteLast(vWheelNodes);
    deleteLast(vWheelCenterNodes);
    deleteLast(vWheelCenterSuspensionNodes);
    deleteLast(vWheelRelocatorNodes);
}

} // namespace kiv::mrl::addon
