#include <maya/MFnTransform.h>

#include "NodeOf.h"
#include "StatusReport.h"

#include <standin/Evaluator.h>

using standin::report;

namespace {

MStatus onlyTransformSpace() {
    return MStatus(MStatus::kNotImplemented, "only the transform's own space is offered");
}

} // namespace

MFnTransform::MFnTransform(const MObject& object, MStatus* status) {
    const MStatus attached = setObject(object);
    if (status)
        *status = attached;
}

MFnTransform::MFnTransform(const MDagPath& path, MStatus* status) {
    const MStatus attached = MFnDagNode::setObject(path);
    if (status)
        *status = attached;
}

MObject MFnTransform::create(const MObject& parent, MStatus* status) {
    return MFnDagNode::create("transform", parent, status);
}

MTransformationMatrix MFnTransform::transformation(MStatus* status) const {
    const auto node = standinNode();
    if (!node)
        return report(status, attachedStatus(), MTransformationMatrix());
    return report(status, MStatus::kSuccess,
                  standin::Evaluator::transformation(*node, standin::Evaluator::currentSeconds()));
}

MStatus MFnTransform::set(const MTransformationMatrix& transformation) {
    standin::Node* node = standin::nodePointerOf(object_);
    if (!node)
        return attachedStatus();
    const MVector translation = transformation.getTranslation(MSpace::kTransform);
    const MEulerRotation rotation = transformation.eulerRotation();
    double scale[3];
    transformation.getScale(scale, MSpace::kTransform);
    if (!node->setTransformChannels({translation.x, translation.y, translation.z, rotation.x, rotation.y,
                                     rotation.z, scale[0], scale[1], scale[2]}))
        return MStatus(MStatus::kInvalidParameter, "the node has no transform channels");
    return MStatus::kSuccess;
}

MVector MFnTransform::getTranslation(MSpace::Space space, MStatus* status) const {
    if (space == MSpace::kWorld)
        return report(status, onlyTransformSpace(), MVector());
    MStatus read;
    const MTransformationMatrix matrix = transformation(&read);
    return report(status, read, matrix.getTranslation(MSpace::kTransform));
}

MStatus MFnTransform::setTranslation(const MVector& translation, MSpace::Space space) {
    if (space == MSpace::kWorld)
        return onlyTransformSpace();
    MStatus read;
    MTransformationMatrix matrix = transformation(&read);
    if (!read)
        return read;
    matrix.setTranslation(translation, MSpace::kTransform);
    return set(matrix);
}

MStatus MFnTransform::getRotation(MEulerRotation& rotation) const {
    MStatus read;
    const MTransformationMatrix matrix = transformation(&read);
    if (read)
        rotation = matrix.eulerRotation();
    return read;
}

MStatus MFnTransform::setRotation(const MEulerRotation& rotation) {
    MStatus read;
    MTransformationMatrix matrix = transformation(&read);
    if (!read)
        return read;
    matrix.rotateTo(rotation);
    return set(matrix);
}

MStatus MFnTransform::getScale(double scale[3]) const {
    MStatus read;
    const MTransformationMatrix matrix = transformation(&read);
    if (read)
        matrix.getScale(scale, MSpace::kTransform);
    return read;
}

MStatus MFnTransform::setScale(const double scale[3]) {
    MStatus read;
    MTransformationMatrix matrix = transformation(&read);
    if (!read)
        return read;
    matrix.setScale(scale, MSpace::kTransform);
    return set(matrix);
}
