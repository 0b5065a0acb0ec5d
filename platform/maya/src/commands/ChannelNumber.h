#pragma once

#include <standin/ArgParser.h>
#include <standin/AttributeDefinition.h>

#include <string>

namespace standin {

// The number a script line gives for a numeric channel, in the attribute's stored unit: on/off or a
// number for booleans, a rounded number for integers, lengths in the user's linear unit.
MStatus channelNumber(const ArgParser& parser, const AttributeDefinition& attribute, const std::string& text,
                      double& number);

} // namespace standin
