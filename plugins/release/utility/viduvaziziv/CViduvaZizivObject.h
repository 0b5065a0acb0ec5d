#pragma once

#include "common/ClosedLoop.h"
#include "common/UtilityTool.h"

#include "sdk/CUndo.h"

#include "kiv/util/AVar_Linear.h"
#include "kiv/util/CMesh.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"
#include "kiv/util/xml/Element.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl::addon {

namespace viduvaziziv {
struct SavedGear;
struct SavedStep;
struct SavedChain;
struct SavedRig;
struct StepLoadFaults;
} // namespace viduvaziziv

// The geared chain "ViduvaZiziv": gears hung under a chassis, the drive gear first. While recording
// the input "Forward/Backward" turns the drive gear and every other gear turns with it, an inner gear
// the same way and an outer gear the other way, by the ratio of the gears' sizes.
class CViduvaZizivObject : public UtilityTool {
public:
    // The radius a gear is made with, the drive gear too.
    static constexpr double newGearRadius = 2.0;

    // A helper of the rig: its owner, the name it was created with and its node.
    class SceneNode : public CInterface::Callback {
    public:
        SceneNode(CViduvaZizivObject* owner, std::string name) : owner(owner), name(std::move(name)) {}
        SceneNode(const SceneNode&) = delete;
        SceneNode& operator=(const SceneNode&) = delete;
        virtual ~SceneNode() = default;

        void onNodeDelete(CNode*) override {}
        void onNodeCreate(CNode*) override {}
        // The node's world transform at t; the identity without a snapshot.
        util::Matrix<double> getWorldTransform(double t) const;

        CViduvaZizivObject* owner;
        std::string name;
        CNode* node = nullptr;
    };

    // The rig's frame of reference "chassi": the gears hang under it.
    class CChassiNode : public SceneNode {
    public:
        using SceneNode::SceneNode;
    };

    // One gear: a 12-sided disc of radius 2 spinning about its own X axis.
    class CGear : public SceneNode {
    public:
        // 26 vertexes, 48 triangles: the disc between the faces x = -0.9 and x = 0.9.
        class CMesh_WheelMesh : public util::CMesh {
        public:
            CMesh_WheelMesh();
        };

        // A new gear: the drive gear at the chassis's start, any other 4 of the last gear's own
        // units along that gear's Z axis, with its orientation and scale.
        CGear(CViduvaZizivObject* owner, const std::string& name, double radius, bool innerGear, double t);
        // A saved gear bound to its node as the scene keeps it.
        CGear(CViduvaZizivObject* owner, const viduvaziziv::SavedGear& saved, CNode* node);

        void createGearNode(const std::string& nodeName, const util::Matrix<double>& world, double t);
        // The radius in world units at t.
        double getRadius(double t) const;
        // What this gear turns while the drive gear turns by driveAngle (radians).
        double getAngleChange(double driveAngle, double t) const;
        // Turns the gear about its X axis by its share of the drive gear's turn in the frame up to t.
        int updateSceneTransform(double t);

        bool innerGear;
        double radius;
        util::Vector3<double> prevNormal{0, 1, 0};
        util::Vector3<double> nextNormal{0, -1, 0};
        util::Vector3<double> nextDirection{0, 0, 1};
    };

    // The box every step and the template step show: 5 wide, 0.1 thick, 0.84 long.
    class CMesh_StepMesh : public util::CMesh {
    public:
        CMesh_StepMesh();
    };

    // The steps laid round the gears, in chain order.
    class CChain : public SceneNode {
    public:
        // One link: a helper under the chassis and the gears it rides between.
        class Step : public SceneNode {
        public:
            // A step of that index at the chassis-space transform m, its tracks keyed at time 0.
            Step(CViduvaZizivObject* owner, int index, const util::Matrix<double>& m, CGear* contact,
                 CGear* previous, CGear* next);
            // A saved step bound to its node and to the gears of the names it stored; what is
            // missing is counted in faults.
            Step(CViduvaZizivObject* owner, const viduvaziziv::SavedStep& saved,
                 viduvaziziv::StepLoadFaults& faults);

            // Moves the step one frame: along its run by the drive's linear speed, or round its gear
            // by the same distance along its rim. 1 when the node gave no snapshot to write to.
            int updateSceneTransform(double t);

            CGear* gearContact;
            CGear* previousGear;
            CGear* nextGear;
            util::AVar_Linear<util::Vector3<double>> linVelocity;
            util::AVar_Linear<int> gearContactName{-1};
            util::AVar_Linear<int> previousGearName{-1};
            util::AVar_Linear<int> nextGearName{-1};
        };

        // Lays nrSteps steps (those that fit at the gap when none are asked) one pitch apart along the
        // closed loop round the gears as they stand at time 0, starting where the chain leaves the
        // drive gear and ending there; none over a rig scaled to nothing.
        CChain(CViduvaZizivObject* owner, double gap, int nrSteps);
        // The saved chain over the loaded gears.
        CChain(CViduvaZizivObject* owner, const viduvaziziv::SavedChain& saved,
               viduvaziziv::StepLoadFaults& faults);

        // Has the host destroy every step's node; the steps stay for an undo.
        void removeCNodes();

        double gap;
        int nrSteps;
        util::Vector3<double> dim;
        std::vector<std::unique_ptr<Step>> steps;

    private:
        // A straight run from gear to next, or the arc round gear from where the chain arrives to
        // where it leaves, in chassis space.
        struct LoopPiece : ClosedLoopPiece {
            CGear* gear;
            CGear* next;
        };

        // The loop from where the chain leaves the drive gear round every gear back to it; writes
        // each gear's arrival and departure directions.
        std::vector<LoopPiece> measureLoop();
        // A step at the place on the piece, holding the gear it rides on or the pair its run lies between.
        void appendStepAt(const LoopPiece& piece, const ClosedLoopPlace& place, int& count);
        // The step's scale in chassis space: the template step's world scale over the chassis's.
        util::Vector3<double> stepScale(double t) const;
        void appendStep(const util::Matrix<double>& m, CGear* contact, CGear* previous, CGear* next,
                        int& count);
    };

    explicit CViduvaZizivObject(CreateParam* param);

    int init() override;
    int onCreate() override;
    // The settings, gears and chain with every step's recorded tracks; gears and steps by their node
    // names.
    int onSave() override;
    // 1 for save data that does not read whole, or a rig without its template step, chassis or any
    // gear; nothing changes then.
    int onLoad() override;
    // The template data: 44 writes it into the element pointed to, 45 keeps the element pointed to
    // for onCreate, 42 builds the chain it asks for. Always 0.
    std::intptr_t execute(int code, void* argument) override;
    std::vector<int> getExtensions() override;
    // "customdata": the chain's step count when there is a chain, then each gear after the drive
    // gear by name, an outer one marked "outer".
    util::xml::Element getCustomData() const;
    void onStart(double t) override;
    void onFrame(double t) override;
    void onEnd(double t) override;
    // Drops every event, undo and redo texts included, while recording.
    void onEvent(const std::string& text) override;

    // Puts the drive gear on the chassis and every other gear into the drive gear's plane; nothing
    // moves under a chassis scaled to nothing.
    void alignGears(double t);
    // Turns the drive gear by the input for the frame up to t; its turn about its X axis in radians.
    // Worked out once per frame of a take.
    double getDriveGearAngleChange(double t);
    // How far the chain moves in the frame up to t, in world units.
    double getDriveGearLinearSpeed(double t);
    // How far, in radians, a step riding on the gear turns in the frame up to t.
    double turnOnGear(const CGear& gear, double t);
    // The step's hold on its gears after its motion: takes hold of a gear, leaves one, or moves its
    // gear pair on past a gear it overshot; keys the gear indices at t.
    void solveStepContacts(double t, int index);

    // The step's width, thickness and length: the base size scaled as the template step is at t.
    util::Vector3<double> getStepDimensions(double t);
    // The template step "templateStep" under the chassis at that local transform; null when the host
    // makes none.
    CNode* createTemplateStep(const util::Matrix<double>& m, double t);
    // The straight run from a to b in chassis space: its vector from where the chain leaves a to
    // where it reaches b, its unit normal, and the offsets from the two centres to its ends.
    void getDirections(CGear* a, CGear* b, util::Vector3<double>& dir, util::Vector3<double>& normal,
                       util::Vector3<double>& offsetA, util::Vector3<double>& offsetB, double t);
    // The length of the closed loop round the gears in list order, in world units; 0 under a chassis
    // scaled to nothing.
    double calculateTrackLength(double t);
    // How many steps fit the loop with the current gap; 0 for a count that is no int and for a rig
    // scaled to nothing.
    int calculateNrSteps(double t);
    // The gap that spreads the current number of steps evenly: for one step the free length.
    double calculateGap(double t);
    // A new chain of the current number of steps with a freshly worked out gap; the tool owns it.
    CChain* createChain(double t);
    // The node's transform in the chassis's space at t.
    util::Matrix<double> inChassisSpace(const SceneNode& sceneNode, double t) const;
    // Whether an axis of the chassis has no length at t, which leaves its space without an inverse.
    bool chassisScaledToNothing(double t) const;
    // Whether the chassis, the step or a gear has an axis of no length at t: no step is laid or fits
    // then.
    bool scaledToNothing(double t);

    CGear* driveGear = nullptr;
    CChain* chain = nullptr;
    bool chainExist = false;
    std::vector<CGear*> gears;
    std::vector<CGear*> removedGears;
    unidevice::Property* forwardBackward = nullptr;
    double rotationInput = 5.0;
    bool innerGear = true;
    int nrSteps = 13;
    double stepGap = 0.1;
    double stepBaseSize[3] = {5.0, 0.1, 0.84};
    util::AVar_Linear<bool> driveDirectionClockwise{true};
    bool recording = false;
    bool firstFrame = false;
    bool restoredFromSave = false;
    CNode* templateStep = nullptr;
    CNode* trackDirection = nullptr;
    std::unique_ptr<CChassiNode> chassi;
    util::xml::Element customData{""};
    // Every chain the tool built, the current one and those undo records point at.
    std::vector<std::unique_ptr<CChain>> builtChains;

protected:
    // Frees the gears and the chassis object; the scene keeps every node.
    ~CViduvaZizivObject() override;
    std::vector<CNode*> helperNodes() override;
    void onToolEvent(const std::string& label) override;

private:
    // Moves a gear from one of the two gear lists to the end of the other; the undo moves it back.
    class GearUndo : public CUndo {
    public:
        GearUndo(std::vector<CGear*>& target, std::vector<CGear*>& source, CGear* gear)
            : target(target), source(source), gear(gear) {}
        void undo(bool first) override;
        void redo() override;

    private:
        bool undone = false;
        std::vector<CGear*>& target;
        std::vector<CGear*>& source;
        CGear* gear;
    };

    // Undo takes the new chain away from the owner, redo gives it back.
    class ChainCreationUndo : public CUndo {
    public:
        explicit ChainCreationUndo(CViduvaZizivObject* owner) : owner(owner) {}
        void undo(bool first) override;
        void redo() override;

    private:
        CViduvaZizivObject* owner;
        CChain* held = nullptr;
        bool undone = false;
    };

    // Undo gives the removed chain back to the owner, redo removes it again.
    class ChainRemovalUndo : public CUndo {
    public:
        ChainRemovalUndo(CViduvaZizivObject* owner, CChain* held) : owner(owner), held(held) {}
        void undo(bool first) override;
        void redo() override;

    private:
        CViduvaZizivObject* owner;
        CChain* held;
        bool undone = false;
    };

    // The frame of a take whose drive turn is known, and that turn.
    double turnTime = 0;
    std::optional<double> frameTurn;

    void declarePanel();
    void keepTracksForUndo();
    int restore();
    void applySettings(const viduvaziziv::SavedRig& rig);
    void restoreChain(const viduvaziziv::SavedChain& saved);
    // Lays the chain the template data asks for over the gears onCreate made from it, in place of
    // the steps a template brought along.
    void buildTemplateChain();
    // The gear at that place in the list; null for a place that is no index of it.
    CGear* gearAt(int index) const;
    int gearIndex(const CGear* gear) const;
    CGear* successor(const CGear* gear) const;
    CGear* predecessor(const CGear* gear) const;
    // Writes the step at that chassis-space position on the gear, its Y axis along the radial
    // direction, at the template's scale; false when the node gave no snapshot.
    bool writeStepOnGear(CChain::Step& step, const util::Vector3<double>& position,
                         const util::Vector3<double>& xAxis, const util::Vector3<double>& radial,
                         const CGear& gear, double t);
    void takeHold(CChain::Step& step, CGear* gear, const util::Vector3<double>& towardStep, double thickness,
                  double t);
    void leave(CChain::Step& step, int index, double t);
    void moveGearPairOn(CChain::Step& step, const util::Vector3<double>& position, double t);
    // Copies the template step's children under every step that has none.
    void dressBareSteps();
    void createChainEvent();
    void removeChain();
    void changeStepCount(int change);
    void selectAllSteps();
    void createChassis();
    void createTrackDirection();
    void addGear();
    void removeGear();
    void calculateNumberOfSteps();
    void calculateGapEvent();
};

} // namespace kiv::mrl::addon
