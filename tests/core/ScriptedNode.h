#pragma once

#include "runtime/CoreNode.h"

#include "kiv/util/CMesh.h"
#include "kiv/util/Matrix.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::core::test {

class ScriptedAdaptor;

// A scene object of the scripted host and its node object in one: a transform with a parent, and
// for cameras a lens, for helpers a display and a mesh, for meshes their triangles, and for curves
// a shape, a straight line of `length` along x (its tangent `tangent`). The mesh snapshots of helpers and meshes answer ray
// tests against `mesh` in its own coordinates, the nearest hit ahead, as a host's polygon mesh
// does; a mesh without vertices stands for a surface the host cannot give as a mesh. Parents and
// children are lent as the nodes themselves; the host counts them until they are handed back. A keyed
// node keeps a transform per time, as an animated one does: snapshots read the key at their time
// (the transform where there is none) and write keys.
class ScriptedNode : public CoreNode {
public:
    enum class Kind { Transform, Camera, Helper, Mesh, Curve };

    ScriptedNode(ScriptedAdaptor& adaptor, Kind kind, CInterface* owner, const std::string& name,
                 ScriptedNode* parent);

    void show() override { visible = true; }
    void hide() override { visible = false; }
    bool isVisible() const override { return visible; }
    void select() override;
    bool isSnapshot() const override { return owner == nullptr; }
    CNode* acquireParent() override;
    int getChildren() const override;
    CNode* acquireChild(int index) override;
    void release(CNode* node) override;
    // Leaving the node out of the recorded animation, and telling whether another node stands for
    // the same scene object; every code asked is noted in `executed`.
    std::intptr_t execute(int code, void* argument) override;
    std::vector<int> getExtensions() override;

    void destroyMe() override;
    CoreNode* claimOwnership(CInterface* newOwner, const std::string& newName) override;
    // As with a real host, unbinding hands the node object to the caller: destroying it then ends
    // that object only, and the scene object stays.
    void removeOwnership() override {
        owner = nullptr;
        unbound = true;
    }
    Snapshot* acquire(double time) override;
    Snapshot_Helper* acquireHelper() override;
    Snapshot_Mesh* acquireMesh(double) override;
    Snapshot_Lens* acquireLens(double time) override;
    Snapshot_Shape* acquireShape(double) override;
    void release(Snapshot* snapshot) override;
    void release(Snapshot_Helper* snapshot) override;
    void release(Snapshot_Mesh* snapshot) override;
    void release(Snapshot_Lens* snapshot) override;
    void release(Snapshot_Shape* snapshot) override;
    bool operator==(CoreNode* other) const override { return other == this; }
    void setParent(CoreNode* newParent) override;
    void truncateAnimation(double time) override;
    void setObjectName(std::string newName) override { objectName = newName; }
    std::string getObjectName() override { return objectName; }
    void deleteMe(bool withChildren) override;
    CoreNode* clone(bool withChildren) override;

    Kind getKind() const { return kind; }
    ScriptedNode* getParent() const { return parent; }
    util::Matrix<double> getWorldTransform() const;
    // The transform relative to the parent at a time, and the world transform there.
    util::Matrix<double> getTransform(double time) const;
    util::Matrix<double> getWorldTransform(double time) const;
    // Writes the key at that time when the node is keyed, else the transform.
    void setTransform(double time, const util::Matrix<double>& local);

    util::Matrix<double> transform;
    double fov = 45;
    int fovType = 0;
    double targetDistance = 10;
    double length = 1;
    // The tangent a curve's shape gives everywhere.
    util::Vector3<double> tangent{1, 0, 0};
    util::CMesh mesh;
    float color[3] = {1, 1, 1};
    bool wireframe = false;
    bool backCull = false;
    bool keyed = false;
    // (time, transform), for a keyed node.
    std::vector<std::pair<double, util::Matrix<double>>> keys;
    // (time, value) of a keyed camera's lens: lens views read the key at their time (fov or
    // targetDistance where there is none) and write keys, as for the transform.
    std::vector<std::pair<double, double>> fovKeys;
    std::vector<std::pair<double, double>> targetDistanceKeys;
    // False stands for a host that lends no transform snapshots of the node.
    bool lendsSnapshots = true;
    // Set by the extension that leaves the node out of the recorded animation.
    bool skipsAnimation = false;
    // Asked to stay out of the recorded animation until a take writes it (it then also skips it).
    bool recordsWhenWritten = false;
    std::vector<int> executed;

private:
    ~ScriptedNode() override = default;

    ScriptedAdaptor& adaptor;
    Kind kind;
    ScriptedNode* parent;
    std::string objectName;
    bool visible = true;
    bool unbound = false;
};

} // namespace kiv::mrl::core::test
