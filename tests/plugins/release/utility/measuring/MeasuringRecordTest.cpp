/*
 * Registers the three rulers and the sinusoid as cases of the shared record test suite from the
 * included header, with test names supplied by CaseName.
 */
#include "UtilityToolRecord.h"

namespace kiv::mrl::addon::test::recordlayout {
namespace {

INSTANTIATE_TEST_SUITE_P(RulersAndSinusoid, UtilityToolRecordTest,
                         testing::Values(UtilityToolCase{"DistanceRuler", "DistanceRuler", 2},
                                         UtilityToolCase{"AngleRuler", "AngleRuler", 2},
                                         UtilityToolCase{"ScaleRuler", "ScaleRuler", 2},
                                         UtilityToolCase{"Sinusoid", "Sinusoid", 2}),
                         CaseName());

} // namespace
} // namespace kiv::mrl::addon::test::recordlayout
