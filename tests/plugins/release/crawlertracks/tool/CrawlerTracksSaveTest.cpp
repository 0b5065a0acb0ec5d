/*
 * Checks that a rig's settings, wheels and track survive saving and reopening, and what loading
 * makes of save data that is old, edited or damaged. Most cases fill the fixture's rig, take a
 * scene state holding its save bytes, close the scene, add the state back and examine the rig
 * found under the same name. The table-driven suites put a function between saving and adding that
 * changes the bytes, mostly by way of the decoded tree. Two further cases describe the whole tree
 * child by child and hand that description to shared helpers. After a close, cases look the rig up
 * by name and no longer use the fixture's reference.
 */
#include "CaseName.h"
#include "RefusedSaveData.h"
#include "SaveTreeLayout.h"

#include "crawlertracks/CrawlerTracks.h"
#include "crawlertracks/Track.h"

#include "common/RigMath.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::DataChunk;
using util::xml::Element;
using Wheel = CrawlerTracks::Wheel;

// Names the fixture's rig, the first one created in the scene; a second one is expected as
// "CrawlerTracks_02". The helper nodes' names begin with it too, as in "CrawlerTracks_01_Frame".
const std::string toolName = "CrawlerTracks_01";

// Keeps order and repeats, so comparing the result with a list checks the order of writing as well
// as that no child is missing or extra.
std::vector<std::string> childNames(const DataChunk& record) {
    std::vector<std::string> names;
    for (const DataChunk& child : record.children) {
        names.push_back(child.name);
    }
    return names;
}

// Keeps the list's order, which the cases rely on: the drive wheel is expected at place 0. Each
// pointer is followed, so the list may hold no null.
std::vector<std::string> wheelNames(const std::vector<Wheel*>& list) {
    std::vector<std::string> names;
    for (const Wheel* wheel : list) {
        names.push_back(wheel->name);
    }
    return names;
}

// Decodes the raw copy of a double. A payload of another size fails the case but still returns a
// value, so the remaining checks run.
double savedDouble(const DataChunk& child) {
    double value = 0;
    // EXPECT and not ASSERT, because a fatal check returns without a value and cannot stand in a
    // function that returns a double.
    EXPECT_EQ(child.payload.size(), sizeof value) << child.name;
    // The smaller size limits the copy: a payload of 4 bytes fills only half of the zeroed value
    // and nothing is read past its end, while one of 12 bytes cannot overrun the 8 of the double.
    std::memcpy(&value, child.payload.data(), std::min(child.payload.size(), sizeof value));
    return value;
}

// The fixed-width type makes this four bytes, the size callers pass beside data(). Called on a
// temporary, that pointer is valid only until the statement using it ends.
Bytes bytesOfInt(std::int32_t value) {
    Bytes bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// The rig's saved state without its entry for the node, as when the node was deleted before saving.
void forgetSavedNode(Element& state, const std::string& name) {
    // Bound by reference so that the erase changes the state itself. The state must hold an
    // element for the tool, as the pointer is followed without a check.
    auto& nodes = toolElement(state, toolName)->find("nodeinfo").children;
    // The kept entries move to the front and the tail is erased, which destroys the dropped
    // elements with their unique_ptr. A name that matches no entry leaves the list as it was,
    // without an error.
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(),
                               [&name](const std::unique_ptr<Element>& node) {
                                   return node->getAttribute("name") == name;
                               }),
                nodes.end());
}

// Gives each case a rig as it is on creation. Filling it is a separate step, so that cases about
// an untouched rig can leave buildRig out.
class CrawlerTracksSaveTest : public SaveDataTest {
protected:
    CrawlerTracksSaveTest() : rig(create<CrawlerTracks>("CrawlerTracks")) {}

    // The drive wheel, an outer bogie 3 below it, a static support wheel and a track of 12 steps;
    // settings away from a new rig's.
    void buildRig() {
        // The rig already has its drive wheel at place 0, so this bogie becomes wheels[1], the
        // place the next line and the later cases use.
        rig.wheels.push_back(new Wheel(&rig, "bogie1", 0.9, false, false, true, 0));
        rig.wheels[1]->setNodeWorldTransform(0, movedBy(Vector3(0.9, -2, 1)));
        rig.supportWheels.push_back(new Wheel(&rig, "supportBogie0", 0.9, true, true, false, 0));
        // Set before bringNodesToLife, so that the track is laid with 12 steps and not with the 14
        // of a new rig.
        rig.nrSteps = 12;
        rig.bringNodesToLife(0);
        // A new rig has gravity 40 and gap 0, so finding 12 and 0.25 after reopening proves that
        // they came from the save data.
        rig.gravity = 12;
        rig.subFrames = 3;
        rig.hideTrackText = true;
        rig.trackGap = 0.25;
    }
    // Searches the scene at each call and gives null when no rig of that name was loaded, so
    // callers check the result before using it.
    CrawlerTracks* restored() { return find<CrawlerTracks>(toolName); }

    // Refers to the rig of the scene that is open when the case begins. Once closeScene has run,
    // use restored() in its place.
    CrawlerTracks& rig;
};

// The children of the "crawlerTracks" record in the order they are written. rigLayout lists the
// same twenty in the same order, so a setting added to the save has to be added in both places.
const std::vector<std::string> settingNames{
    "trackDensity",      "trackDamping",      "trackTransDamping", "trackAccuracy", "trackIterations",
    "trackTwistDamping", "subFrames",         "setSubFrames",      "trackFriction", "nrSteps",
    "trackGap",          "bulletInitialized", "staticWheel",       "innerWheel",    "trackWheel",
    "flaccid",           "transFlaccid",      "twistFlaccid",      "gravity",       "rotationInput"};

// Saves without calling buildRig, so the tree shows what a rig writes that has never laid a track:
// the "track" record is there but empty.
TEST_F(CrawlerTracksSaveTest, ANewRigSavesItsDriveWheelAndATrackWithoutChildren) {
    const DataChunk root = treeOf(savedBytesOf(rig));

    // The digits that end the root's name are the layout's version, which decides on loading
    // whether the settings are kept or reset.
    EXPECT_EQ(root.name, "crawlerTracksplugin20203");
    EXPECT_EQ(childNames(root),
              (std::vector<std::string>{"crawlerTracks", "wheels", "supportWheels", "track", "ground",
                                        "hideHelpers", "hideHelpersDuringRecording", "hideTrackText",
                                        "frameUnit"}));
    EXPECT_EQ(childNames(root["crawlerTracks"]), settingNames);
    EXPECT_EQ(savedDouble(root["crawlerTracks"]["trackDensity"]), 10.0);
    EXPECT_EQ(root["crawlerTracks"]["nrSteps"].payload, bytesOfInt(14));
    // Fatal, because the lines below look into this one child by name.
    ASSERT_EQ(childNames(root["wheels"]), std::vector<std::string>{"wheel"});
    const DataChunk& driveWheel = root["wheels"]["wheel"];
    EXPECT_EQ(childNames(driveWheel),
              (std::vector<std::string>{"name", "staticWheel", "innerWheel", "trackWheel", "radius"}));
    // Text is saved with its closing zero: eleven bytes for the ten letters.
    EXPECT_EQ(driveWheel["name"].payload, (Bytes{'d', 'r', 'i', 'v', 'e', 'W', 'h', 'e', 'e', 'l', 0}));
    EXPECT_EQ(savedDouble(driveWheel["radius"]), 0.9);
    EXPECT_TRUE(root["supportWheels"].children.empty());
    EXPECT_TRUE(root["track"].children.empty());
    // A flag takes one byte. In braces the 0 is that byte; in round brackets it would be a count
    // and give an empty payload.
    EXPECT_EQ(root["ground"]["groundExist"].payload, Bytes{0});
}

// Helpers, settings, wheels and the track with its bodies come back; saved again, the rig writes
// the same bytes.
TEST_F(CrawlerTracksSaveTest, AReopenedRigRestoresWheelsTrackAndSettings) {
    buildRig();
    // Without a track the saved "steps" would not be there to examine, so the case stops here.
    ASSERT_NE(rig.track, nullptr);
    Element state = saveState();
    const Bytes bytes = saveDataOf(state, toolName);
    const DataChunk track = treeOf(bytes)["track"];
    EXPECT_EQ(childNames(track), (std::vector<std::string>{"density", "gap", "nrSteps", "dim", "steps"}));
    // Fatal, as the next check takes the first step by its index.
    ASSERT_EQ(track["steps"].children.size(), 12u);
    EXPECT_EQ(
        childNames(track["steps"].children[0]),
        (std::vector<std::string>{"name", "stepDescInfo", "stepBodyDescInfo", "linVelocity", "angVelocity"}));
    // Takes the panel's values out of the state, so that whatever the reopened rig shows must have
    // come from the save data alone.
    leaveOutThePanelValues(state, toolName);
    closeScene();

    // The messages have to be collected while the state is being added, as that is when loading
    // tells the user.
    const std::vector<std::string> told = addStateTellingUser(state);

    EXPECT_TRUE(told.empty());
    CrawlerTracks* copy = restored();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(wheelNames(copy->wheels), (std::vector<std::string>{"driveWheel", "bogie1"}));
    // Compares the addresses: the drive wheel must be the very object at place 0 of the list, not
    // a second wheel with the same name.
    EXPECT_EQ(copy->driveWheel, copy->wheels[0]);
    EXPECT_FALSE(copy->wheels[1]->innerWheel);
    EXPECT_EQ(wheelNames(copy->supportWheels), std::vector<std::string>{"supportBogie0"});
    EXPECT_TRUE(copy->supportWheels[0]->staticWheel);
    EXPECT_EQ(copy->gravity, 12);
    EXPECT_EQ(copy->subFrames, 3);
    EXPECT_EQ(copy->trackGap, 0.25);
    EXPECT_TRUE(copy->hideTrackText);
    EXPECT_TRUE(copy->bulletInitialized);
    EXPECT_FALSE(copy->oldSaveLayout);
    // Each helper is checked for null before sceneNodeOf uses it; the streamed object name tells
    // which helper failed.
    for (CNode* helper : {copy->frameNode, copy->gravityDirectionNode, copy->templateStepNode,
                          copy->trackDirectionNode, copy->driveWheel->node, copy->supportWheels[0]->node}) {
        ASSERT_NE(helper, nullptr);
        EXPECT_TRUE(sceneNodeOf(helper).skipsAnimation) << sceneNodeOf(helper).getObjectName();
    }
    ASSERT_NE(copy->track, nullptr);
    ASSERT_EQ(copy->track->steps.size(), 12u);
    // The saved step holds records and no pointers, so node and body must have been found or built
    // again for each of the 12 steps.
    for (const CrawlerTracks::Track::Step* step : copy->track->steps) {
        EXPECT_NE(step->node, nullptr) << step->name;
        EXPECT_NE(step->body, nullptr) << step->name;
    }
    // Equal bytes also cover the saved members that are not compared one by one above.
    EXPECT_EQ(savedBytesOf(*copy), bytes);
}

using Child = TreeChild<CrawlerTracks>;
using Step = CrawlerTracks::Track::Step;
using Vectors = std::vector<std::pair<double, Vector3>>;

// Fixes the rig's type for the shared helper. Both values share one template parameter, so they
// must have the same type: 100.0 and 0.1 will do, 100 and 0.1 would not compile.
template <typename Value, typename At> Child saved(const std::string& name, At at, Value value, Value other) {
    return member<CrawlerTracks>(name, at, value, other);
}

// A wheel's record; its "trackWheel" decides the list it returns to, so it stays as the rig has it.
Child wheelChild(const char* kind, std::vector<Wheel*> CrawlerTracks::*list, std::size_t place,
                 const Wheel& wheel, double radius) {
    // Captures the list and the place rather than the wheel, because the same accessor is applied
    // to a reopened rig whose wheels are other objects. The generic parameter accepts a const rig
    // as well, and the auto& result gives access to the member itself instead of a copy.
    auto at = [list, place](auto& rig) -> auto& { return *(rig.*list)[place]; };
    // The static and inner flags are laid out as the opposite of the wheel's own, so a flag that
    // is not read shows up. The name stays fixed because it ties the record to its node: a wheel
    // whose name matches no node is left out on loading.
    return record<CrawlerTracks>(
        kind, {fixed<CrawlerTracks>("name", nameBytes(wheel.name),
                                    [at, name = wheel.name](const CrawlerTracks& rig, const std::string& path) {
                                        // The name is held as a copy in the closure, so the check
                                        // does not depend on the wheel it was taken from still
                                        // existing.
                                        EXPECT_EQ(at(rig).name, name) << path;
                                    }),
               saved("staticWheel", [at](auto& rig) -> auto& { return at(rig).staticWheel; }, !wheel.staticWheel,
                     wheel.staticWheel),
               saved("innerWheel", [at](auto& rig) -> auto& { return at(rig).innerWheel; }, !wheel.innerWheel,
                     wheel.innerWheel),
               fixed<CrawlerTracks>("trackWheel", flagBytes(wheel.trackWheel),
                                    [at, tracked = wheel.trackWheel](const CrawlerTracks& rig,
                                                                     const std::string& path) {
                                        EXPECT_EQ(at(rig).trackWheel, tracked) << path;
                                    }),
               saved("radius", [at](auto& rig) -> auto& { return at(rig).radius; }, radius, radius + 0.5)});
}

// A step's record. Its two body records are the rig's own, refreshed from the live bodies at every
// save, and rebuild the bodies on load.
Child stepChild(std::size_t place, const DataChunk& savedStep) {
    // Finds the step by its place in whichever rig is passed; that rig must have a track with more
    // than this many steps.
    auto at = [place](auto& rig) -> auto& { return *rig.track->steps[place]; };
    // Goes into the keys so that a step loaded from its neighbour's record is noticed: the first
    // "linVelocity" key is (1, -2, 3) at place 0 and (3, -2, 3) at place 2.
    const double offset = static_cast<double>(place);
    const Bytes& text = savedStep["name"].payload;
    // Takes the text up to its zero byte. If there were none, the search would end at the
    // payload's end and the whole payload would be the name.
    const std::string name(text.begin(), std::find(text.begin(), text.end(), 0));
    return record<CrawlerTracks>(
        "step",
        {fixed<CrawlerTracks>("name", nameBytes(name),
                              [at, name](const CrawlerTracks& rig, const std::string& path) {
                                  EXPECT_EQ(at(rig).name, name) << path;
                                  // The body is checked along with the name because the two body
                                  // records below are given as bytes only, without a check of
                                  // their own.
                                  EXPECT_NE(at(rig).body, nullptr) << path;
                              }),
         fixed<CrawlerTracks>("stepDescInfo", savedStep["stepDescInfo"].payload),
         fixed<CrawlerTracks>("stepBodyDescInfo", savedStep["stepBodyDescInfo"].payload),
         track<CrawlerTracks>("linVelocity", [at](auto& rig) -> auto& { return at(rig).linVelocity; },
                              Vectors{{0.04, Vector3(1 + offset, -2, 3)}, {0.08, Vector3(4, 5, 6 + offset)}},
                              Vectors{{0.12, Vector3(-1, offset, 2)}}),
         track<CrawlerTracks>("angVelocity", [at](auto& rig) -> auto& { return at(rig).angVelocity; },
                              Vectors{{0.04, Vector3(0.5, 0.25 + offset, -0.75)}},
                              Vectors{{0.04, Vector3(offset, 0.5, 0.25)}, {0.08, Vector3(1, 2, 3)}})});
}

// The rig's tree as its save-data description lays it out; every setting its own value inside the
// panel's ranges. "trackDensity" and "bulletInitialized" are written and never read: a loaded rig
// has the density of a new one and a world.
SaveTreeLayout<CrawlerTracks> rigLayout(CrawlerTracks& rig) {
    // Saved first, because the steps' names and body records are copied from this tree. The loop
    // over the steps uses one index for both the live track and the tree, so the two must agree in
    // number and order.
    const DataChunk savedTree = treeOf(SaveTreeScene::savedBytesOf(rig));
    std::vector<Child> wheels;
    for (std::size_t place = 0; place < rig.wheels.size(); ++place) {
        // Gives each wheel a radius of its own: 1.125 at place 0 and 1.375 at place 1, with 1.625
        // and 1.875 as the other values. Such fractions are exact in binary, so they can be
        // compared without a tolerance.
        wheels.push_back(wheelChild("wheel", &CrawlerTracks::wheels, place, *rig.wheels[place], 1.125 + 0.25 * place));
    }
    std::vector<Child> supportWheels;
    for (std::size_t place = 0; place < rig.supportWheels.size(); ++place) {
        // Starts from another radius than the wheels do, 0.625 at place 0, so that a record read
        // into the wrong list shows.
        supportWheels.push_back(wheelChild("supportWheel", &CrawlerTracks::supportWheels, place,
                                           *rig.supportWheels[place], 0.625 + 0.125 * place));
    }
    std::vector<Child> steps;
    for (std::size_t place = 0; place < rig.track->steps.size(); ++place) {
        steps.push_back(stepChild(place, savedTree["track"]["steps"].children[place]));
    }
    // Laid out like any other setting, with a value that differs from a new rig's, but its check
    // is replaced below.
    Child density = saved("trackDensity", [](auto& r) -> auto& { return r.trackDensity; }, 11.5, 12.5);
    // Replaces the expectation that the laid-out value comes back: 11.5 is in the tree, yet 10
    // must be found, whichever flag is passed.
    density.expect = [](const CrawlerTracks& r, bool, const std::string& path) {
        EXPECT_EQ(r.trackDensity, 10.0) << path;
    };
    // The track's own count matches the number of step records under it, 12 after buildRig, while
    // the setting of the same name is laid out as 16. A load that mixed up the two would be
    // noticed. The cast gives the type that the saved count has.
    const auto stepCount = static_cast<int>(rig.track->steps.size());
    return SaveTreeLayout<CrawlerTracks>(
        "crawlerTracksplugin20203",
        {record<CrawlerTracks>(
             "crawlerTracks",
             {density, saved("trackDamping", [](auto& r) -> auto& { return r.trackDamping; }, 2.5, 2.75),
              saved("trackTransDamping", [](auto& r) -> auto& { return r.trackTransDamping; }, 0.625, 0.875),
              saved("trackAccuracy", [](auto& r) -> auto& { return r.trackAccuracy; }, 6, 7),
              saved("trackIterations", [](auto& r) -> auto& { return r.trackIterations; }, 2, 3),
              saved("trackTwistDamping", [](auto& r) -> auto& { return r.trackTwistDamping; }, 1.5, 1.625),
              saved("subFrames", [](auto& r) -> auto& { return r.subFrames; }, 4, 5),
              saved("setSubFrames", [](auto& r) -> auto& { return r.setSubFrames; }, true, false),
              saved("trackFriction", [](auto& r) -> auto& { return r.trackFriction; }, 0.75, 0.875),
              saved("nrSteps", [](auto& r) -> auto& { return r.nrSteps; }, 16, 17),
              saved("trackGap", [](auto& r) -> auto& { return r.trackGap; }, 0.3125, 0.4375),
              fixed<CrawlerTracks>("bulletInitialized", flagBytes(true),
                                   [](const CrawlerTracks& r, const std::string& path) {
                                       EXPECT_TRUE(r.bulletInitialized) << path;
                                   }),
              saved("staticWheel", [](auto& r) -> auto& { return r.staticWheel; }, false, true),
              saved("innerWheel", [](auto& r) -> auto& { return r.innerWheel; }, false, true),
              saved("trackWheel", [](auto& r) -> auto& { return r.trackWheel; }, false, true),
              saved("flaccid", [](auto& r) -> auto& { return r.flaccid; }, 0.02, 0.03),
              saved("transFlaccid", [](auto& r) -> auto& { return r.transFlaccid; }, 1.75, 1.875),
              saved("twistFlaccid", [](auto& r) -> auto& { return r.twistFlaccid; }, 0.5625, 0.6875),
              saved("gravity", [](auto& r) -> auto& { return r.gravity; }, 12.25, 13.25),
              saved("rotationInput", [](auto& r) -> auto& { return r.rotationInput; }, 4.5, 3.5)}),
         record<CrawlerTracks>("wheels", std::move(wheels)),
         record<CrawlerTracks>("supportWheels", std::move(supportWheels)),
         record<CrawlerTracks>(
             "track",
             {saved("density", [](auto& r) -> auto& { return r.track->density; }, 9.5, 9.75),
              saved("gap", [](auto& r) -> auto& { return r.track->gap; }, 0.1875, 0.15625),
              saved("nrSteps", [](auto& r) -> auto& { return r.track->nrSteps; }, stepCount, stepCount + 1),
              saved("dim", [](auto& r) -> auto& { return r.track->dim; }, Vector3(1.0125, 0.045, 0.378),
                    Vector3(1.25, 0.0625, 0.5)),
              record<CrawlerTracks>("steps", std::move(steps))}),
         record<CrawlerTracks>("ground", {fixed<CrawlerTracks>("groundExist", flagBytes(false))}),
         saved("hideHelpers", [](auto& r) -> auto& { return r.hideHelpers; }, true, false),
         saved("hideHelpersDuringRecording", [](auto& r) -> auto& { return r.hideHelpersDuringRecording; }, true,
               false),
         saved("hideTrackText", [](auto& r) -> auto& { return r.hideTrackText; }, true, false),
         saved("frameUnit", [](auto& r) -> auto& { return r.frameUnit; }, 100.0, 0.1)});
}

// Every child laid out from the description, each with its own value, comes back into its own
// member of the reopened rig, its wheels and every step of its track.
TEST_F(CrawlerTracksSaveTest, ATreeLaidOutChildByChildLoadsEveryMemberFromItsOwnChild) {
    buildRig();
    // rigLayout follows the track pointer without a check, so a missing track has to end the case
    // here.
    ASSERT_NE(rig.track, nullptr);
    expectTheLayoutLoads(rigLayout(rig), toolName);
}

// A rig whose every saved member holds its own value saves the tree child by child in the
// description's names and order.
TEST_F(CrawlerTracksSaveTest, EveryMemberIsSavedIntoItsOwnChild) {
    buildRig();
    ASSERT_NE(rig.track, nullptr);
    // Passes the live rig, whose members are to be saved, where the loading case passes the name
    // under which the reopened rig is looked up.
    expectTheLayoutIsSaved(rigLayout(rig), rig);
}

// Save data edited one way, and what the rig loaded from it shows.
struct LoadCase {
    // Shown when a case is printed. As the table names its tests by case, it should be unique
    // there and, as GoogleTest requires, consist of letters and digits.
    const char* name;
    // Changes the decoded tree in place; the case then stores the edited tree as the rig's save
    // data.
    std::function<void(DataChunk&)> edit;
    // Gets the reopened rig, which is known to exist by then, and the messages shown while it was
    // loading.
    std::function<void(const CrawlerTracks&, const std::vector<std::string>& told)> check;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside LoadCase. Without
// it a failing case would be printed as a dump of the struct's bytes.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksLoads : public CrawlerTracksSaveTest, public testing::WithParamInterface<LoadCase> {};

// One sequence serves the whole table: fill the rig, save and close with the row's edit applied,
// add the state, then run the row's check. The edit starts from the same built rig each time, so
// rows do not depend on each other.
TEST_P(CrawlerTracksLoads, ReadWhatTheirLayoutHolds) {
    buildRig();
    const Element state = closedSceneWithSaveData(
        toolName, [](const Bytes& bytes) { return editedSaveData(bytes, GetParam().edit); });

    const std::vector<std::string> told = addStateTellingUser(state);

    // Fatal, because the check takes the rig by reference and a null pointer must not be followed.
    ASSERT_NE(restored(), nullptr);
    GetParam().check(*restored(), told);
}

void renameRoot(DataChunk& root, const std::string& name) {
    root.name = name;
}

// The settings of an old layout are reset after creation; the step count and gap are read.
void expectOldLayout(const CrawlerTracks& copy, const std::vector<std::string>& told) {
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(copy.oldSaveLayout);
    // buildRig saved gravity 12 and 3 sub-frames, so 40 and 10 show that the reset took place,
    // while the 12 steps and the gap of 0.25 below are the saved ones.
    EXPECT_EQ(copy.gravity, 40);
    EXPECT_EQ(copy.subFrames, 10);
    EXPECT_EQ(copy.nrSteps, 12);
    EXPECT_EQ(copy.trackGap, 0.25);
    EXPECT_EQ(copy.wheels.size(), 2u);
    ASSERT_NE(copy.track, nullptr);
}

// The counterpart to expectOldLayout: gravity and sub-frames, the settings that the reset would
// change, must come back as buildRig set them.
void expectCurrentLayout(const CrawlerTracks& copy, const std::vector<std::string>& told) {
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(copy.oldSaveLayout);
    EXPECT_EQ(copy.gravity, 12);
    EXPECT_EQ(copy.subFrames, 3);
}

// The first rows fix where the layouts part: 8104 is still old and 8105 is current. A root that
// begins with another tool's name counts as old although its digits, 20203, are above that limit.
// The later rows leave the root's name alone and edit single children.
INSTANTIATE_TEST_SUITE_P(
    CrawlerTracksSaveTest, CrawlerTracksLoads,
    testing::Values(
        LoadCase{"AnotherToolsRootIsVersionZero",
                 [](DataChunk& root) { renameRoot(root, "caterpillarplugin20203"); }, expectOldLayout},
        LoadCase{"Version8104IsOld", [](DataChunk& root) { renameRoot(root, "crawlerTracksplugin8104"); },
                 expectOldLayout},
        LoadCase{"Version8105IsCurrent", [](DataChunk& root) { renameRoot(root, "crawlerTracksplugin8105"); },
                 expectCurrentLayout},
        LoadCase{"CaterpillarSettingsReadAsTheRigs",
                 [](DataChunk& root) { root["crawlerTracks"].name = "caterpillar"; }, expectCurrentLayout},
        LoadCase{
            "TrackDensityIsNeverRead",
            [](DataChunk& root) { root["crawlerTracks"]["trackDensity"].set(bytesOfDouble(3).data(), 8); },
            [](const CrawlerTracks& copy, const std::vector<std::string>&) {
                EXPECT_EQ(copy.trackDensity, 10.0);
            }},
        LoadCase{"WithoutHideTrackTextTheTextIsShown",
                 [](DataChunk& root) { removeChild(root, "hideTrackText"); },
                 [](const CrawlerTracks& copy, const std::vector<std::string>&) {
                     // buildRig had ticked the setting, so false is the value used for a missing
                     // child and not one carried over from the saved rig.
                     EXPECT_FALSE(copy.hideTrackText);
                 }},
        LoadCase{"ATrackedSupportWheelJoinsTheWheels",
                 [](DataChunk& root) {
                     const Bytes tracked{1};
                     root["supportWheels"].children[0]["trackWheel"].set(tracked.data(), 1);
                 },
                 [](const CrawlerTracks& copy, const std::vector<std::string>&) {
                     // The flag outweighs the record's kind, and the wheel is added after those of
                     // the "wheels" record, so the drive wheel keeps place 0.
                     EXPECT_EQ(wheelNames(copy.wheels),
                               (std::vector<std::string>{"driveWheel", "bogie1", "supportBogie0"}));
                     EXPECT_TRUE(copy.supportWheels.empty());
                 }},
        LoadCase{"AWheelWithoutNodeIsLeftOut",
                 [](DataChunk& root) {
                     const std::string gone = "bogie9";
                     // The size counts the closing zero as well: six letters and one byte make 7.
                     root["wheels"].children[1]["name"].set(gone.c_str(), static_cast<int>(gone.size() + 1));
                 },
                 [](const CrawlerTracks& copy, const std::vector<std::string>& told) {
                     // One wheel that cannot be bound costs only that wheel: the user is told once
                     // and the rig still loads with its drive wheel.
                     EXPECT_EQ(told, std::vector<std::string>{copy.host->getOwnerName() +
                                                              ": Could not load Wheel"});
                     EXPECT_EQ(wheelNames(copy.wheels), std::vector<std::string>{"driveWheel"});
                 }},
        LoadCase{"CountsAreHeldToThePanelsRanges",
                 [](DataChunk& root) {
                     // A reference, because edits to a copy of the record would never reach the
                     // tree.
                     DataChunk& settings = root["crawlerTracks"];
                     settings["subFrames"].set(bytesOfInt(-4).data(), 4);
                     settings["trackAccuracy"].set(bytesOfInt(0).data(), 4);
                     settings["trackIterations"].set(bytesOfInt(51).data(), 4);
                     settings["nrSteps"].set(bytesOfInt(2000000).data(), 4);
                 },
                 [](const CrawlerTracks& copy, const std::vector<std::string>&) {
                     // Each count moves to the nearer end of its range: -4 rises to 0 and the
                     // accuracy of 0 to 1, while 51 falls to 50 and 2000000 to 1000.
                     EXPECT_EQ(copy.subFrames, 0);
                     EXPECT_EQ(copy.trackAccuracy, 1);
                     EXPECT_EQ(copy.trackIterations, 50);
                     EXPECT_EQ(copy.nrSteps, 1000);
                 }},
        LoadCase{
            "ANotFiniteGravityKeepsTheNewRigsValue",
            [](DataChunk& root) {
                // Infinity is dropped, not held to an end of the range as the finite -1e300 is in
                // a later row, so gravity stays at 40.
                root["crawlerTracks"]["gravity"].set(
                    bytesOfDouble(std::numeric_limits<double>::infinity()).data(), 8);
            },
            [](const CrawlerTracks& copy, const std::vector<std::string>&) { EXPECT_EQ(copy.gravity, 40); }},
        LoadCase{"SettingsThatAreNoNumberKeepTheirValuesAndTheUserIsTold",
                 [](DataChunk& root) {
                     DataChunk& settings = root["crawlerTracks"];
                     settings["trackGap"].set(bytesOfDouble(std::nan("")).data(), 8);
                     settings["rotationInput"].set(bytesOfDouble(std::nan("")).data(), 8);
                     settings["trackFriction"].set(
                         bytesOfDouble(-std::numeric_limits<double>::infinity()).data(), 8);
                 },
                 [](const CrawlerTracks& copy, const std::vector<std::string>& told) {
                     // Gap 0, rotation 5 and friction 1 are what the rig had before reading. The
                     // saved gap of 0.25 is gone because the edit wrote over it. Gravity and step
                     // count show that the rest of the record is still read.
                     EXPECT_EQ(copy.trackGap, 0);
                     EXPECT_EQ(copy.rotationInput, 5);
                     EXPECT_EQ(copy.trackFriction, 1);
                     EXPECT_EQ(copy.gravity, 12);
                     EXPECT_EQ(copy.nrSteps, 12);
                     // Three settings are damaged, yet the user gets a single message.
                     EXPECT_EQ(told, std::vector<std::string>{copy.host->getOwnerName() +
                                                              ": A saved setting was not a number and "
                                                              "kept the value it had."});
                 }},
        LoadCase{"AWheelRadiusThatIsNoNumberTakesANewWheelsRadiusAndTheUserIsTold",
                 [](DataChunk& root) {
                     // The first wheel gets a valid radius of its own, which shows that the
                     // damaged one beside it does not stop it from being read.
                     root["wheels"].children[0]["radius"].set(bytesOfDouble(1.25).data(), 8);
                     root["wheels"].children[1]["radius"].set(bytesOfDouble(std::nan("")).data(), 8);
                 },
                 [](const CrawlerTracks& copy, const std::vector<std::string>& told) {
                     // Fatal, as the checks below index both wheels and the expected message is
                     // built from the second one's name.
                     ASSERT_GE(copy.wheels.size(), 2u);
                     EXPECT_EQ(copy.wheels[0]->radius, 1.25);
                     EXPECT_EQ(copy.wheels[1]->radius, 0.9);
                     EXPECT_EQ(told,
                               std::vector<std::string>{copy.host->getOwnerName() + ": The saved radius of " +
                                                        copy.wheels[1]->name +
                                                        " was not a number; the wheel has the radius of a "
                                                        "new wheel."});
                 }},
        LoadCase{"TrackPropertiesAreHeldToThePanelsRangesAndTheUserTold",
                 [](DataChunk& root) {
                     DataChunk& settings = root["crawlerTracks"];
                     settings["gravity"].set(bytesOfDouble(-1e300).data(), 8);
                     settings["flaccid"].set(bytesOfDouble(0).data(), 8);
                     settings["trackTwistDamping"].set(bytesOfDouble(1e9).data(), 8);
                 },
                 [](const CrawlerTracks& copy, const std::vector<std::string>& told) {
                     // The values are finite but out of range, so each is held to the nearer end:
                     // -1e300 becomes -1000, 0 becomes 0.01 and 1e9 becomes 3. Again one message
                     // covers all three.
                     EXPECT_EQ(copy.gravity, -1000);
                     EXPECT_EQ(copy.flaccid, 0.01);
                     EXPECT_EQ(copy.trackTwistDamping, 3);
                     EXPECT_EQ(told, std::vector<std::string>{
                                         copy.host->getOwnerName() +
                                         ": A saved track property lay outside the range its panel "
                                         "allows and was held to it."});
                 }}),
    CaseName());

// The panel's values come back before the save data is read, "Hide Track Direction Text" ticked
// among them; a save without "hideTrackText" shows the text all the same.
TEST_F(CrawlerTracksSaveTest, ASaveWithoutHideTrackTextShowsTheTextTheRestoredPanelHid) {
    buildRig();
    Element state = saveState();
    // The panel's values are deliberately left in the state here, unlike in the other reopening
    // cases that call leaveOutThePanelValues. They bring the ticked setting back, so only the
    // reading of the save data can turn it off again.
    setSaveData(state, toolName, withoutChild(saveDataOf(state, toolName), "hideTrackText"));
    closeScene();

    addState(state);

    ASSERT_NE(restored(), nullptr);
    EXPECT_FALSE(restored()->hideTrackText);
}

// Helpers missing from the scene are made anew, the Frame first and the others under it; a
// helper under its older name is bound.
TEST_F(CrawlerTracksSaveTest, MissingHelpersAreMadeAnewAndOlderNamesBound) {
    Element state = saveState();
    leaveOutThePanelValues(state, toolName);
    // "Cage" is no name the rig looks for, so its Frame counts as missing. Of the renames below,
    // only the one for the gravity direction gives a name that is still recognised.
    renameSavedNode(state, toolName, "Frame", "Cage");
    renameSavedNode(state, toolName, "TrackDirection", "trackDirection");
    renameSavedNode(state, toolName, "GravityDirection", "gravityDirection");
    forgetSavedNode(state, "TemplateStep");
    closeScene();
    // The node can still be looked up after the close, so it is deleted here as well as dropped
    // from the state; otherwise there would be one left to bind.
    sceneNode(toolName + "_TemplateStep")->deleteMe(false);

    addState(state);

    ASSERT_NE(restored(), nullptr);
    // The lookup must come after the null check above, and the reference is kept to compare the
    // template step's parent with this very node.
    ScriptedNode& frame = sceneNodeOf(restored()->frameNode);
    EXPECT_EQ(frame.getObjectName(), toolName + "_Frame");
    EXPECT_EQ(frame.getParent(), nullptr);
    EXPECT_EQ(frame.getTransform(0), movedBy(Vector3(1.8, 0.9, 0)) * scaledBy(0.45));
    EXPECT_TRUE(frame.skipsAnimation);
    ScriptedNode& templateStep = sceneNodeOf(restored()->templateStepNode);
    EXPECT_EQ(templateStep.getParent(), &frame);
    EXPECT_EQ(templateStep.getTransform(0), movedBy(Vector3(0, 2.05, 0)));
    // The small first letter shows that the existing node was bound.
    EXPECT_EQ(sceneNodeOf(restored()->gravityDirectionNode).getObjectName(), toolName + "_gravityDirection");
    // "TrackDirection" has no older name: a new one is made under the drive wheel.
    ScriptedNode& trackDirection = sceneNodeOf(restored()->trackDirectionNode);
    EXPECT_EQ(trackDirection.getObjectName(), toolName + "_TrackDirection");
    EXPECT_EQ(trackDirection.getParent(), &sceneNodeOf(restored()->driveWheel->node));
}

// Its cases carry a function from bytes to bytes instead of an edit of the tree, because data that
// is cut short can no longer be described as a tree.
class RefusedData : public CrawlerTracksSaveTest, public testing::WithParamInterface<RefusedSaveCase> {};

// The damaged rig is reported once by name and not restored; its nodes stay, and the other rig
// loads.
TEST_P(RefusedData, IsReportedOnceAndLeavesTheNodesAndTheOtherRig) {
    // Has to be created before the scene is saved so that the state holds both rigs. Only the data
    // of toolName is damaged afterwards.
    create<CrawlerTracks>("CrawlerTracks");
    const Element state = closedSceneWithSaveData(toolName, GetParam().damage);

    const std::vector<std::string> told = addStateTellingUser(state);

    // The two helpers named here belong to the damaged rig and must still be in the scene after
    // the refusal.
    expectRefusedAlone<CrawlerTracks>(told, toolName, "CrawlerTracks_02",
                                      {toolName + "_Frame", toolName + "_driveWheel"});
}

// The first row cuts the data to 40 bytes, so the save must be at least that long. The others keep
// a readable tree but take away the tracked drive wheel or the name that leads to its node,
// without which no rig is restored.
INSTANTIATE_TEST_SUITE_P(
    CrawlerTracksSaveTest, RefusedData,
    testing::Values(
        RefusedSaveCase{"NotATree",
                        [](const Bytes& bytes) { return Bytes(bytes.begin(), bytes.begin() + 40); }},
        RefusedSaveCase{"NoWheels", [](const Bytes& bytes) { return withoutChild(bytes, "wheels"); }},
        RefusedSaveCase{"OnlyAnUntrackedWheel",
                        [](const Bytes& bytes) {
                            return editedSaveData(bytes, [](DataChunk& root) {
                                const Bytes untracked{0};
                                // The rig was not filled by buildRig, so place 0 is its only
                                // wheel, and clearing the flag leaves the "wheels" without a
                                // tracked one.
                                root["wheels"].children[0]["trackWheel"].set(untracked.data(), 1);
                            });
                        }},
        RefusedSaveCase{"TheDriveWheelsNodeGone",
                        [](const Bytes& bytes) {
                            return editedSaveData(bytes, [](DataChunk& root) {
                                root["wheels"].children[0]["name"].set("", 1);
                            });
                        }},
        // A text ends in its zero byte: without it the name is damaged and names no node.
        RefusedSaveCase{"TheDriveWheelsNameWithoutItsZero",
                        [](const Bytes& bytes) {
                            return editedSaveData(bytes, [](DataChunk& root) {
                                // Ten bytes are the letters alone; the whole text takes eleven.
                                root["wheels"].children[0]["name"].set("driveWheel", 10);
                            });
                        }},
        // The drive wheel is the first of the "wheels"; a tracked support wheel does not stand in.
        RefusedSaveCase{"OnlyATrackedSupportWheel",
                        [](const Bytes& bytes) {
                            return editedSaveData(bytes, [](DataChunk& root) {
                                // A copy, taken before the original's name is changed below, so
                                // the support wheel keeps the drive wheel's valid name and its
                                // tracked flag.
                                DataChunk tracked = root["wheels"].children[0];
                                // Records under "supportWheels" bear this name, so the copy has to
                                // be renamed to be a well-formed entry there.
                                tracked.name = "supportWheel";
                                root["supportWheels"] << tracked;
                                root["wheels"].children[0]["name"].set("", 1);
                            });
                        }}),
    refusedCaseName);

// Cut or flipped save data is refused or loads; either way nothing is read outside a buffer, which
// the sanitizers would report. A cut leaves no whole tree.
TEST_F(CrawlerTracksSaveTest, CutsAndBitFlipsAreRefusedOrLoadWithinTheirBuffers) {
    buildRig();
    Element state = saveState();
    // Kept unchanged for all rounds: each one damages these bytes afresh, so damage does not add
    // up from round to round.
    const Bytes bytes = saveDataOf(state, toolName);
    // The fixed seed gives the same sequence on each run, so a round that fails can be repeated.
    std::mt19937 random(17);
    for (int round = 0; round < 40; ++round) {
        // Adds the round's number to any failure reported below.
        SCOPED_TRACE(round);
        setSaveData(state, toolName, damagedSaveData(bytes, round, random));
        // Also removes the rig that the round before may have loaded; otherwise restored() could
        // find that one and the check below would fail for the wrong round.
        closeScene();
        // The messages are collected only to be dropped, since damaged data may be refused with a
        // message or load without one.
        messagesShownBy([&state] { addState(state); });
        // Even rounds are the cuts, which must leave no rig. A flipped bit may sit in a plain
        // value and still load, so odd rounds make no claim about the result.
        if (round % 2 == 0) {
            EXPECT_EQ(restored(), nullptr);
        }
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
