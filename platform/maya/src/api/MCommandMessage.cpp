#include <maya/MCommandMessage.h>

#include "MessageRegistration.h"

MCallbackId MCommandMessage::addCommandCallback(MStringFunction function, void* clientData, MStatus* status) {
    standin::MessageHub::Registration registration{
        standin::MessageKind::Command, 0, {}, {}, true, function, clientData};
    return standin::installCallback(std::move(registration), function != nullptr, status);
}
