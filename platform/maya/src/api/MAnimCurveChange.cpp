#include <maya/MAnimCurveChange.h>

#include <standin/Node.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

constexpr std::size_t transformChannelCount = 9;
constexpr std::size_t fewestSlots = 16;

std::size_t slotHash(const standin::Node* curve) {
    const std::uint64_t spread = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(curve)) *
                                 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(spread ^ (spread >> 29));
}

} // namespace

MAnimCurveChange::Kept MAnimCurveChange::KeptCurves::of(const standin::Node* curve) const {
    if (slots_.empty())
        return Kept::AddedKeys;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = slotHash(curve) & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot].first == curve)
            return slots_[slot].second;
        if (!slots_[slot].first)
            return Kept::AddedKeys;
    }
}

void MAnimCurveChange::KeptCurves::mark(const standin::Node* curve, Kept kept) {
    if (2 * (used_ + 1) > slots_.size())
        grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = slotHash(curve) & mask;
    while (slots_[slot].first && slots_[slot].first != curve)
        slot = (slot + 1) & mask;
    if (!slots_[slot].first)
        ++used_;
    slots_[slot] = {curve, kept};
}

void MAnimCurveChange::KeptCurves::grow() {
    const auto marked = std::move(slots_);
    slots_.assign(std::max(fewestSlots, 2 * marked.size()), {nullptr, Kept::AddedKeys});
    used_ = 0;
    for (const auto& [curve, kept] : marked)
        if (curve)
            mark(curve, kept);
}

// The curve's keys from the first one the edit may touch on, before the edit; those after it are
// taken when it is undone, after the later edits have been undone. The keys before the first stay
// as they are all along.
struct MAnimCurveChange::CurveKeys {
    CurveKeys(const std::shared_ptr<standin::Node>& curve, std::size_t first)
        : curve(curve), first(first), before(curve->curve().keys().begin() + offset(first),
                                             curve->curve().keys().end()) {}

    void undo() {
        auto& keys = curve->curve().mutableKeys();
        after.assign(keys.begin() + offset(first), keys.end());
        replaceTail(keys, before);
    }
    void redo() { replaceTail(curve->curve().mutableKeys(), after); }

    static std::ptrdiff_t offset(std::size_t index) { return static_cast<std::ptrdiff_t>(index); }
    void replaceTail(std::vector<standin::AnimKey>& keys, const std::vector<standin::AnimKey>& tail) const {
        keys.resize(first);
        keys.insert(keys.end(), tail.begin(), tail.end());
    }

    std::shared_ptr<standin::Node> curve;
    std::size_t first;
    std::vector<standin::AnimKey> before;
    std::vector<standin::AnimKey> after;
};

struct MAnimCurveChange::KeyAdded {
    KeyAdded(const std::shared_ptr<standin::Node>& curve, const standin::AnimKey& key)
        : curve(curve), added(key) {
        size_t index = 0;
        if (curve->curve().find(key.time, index))
            replaced = curve->curve().keys()[index];
    }

    void undo() {
        size_t index = 0;
        if (!curve->curve().find(added.time, index))
            return;
        if (replaced)
            curve->curve().mutableKeys()[index] = *replaced;
        else
            curve->curve().removeKey(index);
    }
    void redo() { curve->curve().addKey(added); }

    std::shared_ptr<standin::Node> curve;
    standin::AnimKey added;
    std::optional<standin::AnimKey> replaced;
};

MAnimCurveChange::MAnimCurveChange() = default;

MAnimCurveChange::~MAnimCurveChange() = default;

// An edit after a curve's whole keys were kept is covered by them.
void MAnimCurveChange::recordBefore(const std::shared_ptr<standin::Node>& curve) {
    if (keptCurves_.of(curve.get()) != Kept::WholeCurve) {
        keptCurves_.mark(curve.get(), Kept::WholeCurve);
        curvesKept_.emplace_back(curve, 0);
    }
    undone_ = false;
}

void MAnimCurveChange::recordKeysFrom(const std::shared_ptr<standin::Node>& curve, double time) {
    const std::size_t first = curve->curve().firstKeyFrom(time);
    if (first == 0) {
        recordBefore(curve);
        return;
    }
    const Kept kept = keptCurves_.of(curve.get());
    if (kept != Kept::WholeCurve) {
        if (kept == Kept::AddedKeys)
            keptCurves_.mark(curve.get(), Kept::KeysFrom);
        curvesKept_.emplace_back(curve, first);
    }
    undone_ = false;
}

void MAnimCurveChange::recordKeyAdded(const std::shared_ptr<standin::Node>& curve,
                                      const standin::AnimKey& key) {
    const Kept kept = keptCurves_.of(curve.get());
    // Undone before any added key, the key must be kept with the curve's other kept keys.
    if (kept == Kept::KeysFrom) {
        recordKeysFrom(curve, key.time);
        return;
    }
    if (kept == Kept::AddedKeys) {
        // A change mostly holds one transform's channels, keyed together: room for them at once
        // spares growing the list key by key.
        if (keysAdded_.capacity() == 0)
            keysAdded_.reserve(transformChannelCount);
        keysAdded_.emplace_back(curve, key);
    }
    undone_ = false;
}

MStatus MAnimCurveChange::undoIt() {
    if (undone_)
        return MStatus::kSuccess;
    for (auto it = curvesKept_.rbegin(); it != curvesKept_.rend(); ++it)
        it->undo();
    for (auto it = keysAdded_.rbegin(); it != keysAdded_.rend(); ++it)
        it->undo();
    undone_ = true;
    return MStatus::kSuccess;
}

MStatus MAnimCurveChange::redoIt() {
    if (!undone_)
        return MStatus::kSuccess;
    for (auto& edit : keysAdded_)
        edit.redo();
    for (auto& edit : curvesKept_)
        edit.redo();
    undone_ = false;
    return MStatus::kSuccess;
}
