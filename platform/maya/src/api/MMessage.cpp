#include <maya/MMessage.h>

#include <standin/MessageHub.h>

MStatus MMessage::removeCallback(MCallbackId id) {
    if (!standin::MessageHub::instance().remove(id))
        return MStatus(MStatus::kInvalidParameter, "no callback with id " + std::to_string(id));
    return MStatus::kSuccess;
}

MStatus MMessage::removeCallbacks(MCallbackIdArray& ids) {
    MStatus status;
    for (unsigned int i = 0; i < ids.length(); ++i) {
        const MStatus removed = removeCallback(ids[i]);
        if (!removed)
            status = removed;
    }
    return status;
}
