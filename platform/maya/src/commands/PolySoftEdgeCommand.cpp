/*
 * Turns the angle into the hard or soft choice that edit() applies.
 */
#include "PolySoftEdgeCommand.h"

namespace standin {

MStatus PolySoftEdgeCommand::readFlags(const ArgParser& parser) {
    // Leaving out -a is refused as well, since 30 is neither of the accepted angles.
    double angle = 30.0;
    if (parser.isSet("angle")) {
        const MStatus status = parser.flagNumber("angle", angle);
        if (!status)
            return status;
    }
    if (angle != 0.0 && angle != 180.0)
        return parser.fail("only -a 0 (hard) and -a 180 (soft) are kept by this host");
    hard_ = angle == 0.0;
    return MStatus::kSuccess;
}

} // namespace standin
