#pragma once

#include "kiv/util/AVar_Latest.h"
#include "kiv/util/AVar_Linear.h"
#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiv::mrl::addon {

// Everything the gun's save data carry: the tree "bulletplugin" followed by the writer's version,
// holding the record "barrel" with the settings and the firing state, "bullets" with one record
// per live bullet, the four display flags and the instance's random seed.
struct CVivodivudSaveData {
    using Vector3 = util::Vector3<double>;

    // The version the tool writes, and the first that carries the press settings and count.
    static constexpr int VERSION = 20203;
    static constexpr int FIRST_PRESS_LAYOUT = 8105;

    struct Bullet {
        std::string name;
        util::AVar_Linear<Vector3> velocity;
        util::AVar_Linear<double> angularVelocity{0};
        double creationTime = 0;
        bool rotateBullet = true;
        // Absent in the data: the bullet computes its axis anew.
        std::optional<Vector3> rotationAxis;
    };

    double initSpeed = 300;
    double spreadAngle = 0;
    double gravity = 10;
    double angularVelocity = 10;
    double fireTimer = 1;
    double timeDelay = 0;
    bool timeDelayFire = false;
    bool fireOffline = false;
    int fireNthTime = 0;
    int fireFirstNthTime = 1;
    bool pitchBullet = true;
    double lifeTime = 5;
    double airResistance = 0;
    double elasticity = 0;
    double response = 1;
    double deltaValue = 0.2;
    double length = 4;
    double randomizeRotationSpeed = 0;
    double randomizeRotationAxis = 0;
    double recoilBack = 1;
    double recoilForward = 1;
    double recoilDepth = 40;
    util::AVar_Linear<double> recoil{0};
    util::AVar_Linear<double> currentRecoil{0};
    util::AVar_Nearest<double> timeDelayStart{0};
    util::AVar_Nearest<bool> timeDelayActivated{false};
    util::AVar_Latest<int> nrFirePressed{0};
    bool okToFire = true;
    int rateOfFire = 5;
    int bunchOfBullets = 1;
    std::vector<Bullet> bullets;
    bool hideHelpers = false;
    bool hideHelpersDuringRecording = false;
    bool hideCamera = true;
    bool hideCameraDuringRecording = true;
    // Older data carry none: the tool draws a fresh one and keeps it from then on.
    std::optional<std::uint32_t> randomSeed;
    // The writer's version, as read.
    int version = VERSION;

    // A new gun's data: each keyed value holds one key at 0.
    CVivodivudSaveData();

    // The serialised tree.
    std::vector<unsigned char> write() const;

    // Replaces the values from the serialised tree in the length bytes. Records a layout did not
    // have keep their values: the delay's, the press settings and count before FIRST_PRESS_LAYOUT,
    // the spin axis of a bullet and the seed. False, with nothing changed, when the data are
    // refused: a tree that does not parse to its end, a root whose name carries no version or one
    // beyond an int, a missing record, a payload not of its value's size, a keyed value that does
    // not parse, a bullet name without its closing zero byte, or a number that is not finite.
    bool read(const void* bytes, std::size_t length);
};

} // namespace kiv::mrl::addon
