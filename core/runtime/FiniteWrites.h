#pragma once

#include "runtime/CoreNode.h"

#include "kiv/util/Matrix.h"

#include <string>

namespace kiv::mrl::core {

// A value a tool gave a node that is no finite number: the tool, the node, the channel, the time
// and the value.
struct RefusedValue {
    std::string tool;
    std::string node;
    std::string channel;
    double time;
    double value;
};

// Whether no element is a NaN or an infinity.
bool everyElementFinite(const util::Matrix<double>& matrix);

// What the core lends a tool for a node's transform: it forwards to the node's own snapshot, which
// goes back to the node when the tool releases this one, and writes no matrix holding a NaN or an
// infinity, which a scene cannot keep; the record manager hears of each one refused.
class GuardedSnapshot : public CSnapshot {
public:
    GuardedSnapshot(CoreNode::Snapshot* inner, std::string tool) : inner(inner), tool(std::move(tool)) {}
    ~GuardedSnapshot() override = default;

    // Guards another view, lent for the tool, as a new guard would. A tool's name seldom changes
    // between its views.
    void lend(CoreNode::Snapshot* view, const std::string& by) {
        inner = view;
        if (tool != by) {
            tool = by;
        }
    }

    void setTransform(const util::Matrix<double>& transform) override;
    util::Matrix<double> getTransform() override { return inner->getTransform(); }
    util::Matrix<double> getWorldTransform() override { return inner->getWorldTransform(); }
    void setWorldTransform(const util::Matrix<double>& transform) override;
    double getTime() override { return inner->getTime(); }
    std::intptr_t execute(int code, void* argument) override { return inner->execute(code, argument); }
    std::vector<int> getExtensions() override { return inner->getExtensions(); }

    CoreNode::Snapshot* getInner() const { return inner; }

private:
    bool refused(const util::Matrix<double>& transform);

    CoreNode::Snapshot* inner;
    std::string tool;
};

// The same for a camera's lens: no field of view and no focus distance but finite numbers.
class GuardedSnapshot_Lens : public CSnapshot_Lens {
public:
    GuardedSnapshot_Lens(CoreNode::Snapshot_Lens* inner, std::string tool)
        : inner(inner), tool(std::move(tool)) {}
    ~GuardedSnapshot_Lens() override = default;

    void setFov(double fov) override;
    double getFov() override { return inner->getFov(); }
    int getFovType() override { return inner->getFovType(); }
    void setFovType(int type) override { inner->setFovType(type); }
    void setTargetDistance(double distance) override;
    double getTargetDistance() override { return inner->getTargetDistance(); }
    double getTime() override { return inner->getTime(); }
    util::Matrix<double> getPerspective() override { return inner->getPerspective(); }
    std::intptr_t execute(int code, void* argument) override { return inner->execute(code, argument); }
    std::vector<int> getExtensions() override { return inner->getExtensions(); }

    CoreNode::Snapshot_Lens* getInner() const { return inner; }

private:
    bool refused(double value, const char* channel);

    CoreNode::Snapshot_Lens* inner;
    std::string tool;
};

} // namespace kiv::mrl::core
