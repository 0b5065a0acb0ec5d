/*
 * Gives typed access to a camera's lens, film and clipping attributes by mapping each method to an
 * attribute name. Getters go through read, which evaluates at the current time, and setters
 * through write, which sets the plug. Attaching and creating are left to the base function sets.
 */
#include <maya/MFnCamera.h>

#include "StatusReport.h"

#include <standin/Evaluator.h>

using standin::report;

MFnCamera::MFnCamera(const MObject& object, MStatus* status) {
    const MStatus attached = setObject(object);
    if (status)
        *status = attached;
}

MFnCamera::MFnCamera(const MDagPath& path, MStatus* status) {
    const MStatus attached = MFnDagNode::setObject(path);
    if (status)
        *status = attached;
}

MObject MFnCamera::create(const MObject& parent, MStatus* status) {
    return MFnDagNode::create("camera", parent, status);
}

double MFnCamera::read(const char* attribute, MStatus* status) const {
    const auto node = standinNode();
    if (!node)
        return report(status, attachedStatus(), 0.0);
    // The value is evaluated for the current time, so it can change between calls as time moves.
    // The lookup is dereferenced at once: the name passed in must be an attribute the node has.
    return report(status, MStatus::kSuccess,
                  standin::Evaluator::number(*node, *node->findAttribute(attribute),
                                             standin::Evaluator::currentSeconds()));
}

MStatus MFnCamera::write(const char* attribute, double value) {
    MStatus found;
    MPlug plug = findPlug(attribute, false, &found);
    // A failed lookup is returned as it is, so the caller learns that the attribute or node was
    // missing; otherwise the status is that of setValue.
    return found ? plug.setValue(value) : found;
}

double MFnCamera::focalLength(MStatus* status) const {
    return read("focalLength", status);
}

MStatus MFnCamera::setFocalLength(double focalLength) {
    return write("focalLength", focalLength);
}

double MFnCamera::horizontalFilmAperture(MStatus* status) const {
    return read("horizontalFilmAperture", status);
}

double MFnCamera::verticalFilmAperture(MStatus* status) const {
    return read("verticalFilmAperture", status);
}

double MFnCamera::nearClippingPlane(MStatus* status) const {
    // The attribute is spelled nearClipPlane, unlike the method; setNearClippingPlane must use the
    // same spelling to reach the same value.
    return read("nearClipPlane", status);
}

MStatus MFnCamera::setNearClippingPlane(double distance) {
    return write("nearClipPlane", distance);
}

double MFnCamera::farClippingPlane(MStatus* status) const {
    return read("farClipPlane", status);
}

MStatus MFnCamera::setFarClippingPlane(double distance) {
    return write("farClipPlane", distance);
}

double MFnCamera::focusDistance(MStatus* status) const {
    return read("focusDistance", status);
}

MStatus MFnCamera::setFocusDistance(double distance) {
    return write("focusDistance", distance);
}
