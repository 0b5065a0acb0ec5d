#pragma once

#include "common/UtilitySceneNodes.h"
#include "common/UtilityTool.h"

#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

namespace kiv::mrl::addon {

// The cog wheels ("CogWheels"): the active cog's turn about its own Z axis between two frames,
// measured in its reference frame, turns the passive cog anywhere in the scene about its own Z
// axis by the radius ratio times that angle, keyed with steps inside the frame for large turns.
class CRotToRotObject : public UtilityTool {
public:
    class SceneNode : public MovingSceneNode {
    public:
        // A 24-sided disc of radius 1 in the X-Y plane, 0.1 thick, with a shallow cone on its +Z
        // side that marks the axis the cog turns about. 50 vertexes, 96 triangles.
        class CMesh_ActiveCog : public util::CMesh {
        public:
            CMesh_ActiveCog();
        };

        SceneNode(CRotToRotObject& owner, const std::string& name)
            : MovingSceneNode(owner, name), tool(owner) {}

    protected:
        ~SceneNode() = default;
        // Creates the cog standing upright, facing along the world's X axis, at that position.
        bool createCog(const util::Vector3<double>& position, bool recorded, const Look& look);

        CRotToRotObject& tool;
    };

    // The driving cog, out of the recorded animation.
    class CActiveCogNode : public SceneNode {
    public:
        using SceneNode::SceneNode;
        bool createNode() override;
        // Takes the transforms at t and one step before, and the radius.
        void initialize(double t) override;
        // Moves the current transform to the previous one and takes the one at t.
        void updateSceneTransform(double t) override;

        // The cog in its reference frame at the latest and the frame before; its radius.
        util::Matrix<double> current;
        util::Matrix<double> previous;
        double radius = 1.0;

    private:
        // The cog's world transform at t in its reference frame.
        util::Matrix<double> relativeAt(double t);
        // The world transform of the cog's grandparent at t with unit scale, so that a turn of the
        // part the cog hangs under counts and a move of that part's parent does not; the identity
        // without a grandparent.
        util::Matrix<double> referenceFrame(double t);
    };

    // The driven cog, keyed at every frame.
    class CPassiveCogNode : public SceneNode {
    public:
        using SceneNode::SceneNode;
        bool createNode() override;
        // Takes the world scale and the transform relative to the parent at t.
        void initialize(double t) override;
        // Turns the cog on by the active cog's turn since the frame before.
        void updateSceneTransform(double t) override;

        util::Vector3<double> worldScale{1, 1, 1};
        util::Matrix<double> local;
    };

    explicit CRotToRotObject(CreateParam* param);

    int init() override;
    int onCreate() override;
    void onStart(double t) override;
    void onFrame(double t) override;
    void onEnd(double t) override;
    int onSave() override;
    // Binds both cogs and reads what the tree's version admits: the flags above 99, the reverse
    // direction above 100. 1, applying nothing, for a missing cog or unreadable data.
    int onLoad() override;

    CActiveCogNode activeCog;
    CPassiveCogNode passiveCog;
    bool bReverseDirection = false;

protected:
    ~CRotToRotObject() override = default;
    std::vector<CNode*> helperNodes() override;
    // "Attach Cogs".
    void onToolEvent(const std::string& label) override;

private:
    // Moves the passive cog so that its rim touches the active cog's rim.
    void attachCogs();
};

} // namespace kiv::mrl::addon
