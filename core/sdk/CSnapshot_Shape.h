#pragma once

#include "sdk/CExtendable.h"

#include "kiv/util/Vector3.h"

namespace kiv::mrl {

// A curve node at one time, walked by fractions of its length.
class CSnapshot_Shape : public CExtendable {
public:
    virtual int getSegments() = 0;
    virtual int getSegment() = 0;
    virtual void setSegment(int segment) = 0;
    virtual double getLength() = 0;
    // The point at that fraction of the length.
    virtual util::Vector3<double> getPosition(double fraction) = 0;
    // The tangent at that fraction of the length.
    virtual util::Vector3<double> getTangent(double fraction) = 0;

protected:
    virtual ~CSnapshot_Shape() = default;
};

} // namespace kiv::mrl
