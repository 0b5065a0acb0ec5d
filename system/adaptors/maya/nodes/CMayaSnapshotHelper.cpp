/*
 * Changes a helper's mesh or lambert colour at once and hands the adaptor a record of the change.
 * The mesh record carries out its own change through Do, while the colour is set here and its
 * record just receives the values after and before.
 */
#include "adaptors/maya/nodes/CMayaSnapshotHelper.h"

#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/undo/CChangeMeshRestoreObj.h"
#include "adaptors/maya/undo/CColorRestoreObj.h"

#include <maya/MFnLambertShader.h>

namespace kiv::mrl::adaptor::maya {

void CMayaNode::CMayaSnapshot_Helper::setMesh(const util::CMesh& mesh) {
    auto* change = new CChangeMeshRestoreObj(shape, mesh);
    change->Do();
    MayaAdaptorInterface::instance()->addUndo(change);
}

void CMayaNode::CMayaSnapshot_Helper::setColor(float red, float green, float blue) {
    const MObject lambert = CColorRestoreObj::findLambert(shape);
    if (lambert.isNull()) {
        return;
    }
    MFnLambertShader shader(lambert);
    // Read before the shader is changed, as the record needs the old colour to go back to.
    const MColor before = shader.color();
    const MColor after(red, green, blue, 1.0f);
    shader.setColor(after);
    MayaAdaptorInterface::instance()->addUndo(new CColorRestoreObj(shape, after, before));
}

} // namespace kiv::mrl::adaptor::maya
