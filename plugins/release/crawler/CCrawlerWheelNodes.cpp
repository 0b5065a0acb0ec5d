/*
 * Creates, reads and moves three helper nodes for each crawler wheel: a relocator under the
 * chassis relocator and, under that, the wheel and a marker at its centre. setNumberOfWheels grows
 * or shrinks the three vectors together, so one index means the same wheel in all of them and in
 * cWheelSetup. Each createNode places its node in world space at the host's current time. Later
 * the marker's pose is put together from the mCurr of the body and of its wheel, so both must be
 * up to date first.
 */
#include "crawler/CCrawlerObject.h"

#include "crawler/CrawlerNodeHost.h"

#include "common/HelperDressing.h"
#include "common/RigMath.h"
#include "common/VehicleMath.h"

#include "sdk/CNode.h"

#include <algorithm>
#include <string>

namespace kiv::mrl::addon {

using namespace crawlernodes;

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

// Asked of a new wheel relocator; a host that does not know it ignores it.
constexpr int newWheelRelocator = 57;

// The wheel a tyre of unit radius becomes: 1.01 at the tread.
constexpr double wheelMeshScale = 3.61;

} // namespace

std::string CCrawlerObject::PerWheelNode::nameFor(unsigned index) const {
    static const char* const suffixes[CCrawler::WHEEL_COUNT] = {"_FL", "_FR", "_BL", "_BR"};
    return index < CCrawler::WHEEL_COUNT ? name + suffixes[index] : name;
}

const CCrawler::CWheelSetup& CCrawlerObject::PerWheelNode::setup() const {
    // Reads through uIndex, so a createNode must store its index before calling this.
    return owner->cCrawler.cWheelSetup[uIndex];
}

int CCrawlerObject::CWheelRelocatorNode::createNode(unsigned index) {
    CInterface& host = *owner->host;
    uIndex = index;
    node = createHelperNode(host, nameFor(index), owner->cChassisRelocatorNode.node, CMesh_AttachToMesh(),
                            scaledBy(2));
    if (node) {
        node->execute(newWheelRelocator, nullptr);
    }
    const CCrawler::CWheelSetup& wheel = setup();
    // The centre lies one radius above y = 0: a wheel of radius 0.4 is centred at 0.4 and just
    // touches that plane.
    writeWorldTransform(host, node, host.getTime(),
                        movedBy(Vector3(wheel.dX, wheel.dRadius, wheel.dZ)) * scaledBy(wheel.dRadius));
    dressHelper(host, node, {{224, 143, 87}}, owner->bWireframeMode);
    return 1;
}

int CCrawlerObject::CWheelNode::createNode(unsigned index) {
    CInterface& host = *owner->host;
    uIndex = index;
    node = createHelperNode(host, nameFor(index), owner->vecWheelRelocatorNode[index].node, CMesh_Wheel2(),
                            scaledBy(wheelMeshScale));
    const CCrawler::CWheelSetup& wheel = setup();
    CurrDelta = wheel.dRadius;
    writeWorldTransform(host, node, host.getTime(),
                        movedBy(Vector3(wheel.dX, wheel.dRadius, wheel.dZ)) * scaledBy(wheel.dRadius));
    dressHelper(host, node, {{140, 147, 105}}, owner->bWireframeMode);
    return 1;
}

void CCrawlerObject::CWheelNode::initialize(double t) {
    mPrev = getWorldTransform(t - owner->host->getStepLength());
    mCurr = getWorldTransform(t);
    vScale = mPrev.getScaleVector();
    const Matrix& body = owner->cCrawlerBodyNode.mCurr;
    // Uses the body's mCurr, so the body node has to be initialized before its wheels. Dividing by
    // the y scale leaves a unit direction, and heldAwayFromZero keeps a flattened body from
    // dividing by zero.
    vPrevDown = -body.getAxis(1) / heldAwayFromZero(body.getScaleVector().y);
}

int CCrawlerObject::CWheelCenterNode::createNode(unsigned index) {
    CInterface& host = *owner->host;
    uIndex = index;
    node = createHelperNode(host, nameFor(index), owner->vecWheelRelocatorNode[index].node,
                            CMesh_WheelGroundMesh(), scaledBy(Vector3(1, 0.6, 2)));
    const double now = host.getTime();
    Matrix world = owner->cCrawlerBodyNode.getWorldTransform(now);
    world.setTranslation(owner->vecWheelNode[index].getWorldTransform(now).getTranslation());
    writeWorldTransform(host, node, now, world);
    dressHelper(host, node, {{240, 252, 180}}, owner->bWireframeMode);
    return 1;
}

void CCrawlerObject::CWheelCenterNode::initialize(double t) {
    mCurr = getWorldTransform(t);
    vScale = mCurr.getScaleVector();
}

int CCrawlerObject::CWheelCenterNode::updateSceneTransform(double t) {
    mPrev = mCurr;
    mCurr = owner->cCrawlerBodyNode.mCurr;
    if (owner->bAlignWheelCenterToGroundNormal) {
        const Vector3 across = mCurr.getAxis(0).normalized();
        const Vector3 up = owner->cCrawler.pcWheel[uIndex].vGroundNormal;
        // Two cross products keep the axes perpendicular when the ground tilts. With across (1, 0,
        // 0) and up (0.6, 0.8, 0), along becomes (0, 0, 1) and the new x axis (0.8, -0.6, 0): the
        // body's heading stays and only the roll follows the ground.
        const Vector3 along = across.cross(up).normalized();
        mCurr.setAxis(1, up);
        mCurr.setAxis(2, along);
        mCurr.setAxis(0, up.cross(along).normalized());
    }
    mCurr.setTranslation(owner->vecWheelNode[uIndex].mCurr.getTranslation());
    // Set after the axes, which carry the body's scale or unit length rather than the marker's
    // own.
    mCurr.setScale(vScale);
    return writeWorldTransform(*owner->host, node, t, mCurr) ? 0 : 1;
}

unsigned CCrawlerObject::setNumberOfWheels(unsigned n) {
    // Asking for 0 wheels still gives 3; the return value tells the caller the count in force.
    const unsigned count = std::clamp(n, 3u, static_cast<unsigned>(CCrawler::WHEEL_COUNT));
    while (vecWheelNode.size() < count) {
        const auto index = static_cast<unsigned>(vecWheelNode.size());
        // The relocator comes first because the other two take it as parent, and the centre comes
        // last because it reads the new wheel's position. Removal below runs with the parent last.
        vecWheelRelocatorNode.emplace_back(this, "WheelRelocator");
        vecWheelRelocatorNode.back().createNode(index);
        vecWheelNode.emplace_back(this, "Wheel");
        vecWheelNode.back().createNode(index);
        vecWheelCenterNode.emplace_back(this, "WheelCenter");
        vecWheelCenterNode.back().createNode(index);
    }
    while (vecWheelNode.size() > count) {
        vecWheelNode.back().deleteNode();
        vecWheelNode.pop_back();
        vecWheelCenterNode.back().deleteNode();
        vecWheelCenterNode.pop_back();
        vecWheelRelocatorNode.back().deleteNode();
        vecWheelRelocatorNode.pop_back();
    }
    return count;
}

} // namespace kiv::mrl::addon
