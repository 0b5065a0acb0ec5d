#pragma once

#include "common/bullet/BulletVectors.h"
#include "common/bullet/CBulletPhysics.h"

#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

namespace kiv::mrl::addon {

// Conversions between the rig's matrices and Bullet's poses, and the joints' release.

// The matrix whose axes are the basis's columns and whose translation is the origin.
inline util::Matrix<double> fromBullet(const btTransform& pose) {
    util::Matrix<double> m;
    for (int axis = 0; axis < 3; ++axis) {
        const btVector3 column = pose.getBasis().getColumn(axis);
        m.setAxis(axis, util::Vector3<double>(column.x(), column.y(), column.z()));
    }
    const btVector3& origin = pose.getOrigin();
    m.setTranslation(util::Vector3<double>(origin.x(), origin.y(), origin.z()));
    return m;
}

// Takes the joint out of the world, when there is one, frees it and clears the pointer.
inline void freeJoint(btDiscreteDynamicsWorld* world, btTypedConstraint*& joint) {
    if (world && joint) {
        world->removeConstraint(joint);
    }
    delete joint;
    joint = nullptr;
}

} // namespace kiv::mrl::addon
