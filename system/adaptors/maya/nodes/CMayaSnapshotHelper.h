#pragma once

#include "adaptors/maya/nodes/CMayaNode.h"

namespace kiv::mrl::adaptor::maya {

// The display of a helper a tool created: its mesh and the colour of its own lambert. A change goes into
// the open undo bracket as a record (or stays without one when none is open); the view opens no bracket
// of its own. How a helper is drawn otherwise was fixed when it was made.
class CMayaNode::CMayaSnapshot_Helper : public core::CoreNode::Snapshot_Helper {
public:
    CMayaSnapshot_Helper(CMayaNode* node, const MDagPath& shape) : Snapshot_Helper(node), shape(shape) {}
    ~CMayaSnapshot_Helper() override = default;
    CMayaSnapshot_Helper(const CMayaSnapshot_Helper&) = delete;
    CMayaSnapshot_Helper& operator=(const CMayaSnapshot_Helper&) = delete;

    void setMesh(const util::CMesh& mesh) override;
    // Components from 0 to 1. A shape without a lambert keeps its look and records nothing.
    void setColor(float red, float green, float blue) override;
    void setWireframeMode(bool) override {}
    void setBackCull(bool) override {}

private:
    MDagPath shape;
};

} // namespace kiv::mrl::adaptor::maya
