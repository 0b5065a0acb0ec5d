/*
 * Converts between a horizontal field of view and the camera's focal length, and reads or writes
 * that length and the focus distance at the bound time. bind has to come first, since it supplies
 * the path and time the rest works with. Both setters end in write, which takes one of three
 * routes: a key on an existing curve, a script command run directly, or a modifier handed to the
 * adaptor as an undo record.
 */
#include "adaptors/maya/nodes/CMayaSnapshotLens.h"

#include "adaptors/maya/TextConversions.h"
#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/undo/CDGModifierRestoreObj.h"
#include "adaptors/maya/undo/KeyModification.h"

#include <maya/MAnimUtil.h>
#include <maya/MDGModifier.h>
#include <maya/MDistance.h>
#include <maya/MFnDagNode.h>
#include <maya/MGlobal.h>
#include <maya/MObjectArray.h>

#include <cmath>

namespace kiv::mrl::adaptor::maya {

namespace {

// The single-precision constants the conversions have always used.
constexpr float degreesToHalfRadians = 0.00872665F;
constexpr float inchesPerMillimetre = 0.03937F;
// The arc tangent gives half the angle in radians, so this factor doubles it and turns it into
// degrees in one step.
constexpr float halfRadiansToDegrees = 114.59156F;
constexpr float half = 0.5F;
constexpr double widestFov = 180.0;

float horizontalFilmAperture(const MDagPath& camera) {
    float aperture = 0;
    MFnDagNode(camera).findPlug("horizontalFilmAperture").getValue(aperture);
    return aperture;
}

MDGContext at(double time) {
    return MDGContext(MTime(time, MTime::kSeconds));
}

} // namespace

void CMayaNode::CMayaSnapshot_Lens::bind(const MDagPath& camera, double at) {
    path = camera;
    time = at;
}

// With an aperture of 1 inch and a field of view of 90 degrees, the half angle's tangent is 1, so
// the result is 0.5 / 0.03937, about 12.7 mm.
float CMayaNode::CMayaSnapshot_Lens::FOVtoFocalLength(MDagPath camera, float fov) {
    return half * horizontalFilmAperture(camera) /
           (std::tan(fov * degreesToHalfRadians) * inchesPerMillimetre);
}

float CMayaNode::CMayaSnapshot_Lens::FocalLengthtoFOV(MDagPath camera, float focalLength) {
    return std::atan(half * horizontalFilmAperture(camera) / (focalLength * inchesPerMillimetre)) *
           halfRadiansToDegrees;
}

void CMayaNode::CMayaSnapshot_Lens::setFov(double fov) {
    // Written as a negated range so that a NaN is turned away too.
    if (!(fov > 0 && fov < widestFov)) {
        return;
    }
    const double focalLength = FOVtoFocalLength(path, static_cast<float>(fov));
    // An aperture of 0 gives a focal length of 0, and a tiny angle can overflow to infinity;
    // neither reaches the camera.
    if (!(focalLength > 0) || !std::isfinite(focalLength)) {
        return;
    }
    write("fl", focalLength, melNumber(focalLength));
}

double CMayaNode::CMayaSnapshot_Lens::getFov() {
    mayaNode->cutLensKeysBeforeUse();
    double focalLength = 0;
    MFnDagNode(path).findPlug("fl").getValue(focalLength, at(time));
    return FocalLengthtoFOV(path, static_cast<float>(focalLength));
}

// The script line reads the user's unit; a key goes to the plug, which holds the internal unit.
void CMayaNode::CMayaSnapshot_Lens::setTargetDistance(double metres) {
    // With centimetres as the internal unit and metres as the user's, 2 metres becomes the key
    // value 200 and the script text 2.
    const MDistance distance(metres, MDistance::kMeters);
    write("fd", distance.as(MDistance::internalUnit()), melNumber(distance.as(MDistance::uiUnit())));
}

double CMayaNode::CMayaSnapshot_Lens::getTargetDistance() {
    mayaNode->cutLensKeysBeforeUse();
    double distance = 0;
    MFnDagNode(path).findPlug("fd").getValue(distance, at(time));
    return MDistance(distance, MDistance::internalUnit()).as(MDistance::kMeters);
}

void CMayaNode::CMayaSnapshot_Lens::write(const char* channel, double keyValue, const std::string& text) {
    // Comes before the curve lookup, so that the choice between key and attribute rests on the
    // curves as this call leaves them.
    mayaNode->cutLensKeysBeforeUse();
    MObjectArray curves;
    MAnimUtil::findAnimation(MFnDagNode(mayaNode->getPath()).findPlug(channel), curves);
    if (curves.length() > 0) {
        const KeyModification edits;
        // The curve change is collected through edits, so this route makes no addUndo call of its
        // own.
        MFnAnimCurve(curves[0]).addKey(MTime(time, MTime::kSeconds), keyValue, MFnAnimCurve::kTangentLinear,
                                       MFnAnimCurve::kTangentLinear, edits.change());
        MayaAdaptorInterface::instance()->noteSceneEdit();
        return;
    }
    // The full path keeps the command unambiguous when another node has the same short name.
    const MString line("setAttr " + std::string(path.fullPathName().asChar()) + "." + channel + " " + text);
    MayaAdaptorInterface& adaptor = *MayaAdaptorInterface::instance();
    if (!adaptor.isEditAcceptingUndo()) {
        // The last argument makes the command undoable by the host itself, so no record is added
        // on this route.
        MGlobal::executeCommand(line, false, true);
        adaptor.noteSceneEdit();
        return;
    }
    // Made on the heap because the undo record still needs it after this method has returned.
    auto* modifier = new MDGModifier;
    modifier->commandToExecute(line);
    modifier->doIt();
    adaptor.addUndo(new CDGModifierRestoreObj(modifier));
}

} // namespace kiv::mrl::adaptor::maya
