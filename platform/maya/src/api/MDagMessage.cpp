#include <maya/MDagMessage.h>

#include "MessageRegistration.h"

namespace {

MCallbackId install(standin::MessageKind kind, const MDagPath* node,
                    MDagMessage::MMessageParentFunction function, void* clientData, MStatus* status) {
    standin::MessageHub::Registration registration{kind, 0, {}, {}, node == nullptr, function, clientData};
    if (node) {
        if (!node->isValid()) {
            if (status)
                *status = MStatus(MStatus::kInvalidParameter, "the path names no node in the scene");
            return 0;
        }
        registration.dagNode = node->standinNode();
    }
    return standin::installCallback(std::move(registration), function != nullptr, status);
}

} // namespace

MCallbackId MDagMessage::addParentAddedCallback(MMessageParentFunction function, void* clientData,
                                                MStatus* status) {
    return install(standin::MessageKind::ParentAdded, nullptr, function, clientData, status);
}

MCallbackId MDagMessage::addParentRemovedCallback(MMessageParentFunction function, void* clientData,
                                                  MStatus* status) {
    return install(standin::MessageKind::ParentRemoved, nullptr, function, clientData, status);
}

MCallbackId MDagMessage::addParentAddedCallback(MDagPath& node, MMessageParentFunction function,
                                                void* clientData, MStatus* status) {
    return install(standin::MessageKind::ParentAdded, &node, function, clientData, status);
}

MCallbackId MDagMessage::addParentRemovedCallback(MDagPath& node, MMessageParentFunction function,
                                                  void* clientData, MStatus* status) {
    return install(standin::MessageKind::ParentRemoved, &node, function, clientData, status);
}
