#pragma once

#include "common/HelperDressing.h"

#include "kiv/util/CMesh.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

#include <string>

namespace kiv::mrl {
class CInterface;
class CNode;
} // namespace kiv::mrl

namespace kiv::mrl::addon {

class CCarCamObject;

// One object of the four-wheeler's rig in the host scene, as the tool object holds it: the host
// object, the world matrices of it that the model and the frame step read, and one set of
// operations for every kind (create, delete, show, hide, wireframe, initialise at a take's start,
// update each frame). The tool object holds its nodes by value and never deletes one through this
// class. All host calls go through the owner's host; a missing snapshot is never an error: a read
// gives the identity, a write is skipped.
class SceneNode {
public:
    // The node of that host name, with identity matrices and unit scale; the owner sets parent.
    explicit SceneNode(std::string baseName);

    // Creates the host object; the status is the kind's.
    virtual int createNode() = 0;
    // Asks the host to destroy the object (nothing without one) and forgets it; true.
    virtual bool deleteNode();
    // Moves the node for the frame at t; 1 where a kind reports a skipped write.
    virtual int updateSceneTransform(double t) = 0;
    // Hooks around initialize.
    virtual void preInitialize(double t);
    virtual void postInitialize(double t);
    // Show or hide the host object; 0, and nothing without one.
    virtual int show();
    virtual int hide();
    // False without a host object.
    virtual bool isVisible() const;
    // Sets the helper's wireframe display; nothing when the host lends no helper snapshot.
    virtual void setWireframeMode(bool on);
    // Keeps the host object out of the recorded animation; nothing without one.
    void skipAnimation() const;

    // Reads the object's world matrix at t into mWorld_init, mWorld and mScale, and at t minus the
    // step length into mWorld_prev, which is given the scale the object has at t.
    void initialize(double t);
    // The object's world matrix at t; the identity when the host has no snapshot.
    util::Matrix<double> getWorldTransform(double t) const;

    CCarCamObject* parent = nullptr;
    std::string name;
    CNode* node = nullptr;
    util::Matrix<double> mWorld_prev;
    util::Matrix<double> mWorld;
    // Two updates back; only the wheel node keeps it.
    util::Matrix<double> mWorld_prev2;
    // As read by initialize, scale included.
    util::Matrix<double> mWorld_init;
    // The lengths of mWorld_init's axes.
    util::Vector3<double> mScale{1, 1, 1};

protected:
    // A helper's display colour, 0 to 255 per channel.
    using Colour = HelperColour;

    // Nodes are members or vector elements of their tool object and go as their own kinds.
    ~SceneNode() = default;

    CInterface& host() const;
    // Creates the host helper showing mesh below parentNode (the scene root for null) as node.
    void createHelper(const std::string& hostName, CNode* parentNode, const util::CMesh& mesh);
    // Creates the host camera, below parentNode, as node.
    void createCamera(CNode* parentNode);
    // The camera's field of view in degrees, through its lens at time; nothing without a lens.
    void setFov(double time, double fov);
    // Through the helper snapshot: back-face culling on, the colour and the wireframe display.
    void setLook(Colour colour, bool wireframe);
    // Place the host object now, at the host's current time.
    void setWorldTransformNow(const util::Matrix<double>& world);
    void setTransformNow(const util::Matrix<double>& local);
};

} // namespace kiv::mrl::addon
