#include "adaptors/maya/commands/VexloUndoWrapper.h"

#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/undo/UndoManagement.h"

#include <cmath>
#include <limits>

namespace kiv::mrl::adaptor::maya {

namespace {

UndoManagement& stack() {
    return *UndoManagement::instance();
}

// The identifier as the stack's bracket number, truncated; -1 when it is no number within int range.
int bracketOf(double identifier) {
    if (!(identifier >= std::numeric_limits<int>::min() && identifier <= std::numeric_limits<int>::max())) {
        return -1;
    }
    return static_cast<int>(std::trunc(identifier));
}

} // namespace

VexloUndoWrapper::~VexloUndoWrapper() {
    if (owned) {
        stack().deleteUndos(bracketOf(identifier));
    }
}

MStatus VexloUndoWrapper::doIt(const MArgList& arguments) {
    const unsigned int flag = arguments.flagIndex("i", "id");
    if (flag != MArgList::kInvalidArgIndex) {
        unsigned int index = flag + 1;
        double value = 0.0;
        if (arguments.get(index, value)) {
            identifier = value;
        }
    }
    owned = stack().isIssuing(bracketOf(identifier));
    undoable = owned;
    return MStatus::kSuccess;
}

MStatus VexloUndoWrapper::undoIt() {
    // The stack takes nothing back while a take runs; failing leaves the host's queue where it is.
    if (stack().refusesUndo()) {
        return MStatus::kFailure;
    }
    stack().Undo();
    refreshViews();
    return MStatus::kSuccess;
}

MStatus VexloUndoWrapper::redoIt() {
    if (stack().refusesUndo()) {
        return MStatus::kFailure;
    }
    stack().Redo();
    refreshViews();
    return MStatus::kSuccess;
}

} // namespace kiv::mrl::adaptor::maya
