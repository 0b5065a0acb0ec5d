#pragma once

#include "common/PlayDynamics.h"
#include "common/UtilitySceneNodes.h"
#include "common/UtilityTool.h"

#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon {

// What the three plays ("RectangularPlay", "SphericalPlay", "AngularPlay") share: a recorded
// slider at the scene's root and a container under it that stays out of the recorded animation,
// created, selected, hidden and bound again on loading as one pair.
class PlayTool : public UtilityTool {
public:
    // The slider: the tool's display mesh scaled about its origin, pale green, recorded.
    class SliderNode : public MovingSceneNode {
    public:
        SliderNode(PlayTool& owner, const std::string& name, double meshScale)
            : MovingSceneNode(owner, name), tool(owner), meshScale(meshScale) {}
        bool createNode() override;

    protected:
        ~SliderNode() = default;
        virtual util::CMesh displayMesh() const = 0;
        PlayTool& tool;

    private:
        const double meshScale;
    };

    // The container: the tool's display mesh, red, under the slider, out of the recorded animation.
    class ContainerNode : public MovingSceneNode {
    public:
        ContainerNode(PlayTool& owner, const std::string& name) : MovingSceneNode(owner, name), tool(owner) {}
        bool createNode() override;

    protected:
        ~ContainerNode() = default;
        virtual util::CMesh displayMesh() const = 0;
        PlayTool& tool;
    };

    explicit PlayTool(CreateParam* param) : UtilityTool(param, Form::Full) {}

    // The slider, then the container under it; the slider is selected.
    int onCreate() override;
    // The frame's end of a take.
    void onEnd(double t) override;

protected:
    ~PlayTool() override = default;

    virtual SliderNode& sliderNode() = 0;
    virtual ContainerNode& containerNode() = 0;
    // What a new tool does to its pair once both stand in the scene; nothing unless a play needs it.
    virtual void placeNewPair();

    std::vector<CNode*> helperNodes() override;
    // Binds slider and container to the nodes of their names, the container kept out of the
    // recorded animation again; false when one is missing.
    bool bindNodes();
};

// The plays whose slider glides with inertia inside a box or a ball that follows the scene.
class GlidingPlayTool : public PlayTool {
public:
    // The box's or the ball's container: its world transform and velocity, taken at a take's start
    // and refreshed at every frame before the slider moves.
    class GlidingContainerNode : public ContainerNode, public PlayContainer {
    public:
        using ContainerNode::ContainerNode;
        void initialize(double t) override;
        void updateSceneTransform(double t) override;

    protected:
        ~GlidingContainerNode() = default;
    };

    // The slider gliding in that container, shown as the target cross; recorded at every frame.
    class GlidingSliderNode : public SliderNode, public GlidingSlider {
    public:
        using CMesh_TargetMesh = HelperSceneNode::CMesh_TargetMesh;

        GlidingSliderNode(GlidingPlayTool& owner, const std::string& name) : SliderNode(owner, name, 2.2) {}
        void initialize(double t) override;
        void updateSceneTransform(double t) override;

    protected:
        ~GlidingSliderNode() = default;
        util::CMesh displayMesh() const override { return CMesh_TargetMesh(); }
    };

    // Where the two gliding plays differ besides their nodes.
    struct Kind {
        PlayShape shape;
        std::string parameterGroup;
        std::string frictionLabel;
        // The root prefixes of the save tree, older and current.
        std::string legacyPrefix;
        std::string currentPrefix;
        // The ball's nodes take their start state one step before the take's start.
        bool startsOneStepEarly;
    };

    GlidingPlayTool(CreateParam* param, Kind kind) : PlayTool(param), kind(std::move(kind)) {}

    int init() override;
    void onStart(double t) override;
    void onFrame(double t) override;
    int onSave() override;
    // Binds the nodes, then reads what the tree's version admits: the flags above 99, friction and
    // rebounce above 100. 1, applying nothing, for a missing node or unreadable data.
    int onLoad() override;

    const Kind kind;

protected:
    ~GlidingPlayTool() override = default;

    GlidingSliderNode& sliderNode() override = 0;
    GlidingContainerNode& containerNode() override = 0;
};

} // namespace kiv::mrl::addon
