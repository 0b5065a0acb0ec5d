/*
 * Walks from the shape to its shading group, on to the node feeding the group's surfaceShader
 * plug, and sets the colour there if that node is a lambert.
 */
#include "adaptors/maya/undo/CColorRestoreObj.h"

#include <maya/MFnLambertShader.h>
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MObjectArray.h>
#include <maya/MPlugArray.h>

namespace kiv::mrl::adaptor::maya {

MObject CColorRestoreObj::findLambert(const MDagPath& shape) {
    MObjectArray groups;
    MIntArray faces;
    // Asks for instance 0 of the shape, whichever instance the path names.
    MFnMesh(shape).getConnectedShaders(0, groups, faces);
    if (groups.length() == 0) {
        return MObject::kNullObj;
    }
    MPlugArray sources;
    // The flags true, false ask for the plugs that feed surfaceShader, not for those it feeds.
    MFnDependencyNode(groups[0]).findPlug("surfaceShader").connectedTo(sources, true, false);
    for (unsigned int index = 0; index < sources.length(); ++index) {
        const MObject shader = sources[index].node();
        // hasFn also accepts shader types derived from lambert, such as blinn and phong.
        if (shader.hasFn(MFn::kLambert)) {
            return shader;
        }
    }
    return MObject::kNullObj;
}

void CColorRestoreObj::apply(const MColor& color) const {
    const MObject lambert = findLambert(shape);
    if (!lambert.isNull()) {
        MFnLambertShader(lambert).setColor(color);
    }
}

void CColorRestoreObj::undo(bool) {
    apply(oldColor);
}

void CColorRestoreObj::redo() {
    apply(newColor);
}

} // namespace kiv::mrl::adaptor::maya
