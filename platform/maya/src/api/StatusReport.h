#pragma once

#include <maya/MStatus.h>

namespace standin {

// Stores the status where the caller asked for it and hands back the value.
template <typename T> T report(MStatus* status, const MStatus& value, T result) {
    if (status)
        *status = value;
    return result;
}

} // namespace standin
