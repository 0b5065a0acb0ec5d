#pragma once

#include <standin/MessageHub.h>

#include <maya/MStatus.h>

namespace standin {

// Installs a callback, refusing a null function.
inline MCallbackId installCallback(MessageHub::Registration registration, bool functionGiven,
                                   MStatus* status) {
    if (!functionGiven) {
        if (status)
            *status = MStatus(MStatus::kInvalidParameter, "no callback function");
        return 0;
    }
    if (status)
        *status = MStatus::kSuccess;
    return MessageHub::instance().add(std::move(registration));
}

} // namespace standin
