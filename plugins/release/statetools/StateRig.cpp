/*
 * Builds the fixed layout a state tool starts from: the cage at the origin and the ten states'
 * poses on a circle round it, computed from the state number alone.
 */
#include "statetools/StateRig.h"

#include "common/HelperDressing.h"
#include "common/KeepOutOfAnimation.h"
#include "common/sharedmeshes/SharedHelperMeshes.h"
#include "statetools/StateChoice.h"

#include "sdk/CNode.h"

#include "kiv/util/MathConstants.h"

#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

constexpr double circleRadius = 5.0;

} // namespace

CNode* createStateCage(CInterface& host, const std::string& name) {
    CNode* cage = host.createHelper(name, nullptr, CMesh_RelativeCageMesh(), nullptr);
    if (!cage) {
        return nullptr;
    }
    keepOutOfAnimation(cage);
    host.setWorldTransform(cage, host.getTime(), Matrix());
    dressHelper(host, cage, 224.0F / 255, 86.0F / 255, 86.0F / 255, false);
    return cage;
}

Matrix placeOfState(int i) {
    // State 1 gives phi 0; state 2 gives 36 degrees, so its place is about (2.94, 0, -4.05). The Z
    // axis set below is that translation divided by -5, hence it faces the origin.
    const double phi = (i - 1) * 2 * util::pi / wantedStateCount;
    Matrix place;
    place.setAxis(0, Vector3(std::cos(phi), 0, std::sin(phi)));
    place.setAxis(1, Vector3(0, 1, 0));
    place.setAxis(2, Vector3(-std::sin(phi), 0, std::cos(phi)));
    place.setTranslation(Vector3(circleRadius * std::sin(phi), 0, -circleRadius * std::cos(phi)));
    return place;
}

Matrix placeOfStateCamera(int i) {
    Matrix place = placeOfState(i);
    // Two axes are reversed together because reversing Z alone would mirror the frame instead of
    // turning it.
    place.setAxis(0, place.getAxis(0) * -1.0);
    place.setAxis(2, place.getAxis(2) * -1.0);
    return place;
}

} // namespace kiv::mrl::addon
