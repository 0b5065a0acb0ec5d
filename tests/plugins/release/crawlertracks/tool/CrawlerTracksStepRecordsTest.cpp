/*
 * Checks how the steps of a track are saved as fixed-layout byte records and built again from
 * them. The first half works on bytes alone: a record is written, looked at by offset, read back,
 * and read again after damage, when both readers must refuse it. The second half lays a real
 * track, packs one step into nested data chunks and constructs a new Track from them, so that the
 * effect of good, missing and shortened records shows in the rebuilt body. Tests that build a
 * Track this way discard it themselves at their end.
 */
#include "CaseName.h"
#include "TrackRigTest.h"

#include "common/RecordBytes.h"
#include "common/RigMath.h"
#include "common/SavedValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Track = CrawlerTracks::Track;
using Step = Track::Step;

// A record with a different value in every field, so that a field at a wrong offset shows.
StepConstructionRecord distinctRecord() {
    StepConstructionRecord record;
    record.mass = 10.5;
    // A quarter turn about z has opposite signs on the two sides of the diagonal, so a basis
    // written by columns instead of rows would put 1 at offset 24, where -1 is expected.
    record.startWorldTransform.setBasis(btMatrix3x3(0, -1, 0, 1, 0, 0, 0, 0, 1));
    record.startWorldTransform.setOrigin(btVector3(1.25, 2.5, 3.75));
    record.localInertia.setValue(4, 5, 6);
    record.linearDamping = 0.25;
    record.angularDamping = 0.5;
    record.friction = 0.75;
    record.restitution = 0.125;
    record.linearSleepingThreshold = 0.3;
    record.angularSleepingThreshold = 0.6;
    record.additionalDamping = true;
    record.additionalDampingFactor = 0.0625;
    record.additionalLinearDampingThresholdSqr = 0.03125;
    record.additionalAngularDampingThresholdSqr = 0.015625;
    record.additionalAngularDampingFactor = 0.0078125;
    return record;
}

// One double expected at a byte offset of the written construction record. The comparison is
// exact, which works even for 0.3 and 0.6 as long as the value is stored without arithmetic.
struct OffsetCase {
    std::string name;
    std::size_t offset;
    double expected;
};

void PrintTo(const OffsetCase& c, std::ostream* out) {
    *out << c.name;
}

class StepConstructionLayout : public testing::TestWithParam<OffsetCase> {};

TEST_P(StepConstructionLayout, WritesTheFieldAtItsOffset) {
    const StepConstructionRecord::Bytes bytes = distinctRecord().write();

    EXPECT_EQ(recordbytes::get<double>(bytes.data(), GetParam().offset), GetParam().expected);
}

// Vectors and basis rows take four doubles each: row 0 starts at 16, so its y lies at 16 + 8 = 24,
// and row 1 starts at 16 + 32 = 48. The slots at 8 and 144 and the fourth inertia component must
// be written as 0. Offset 232 has no case here because it holds a single byte and not a double.
INSTANTIATE_TEST_SUITE_P(
    Fields, StepConstructionLayout,
    testing::Values(OffsetCase{"Mass", 0, 10.5}, OffsetCase{"MotionStateSlot", 8, 0},
                    OffsetCase{"BasisRow0Y", 24, -1}, OffsetCase{"BasisRow1X", 48, 1},
                    OffsetCase{"BasisRow2Z", 96, 1}, OffsetCase{"OriginX", 112, 1.25},
                    OffsetCase{"OriginZ", 128, 3.75}, OffsetCase{"ShapeSlot", 144, 0},
                    OffsetCase{"InertiaX", 152, 4}, OffsetCase{"InertiaZ", 168, 6},
                    OffsetCase{"InertiaFourth", 176, 0}, OffsetCase{"LinearDamping", 184, 0.25},
                    OffsetCase{"AngularDamping", 192, 0.5}, OffsetCase{"Friction", 200, 0.75},
                    OffsetCase{"Restitution", 208, 0.125}, OffsetCase{"LinearSleeping", 216, 0.3},
                    OffsetCase{"AngularSleeping", 224, 0.6},
                    OffsetCase{"AdditionalDampingFactor", 240, 0.0625},
                    OffsetCase{"AdditionalLinearThreshold", 248, 0.03125},
                    OffsetCase{"AdditionalAngularThreshold", 256, 0.015625},
                    OffsetCase{"AdditionalAngularFactor", 264, 0.0078125}),
    CaseName());

TEST(StepRecords, TheConstructionRecordReadsBackWhatWasWritten) {
    const StepConstructionRecord written = distinctRecord();
    const StepConstructionRecord::Bytes bytes = written.write();
    // The additionalDamping flag is one byte between the doubles at 224 and 240, so it is checked
    // by itself.
    EXPECT_EQ(bytes[232], 1);

    const auto read = StepConstructionRecord::read(bytes.data(), bytes.size());

    ASSERT_TRUE(read);
    // Writing the read record again and comparing all bytes also covers the stored values that
    // have no case of their own in the offset table.
    EXPECT_EQ(read->write(), bytes);
    EXPECT_TRUE(read->startWorldTransform == written.startWorldTransform);
}

TEST(StepRecords, TheStateRecordHoldsBothVelocitiesAndReservedZeros) {
    const CBulletBodyState state{btVector3(1, -2, 3), btVector3(-4, 5, -6)};
    const CBulletBodyState::Bytes bytes = state.write();

    // Each velocity takes 32 bytes: y of the linear one is at 8, and z of the angular one at 32 +
    // 16 = 48.
    EXPECT_EQ(recordbytes::get<double>(bytes.data(), 8), -2);
    EXPECT_EQ(recordbytes::get<double>(bytes.data(), 48), -6);
    for (std::size_t offset = 64; offset < bytes.size(); ++offset) {
        EXPECT_EQ(bytes[offset], 0) << offset;
    }
    const auto read = CBulletBodyState::read(bytes.data(), bytes.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->linearVelocity, state.linearVelocity);
    EXPECT_EQ(read->angularVelocity, state.angularVelocity);
}

// A named way to spoil a record. The same function is run on both kinds of record, so it may rely
// only on what they share, such as being long enough for a double at offset 48.
struct DamageCase {
    std::string name;
    // Applied to a copy of a good record's bytes.
    std::function<void(std::vector<std::uint8_t>&)> damage;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

// Overwrites eight bytes from offset, which must lie inside the vector. The size stays right, so
// only the value can be the reason for a refusal.
void putNaN(std::vector<std::uint8_t>& bytes, std::size_t offset) {
    recordbytes::put(bytes.data(), offset, std::numeric_limits<double>::quiet_NaN());
}

class DamagedStepRecords : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStepRecords, AreRefused) {
    const StepConstructionRecord::Bytes good = distinctRecord().write();
    std::vector<std::uint8_t> construction(good.begin(), good.end());
    const CBulletBodyState::Bytes goodState =
        CBulletBodyState{btVector3(1, 2, 3), btVector3(4, 5, 6)}.write();
    std::vector<std::uint8_t> state(goodState.begin(), goodState.end());

    GetParam().damage(construction);
    GetParam().damage(state);

    EXPECT_FALSE(StepConstructionRecord::read(construction.data(), construction.size()));
    EXPECT_FALSE(CBulletBodyState::read(state.data(), state.size()));
}

// Offset 48 is the x of the second basis row in the construction record and the angular z in the
// state record, so the last case hits a field well inside either one.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedStepRecords,
    testing::Values(DamageCase{"OneByteShort", [](std::vector<std::uint8_t>& b) { b.pop_back(); }},
                    DamageCase{"OneByteLong", [](std::vector<std::uint8_t>& b) { b.push_back(0); }},
                    DamageCase{"Empty", [](std::vector<std::uint8_t>& b) { b.clear(); }},
                    DamageCase{"NaNInTheFirstField", [](std::vector<std::uint8_t>& b) { putNaN(b, 0); }},
                    DamageCase{"NaNInTheSecondVector", [](std::vector<std::uint8_t>& b) { putNaN(b, 48); }}),
    CaseName());

// A saved "step" record as a rig writes it, for restoring through a "track" record.
class CrawlerTracksStepRestore : public TrackRigTest {
protected:
    // The mass is set after saveActorToDesc so that nothing the save writes can replace it. A mass
    // of 4 differs from the track's own, which lets the tests tell a restored body, with inverse
    // mass 0.25, from a fresh one, with inverse mass 0.1.
    CrawlerTracksStepRestore() {
        saved = layTrack().steps[3];
        saved->body->setLinearVelocity(btVector3(1, 2, 3));
        saved->saveActorToDesc();
        saved->stepDescInfo.mass = 4;
    }

    // The name goes in first and so is children[0], which a later test relies on when it replaces
    // it. Its length includes the terminating zero.
    util::DataChunk stepRecord() const {
        const StepConstructionRecord::Bytes construction = saved->stepDescInfo.write();
        const CBulletBodyState::Bytes state = saved->stepBodyDescInfo.write();
        util::DataChunk record("step", nullptr, 0);
        record << util::DataChunk("name", saved->name.c_str(), static_cast<int>(saved->name.size() + 1));
        record << util::DataChunk("stepDescInfo", construction.data(), static_cast<int>(construction.size()));
        record << util::DataChunk("stepBodyDescInfo", state.data(), static_cast<int>(state.size()));
        return record;
    }
    // The track of that one step record; the caller discards it.
    Track* restore(const util::DataChunk& step) {
        util::DataChunk steps("steps", nullptr, 0);
        steps << step;
        util::DataChunk track("track", nullptr, 0);
        track << steps;
        return new Track(&rig, track);
    }

    Step* saved = nullptr;
};

TEST_F(CrawlerTracksStepRestore, BothRecordsRebuildTheSavedBody) {
    Track* track = restore(stepRecord());

    const Step& step = *track->steps.at(0);
    ASSERT_NE(step.body, nullptr);
    EXPECT_EQ(step.node, saved->node);
    EXPECT_EQ(step.body->getInvMass(), 0.25);
    EXPECT_EQ(step.body->getLinearVelocity(), btVector3(1, 2, 3));
    EXPECT_EQ(step.body->getWorldTransform().getOrigin(), saved->body->getWorldTransform().getOrigin());
    track->discard();
}

struct MissingCase {
    std::string name;
    std::function<void(util::DataChunk&)> change;
};

void PrintTo(const MissingCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksStepFallback : public CrawlerTracksStepRestore,
                                  public testing::WithParamInterface<MissingCase> {};

void dropChild(util::DataChunk& record, const std::string& name) {
    auto& children = record.children;
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [&](const util::DataChunk& child) { return child.name == name; }),
                   children.end());
}

// One byte less is enough, as the readers refuse a record that is one byte short. The payload must
// not be empty.
void shortenChild(util::DataChunk& record, const std::string& name) {
    for (util::DataChunk& child : record.children) {
        if (child.name == name) {
            child.payload.pop_back();
        }
    }
}

// A missing or damaged record leaves a fresh body at the node's pose with the track's mass.
TEST_P(CrawlerTracksStepFallback, GivesAFreshBodyWithTheTrackDensityAndNoVelocity) {
    util::DataChunk record = stepRecord();
    GetParam().change(record);

    Track* track = restore(record);

    const Step& step = *track->steps.at(0);
    ASSERT_NE(step.body, nullptr);
    // One bad record voids both: with only the state missing, the mass of 4 in the good
    // construction record is not used either, and the inverse mass is 0.1.
    EXPECT_EQ(step.body->getInvMass(), 1 / 10.0);
    EXPECT_EQ(step.body->getLinearVelocity(), btVector3(0, 0, 0));
    const btTransform atNode = CBulletPhysics::convertMatrix(rig.getFrameWorldTransform(0),
                                                             rig.host->getWorldTransform(saved->node, 0));
    EXPECT_LT((step.body->getWorldTransform().getOrigin() - atNode.getOrigin()).length(), 1e-12);
    track->discard();
}

INSTANTIATE_TEST_SUITE_P(
    Records, CrawlerTracksStepFallback,
    testing::Values(
        MissingCase{"NoConstruction", [](util::DataChunk& r) { dropChild(r, "stepDescInfo"); }},
        MissingCase{"NoState", [](util::DataChunk& r) { dropChild(r, "stepBodyDescInfo"); }},
        MissingCase{"ShortConstruction", [](util::DataChunk& r) { shortenChild(r, "stepDescInfo"); }},
        MissingCase{"ShortState", [](util::DataChunk& r) { shortenChild(r, "stepBodyDescInfo"); }}),
    CaseName());

TEST_F(CrawlerTracksStepRestore, TheTrackRecordsFieldsAreReadAndANonFiniteOneIsSkipped) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::int32_t steps = 9;
    const double dim[3] = {2, 0.1, 0.5};
    util::DataChunk record("track", nullptr, 0);
    // The NaN density comes first, so the fields after it also show that one refused value does
    // not end the reading.
    record << util::DataChunk("density", &nan, 8) << util::DataChunk("gap", "\0\0\0\0\0\0\xe0\x3f", 8)
           << util::DataChunk("nrSteps", &steps, 4) << util::DataChunk("dim", dim, 24);

    Track* track = new Track(&rig, record);

    EXPECT_EQ(track->density, 0);
    EXPECT_EQ(track->gap, 0.5);
    EXPECT_EQ(track->nrSteps, 9);
    EXPECT_EQ(track->dim, Vector3(2, 0.1, 0.5));
    EXPECT_TRUE(track->steps.empty());
    track->discard();
}

// A re-simulation restarts each step at the velocity it recorded, so a history with a key that is
// no number is not read: the step keeps none rather than a body moving at no speed at all.
TEST_F(CrawlerTracksStepRestore, AVelocityHistoryWithAKeyThatIsNoNumberIsNotRead) {
    util::AVar_Linear<Vector3> velocity;
    velocity.add(0.04, Vector3(1, 2, 3));
    // Copied before the bad key is added, so both histories hold the good key at 0.04. In the
    // damaged one that key must go too, as the history is refused as a whole.
    util::AVar_Linear<Vector3> damaged = velocity;
    damaged.add(0.08, Vector3(std::numeric_limits<double>::quiet_NaN(), 0, 0));
    util::DataChunk record = stepRecord();
    record << savedTrack("linVelocity", damaged) << savedTrack("angVelocity", velocity);

    Track* track = restore(record);

    const Step& step = *track->steps.at(0);
    EXPECT_TRUE(step.linVelocity.getKeys().empty());
    ASSERT_EQ(step.angVelocity.getKeys().size(), 1u);
    EXPECT_EQ(step.angVelocity(0.04), Vector3(1, 2, 3));
    track->discard();
}

TEST_F(CrawlerTracksStepRestore, AStepWhoseNodeIsGoneIsKeptWithoutNodeOrBody) {
    util::DataChunk record = stepRecord();
    // The length of 8 is the seven letters and the terminating zero.
    record.children[0] = util::DataChunk("name", "nowhere", 8);
    Track* track = nullptr;

    const std::vector<std::string> shown = messagesShownBy([&] { track = restore(record); });

    EXPECT_EQ(shown, std::vector<std::string>{rig.host->getOwnerName() + ": Could not load Step"});
    ASSERT_EQ(track->steps.size(), 1u);
    EXPECT_EQ(track->steps[0]->node, nullptr);
    EXPECT_EQ(track->steps[0]->body, nullptr);
    // Joining must cope with a step that has no body and add no joint for it.
    track->createJoints();
    EXPECT_TRUE(track->joints.empty());
    track->discard();
}

} // namespace
} // namespace kiv::mrl::addon::test
