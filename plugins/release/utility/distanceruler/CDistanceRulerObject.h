#pragma once

#include "common/MeasuringTool.h"

#include "kiv/unidevice/Control.h"

#include <array>

namespace kiv::mrl::addon {

// The distance ruler ("DistanceRuler"): measures at every frame of a take the distance from the
// node "Node1" to "Node2", scaled by Node1's third axis, and publishes it, where it lies between
// the limits and whether it passed them, as virtual outputs.
class CDistanceRulerObject : public MeasuringTool {
public:
    using SceneNode = HelperSceneNode;

    // One end of the ruler: a target cross left out of the recorded animation.
    class CDistanceNode : public SceneNode {
    public:
        using SceneNode::SceneNode;
        bool createNode() override;
    };

    // The outputs, in the order the tool keeps them.
    enum Output { DistanceValue, DistanceFromMinMax, MaximumTrigger, MinimumTrigger, outputCount };

    explicit CDistanceRulerObject(CreateParam* param);

    // Writes one of the published outputs from the last measured values (code 40); 0.
    std::intptr_t execute(int code, void* argument) override;

    void onStart(double t) override;
    void onFrame(double t) override;
    int init() override;
    int onCreate() override;
    int onLoad() override;
    int onSave() override;

    // The distance at t, measured afresh.
    double getDistance(double t);
    // Where the distance at t lies between the limits, 0 to 1.
    double getInLimits(double t);

    std::array<unidevice::Control*, outputCount> outputs{};
    CDistanceNode node1;
    CDistanceNode node2;
    double distance = 2.0;
    double minDistance = 0.0;
    double maxDistance = 4.0;
    double inLimits = 0.5;

protected:
    ~CDistanceRulerObject() override = default;
    std::vector<CNode*> helperNodes() override;
    void onToolEvent(const std::string& label) override;

private:
    double outputValue(std::size_t output) const;
    void measure(double t);
};

} // namespace kiv::mrl::addon
