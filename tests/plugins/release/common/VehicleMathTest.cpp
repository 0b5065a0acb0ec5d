#include "common/VehicleMath.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Quat = util::Quat<double>;
using Vector3 = util::Vector3<double>;

bool sameVectorBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof a.z) == 0;
}

struct TurnCase {
    std::string name;
    Quat turn;
    Vector3 v;
};

void PrintTo(const TurnCase& c, std::ostream* out) {
    *out << c.name;
}

class TurnEntriesProduct : public ::testing::TestWithParam<TurnCase> {};

// The entries turn a vector to the bit as the turn's 4 x 4 matrix and the quaternion itself do, for
// unit and other lengths and for zeros of either sign, so a step may take any of the three.
TEST_P(TurnEntriesProduct, IsTheMatrixProductToTheBit) {
    const TurnCase& c = GetParam();
    const Vector3 turned = TurnEntries(c.turn) * c.v;
    const Vector3 byMatrix = c.turn.getTransform() * c.v;
    EXPECT_TRUE(sameVectorBits(turned, byMatrix)) << turned.x << " " << turned.y << " " << turned.z << " / "
                                                  << byMatrix.x << " " << byMatrix.y << " " << byMatrix.z;
    EXPECT_TRUE(sameVectorBits(turned, c.turn * c.v));
}

// Turning back by the same entries is to the bit what the conjugate turn's own entries and the
// conjugate quaternion give, so a step need not work out a second set for it.
TEST_P(TurnEntriesProduct, TurnsBackToTheBitAsTheConjugateTurn) {
    const TurnCase& c = GetParam();
    const Vector3 back = TurnEntries(c.turn).inverseTimes(c.v);
    const Vector3 byConjugate = TurnEntries(c.turn.conjugate()) * c.v;
    EXPECT_TRUE(sameVectorBits(back, byConjugate))
        << back.x << " " << back.y << " " << back.z << " / " << byConjugate.x << " " << byConjugate.y << " "
        << byConjugate.z;
    EXPECT_TRUE(sameVectorBits(back, c.turn.conjugate() * c.v));
}

INSTANTIATE_TEST_SUITE_P(
    Turns, TurnEntriesProduct,
    ::testing::Values(TurnCase{"Identity", Quat(), Vector3(1.5, -2.25, 3)},
                      TurnCase{"QuarterAboutY", turnY(pi / 2), Vector3(0.3, 0.7, -1.1)},
                      TurnCase{"Tilted", turnZ(0.13) * turnX(-0.04) * turnY(2.9), Vector3(-0.9, 0.28, 1)},
                      TurnCase{"LongerThanOne", Quat(0.3, -0.8, 0.45, 1.7), Vector3(4, -5, 6)},
                      TurnCase{"ZerosOfEitherSign", Quat(-0.0, 0.6, -0.0, -0.8), Vector3(-0.0, 0, -0.0)},
                      TurnCase{"NegativeZero", Quat(), Vector3(-0.0, -0.0, -0.0)},
                      TurnCase{"HalfTurnAboutZ", Quat(0, 0, 1, 0), Vector3(-0.0, 0.0, 2)}),
    CaseName());

// Leaving out the products by a zero component keeps every turned vector to the bit, zeros of
// either sign in the turn, in its entries or in the result included.
TEST_P(TurnEntriesProduct, WithoutItsZeroComponentsIsTheSameToTheBit) {
    const TurnCase& c = GetParam();
    const TurnEntries entries(c.turn);
    EXPECT_TRUE(sameVectorBits(entries.timesUp(c.v.y), entries * Vector3(0, c.v.y, 0)));
    EXPECT_TRUE(sameVectorBits(entries.timesLevel(c.v.x, c.v.z), entries * Vector3(c.v.x, 0, c.v.z)));
    EXPECT_TRUE(sameVectorBits(entries.timesForward(c.v.z), entries * Vector3(0, 0, c.v.z)));
}

// A quarter turn about y sends x to -z, the entries like the quaternion.
TEST(TurnEntriesProduct, TurnsTheWayTheQuaternionTurns) {
    const Vector3 turned = TurnEntries(turnY(pi / 2)) * Vector3(1, 0, 0);
    EXPECT_NEAR(turned.x, 0, 1e-15);
    EXPECT_NEAR(turned.y, 0, 1e-15);
    EXPECT_NEAR(turned.z, -1, 1e-15);
}

// Two zeros of opposite sign differ, though they compare equal; a number and its copy, a NaN too,
// are the same.
TEST(SameBits, TellsZerosOfOppositeSignApart) {
    const double nan = std::nan("");
    EXPECT_FALSE(sameBits(0.0, -0.0));
    EXPECT_FALSE(sameBits(0.1, std::nextafter(0.1, 1.0)));
    EXPECT_TRUE(sameBits(0.1, 0.1));
    EXPECT_TRUE(sameBits(-0.0, -0.0));
    EXPECT_TRUE(sameBits(nan, nan));
}

} // namespace
} // namespace kiv::mrl::addon::test
