#pragma once

#include "common/ToolSceneNode.h"
#include "helicopter/CHeliCam.h"
#include "helicopter/CHeliCamSaveData.h"

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/AVar_Linear.h"
#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/CMesh.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"

#include <array>
#include <cstdint>
#include <string>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl::addon {

// One helicopter ("Helicopter", once "HeliCam") in the scene: the flight model flown from six
// inputs, the animated values that let a later take resume where the last one left off (named by
// their save keys), the body with its two rotors, the cockpit and follow cameras, and the settings
// of its panel. Construction touches no host object; the core sets the host, calls init, then
// onCreate or onLoad. Destroying the object leaves its nodes in the scene.
class CHeliCamObject : public CCamera, public CInterface::Callback {
public:
    using SceneNode = ToolSceneNode<CHeliCamObject>;
    template <typename T> using PerInput = std::array<T, CHeliCam::inputCount>;

    // A helper showing one of the built-in meshes, dressed in its colour.
    class CHelperNode : public SceneNode {
    public:
        CHelperNode(CHeliCamObject* owner, std::string name) : SceneNode(owner, std::move(name)) {}

        void setWireframeMode(bool on);

    protected:
        // Creates the helper under parent showing mesh, placed at offset and dressed in colour.
        int createHelper(CNode* parent, const util::CMesh& mesh, const util::Vector3<double>& offset,
                         const float (&colour)[3]);
    };

    // The body, at the root of the scene, placed from the flight model's state.
    class CHelicopterBodyNode : public CHelperNode {
    public:
        class CMesh_MainBodyMesh : public util::CMesh {
        public:
            CMesh_MainBodyMesh();
        };

        explicit CHelicopterBodyNode(CHeliCamObject* owner) : CHelperNode(owner, "MainBodyMesh") {}

        int createNode() override;
        int updateSceneTransform(double t) override;
    };

    // A rotor under the body, turned about its own axis by its rate in degrees per frame.
    class CRotorNode : public CHelperNode {
    public:
        // Frames whose turn needs more in-between keys than this get no more.
        static constexpr int mostKeysPerFrame = 100;

        using CHelperNode::CHelperNode;

        int updateSceneTransform(double t) override;

    protected:
        // The turn by angle (radians) about the rotor's axis.
        virtual util::Quat<double> turn(double angle) const = 0;
        virtual double rate() const = 0;
    };

    class CHelicopterMainRotorNode : public CRotorNode {
    public:
        class CMesh_MainRotorMesh : public util::CMesh {
        public:
            CMesh_MainRotorMesh();
        };

        explicit CHelicopterMainRotorNode(CHeliCamObject* owner) : CRotorNode(owner, "MainRotorMesh") {}

        int createNode() override;

    protected:
        util::Quat<double> turn(double angle) const override;
        double rate() const override;
    };

    class CHelicopterTailRotorNode : public CRotorNode {
    public:
        class CMesh_TailRotorMesh : public util::CMesh {
        public:
            CMesh_TailRotorMesh();
        };

        explicit CHelicopterTailRotorNode(CHeliCamObject* owner) : CRotorNode(owner, "TailRotorMesh") {}

        int createNode() override;

    protected:
        util::Quat<double> turn(double angle) const override;
        double rate() const override;
    };

    // The camera in the cockpit: a child of the body that rides along and is never written.
    class CCockpitCamNode : public SceneNode {
    public:
        explicit CCockpitCamNode(CHeliCamObject* owner) : SceneNode(owner, "CockpitCam") {}

        int createNode() override;
        int updateSceneTransform(double) override { return 0; }
    };

    // The camera that chases the helicopter through a two-stage low-pass filter.
    class CFollowCamNode : public SceneNode {
    public:
        explicit CFollowCamNode(CHeliCamObject* owner) : SceneNode(owner, "FollowCam") {}

        int createNode() override;
        // Moves the filters one step toward the helicopter, keys the first stage in the owner's
        // history and writes the second to the scene at t; 1 when the host lends no snapshot.
        int updateSceneTransform(double t) override;

        double dFov = 90.0;
        util::QTransform<double> qTransCam;
        util::QTransform<double> qTransTarget;
        util::QTransform<double> qTransFilterMem;
        util::Quat<double> qCamOffset{-0.13052619222005157, 0, 0, 0.9914448613738104};
        double dRotFilterAllDir = 0.14;
        double dPosFilterAllDir = 0.2;
        double dRotFilter = 0.4;
        double dPosFilter = 0.1;
        double dCamDistance = 15.0;

        // Negates the rotation when its components lie more than 1 in all from the reference's, so
        // that the filter between the two takes the short way.
        static void turnTowards(util::Quat<double>& rotation, const util::Quat<double>& reference);

    private:
        void aimInAllDirections(const CHeliCam::CState& state, double scale);
        void aimBehind(const CHeliCam::CState& state, double scale);
    };

    static constexpr int layoutCurrent = 106;
    static constexpr int layoutFourInputs = 105;

    explicit CHeliCamObject(CreateParam* param);
    CHeliCamObject(const CHeliCamObject&) = delete;
    CHeliCamObject& operator=(const CHeliCamObject&) = delete;

    void onStart(double t) override;
    void onEnd(double t) override;
    void onFrame(double t) override;
    void onTimeChange(double t) override;
    // Registers the six inputs and declares the panel; 0.
    int init() override;
    // Creates the body, the rotors and the cameras, settles the follow camera and selects the body; 0.
    int onCreate() override;
    // Binds the nodes by name and restores the save data; 1 when a node is missing or the data is
    // refused.
    int onLoad() override;
    int onSave() override;
    void onEvent(const std::string& label) override;

    void setWireframeMode(bool on);
    void hideAllHelpers();
    void showAllHelpers();
    // "Relative Scale" becomes the length of the body's local x axis at t (1 without a snapshot).
    void updateScaleFromScene(double t);
    // The body's local matrix for the flight model's current state.
    util::Matrix<double> bodyTransform() const;

    int nLoadedDataLayout = 0;
    PerInput<util::AVar_Linear<double>> ancHeliCampcInput;
    PerInput<util::AVar_Linear<double>> ancHeliCampcInputFilterMem;
    util::AVar_Linear<double> ancHeliCamfWantedY;
    util::AVar_Linear<double> ancHeliCamppHelicopterRTfAbsZAng;
    util::AVar_Linear<double> ancHeliCamfWantedAngY;
    util::AVar_Nearest<util::QTransform<double>> ancFollowCamNodeqTransFilterMem;
    CHeliCam cHeliCam;
    // Borrowed from the host, in input order.
    PerInput<unidevice::Property*> apcInputProperty{};
    CHelicopterBodyNode cHelicopterBodyNode{this};
    CHelicopterMainRotorNode cMainRotorNode{this};
    CHelicopterTailRotorNode cTailRotorNode{this};
    CCockpitCamNode cCockpitCamNode{this};
    CFollowCamNode cFollowCamNode{this};
    bool bHideHelpersDuringRecording = false;
    bool bHideHelpers = false;
    bool bHideCockpitCam = true;
    bool bHideFollowCam = true;
    bool bFollowCamAllDirections = true;
    bool bWireframeMode = false;
    // No frame recorded yet; kept in the save data for the files that carry it, while a start reads
    // the recorded history whatever it says.
    bool bFirstTime = true;
    // The raw record as last saved or loaded.
    CHeliCamSaveData::Record sDataChunkSaveStruct{};
    // The instance's own seed of the wind; kept in the record's reserved bytes.
    std::uint32_t uSeed;

protected:
    ~CHeliCamObject() override = default;

private:
    void registerInputs();
    void declarePanel();
    void readInputs();
    void startFollowCam(double t);
    void keyFrame(double t);
    std::array<CHelperNode*, 3> helpers();
    void setShown(SceneNode& node, bool shown);
    void applyRelativeScale();
};

} // namespace kiv::mrl::addon
