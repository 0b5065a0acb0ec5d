#pragma once

#include "sdk/CExtendable.h"

#include "kiv/util/Matrix.h"

namespace kiv::mrl {

// A node's transform at one time: relative to the parent, or to the scene for the world form.
// Borrowed from the host and handed back in the same call.
class CSnapshot : public CExtendable {
public:
    virtual void setTransform(const util::Matrix<double>& transform) = 0;
    virtual util::Matrix<double> getTransform() = 0;
    virtual util::Matrix<double> getWorldTransform() = 0;
    virtual void setWorldTransform(const util::Matrix<double>& transform) = 0;
    virtual double getTime() = 0;

protected:
    // Snapshots are handed back to the node that lent them, never deleted by tools.
    virtual ~CSnapshot() = default;
};

} // namespace kiv::mrl
