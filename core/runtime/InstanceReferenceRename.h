#pragma once

#include "sdk/CUndo.h"

#include <string>

namespace kiv::mrl::core {

class InstanceReference;

// The renaming of a tool in the tree. Undo gives the instance its old name back and redo the new
// one, each made unique; an empty name stands for the tool's name. The record owns nothing: the
// host steps records in stack order, so the node outlives every step of its renaming.
class InstanceReferenceRename : public CUndo {
public:
    InstanceReferenceRename(const std::string& newName, const std::string& oldName,
                            InstanceReference* reference);

    void undo(bool first) override;
    void redo() override;

private:
    void rename(const std::string& name);

    std::string newName;
    std::string oldName;
    InstanceReference* reference;
};

} // namespace kiv::mrl::core
