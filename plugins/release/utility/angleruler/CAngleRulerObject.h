#pragma once

#include "common/MeasuringTool.h"

#include "kiv/unidevice/Control.h"
#include "kiv/util/MathConstants.h"

#include <array>

namespace kiv::mrl::addon {

// The angle ruler ("AngleRuler"): measures at every frame of a take the angle at "BaseNode"
// between the directions to "Node1" and "Node2", and how fast it changes, and publishes them,
// where the angle lies between the limits and whether it passed them, as virtual outputs.
class CAngleRulerObject : public MeasuringTool {
public:
    using SceneNode = HelperSceneNode;

    // An arm's end or the vertex: a target cross left out of the recorded animation.
    class CAngleNode : public SceneNode {
    public:
        using SceneNode::SceneNode;
        bool createNode() override;
    };

    // The outputs, in the order the tool keeps them.
    enum Output {
        AngleValue,
        AngularVelocity,
        DistanceFromMinMax,
        MaximumTrigger,
        MinimumTrigger,
        outputCount
    };

    explicit CAngleRulerObject(CreateParam* param);

    // Writes one of the published outputs from the last measured values (code 40); 0.
    std::intptr_t execute(int code, void* argument) override;

    void onStart(double t) override;
    void onFrame(double t) override;
    int init() override;
    int onCreate() override;
    int onLoad() override;
    int onSave() override;

    // The angle at t in radians, 0 to pi.
    double getAngle(double t);
    // How fast the angle changed over the step before t, in radians per second, never negative.
    double getAngularVelocity(double t);
    // Where the angle at t lies between the limits, 0 to 1.
    double getInLimits(double t);

    std::array<unidevice::Control*, outputCount> outputs{};
    CAngleNode node1;
    CAngleNode node2;
    CAngleNode baseNode;
    double angle = util::pi;
    double minAngle = 0.0;
    double maxAngle = 2 * util::pi;
    double inLimits = 0.5;
    double angularVelocity = 0.0;

protected:
    ~CAngleRulerObject() override = default;
    std::vector<CNode*> helperNodes() override;
    void onToolEvent(const std::string& label) override;

private:
    double outputValue(std::size_t output) const;
    void measure(double t);
};

} // namespace kiv::mrl::addon
