#include "common/PlayDynamics.h"

#include "kiv/util/MathConstants.h"
#include "kiv/util/Quat.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

constexpr double eighthTurn = util::pi / 4;

double& component(Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

double component(const Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// A wall of the box: the axis it closes, on which side, and its outward normal.
struct Wall {
    int axis;
    double side;
    Vector3 normal;
};

// The order in which a frame tests the walls; the last crossed one gives the normal.
const std::array<Wall, 6> boxWalls = {{{0, 1, {1, 0, 0}},
                                       {1, 1, {0, 1, 0}},
                                       {2, 1, {0, 0, 1}},
                                       {0, -1, {-1, 0, 0}},
                                       {1, -1, {0, -1, 0}},
                                       {2, -1, {0, 0, -1}}}};

// Puts a position outside the box back on every wall it crossed; the outward normal of the last
// one, in the container's space.
Vector3 clampIntoBox(Vector3& p) {
    const Vector3 direction = p.normalized();
    Vector3 normal;
    for (const Wall& wall : boxWalls) {
        double& coordinate = component(p, wall.axis);
        if (coordinate * wall.side > 1 && std::abs(component(direction, wall.axis)) > 1e-8) {
            coordinate = wall.side;
            normal = wall.normal;
        }
    }
    return normal;
}

bool outsideBox(const Vector3& p) {
    return std::abs(p.x) > 1 || std::abs(p.y) > 1 || std::abs(p.z) > 1;
}

// Any unit vector at right angles to the unit vector v.
Vector3 perpendicularTo(const Vector3& v) {
    return v.cross(std::abs(v.x) < 0.9 ? Vector3(1, 0, 0) : Vector3(0, 1, 0)).normalized();
}

// The smallest rotation that turns the unit vector from onto the unit vector to. The angle comes
// from both the sine and the cosine, so that it stays right beyond a quarter turn.
Matrix rotationBetween(const Vector3& from, const Vector3& to) {
    const Vector3 axis = from.cross(to);
    const double sine = axis.getLength();
    const double angle = std::atan2(sine, from.dot(to));
    const Vector3 unitAxis = sine > 0 ? axis / sine : perpendicularTo(from);
    return util::Quat<double>::fromAxisAngle(unitAxis, angle).getTransform();
}

} // namespace

bool hasZeroAxis(const Matrix& transform) {
    const Vector3 scale = transform.getScaleVector();
    return scale.x == 0 || scale.y == 0 || scale.z == 0;
}

void PlayContainer::capture(const Matrix& before, const Matrix& now, double step) {
    previous = before;
    current = now;
    updateVelocity(step);
}

void PlayContainer::refresh(const Matrix& now, double step) {
    previous = current;
    current = now;
    updateVelocity(step);
}

void PlayContainer::updateVelocity(double step) {
    velocity = (current.getTranslation() - previous.getTranslation()) / step;
}

void GlidingSlider::capture(const Matrix& world, const Vector3& positionBefore, double step) {
    velocity = (world.getTranslation() - positionBefore) / step;
    scale = world.getScaleVector();
}

double GlidingSlider::frictionFactor() const {
    return 1 / (1 + std::max(dPlayFriction, 0.0));
}

std::optional<Matrix> GlidingSlider::step(PlayShape shape, const Matrix& slider,
                                          const PlayContainer& container, double stepLength) {
    const Matrix& box = container.current;
    if (hasZeroAxis(box)) {
        return std::nullopt;
    }
    Matrix moved = slider;
    if (!bAllowRebounce) {
        moved.setTranslation(moved.getTranslation() + velocity * stepLength);
    }
    Vector3 p = (box.inverse() * moved).getTranslation();
    const bool outside = shape == PlayShape::Box ? outsideBox(p) : p.getLength() > 1;
    Vector3 wallNormal;
    if (outside) {
        if (shape == PlayShape::Box) {
            wallNormal = clampIntoBox(p);
        } else {
            p = p / p.getLength();
        }
    }
    Matrix placed = box;
    placed.setTranslation(box * p);
    placed.setScale(scale);
    velocity = velocity * frictionFactor();
    if (outside) {
        const Vector3 normal = shape == PlayShape::Box
                                   ? box.vectorMult(wallNormal, 0).normalized()
                                   : (box.getTranslation() - placed.getTranslation()).normalized();
        velocity += normal * (container.velocity - velocity).dot(normal);
    }
    if (bAllowRebounce) {
        placed.setTranslation(placed.getTranslation() + velocity * stepLength);
    }
    return placed;
}

std::optional<Matrix> holdInCone(const Matrix& slider, const Matrix& container) {
    if (hasZeroAxis(slider) || hasZeroAxis(container)) {
        return std::nullopt;
    }
    const Vector3 rest(0, 0, -1);
    Vector3 direction = -(container.inverse() * slider).getAxis(2).normalized();
    if (std::acos(std::clamp(rest.dot(direction), -1.0, 1.0)) > eighthTurn) {
        // Back onto the cone in the plane of the axis and the direction; a direction straight
        // against the axis has no such plane and turns back in the container's Y-Z plane.
        const Vector3 across = (direction - rest * rest.dot(direction)).normalized();
        direction = rest * std::cos(eighthTurn) + across * std::sin(eighthTurn);
    }
    const Vector3 wanted = container.vectorMult(direction, 0).normalized();
    const Vector3 pointing = (-slider.getAxis(2)).normalized();
    Matrix held = rotationBetween(pointing, wanted) * slider;
    held.setTranslation(container.getTranslation());
    return held;
}

} // namespace kiv::mrl::addon
