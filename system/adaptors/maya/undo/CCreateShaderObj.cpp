#include "adaptors/maya/undo/CCreateShaderObj.h"

#include <maya/MFnDagNode.h>
#include <maya/MFnLambertShader.h>
#include <maya/MFnSet.h>
#include <maya/MItDependencyNodes.h>
#include <maya/MSelectionList.h>

namespace kiv::mrl::adaptor::maya {

namespace {

MString shadingGroupName(const MObject& shader) {
    return MFnDependencyNode(shader).name() + "SG";
}

} // namespace

void CCreateShaderObj::Do() {
    MFnLambertShader lambert;
    shader = lambert.create(true);
    // The shader's name is the one the host gave it, so the text names nothing else.
    setBuilder = std::make_unique<MDagModifier>();
    setBuilder->commandToExecute("sets -renderable true -noSurfaceShader true -empty -name " +
                                 shadingGroupName(shader) + ";");
    redo();
}

// A shading group is no DAG node, so its name is the host's only one: looked up by name, as a walk
// over every group of a scene with thousands of helpers would cost each new helper.
MObject CCreateShaderObj::findShadingGroup() const {
    const MString name = shadingGroupName(shader);
    MSelectionList named;
    MObject group;
    if (named.add(name) && named.getDependNode(0, group) && group.hasFn(MFn::kShadingEngine)) {
        return group;
    }
    for (MItDependencyNodes groups(MFn::kShadingEngine); !groups.isDone(); groups.next()) {
        if (MFnDependencyNode(groups.item()).name() == name) {
            return groups.item();
        }
    }
    return MObject::kNullObj;
}

void CCreateShaderObj::redo() {
    setBuilder->doIt();
    const MObject group = findShadingGroup();
    MFnDependencyNode groupNode(group);
    connector = std::make_unique<MDGModifier>();
    connector->connect(MFnDependencyNode(shader).findPlug("outColor"), groupNode.findPlug("surfaceShader"));
    connector->doIt();
    MFnSet(group).addMember(MFnDagNode(shape).object());
}

void CCreateShaderObj::undo(bool) {
    MFnSet(findShadingGroup()).removeMember(MFnDagNode(shape).object());
    if (connector) {
        connector->undoIt();
        connector.reset();
    }
    setBuilder->undoIt();
}

} // namespace kiv::mrl::adaptor::maya
