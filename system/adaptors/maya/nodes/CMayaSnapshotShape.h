#pragma once

#include "adaptors/maya/nodes/CMayaNode.h"

#include <maya/MFnNurbsCurve.h>

namespace kiv::mrl::adaptor::maya {

// A curve walked by fractions of its length, in the curve's own space: the fraction 0.5 is the point
// halfway along the curve, wherever its parameter lies. A curve is one segment.
class CMayaNode::CMayaSnapshot_Shape : public core::CoreNode::Snapshot_Shape {
public:
    explicit CMayaSnapshot_Shape(CMayaNode* node) : Snapshot_Shape(node) {}
    ~CMayaSnapshot_Shape() override = default;
    CMayaSnapshot_Shape(const CMayaSnapshot_Shape&) = delete;
    CMayaSnapshot_Shape& operator=(const CMayaSnapshot_Shape&) = delete;

    // Binds the view to the curve at the path; on any other object it measures nothing.
    void bind(const MDagPath& path) { curve.setObject(path); }

    int getSegments() override { return 1; }
    int getSegment() override { return 0; }
    void setSegment(int) override {}
    double getLength() override;
    util::Vector3<double> getPosition(double fraction) override;
    // Of unit length.
    util::Vector3<double> getTangent(double fraction) override;

private:
    double parameterAt(double fraction);

    MFnNurbsCurve curve;
};

} // namespace kiv::mrl::adaptor::maya
