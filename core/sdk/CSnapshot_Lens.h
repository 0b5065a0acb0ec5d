/*
 * Declares the lens access a camera node lends to tools: field of view, target distance and
 * perspective matrix. The protected destructor stops borrowers from deleting it;
 * CInterface::release takes it back.
 */
#pragma once

#include "sdk/CExtendable.h"

#include "kiv/util/Matrix.h"

namespace kiv::mrl {

// A camera node's lens at one time.
class CSnapshot_Lens : public CExtendable {
public:
    virtual void setFov(double fov) = 0;
    virtual double getFov() = 0;
    virtual int getFovType() = 0;
    virtual void setFovType(int type) = 0;
    virtual void setTargetDistance(double distance) = 0;
    virtual double getTargetDistance() = 0;
    virtual double getTime() = 0;
    virtual util::Matrix<double> getPerspective() = 0;

protected:
    virtual ~CSnapshot_Lens() = default;
};

} // namespace kiv::mrl
