#pragma once

#include "adaptors/maya/nodes/CMayaNode.h"

namespace kiv::mrl::adaptor::maya {

// A node's transform at one time, in the core's frame: metres with Y up, whatever the scene's unit
// and up axis. Only nodes directly under the scene's root are converted; deeper ones are relative
// to their host parents, which carry the conversion. While a take records, a recorded node's
// transform is read from and written into its cache, so a tool sees what it has just written; the
// cache belongs to the node a tool registered, also when the view was taken from another node
// object for the same host transform. Inside a tools' frame a world read may be answered from the
// node object's last one.
class CMayaNode::CMayaSnapshot : public core::CoreNode::Snapshot {
public:
    explicit CMayaSnapshot(CMayaNode* node) : Snapshot(node), mayaNode(node) {}
    ~CMayaSnapshot() override = default;
    CMayaSnapshot(const CMayaSnapshot&) = delete;
    CMayaSnapshot& operator=(const CMayaSnapshot&) = delete;

    // Binds the view to the time it is lent for.
    void bind(double at) { time = at; }

    void setTransform(const util::Matrix<double>& transform) override;
    util::Matrix<double> getTransform() override;
    util::Matrix<double> getWorldTransform() override;
    // Below an ancestor that cannot be inverted no local transform gives the world transform: the
    // node stays where it is.
    void setWorldTransform(const util::Matrix<double>& transform) override;
    double getTime() override { return time; }

private:
    // The node's local matrix at the view's time, from the registered node's cache while it records.
    util::Matrix<double> ownLocal(const AncestorChain& chain) const;
    // The local matrix of a host transform at the time, from the first registered node on it (with
    // an owner, when asked) so that a recorded node answers from its cache, else from the host.
    static util::Matrix<double> twinLocal(const TwinnedTransform& transform, double time, bool withOwner);
    // The node's remembered world read at the view's time that still holds: no scene edit and no
    // cache key since on the node or on any registered node of its chain, whichever of them
    // answered; null when there is none.
    const WorldRead* heldWorldRead(std::uint64_t sceneEdits) const;
    void rememberWorldRead(const WorldRead& read);
    // Into the cache or keys while a take records the node, else straight into the host; in the
    // bracket of a user's edit outside a take, undoably. The node's chain names the other nodes on
    // its transform, whose keyed poses the write makes stale.
    void write(const util::Matrix<double>& local, const AncestorChain& chain);

    CMayaNode* mayaNode;
    double time = 0;
};

} // namespace kiv::mrl::adaptor::maya
