/*
 * Stores the merge distance that edit() later uses.
 */
#include "PolyMergeVertexCommand.h"

namespace standin {

MStatus PolyMergeVertexCommand::readFlags(const ArgParser& parser) {
    // Without the flag distance_ stays 0; zero is allowed, below it is refused.
    if (!parser.isSet("distance"))
        return MStatus::kSuccess;
    const MStatus status = parser.flagNumber("distance", distance_);
    if (status && distance_ < 0.0)
        return parser.fail("-distance cannot be negative");
    return status;
}

} // namespace standin
