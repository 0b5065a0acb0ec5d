// The extended airplane's save data written and read back.
#include "airplaneextended/CAeroCamObject.h"

#include "airplane/AirplaneSaveData.h"
#include "common/KeepOutOfAnimation.h"

namespace kiv::mrl::addon {

// The entries hold addresses of members, not copies, so the list may only be used while this
// object lives.
std::vector<airplanesave::SavedChild> CAeroCamObject::savedChildren() {
    using airplanesave::from;
    std::vector<airplanesave::SavedChild> children = airplanesave::sharedChildren(*this);
    children.insert(children.end(),
                    {{"cPropellerNode.bReverseDirection", from(8108), &cPropellerNode.bReverseDirection},
                     {"cAeroCam_vRandFiltered_avar", from(8109), &cAeroCam_vRandFiltered_avar},
                     {"cAeroCam.dShakerAmplitudeRespFact", from(8109), &cAeroCam.dShakerAmplitudeRespFact}});
    return children;
}

int CAeroCamObject::onSave() {
    // The whole tree is built in memory before the host gets it; the vector keeps the bytes alive
    // until storeDataChunk has returned.
    const std::vector<unsigned char> tree = airplanesave::writeTree(
        *this, savedChildren(), airplanesave::writeRecord(airplanesave::recordFields(*this)));
    host->storeDataChunk(tree.data(), static_cast<unsigned>(tree.size()));
    return 0;
}

void CAeroCamObject::bindOrCreateLaterNodes() {
    // The element type is spelled out because the members are of different node classes, from
    // which no common pointer type could be deduced.
    for (SceneNode* later : std::initializer_list<SceneNode*>{
             &cBodyRelocatorNode, &cTargetNode, &cPropellerNode2, &cRudderNode2, &cElevatorNode2,
             &cAileronLeftNode2, &cAileronRightNode2}) {
        // Looking the node up by name first keeps a scene that already has it from getting a
        // second one; only a node that is not found is created.
        later->node = host->getNode(later->name);
        if (!later->node) {
            later->createNode();
        }
    }
    // A reopened scene has forgotten which nodes stay out of the recorded animation.
    keepOutOfAnimation(cBodyRelocatorNode.node);
    keepOutOfAnimation(cTargetNode.node);
}

int CAeroCamObject::onLoad() {
    return airplanesave::load(*this, [this] { bindOrCreateLaterNodes(); }) ? 0 : 1;
}

} // namespace kiv::mrl::addon
