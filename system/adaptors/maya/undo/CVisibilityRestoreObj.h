#pragma once

#include "adaptors/maya/undo/UndoManagement.h"

#include <maya/MObject.h>

#include <string>

namespace kiv::mrl::adaptor::maya {

// A change of a DAG node's visibility: undo gives the node its old visibility back, redo the new one.
class CVisibilityRestoreObj : public UndoManagement::UndoUnit {
public:
    CVisibilityRestoreObj(const MObject& node, bool visible) : node(node), visible(visible) {}

    void undo(bool first) override;
    void redo() override;
    std::string Name() const override { return "CVisibilityRestoreObj"; }

protected:
    ~CVisibilityRestoreObj() override = default;

private:
    void apply(bool shown) const;

    MObject node;
    // The visibility the change gave; the old one is its opposite.
    bool visible;
};

} // namespace kiv::mrl::adaptor::maya
