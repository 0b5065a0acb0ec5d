// The template step: the helper whose size every step of the track takes.
#include "crawlertracks/CrawlerTracks.h"

#include "common/HelperDressing.h"
#include "common/KeepOutOfAnimation.h"
#include "common/MeshBuilder.h"
#include "common/RigMath.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

namespace {

// The step mesh as a step shows it: 1.0125 × 0.045 × 0.378.
const CrawlerTracks::Vector3 stepMeshScale(0.2025, 0.45, 0.45);

} // namespace

CrawlerTracks::CMesh_StepMesh::CMesh_StepMesh() {
    // The box is centred on the origin and measures 5 × 0.1 × 0.84, so scaling it leaves its
    // centre in place.
    MeshBuilder(*this).box(Vector3(-2.5, -0.05, -0.42), Vector3(2.5, 0.05, 0.42));
}

util::CMesh CrawlerTracks::CMesh_StepMesh::asShown() {
    return CMesh_StepMesh().transform(scaledBy(stepMeshScale));
}

// Returns the new node without storing it in templateStepNode, or null after telling the user that
// the helper could not be made.
CNode* CrawlerTracks::createTemplateStep(const Matrix& local, double t) {
    CNode* node = host->createHelper("TemplateStep", frameNode, CMesh_StepMesh::asShown(), nullptr);
    if (!node) {
        host->messageBox("Could not create TemplateStep", "", 0);
        return nullptr;
    }
    host->setTransform(node, t, underFrame(local));
    dressHelper(*host, node, HelperColour{58, 133, 210});
    keepOutOfAnimation(node);
    return node;
}

// World scale includes the scale of the node's parents, so resizing those changes the result too.
// Each axis counts separately: a scale of (2, 1, 1) doubles only x, which createWheelActor takes
// as the wheel's width before dividing by the Frame's scale.
CrawlerTracks::Vector3 CrawlerTracks::getTrackDimensions(double t) {
    const Vector3 scale = host->getWorldTransform(templateStepNode, t).getScaleVector();
    return Vector3(templateStepDimensions.x * scale.x, templateStepDimensions.y * scale.y,
                   templateStepDimensions.z * scale.z);
}

} // namespace kiv::mrl::addon
