#pragma once

#include "sdk/CInterface.h"
#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"
#include "sdk/CSnapshot_Lens.h"

#include "kiv/util/CMesh.h"
#include "kiv/util/Matrix.h"

#include <string>

namespace kiv::mrl::addon::crawlernodes {

// The host calls the crawler's nodes make alike. A missing snapshot is never an error: a read gives
// the identity, a write is skipped.

// A helper showing mesh, each vertex moved by preparation, under parent (the scene root for null).
inline CNode* createHelperNode(CInterface& host, const std::string& name, CNode* parent,
                               const util::CMesh& mesh, const util::Matrix<double>& preparation) {
    return host.createHelper(name, parent, mesh.transform(preparation), nullptr);
}

// Whether the host lent a snapshot to write the world matrix at t.
inline bool writeWorldTransform(CInterface& host, CNode* node, double t, const util::Matrix<double>& world) {
    CSnapshot* snapshot = host.acquire(node, t);
    if (!snapshot) {
        return false;
    }
    snapshot->setWorldTransform(world);
    host.release(snapshot);
    return true;
}

// The camera's field of view in degrees, through its lens at that time.
inline void setFov(CInterface& host, CNode* camera, double lensTime, double degrees) {
    if (CSnapshot_Lens* lens = host.acquireLens(camera, lensTime)) {
        lens->setFov(degrees);
        host.release(lens);
    }
}

} // namespace kiv::mrl::addon::crawlernodes
