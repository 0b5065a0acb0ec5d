#pragma once

#include "common/MeasuringTool.h"

#include "kiv/unidevice/Control.h"
#include "kiv/util/AVar_Linear.h"

namespace kiv::mrl::addon {

// The signal tool ("Sinusoid"): the sine A(t) sin(w(t) t) of the scene time, whose amplitude A and
// angular frequency w follow the settings through a low-pass filter during a take and are kept as
// keyed tracks. It moves the marker "SinusNode" along the Y axis of its cage "Reference Node" and
// publishes the value as the virtual output "Sinus value".
class CSinusoidObject : public MeasuringTool {
public:
    using SceneNode = HelperSceneNode;

    // The marker: a target cross under the cage, recorded.
    class CSinusNode : public SceneNode {
    public:
        CSinusNode(CSinusoidObject& owner, const std::string& name)
            : SceneNode(owner, name), sinusoid(owner) {}
        bool createNode() override;
        // Moves the marker to the signal's value at t along the cage's Y axis; nothing when the cage
        // lends no snapshot at t.
        void setNewPosition(double t);

    private:
        CSinusoidObject& sinusoid;
    };

    // The cage: the relative cage mesh at the scene's root, out of the recorded animation, selected,
    // in red.
    class CReferenceNode : public SceneNode {
    public:
        using SceneNode::SceneNode;
        bool createNode() override;
    };

    explicit CSinusoidObject(CreateParam* param);

    // Writes the output (code 40): during a take the value of the frame being stepped, else the
    // recorded signal at the host's time; 0.
    std::intptr_t execute(int code, void* argument) override;

    void onStart(double t) override;
    void onEnd(double t) override;
    void onFrame(double t) override;
    // Shows the signal at t and, outside a take, the recorded amplitude and frequency there.
    void onTimeChange(double t) override;
    int init() override;
    int onCreate() override;
    int onLoad() override;
    int onSave() override;

    // The signal at t. During a take A and w are filtered from their keys one step before t toward
    // the settings and keyed at t; otherwise they are read from the tracks and nothing is keyed.
    double getSinusValue(double t);

    unidevice::Control* output = nullptr;
    CSinusNode sinusNode;
    CReferenceNode referenceNode;
    double currentValue = 0.0;
    double amplitudeSetting = 1.0;
    double frequencySetting = 1.0;
    double responseFactor = 0.1;
    util::AVar_Linear<double> amplitude{1.0};
    util::AVar_Linear<double> frequency{1.0};
    bool recording = false;
    bool absolute = false;

protected:
    ~CSinusoidObject() override = default;
    std::vector<CNode*> helperNodes() override;
    void onToolEvent(const std::string& label) override;

private:
    struct Filtered {
        double amplitude;
        double frequency;
    };
    // A and w at t of a take, filtered from the tracks one step before.
    Filtered filteredAt(double t) const;
    double signal(double a, double w, double t) const;

    // The time of the frame a take steps next, whose value the output carries.
    double steppedFrame = 0.0;
};

} // namespace kiv::mrl::addon
