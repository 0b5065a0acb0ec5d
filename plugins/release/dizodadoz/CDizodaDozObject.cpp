/*
 * Keeps the view's height at the target constant over a take while a filtered input dollies the
 * camera along its own z axis. onStart measures the reference distance and field of view and
 * clears the filter. onFrame then reads the input, filters it in inner steps, and has the node
 * zoom for the current frame and place the camera for the next. The node sees the filter through a
 * reference, so filtering has to come before its update.
 */
#include "dizodadoz/CDizodaDozObject.h"

#include "common/InnerSteps.h"

#include "sdk/CSnapshot.h"
#include "sdk/CSnapshot_Lens.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"
#include "kiv/util/MathConstants.h"
#include "kiv/util/Quat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "save records are little-endian");

constexpr std::size_t responseFactorAt = 8;
constexpr std::size_t maximumAt = 16;
using kiv::util::pi;
// Twice a half-angle in radians, in degrees.
constexpr double fullAngleInDegrees = 360 / pi;

using unidevice::Control;
constexpr int axisTypes = Control::TYPE_TRINARY | Control::TYPE_FINITE | Control::TYPE_INFINITE;

double readDouble(const std::uint8_t* bytes, std::size_t offset) {
    double value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

} // namespace

CDizodaDozObject::CDizodaDozObject(CreateParam* param)
    : CTargetCameraObject(param, HelperColour{224, 86, 86}) {}

void CDizodaDozObject::CDizodaDozNode::initialize(double t) {
    CTargetCameraObject& tool = *owner;
    dStartDistance = dDistance = tool.targetDistanceAt(t);
    tool.setTargetDistance(t, dStartDistance);
    if (CSnapshot_Lens* lens = tool.host->acquireLens(node, t)) {
        dFieldOfView = dFieldOfViewWritten = lens->getFov();
        tool.host->release(lens);
    }
    // At 90 degrees and a distance of 10 this is tan(45°) × 10 = 10. Without a lens the field of
    // view keeps its earlier value, 0 in a new object, and a height of 0 makes zoomFor decline.
    dReferenceHalfHeight = std::tan(0.5 * dFieldOfView / 180 * pi) * dStartDistance;
}

bool CDizodaDozObject::CDizodaDozNode::zoomFor(double distance, double& fieldOfView) const {
    if (!(dReferenceHalfHeight > 0) || !std::isfinite(dReferenceHalfHeight)) {
        return false;
    }
    // The floor keeps the divisor above 0 when the camera reaches the target.
    const double floor = 1e-16 * dStartDistance;
    // With a half height of 10, a distance of 20 gives atan(0.5), about 26.57 degrees, doubled to
    // about 53.13; at a distance of 10 it is 90 degrees.
    fieldOfView =
        std::atan(dReferenceHalfHeight / (floor > distance ? floor : distance)) * fullAngleInDegrees;
    return !std::isnan(fieldOfView);
}

int CDizodaDozObject::CDizodaDozNode::updateSceneTransform(double t) {
    CInterface& host = *owner->host;
    dDistance = owner->targetDistanceAt(t);
    owner->setTargetDistance(t, dDistance);
    // zoomFor has to run first because it fills dFieldOfView; the lens is written only when that
    // differs from the value last written.
    if (zoomFor(dDistance, dFieldOfView) && dFieldOfView != dFieldOfViewWritten) {
        if (CSnapshot_Lens* lens = host.acquireLens(node, t)) {
            lens->setFov(dFieldOfView);
            host.release(lens);
        }
        dFieldOfViewWritten = dFieldOfView;
    }
    const Matrix local = host.getTransform(node, t);
    // Going through a quaternion keeps the rotation alone and drops scale and translation; the
    // translation is put back with the dolly added.
    Matrix moved = util::Quat<double>(local).getTransform();
    // Held back, a dolly by a share of the distance would grow without end until the distance
    // overflows: no frame moves the camera faster than a full linear input may.
    const double reach = largestLinearInputMaximum * host.getStepLength();
    // Forward is -z, so a positive input gives a negative move: at a distance of 100 a filtered
    // value of 1 yields -100 / 50 = -2, two units forward, unless reach is smaller.
    const double dolly =
        std::clamp(-dDistance * CDizodaDoz::dollyPerFrame * filter.dFilteredValue, -reach, reach);
    moved.setTranslation(local.getTranslation() + moved.getAxis(2) * dolly);
    // The dolly lands one step after t, so the focus and zoom written at t still fit the camera's
    // place in that frame.
    CSnapshot* next = host.acquire(node, t + host.getStepLength());
    if (!next) {
        return 1;
    }
    next->setTransform(moved);
    host.release(next);
    return 0;
}

int CDizodaDozObject::init() {
    cDizodaDoz.pProperty = host->registerProperty(cDizodaDoz.name, axisTypes);
    if (cDizodaDoz.pProperty) {
        cDizodaDoz.pProperty->exponent = 1.0;
    }
    CInterface& panel = *host;
    panel.beginConfig();
    declareVisibilityBoxes();
    panel.beginGroup("Input Property Parameters", "");
    const std::string responseFactor = cDizodaDoz.name + " Response Factor";
    const std::string maximum = cDizodaDoz.name + " Maximum";
    panel.addSpinner(responseFactor, responseFactor, &cDizodaDoz.dResponseFactor, -1e16, 1.0, 0.001, 1, true,
                     nullptr, nullptr);
    panel.addSpinner(maximum, maximum, &cDizodaDoz.dMaximum, -CDizodaDoz::largestMaximum,
                     CDizodaDoz::largestMaximum, 0.001, 1, true, nullptr, nullptr);
    panel.endGroup();
    panel.endConfig();
    return 0;
}

int CDizodaDozObject::onLoad() {
    if (bindNodes({cDizodaDozNode.name, "DizodaDoz"}) != 0) {
        return 1;
    }
    cDizodaDoz.fnResetFilteredInputValues();
    unsigned int length = 0;
    const auto* bytes = static_cast<const std::uint8_t*>(host->getDataChunk(&length));
    if (!bytes || length != RECORD_SIZE) {
        return 1;
    }
    // Both numbers are read and checked before the first setting is assigned, so a record refused
    // here leaves the boxes, the factor and the maximum as they were.
    const double responseFactor = readDouble(bytes, responseFactorAt);
    const double maximum = readDouble(bytes, maximumAt);
    if (!std::isfinite(responseFactor) || !std::isfinite(maximum)) {
        return 1;
    }
    readVisibility(bytes);
    cDizodaDoz.dResponseFactor = responseFactor;
    cDizodaDoz.dMaximum = maximum;
    return 0;
}

int CDizodaDozObject::onSave() {
    saveRecord.fill(0);
    writeVisibility(saveRecord.data());
    std::memcpy(saveRecord.data() + responseFactorAt, &cDizodaDoz.dResponseFactor, sizeof(double));
    std::memcpy(saveRecord.data() + maximumAt, &cDizodaDoz.dMaximum, sizeof(double));
    host->storeDataChunk(saveRecord.data(), RECORD_SIZE);
    return 0;
}

// A take depends on the scene at its start and its own inputs alone, so that re-simulating it
// gives its keys back.
void CDizodaDozObject::onStart(double t) {
    cDizodaDozNode.initialize(t);
    cDizodaDoz.fnPrepareTake();
    hideHelpersForTake();
}

void CDizodaDozObject::onFrame(double t) {
    cDizodaDoz.readInput();
    const InnerSteps steps = innerStepsOf(host->getStepLength(), innerStepLength);
    for (int step = 0; step < steps.count; ++step) {
        cDizodaDoz.fnFilterInputValues(steps.length);
    }
    cDizodaDozNode.updateSceneTransform(t);
}

} // namespace kiv::mrl::addon
