#include <maya/MSceneMessage.h>

#include "MessageRegistration.h"

MCallbackId MSceneMessage::addCallback(Message message, MBasicFunction function, void* clientData,
                                       MStatus* status) {
    standin::MessageHub::Registration registration{
        standin::MessageKind::Scene, message, {}, {}, true, function, clientData};
    return standin::installCallback(std::move(registration), function != nullptr, status);
}
