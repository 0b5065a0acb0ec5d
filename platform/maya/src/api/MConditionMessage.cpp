#include <maya/MConditionMessage.h>

#include "MessageRegistration.h"

MCallbackId MConditionMessage::addConditionCallback(const MString& condition, MStateFunction function,
                                                    void* clientData, MStatus* status) {
    standin::MessageHub::Registration registration{
        standin::MessageKind::Condition, 0, condition.str(), {}, true, function, clientData};
    return standin::installCallback(std::move(registration), function != nullptr, status);
}

bool MConditionMessage::getConditionState(const MString& condition, MStatus* status) {
    if (status)
        *status = MStatus::kSuccess;
    return standin::MessageHub::instance().condition(condition.str());
}
