/*
 * Names the first five inputs and clears the roll seeding, after the base constructor has set up
 * the shared model.
 */
#include "zozuzidurorerav/CZozuziduRorErav.h"

namespace kiv::mrl::addon {

CZozuziduRorErav::CZozuziduRorErav() {
    pcInput[FORW_BACKW_SPEED].name = "Move Forw/Backw";
    pcInput[RIGHT_LEFT_SPEED].name = "Move Right/Left";
    pcInput[UP_DOWN_SPEED].name = "Move Up/Down";
    pcInput[YAW_SPEED].name = "Rotate Right/Left";
    pcInput[PITCH_SPEED].name = "Rotate Up/Down";
    bSeedsRoll = false;
}

} // namespace kiv::mrl::addon
