/*
 * Switches a tool between two stored names; undo and redo both go through rename, which names the
 * instance before the views are told.
 */
#include "runtime/InstanceReferenceRename.h"

#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/Tool.h"

namespace kiv::mrl::core {

InstanceReferenceRename::InstanceReferenceRename(const std::string& newName, const std::string& oldName,
                                                 InstanceReference* reference)
    : newName(newName), oldName(oldName), reference(reference) {}

void InstanceReferenceRename::undo(bool) {
    rename(oldName);
}

void InstanceReferenceRename::redo() {
    rename(newName);
}

void InstanceReferenceRename::rename(const std::string& name) {
    Instance* instance = reference->getInstance();
    if (!instance) {
        return;
    }
    // An empty name falls back to the tool's name; without a tool the name stays and the views are
    // not told.
    if (!name.empty()) {
        instance->setName(name);
    } else if (Tool* tool = instance->getTool()) {
        instance->setName(tool->getName());
    } else {
        return;
    }
    reference->notifyViews();
}

} // namespace kiv::mrl::core
