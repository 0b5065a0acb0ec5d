#pragma once

#include "runtime/CoreNode.h"

#include "kiv/util/CMesh.h"
#include "kiv/util/Matrix.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {

class ScriptedAdaptor;

// A scene object of the scripted host and its node object in one: a transform with a parent, and
// for cameras a lens, for helpers a display and a mesh, for meshes their triangles, and for curves
// a shape, a straight line of `length` along x. The mesh snapshots of helpers and meshes answer ray
// tests against `mesh` in its own coordinates, the nearest hit ahead, as a host's polygon mesh
// does; a mesh without vertices stands for a surface the host cannot give as a mesh. Parents and
// children are lent as the nodes themselves; the host counts them until they are handed back.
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
    void removeOwnership() override { owner = nullptr; }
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
    // The transforms a snapshot at that time sees and writes: the key at exactly that time when
    // there is one, else `transform`.
    util::Matrix<double> getTransform(double time) const;
    void setTransform(double time, const util::Matrix<double>& local);
    util::Matrix<double> getWorldTransform(double time) const;

    util::Matrix<double> transform;
    // Local transforms keyed at exact times, as an animated object has them; other times show
    // `transform`.
    std::map<double, util::Matrix<double>> keyedTransforms;
    double fov = 45;
    int fovType = 0;
    double targetDistance = 10;
    double length = 1;
    util::CMesh mesh;
    float color[3] = {1, 1, 1};
    bool wireframe = false;
    bool backCull = false;
    // Set by the extension that leaves the node out of the recorded animation.
    bool skipsAnimation = false;
    std::vector<int> executed;

private:
    ~ScriptedNode() override = default;

    ScriptedAdaptor& adaptor;
    Kind kind;
    ScriptedNode* parent;
    std::string objectName;
    bool visible = true;
};

} // namespace kiv::mrl::core::test
