#pragma once

#include "vivodivud/CVivodivudObject.h"

#include "sdk/CUndo.h"

#include "kiv/util/AVar_Linear.h"

#include <vector>

namespace kiv::mrl::addon {

// Gives back what a take does to the gun's rounds that the records of their nodes do not: the
// order of the live list, which the nodes' undo and redo append to, and the keys of the rounds that
// go on in the take, which it cuts at its start and keys on. Made at the take's start before any
// round changes, so that its undo runs after the nodes' and its redo before theirs.
class CVivodivudRoundsUndo final : public CUndo {
public:
    // The live list and the keys of the rounds fired before t0.
    CVivodivudRoundsUndo(Vivodivud& gun, double t0);

    // Swaps the kept keys with the rounds' own once, then puts the live list back in its order.
    void undo(bool first) override;
    // Swaps the keys back; the nodes' redo that follows takes the list on.
    void redo() override;

private:
    struct Keys {
        Vivodivud::Bullet* bullet;
        util::AVar_Linear<Vivodivud::Vector3> velocity;
        util::AVar_Linear<double> angularVelocity;
    };

    void swapKeys();
    void restoreOrder();

    Vivodivud* gun;
    std::vector<Vivodivud::Bullet*> order;
    std::vector<Keys> keys;
    bool undone = false;
};

} // namespace kiv::mrl::addon
