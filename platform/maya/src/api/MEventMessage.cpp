/*
 * Turns a named event and a client function into a registration and hands it to installCallback,
 * which supplies the returned id. The two methods differ in the message kind and the function's
 * signature.
 */
#include <maya/MEventMessage.h>

#include "MessageRegistration.h"

MCallbackId MEventMessage::addEventCallback(const MString& event, MBasicFunction function, void* clientData,
                                            MStatus* status) {
    standin::MessageHub::Registration registration{
        standin::MessageKind::Event, 0, event.str(), {}, true, function, clientData};
    // A null function is not refused here: the flag reports it to installCallback, which also
    // receives the status.
    return standin::installCallback(std::move(registration), function != nullptr, status);
}

MCallbackId MEventMessage::addEventCheckCallback(const MString& event, MCheckFunction function, void* clientData,
                                                 MStatus* status) {
    standin::MessageHub::Registration registration{
        standin::MessageKind::EventCheck, 0, event.str(), {}, true, function, clientData};
    return standin::installCallback(std::move(registration), function != nullptr, status);
}
