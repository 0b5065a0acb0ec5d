#pragma once

#include "sdk/CInterface.h"
#include "sdk/CSnapshot.h"

#include "kiv/util/Matrix.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace kiv::mrl::addon {

// Creates a state tool's cage of that name at the root, out of the recorded animation, at the
// world's origin, always drawn solid; null when the host creates no node.
CNode* createStateCage(CInterface& host, const std::string& name);

// Nodes of one kind, each owned by owner, for a member array of nodes that have no default
// constructor.
template <typename Node, typename Owner, std::size_t... index>
std::array<Node, sizeof...(index)> nodesOwnedBy(Owner* owner, std::index_sequence<index...>) {
    return {((void)index, Node(owner))...};
}

// Writes the node at t through its snapshot: 0, or 1 when the host lends none.
template <typename Write> int writeSnapshot(CInterface& host, CNode* node, double t, const Write& writeTo) {
    CSnapshot* snapshot = host.acquire(node, t);
    if (!snapshot) {
        return 1;
    }
    writeTo(*snapshot);
    host.release(snapshot);
    return 0;
}

// State i's place on the circle round the origin, its +Z axis pointing at the origin: state 1 at
// (0, 0, -5) unturned, each next one 36 degrees further round the Y axis.
util::Matrix<double> placeOfState(int i);
// The same place for a camera, which looks along its -Z axis: X and Z turned round, so that it
// looks at the origin.
util::Matrix<double> placeOfStateCamera(int i);

} // namespace kiv::mrl::addon
