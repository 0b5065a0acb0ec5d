#include "ChannelNumber.h"

#include <maya/MDistance.h>

#include <cmath>

namespace standin {

MStatus channelNumber(const ArgParser& parser, const AttributeDefinition& attribute, const std::string& text,
                      double& number) {
    bool flag = false;
    if (attribute.kind == AttributeKind::Bool && ArgParser::toBool(text, flag)) {
        number = flag ? 1.0 : 0.0;
        return MStatus::kSuccess;
    }
    if (!ArgParser::toNumber(text, number))
        return parser.fail("'" + text + "' is not a number");
    if (attribute.kind == AttributeKind::Bool)
        number = number != 0.0 ? 1.0 : 0.0;
    else if (attribute.kind == AttributeKind::Int)
        number = std::round(number);
    else if (attribute.kind == AttributeKind::Distance)
        number = MDistance::uiToInternal(number);
    return MStatus::kSuccess;
}

} // namespace standin
