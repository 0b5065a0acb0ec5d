#pragma once

#include "runtime/CoreNode.h"

namespace kiv::mrl::core {

// What a tool gets for a scene node's mesh snapshot: it forwards to the node's own snapshot,
// which goes back to the node when the tool releases the proxy.
class Snapshot_Mesh_Proxy : public CSnapshot_Mesh {
public:
    explicit Snapshot_Mesh_Proxy(CoreNode::Snapshot_Mesh* inner) : inner(inner) {}
    ~Snapshot_Mesh_Proxy() override = default;

    void setMesh(const util::CMesh& mesh) override { inner->setMesh(mesh); }
    util::CMesh getMesh() override { return inner->getMesh(); }
    int intersectRay(const util::Vector3<double>& origin, const util::Vector3<double>& direction,
                     double* distance, util::Vector3<double>* normal) override {
        return inner->intersectRay(origin, direction, distance, normal);
    }
    std::intptr_t execute(int code, void* argument) override { return inner->execute(code, argument); }
    std::vector<int> getExtensions() override { return inner->getExtensions(); }

    CoreNode::Snapshot_Mesh* getInner() const { return inner; }

private:
    CoreNode::Snapshot_Mesh* inner;
};

} // namespace kiv::mrl::core
