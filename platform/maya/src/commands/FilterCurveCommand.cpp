/*
 * Computes new keys in two passes: each angular curve is unwrapped by itself, then the three
 * rotation curves of one transform, when all are given with matching key times, are filtered
 * together and replace those first results. The old and new keys of each curve are stored, and
 * doIt writes them by calling redoIt, so the first run and a redo take the same path. No key
 * changes until every name has been resolved.
 */
#include "FilterCurveCommand.h"

#include <standin/ArgParser.h>
#include <standin/PlugPath.h>

#include <standin/Scene.h>

#include <array>
#include <cmath>
#include <map>

namespace standin {

namespace {

constexpr double pi = 3.14159265358979323846;

// The angle shifted by whole turns to lie within half a turn of the reference.
double nearest(double angle, double reference) {
    // Angles are in radians. For 3.5 against -3.0 the difference of 6.5 rounds to one turn, which
    // gives about -2.78.
    return angle - 2.0 * pi * std::round((angle - reference) / (2.0 * pi));
}

// Each key is compared with its predecessor after that one was shifted, so a shift carries onward:
// 170, -170, -150 degrees become 170, 190, 210. The first key is the anchor and keeps its value;
// an empty list stays empty.
std::vector<AnimKey> unwrapped(std::vector<AnimKey> keys) {
    for (size_t i = 1; i < keys.size(); ++i)
        keys[i].value = nearest(keys[i].value, keys[i - 1].value);
    return keys;
}

using Rotation = std::array<double, 3>;

// Of the two sets of angles that give the key's rotation, each brought within half a turn of the
// previous key's angles, the one that moves least.
Rotation continuing(const Rotation& angles, const Rotation& previous) {
    // In degrees, (180, 89, 180) after (0, 89, 0) moves 360 in total as it stands, but its flipped
    // form (360, 91, 360) shifts to (0, 91, 0) and moves only 2, so the flipped form wins.
    const Rotation flipped = {angles[0] + pi, pi - angles[1], angles[2] + pi};
    Rotation best{};
    double bestDistance = 0.0;
    for (const Rotation* candidate : {&angles, &flipped}) {
        Rotation shifted{};
        double distance = 0.0;
        for (size_t axis = 0; axis < 3; ++axis) {
            shifted[axis] = nearest((*candidate)[axis], previous[axis]);
            distance += std::fabs(shifted[axis] - previous[axis]);
        }
        // The unflipped angles come first and are taken unconditionally, so the initial zero
        // distance is never compared. The strict comparison keeps them on a tie.
        if (candidate == &angles || distance < bestDistance) {
            best = shifted;
            bestDistance = distance;
        }
    }
    return best;
}

// Filtering three curves together pairs their keys by index, so the counts must match and each
// pair of times must agree within the tolerance.
bool sameTimes(const std::vector<AnimKey>& a, const std::vector<AnimKey>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i].time - b[i].time) > AnimCurveData::timeTolerance)
            return false;
    return true;
}

// The axis (0, 1, 2) of the transform's rotation the curve drives, with the transform; -1 for none.
int drivenRotation(const NodePtr& curve, const Node*& transform) {
    // Adding the axis number to 'X' gives the letter, so axis 1 looks for rotateY. The first
    // matching connection decides, and the transform is set only when one matches.
    for (const auto& connection : Scene::instance().outgoing(*curve, nullptr)) {
        const std::string& name = connection.destination.attribute->longName;
        for (int axis = 0; axis < 3; ++axis)
            if (name == std::string("rotate") + static_cast<char>('X' + axis) &&
                connection.destination.node->hasFn(MFn::kTransform)) {
                transform = connection.destination.node.get();
                return axis;
            }
    }
    return -1;
}

} // namespace

std::map<NodePtr, std::vector<AnimKey>> FilterCurveCommand::filteredKeys(const std::vector<NodePtr>& curves) {
    std::map<NodePtr, std::vector<AnimKey>> result;
    std::map<const Node*, std::array<NodePtr, 3>> rotations;
    for (const auto& curve : curves) {
        if (!curve->hasFn(MFn::kAnimCurveTimeToAngular))
            continue;
        // Every angular curve gets an entry here, which stands unless the joint pass below
        // replaces it. Curves of other kinds get none and so are never written.
        result[curve] = unwrapped(curve->curve().keys());
        const Node* transform = nullptr;
        const int axis = drivenRotation(curve, transform);
        if (axis >= 0)
            rotations[transform][static_cast<size_t>(axis)] = curve;
    }
    for (const auto& [transform, axes] : rotations) {
        if (!axes[0] || !axes[1] || !axes[2])
            continue;
        std::array<std::vector<AnimKey>, 3> keys;
        // The joint pass starts again from the curve's own keys, not from the unwrapped ones.
        for (size_t axis = 0; axis < 3; ++axis)
            keys[axis] = axes[axis]->curve().keys();
        if (!sameTimes(keys[0], keys[1]) || !sameTimes(keys[0], keys[2]))
            continue;
        for (size_t i = 1; i < keys[0].size(); ++i) {
            // The previous angles come from keys this loop has already rewritten, so each choice
            // follows on from the last. Key 0 keeps its angles.
            const Rotation previous = {keys[0][i - 1].value, keys[1][i - 1].value, keys[2][i - 1].value};
            const Rotation next =
                continuing({keys[0][i].value, keys[1][i].value, keys[2][i].value}, previous);
            for (size_t axis = 0; axis < 3; ++axis)
                keys[axis][i].value = next[axis];
        }
        for (size_t axis = 0; axis < 3; ++axis)
            result[axes[axis]] = keys[axis];
    }
    return result;
}

MStatus FilterCurveCommand::doIt(const MArgList& arguments) {
    ArgParser parser("filterCurve", {});
    MStatus status = parser.parse(arguments);
    if (!status)
        return status;
    std::vector<NodePtr> curves;
    for (const auto& word : parser.positional()) {
        NodePtr curve;
        status = PlugPath::resolveNode(word, curve);
        // The kind is checked only after the name resolved, since the curve is not set otherwise.
        if (status && !curve->hasFn(MFn::kAnimCurve))
            status = MStatus(MStatus::kInvalidParameter, word + " is not an animation curve");
        if (!status)
            return parser.fail(status.errorString().str());
        curves.push_back(curve);
    }
    // The present keys are stored before redoIt overwrites them; undo has no other source for
    // them.
    for (auto& [curve, keys] : filteredKeys(curves))
        filtered_.push_back({curve, curve->curve().keys(), std::move(keys)});
    return redoIt();
}

MStatus FilterCurveCommand::undoIt() {
    for (auto it = filtered_.rbegin(); it != filtered_.rend(); ++it)
        it->curve->curve().setKeys(it->before);
    return MStatus::kSuccess;
}

MStatus FilterCurveCommand::redoIt() {
    for (const auto& entry : filtered_)
        entry.curve->curve().setKeys(entry.after);
    return MStatus::kSuccess;
}

} // namespace standin
