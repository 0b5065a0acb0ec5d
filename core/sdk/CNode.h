#pragma once

#include "sdk/CExtendable.h"

namespace kiv::mrl {

// A scene node as a tool sees it. The host adaptor implements it; tools reach the node's
// transform, lens, helper or mesh only through snapshots their host hands out.
class CNode : public CExtendable {
public:
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
    virtual void select() = 0;
    // True for a node object that belongs to no tool.
    virtual bool isSnapshot() const = 0;
    // The parent node, handed back with release.
    virtual CNode* acquireParent() = 0;
    virtual int getChildren() const = 0;
    // The child at index, handed back with release.
    virtual CNode* acquireChild(int index) = 0;
    // Hands back a node obtained from acquireParent or acquireChild.
    virtual void release(CNode* node) = 0;

protected:
    // Node objects belong to the host adaptor and the owning instance, never to tools.
    virtual ~CNode() = default;
};

} // namespace kiv::mrl
