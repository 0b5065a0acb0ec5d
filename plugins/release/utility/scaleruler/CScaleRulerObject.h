#pragma once

#include "common/MeasuringTool.h"

#include "kiv/unidevice/Control.h"
#include "kiv/util/Vector3.h"

#include <array>

namespace kiv::mrl::addon {

// The scale ruler ("ScaleRuler"): measures at every frame of a take how much "ScalingNode" is
// scaled relative to "ReferenceNode" along each axis, and publishes per axis the scale, where it
// lies between its limits and whether it passed them, as virtual outputs.
class CScaleRulerObject : public MeasuringTool {
public:
    using SceneNode = HelperSceneNode;

    // A measured or reference node: a sphere left out of the recorded animation.
    class CScaleNode : public SceneNode {
    public:
        using SceneNode::SceneNode;
        bool createNode() override;
    };

    // The outputs in the order the tool keeps them, each kind for the axes x, y and z: the output
    // of kind K for axis i is at K + i.
    enum Output { ScaleValue = 0, Percentage = 3, MaximumTrigger = 6, MinimumTrigger = 9, outputCount = 12 };

    explicit CScaleRulerObject(CreateParam* param);

    // Writes one of the published outputs from the last measured values (code 40); 0.
    std::intptr_t execute(int code, void* argument) override;

    void onStart(double t) override;
    void onFrame(double t) override;
    int init() override;
    int onCreate() override;
    int onLoad() override;
    int onSave() override;

    // The scaling node's scale over the reference's per axis at t; 0 on an axis the reference has
    // flattened to nothing.
    util::Vector3<double> getScale(double t);
    // Where each axis of the scale at t lies between its limits, 0 to 1.
    util::Vector3<double> getInLimits(double t);

    std::array<unidevice::Control*, outputCount> outputs{};
    CScaleNode referenceNode;
    CScaleNode scalingNode;
    util::Vector3<double> scale{1, 1, 1};
    util::Vector3<double> minScale{1, 1, 1};
    util::Vector3<double> maxScale{10, 10, 10};
    util::Vector3<double> inLimits{0, 0, 0};

protected:
    ~CScaleRulerObject() override = default;
    std::vector<CNode*> helperNodes() override;
    void onToolEvent(const std::string& label) override;

private:
    double outputValue(std::size_t output) const;
    void measure(double t);
};

} // namespace kiv::mrl::addon
