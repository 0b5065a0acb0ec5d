/*
 * Holds the object a function set works on and accepts only objects that support the set's own
 * type.
 */
#include <maya/MFnBase.h>

#include "NodeOf.h"

#include <standin/Node.h>

#include <utility>

MStatus MFnBase::setObject(const MObject& object) {
    return attach(object);
}

MStatus MFnBase::attach(MObject object) {
    if (!object.hasFn(type())) {
        // A refused object also drops the one held before, so later calls fail instead of quietly
        // working on the old object.
        object_ = MObject();
        return MStatus(MStatus::kInvalidParameter, "the object is not of the kind this function set takes");
    }
    object_ = std::move(object);
    return MStatus::kSuccess;
}

MObject MFnBase::object(MStatus* status) const {
    if (status)
        *status = attachedStatus();
    return object_;
}

std::shared_ptr<standin::Node> MFnBase::standinNode() const {
    return standin::nodeOf(object_);
}

MStatus MFnBase::attachedStatus() const {
    return object_.isNull() ? MStatus(MStatus::kInvalidParameter, "the function set has no object")
                            : MStatus(MStatus::kSuccess);
}
