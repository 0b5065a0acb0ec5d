/*
 * Runs the shared UtilityToolRecordTest suite for the angular, rectangular and spherical play,
 * with the same last value, 4, for each and the case names made by CaseName.
 */
#include "UtilityToolRecord.h"

namespace kiv::mrl::addon::test::recordlayout {
namespace {

INSTANTIATE_TEST_SUITE_P(Plays, UtilityToolRecordTest,
                         testing::Values(UtilityToolCase{"AngularPlay", "AngularPlay", 4},
                                         UtilityToolCase{"RectangularPlay", "RectangularPlay", 4},
                                         UtilityToolCase{"SphericalPlay", "SphericalPlay", 4}),
                         CaseName());

} // namespace
} // namespace kiv::mrl::addon::test::recordlayout
