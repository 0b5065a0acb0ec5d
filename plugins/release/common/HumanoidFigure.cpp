/*
 * Creates a helper from the humanoid mesh under a camera, places it and then sets its look through
 * a borrowed helper view.
 */
#include "common/HumanoidFigure.h"

#include "common/CMesh_HumanoidMesh.h"

#include "sdk/CSnapshot_Helper.h"

namespace kiv::mrl::addon {

namespace {

// The figure's colour as red, green and blue bytes.
constexpr float figureRed = 200.0F / 255;
constexpr float figureGreen = 210.0F / 255;
constexpr float figureBlue = 150.0F / 255;

} // namespace

CNode* createHumanoidFigure(CInterface& host, const std::string& name, CNode* camera,
                            const util::Vector3<double>& offset) {
    // Only the CMesh base of the humanoid mesh is kept, and this local lives until the function
    // returns.
    const util::CMesh mesh = CMesh_HumanoidMesh();
    CNode* node = host.createHelper(name, camera, mesh, nullptr);
    util::Matrix<double> placement;
    placement.setTranslation(offset);
    host.setTransform(node, host.getTime(), placement);
    // Without a helper view the figure keeps the host's default look, and the node is still
    // returned.
    if (CSnapshot_Helper* helper = host.acquireHelper(node)) {
        helper->setBackCull(true);
        helper->setColor(figureRed, figureGreen, figureBlue);
        helper->setWireframeMode(true);
        host.release(helper);
    }
    return node;
}

} // namespace kiv::mrl::addon
