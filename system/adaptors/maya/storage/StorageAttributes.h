#pragma once

#include <maya/MFnData.h>
#include <maya/MObject.h>

namespace kiv::mrl::adaptor::maya {

// Attributes of the storage node types: storable, hidden from the user, added to the type being
// initialised. The statuses are not looked at: a type gets the attributes the host could make.
MObject addHiddenTypedAttribute(const char* longName, const char* shortName, MFnData::Type type);
MObject addHiddenIntAttribute(const char* longName, const char* shortName);

} // namespace kiv::mrl::adaptor::maya
