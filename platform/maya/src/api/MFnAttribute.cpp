/*
 * Reads and sets the flags and names of an attribute definition through the object the function
 * set is attached to. Access goes through spec, whose null result makes a method report that there
 * is no attribute. Setters write into the definition itself, not into a copy held here.
 */
#include <maya/MFnAttribute.h>

#include "StatusReport.h"

#include <standin/AttributeDefinition.h>

using standin::report;

namespace {

MStatus noAttribute() {
    return MStatus(MStatus::kInvalidParameter, "the function set has no attribute");
}

} // namespace

MFnAttribute::MFnAttribute(const MObject& attribute, MStatus* status) {
    const MStatus attached = setObject(attribute);
    if (status)
        *status = attached;
}

// The cast yields null both for an empty function set and for an object that is no attribute
// definition, so callers need a single test.
standin::AttributeDefinition* MFnAttribute::spec() const {
    return dynamic_cast<standin::AttributeDefinition*>(object_.object().get());
}

// Defines one setter for a boolean field: the first argument names the method, the second the
// AttributeDefinition member. A flag with side effects would need a method of its own.
#define STANDIN_ATTRIBUTE_FLAG(setter, member)                                                               \
    MStatus MFnAttribute::setter(bool value) {                                                               \
        if (!spec())                                                                                         \
            return noAttribute();                                                                            \
        spec()->member = value;                                                                              \
        return MStatus::kSuccess;                                                                            \
    }

STANDIN_ATTRIBUTE_FLAG(setStorable, storable)
STANDIN_ATTRIBUTE_FLAG(setHidden, hidden)
STANDIN_ATTRIBUTE_FLAG(setKeyable, keyable)
STANDIN_ATTRIBUTE_FLAG(setReadable, readable)
STANDIN_ATTRIBUTE_FLAG(setWritable, writable)

#undef STANDIN_ATTRIBUTE_FLAG

bool MFnAttribute::isStorable(MStatus* status) const {
    // The failure value false equals a real answer, so a caller who must tell them apart has to
    // look at the status.
    return spec() ? report(status, MStatus::kSuccess, spec()->storable)
                  : report(status, noAttribute(), false);
}

bool MFnAttribute::isHidden(MStatus* status) const {
    return spec() ? report(status, MStatus::kSuccess, spec()->hidden) : report(status, noAttribute(), false);
}

bool MFnAttribute::isKeyable(MStatus* status) const {
    return spec() ? report(status, MStatus::kSuccess, spec()->keyable) : report(status, noAttribute(), false);
}

MString MFnAttribute::name(MStatus* status) const {
    return spec() ? report(status, MStatus::kSuccess, MString(spec()->longName))
                  : report(status, noAttribute(), MString());
}

MString MFnAttribute::shortName(MStatus* status) const {
    return spec() ? report(status, MStatus::kSuccess, MString(spec()->shortName))
                  : report(status, noAttribute(), MString());
}
