#include <maya/MDGMessage.h>

#include "MessageRegistration.h"

MCallbackId MDGMessage::addNodeAddedCallback(MNodeFunction function, const MString& nodeType,
                                             void* clientData, MStatus* status) {
    standin::MessageHub::Registration registration{
        standin::MessageKind::NodeAdded, 0, nodeType.str(), {}, true, function, clientData};
    return standin::installCallback(std::move(registration), function != nullptr, status);
}

MCallbackId MDGMessage::addNodeRemovedCallback(MNodeFunction function, const MString& nodeType,
                                               void* clientData, MStatus* status) {
    standin::MessageHub::Registration registration{
        standin::MessageKind::NodeRemoved, 0, nodeType.str(), {}, true, function, clientData};
    return standin::installCallback(std::move(registration), function != nullptr, status);
}
