#include "vivodivud/CVivodivudRoundsUndo.h"

#include <unordered_set>
#include <utility>

namespace kiv::mrl::addon {

CVivodivudRoundsUndo::CVivodivudRoundsUndo(Vivodivud& gun, double t0) : gun(&gun), order(gun.bullets) {
    for (Vivodivud::Bullet* bullet : order) {
        if (bullet->flight.creationTime < t0) {
            keys.push_back({bullet, bullet->flight.velocity, bullet->flight.angularVelocity});
        }
    }
}

void CVivodivudRoundsUndo::undo(bool) {
    if (!undone) {
        swapKeys();
        undone = true;
    }
    restoreOrder();
}

void CVivodivudRoundsUndo::redo() {
    if (undone) {
        swapKeys();
        undone = false;
    }
}

void CVivodivudRoundsUndo::swapKeys() {
    using std::swap;
    for (Keys& kept : keys) {
        swap(kept.velocity, kept.bullet->flight.velocity);
        swap(kept.angularVelocity, kept.bullet->flight.angularVelocity);
    }
}

// The rounds of the saved order that are live again come first, in that order; a live round the
// order does not know keeps its place after them.
void CVivodivudRoundsUndo::restoreOrder() {
    const std::unordered_set<Vivodivud::Bullet*> live(gun->bullets.begin(), gun->bullets.end());
    const std::unordered_set<Vivodivud::Bullet*> ordered(order.begin(), order.end());
    std::vector<Vivodivud::Bullet*> restored;
    for (Vivodivud::Bullet* bullet : order) {
        if (live.count(bullet)) {
            restored.push_back(bullet);
        }
    }
    for (Vivodivud::Bullet* bullet : gun->bullets) {
        if (!ordered.count(bullet)) {
            restored.push_back(bullet);
        }
    }
    gun->bullets = std::move(restored);
}

} // namespace kiv::mrl::addon
