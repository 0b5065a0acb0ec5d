#include <maya/MNodeMessage.h>

#include "MessageRegistration.h"
#include "NodeOf.h"

MCallbackId MNodeMessage::addNodeDirtyCallback(MObject& node, MNodeFunction function, void* clientData,
                                               MStatus* status) {
    const standin::NodePtr target = standin::nodeOf(node);
    if (!target) {
        if (status)
            *status = MStatus(MStatus::kInvalidParameter, "the object is no node");
        return 0;
    }
    standin::MessageHub::Registration registration{
        standin::MessageKind::NodeDirty, 0, {}, target, false, function, clientData};
    return standin::installCallback(std::move(registration), function != nullptr, status);
}
