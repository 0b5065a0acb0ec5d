/*
 * Writes the rig to a tree of data chunks and builds it up again from one. Row tables name the
 * fields, and the same tables serve the live objects and their saved counterparts, so copying
 * between the two is a matter of pairing rows. Pointers are stored as names: on load, gears and
 * steps look up their nodes in the host, and steps look up their gears in the tool's list. The
 * gears therefore have to be loaded before the chain. A load checks the template step, chassis,
 * save tree and gear nodes before it replaces any part of the rig.
 */
#include "utility/viduvaziziv/CViduvaZizivObject.h"
#include "utility/viduvaziziv/CViduvaZizivSaveData.h"

#include "common/KeepOutOfAnimation.h"
#include "common/SavedValues.h"

#include "sdk/CNode.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace kiv::mrl::addon {

namespace {

using viduvaziziv::writeChildren;

// The name of the gear a step names; empty for none.
std::string nameOf(const CViduvaZizivObject::CGear* gear) {
    // The null case is normal for a contact gear: a step on a straight run between two gears has
    // none.
    return gear ? gear->name : std::string();
}

// The rows read the tool's objects here, which stay as they are.
template <typename Object> Object& unchanged(const Object& object) {
    // The row functions take a mutable object because loading writes through the same rows. Use
    // this only for the side that is read, such as the first argument of copyRows.
    return const_cast<Object&>(object);
}

util::DataChunk gearRecord(const CViduvaZizivObject::CGear& gear) {
    util::DataChunk record("gear", nullptr, 0);
    writeChildren(record, viduvaziziv::gearRows(unchanged(gear)));
    return record;
}

util::DataChunk stepRecord(const CViduvaZizivObject::CChain::Step& step) {
    // The gear pointers are turned into names in a temporary SavedStep, while the tracks are
    // written straight from the live step. Both sets of rows end up side by side in one "step"
    // record.
    viduvaziziv::SavedStep names;
    names.name = step.name;
    names.nextGear = nameOf(step.nextGear);
    names.previousGear = nameOf(step.previousGear);
    names.contactExist = step.gearContact != nullptr;
    names.gearContact = nameOf(step.gearContact);
    util::DataChunk record("step", nullptr, 0);
    writeChildren(record, viduvaziziv::stepNameRows(names));
    writeChildren(record, viduvaziziv::stepTrackRows(unchanged(step)));
    return record;
}

util::DataChunk chainRecord(const CViduvaZizivObject::CChain* chain) {
    util::DataChunk record("chain", nullptr, 0);
    // A rig without a chain still gets a "chain" record, only an empty one.
    if (!chain) {
        return record;
    }
    util::DataChunk steps("steps", nullptr, 0);
    for (const auto& step : chain->steps) {
        steps << stepRecord(*step);
    }
    writeChildren(record, viduvaziziv::chainRows(unchanged(*chain)));
    record << steps;
    return record;
}

std::string stepCountText(int count) {
    return "(" + std::to_string(count) + (count == 1 ? " step)" : " steps)");
}

} // namespace

CViduvaZizivObject::CGear::CGear(CViduvaZizivObject* owner, const viduvaziziv::SavedGear& saved, CNode* node)
    : SceneNode(owner, saved.name) {
    // The rows of the saved gear and of the live gear are paired here, so a field added to
    // gearRows has to exist in both types. The node is no row; the caller looks it up by name.
    savetable::copyRows(viduvaziziv::gearRows(unchanged(saved)), viduvaziziv::gearRows(*this));
    this->node = node;
}

CViduvaZizivObject::CChain::CChain(CViduvaZizivObject* owner, const viduvaziziv::SavedChain& saved,
                                   viduvaziziv::StepLoadFaults& faults)
    : SceneNode(owner, "") {
    savetable::copyRows(viduvaziziv::chainRows(unchanged(saved)), viduvaziziv::chainRows(*this));
    // The steps keep their saved order, which is the chain order. One that cannot be fully linked
    // is still added, so the positions of the others do not shift.
    for (const viduvaziziv::SavedStep& step : saved.steps) {
        steps.push_back(std::make_unique<Step>(owner, step, faults));
    }
}

// A step whose node or gears are gone keeps what was found and no recorded values; the motion
// passes over a step without gears.
CViduvaZizivObject::CChain::Step::Step(CViduvaZizivObject* owner, const viduvaziziv::SavedStep& saved,
                                       viduvaziziv::StepLoadFaults& faults)
    : SceneNode(owner, saved.name), gearContact(nullptr), previousGear(nullptr), nextGear(nullptr) {
    // The three faults exclude one another, as each one ends the constructor. A step that lost its
    // node and both gears counts once, under missingNode, and its gear pointers stay null.
    node = owner->host->getNode(name);
    if (!node) {
        ++faults.missingNode;
        return;
    }
    // The search runs through the whole list because one step may name up to three different
    // gears. It sees only gears already loaded, so a gear that restore had to skip shows up here
    // as a missing link.
    for (CGear* gear : owner->gears) {
        if (gear->name == saved.nextGear) {
            nextGear = gear;
        }
        if (gear->name == saved.previousGear) {
            previousGear = gear;
        }
        if (!saved.gearContact.empty() && gear->name == saved.gearContact) {
            gearContact = gear;
        }
    }
    if (!nextGear) {
        ++faults.missingNextGear;
        return;
    }
    if (!previousGear) {
        ++faults.missingPreviousGear;
        return;
    }
    // Reached only with a node and both neighbouring gears found. A missing contact gear does not
    // stop the copy, since a step on a straight run has none.
    savetable::copyRows(viduvaziziv::stepTrackRows(unchanged(saved)), viduvaziziv::stepTrackRows(*this));
}

int CViduvaZizivObject::onSave() {
    try {
        util::DataChunk gearsRecord("gears", nullptr, 0);
        for (const CGear* gear : gears) {
            gearsRecord << gearRecord(*gear);
        }
        util::DataChunk root("viduvazizivplugin", nullptr, 0);
        util::DataChunk settings("viduvaziziv", nullptr, 0);
        // The settings go into their own "viduvaziziv" record, whereas the display flags below are
        // written directly under the root.
        writeChildren(settings, viduvaziziv::settingRows(*this));
        root << settings << gearsRecord << chainRecord(chain);
        writeChildren(root, viduvaziziv::displayFlagRows(*this));
        int size = 0;
        const unsigned char* bytes = root.serialize(size);
        host->storeDataChunk(bytes, static_cast<unsigned int>(size));
        return 0;
    } catch (const std::exception&) {
        // An exception while the tree is built or serialized ends here, before storeDataChunk has
        // been reached, and the caller gets 1.
        host->messageBox("Error when saving", "", 0);
        return 1;
    }
}

// A refusal is told by the core, once and by the tool's name.
int CViduvaZizivObject::onLoad() {
    restoredFromSave = true;
    try {
        return restore();
    } catch (const std::exception&) {
        return 1;
    }
}

int CViduvaZizivObject::restore() {
    CNode* templateNode = host->getNode("templateStep");
    CNode* chassisNode = host->getNode("chassi");
    const std::optional<util::DataChunk> tree = parseSaveTree(*host);
    viduvaziziv::SavedRig current;
    // The tool's present settings go into the rig that readRig fills, so reading starts from them
    // and the tool itself stays unchanged if the data is refused.
    savetable::copyRows(viduvaziziv::settingRows(*this), viduvaziziv::settingRows(current));
    const std::optional<viduvaziziv::SavedRig> rig =
        tree ? viduvaziziv::readRig(*tree, std::move(current)) : std::nullopt;
    if (!templateNode || !chassisNode || !rig) {
        return 1;
    }
    std::vector<CNode*> gearNodes;
    for (const viduvaziziv::SavedGear& gear : rig->gears) {
        gearNodes.push_back(host->getNode(gear.name));
    }
    // Without a single gear there is no drive gear to run a frame with.
    if (std::all_of(gearNodes.begin(), gearNodes.end(), [](const CNode* node) { return node == nullptr; })) {
        return 1;
    }
    templateStep = templateNode;
    keepOutOfAnimation(templateStep);
    chassi = std::make_unique<CChassiNode>(this, "chassi");
    chassi->node = chassisNode;
    keepOutOfAnimation(chassi->node);
    applySettings(*rig);
    // gearNodes runs parallel to rig->gears, so one index serves both. A gear without a node is
    // reported and left out; of three saved gears with the second one lost, the first and third
    // are loaded and close up in the list.
    for (std::size_t index = 0; index < gearNodes.size(); ++index) {
        if (gearNodes[index]) {
            gears.push_back(new CGear(this, rig->gears[index], gearNodes[index]));
        } else {
            host->messageBox("Could not load gear", "", 0);
        }
    }
    driveGear = gears.front();
    // Unlike the template step and the chassis, this helper is not required: a missing one is made
    // anew.
    trackDirection = host->getNode("TrackDirection");
    if (trackDirection) {
        keepOutOfAnimation(trackDirection);
    } else {
        createTrackDirection();
    }
    if (rig->chain) {
        restoreChain(*rig->chain);
    }
    return 0;
}

void CViduvaZizivObject::applySettings(const viduvaziziv::SavedRig& rig) {
    // Settings and display flags are separate tables, as in onSave, and both have to be copied.
    savetable::copyRows(viduvaziziv::settingRows(unchanged(rig)), viduvaziziv::settingRows(*this));
    savetable::copyRows(viduvaziziv::displayFlagRows(unchanged(rig)), viduvaziziv::displayFlagRows(*this));
}

// Each kind of lost link is told once with the number of steps it hit: a chain has hundreds.
void CViduvaZizivObject::restoreChain(const viduvaziziv::SavedChain& saved) {
    viduvaziziv::StepLoadFaults faults;
    // builtChains owns the chain, and chain is only a pointer to the current one. It stays valid
    // as the vector grows, because the vector moves the unique_ptr and not the chain.
    builtChains.push_back(std::make_unique<CChain>(this, saved, faults));
    chain = builtChains.back().get();
    const std::pair<int, const char*> told[] = {{faults.missingNode, "Could not load Step "},
                                                {faults.missingNextGear, "Could not load nextGear "},
                                                {faults.missingPreviousGear, "Could not load previousGear "}};
    // Three steps without a node give one message, "Could not load Step (3 steps)"; a kind that
    // hit no step is not mentioned. The chain is kept in either case.
    for (const auto& [count, text] : told) {
        if (count > 0) {
            host->messageBox(text + stepCountText(count), "", 0);
        }
    }
}

} // namespace kiv::mrl::addon
