/*
 * Runs the shared utility tool record test for the cog wheels, with one case.
 */
#include "UtilityToolRecord.h"

namespace kiv::mrl::addon::test::recordlayout {
namespace {

INSTANTIATE_TEST_SUITE_P(CogWheels, UtilityToolRecordTest,
                         testing::Values(UtilityToolCase{"CogWheels", "CogWheels", 4}), CaseName());

} // namespace
} // namespace kiv::mrl::addon::test::recordlayout
