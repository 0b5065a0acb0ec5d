/*
 * Builds each attribute with the function set of its own kind, then passes it through one shared
 * helper that sets its flags and adds it to the node type. MPxNode::addAttribute works on the type
 * whose initialize is running, so these functions belong inside such a call.
 */
#include "adaptors/maya/storage/StorageAttributes.h"

#include <maya/MFnNumericAttribute.h>
#include <maya/MFnTypedAttribute.h>
#include <maya/MPxNode.h>

namespace kiv::mrl::adaptor::maya {

namespace {

MObject addHidden(MFnAttribute& attribute, const MObject& object) {
    attribute.setStorable(true);
    attribute.setHidden(true);
    MPxNode::addAttribute(object);
    return object;
}

} // namespace

MObject addHiddenTypedAttribute(const char* longName, const char* shortName, MFnData::Type type) {
    MFnTypedAttribute attribute;
    const MObject object = attribute.create(longName, shortName, type);
    return addHidden(attribute, object);
}

MObject addHiddenIntAttribute(const char* longName, const char* shortName) {
    MFnNumericAttribute attribute;
    const MObject object = attribute.create(longName, shortName, MFnNumericData::kInt, 0.0);
    return addHidden(attribute, object);
}

} // namespace kiv::mrl::adaptor::maya
