// The track's path round the wheels, measured in the drive wheel's space: the tangent segments
// between tracked wheels, the arcs they wrap, the steps that fit and the gap that fits them.
#include "crawlertracks/Track.h"

#include "common/RigMath.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Wheel = CrawlerTracks::Wheel;
using Matrix = CrawlerTracks::Matrix;
using Vector3 = CrawlerTracks::Vector3;

constexpr double fullTurn = 2 * M_PI;
const char* const tooFewSteps =
    "Track could not be created. Number of steps was set to less than 1. Increase "
    "number of steps to create the track.";

// The track line's offset from the wheel's centre in drive units: outside an inner wheel, inside
// an outer one.
double signedTrackRadius(Wheel& wheel, double halfThickness, double driveScaleZ, double t) {
    // World lengths become drive units here. A radius of 1.75 with half a thickness of 0.25 and a
    // drive scale of 2 gives 1 for an inner wheel and -1 for an outer one.
    const double offset = (wheel.getRadius(t) + halfThickness) / driveScaleZ;
    return wheel.innerWheel ? offset : -offset;
}

// A segment's normal is carried relative to its end wheel: turned inward for an outer one.
Vector3 normalSeenFrom(const Wheel& wheel, const Vector3& normal) {
    // A tangent offset is the normal times the signed radius, so after this flip the vector points
    // from the wheel's centre to where the track touches it, for both kinds of wheel.
    return wheel.innerWheel ? normal : -normal;
}

// The angle the track turns round wheel j between the segment arriving (a, normal u) and the one
// leaving (b, normal v).
double wrapAngle(const Wheel& j, const Vector3& u, const Vector3& a, const Vector3& v, const Vector3& b) {
    // Rounding can take the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp. The result spans only 0 to half a turn. The tests below find a longer wrap:
    // the track then leaves heading outward along u, or touches last at a point behind its
    // arriving direction. With u = +y, a = +z, v = -z and b = +y the angle is 90 degrees, b.dot(u)
    // is 1, and the wrap is 360 - 90 = 270.
    const double turn = std::acos(std::clamp(u.dot(v), -1.0, 1.0));
    if (!j.innerWheel) {
        return b.dot(u) > 0 || a.dot(v) < 0 ? fullTurn - turn : turn;
    }
    if (a.dot(b) < 0 || b.dot(u) < 0) {
        return b.dot(u) >= 0 || a.dot(v) < 0 ? fullTurn - turn : turn;
    }
    // The track runs on past an inner wheel without bending back round it, so it wraps nothing.
    return 0;
}

} // namespace

double CrawlerTracks::getGlobalTrackGap(double t) {
    // trackGap is kept in the drive wheel's units along z: 0.1 at a drive scale of 2 is 0.2 in the
    // world.
    return trackGap * driveWheel->getNodeWorldTransform(t).getScaleVector().z;
}

double CrawlerTracks::getInFrameTrackGap(double t) {
    const Vector3 driveScale = driveWheel->getNodeWorldTransform(t).getScaleVector();
    return trackGap * (getFrameWorldTransform(t).inverse() * driveScale).z;
}

bool CrawlerTracks::getDirections(Wheel* a, Wheel* b, Vector3& dir, Vector3& normal, Vector3& offsetA,
                                  Vector3& offsetB, double t) {
    const Matrix drive = driveWheel->getNodeWorldTransform(t);
    const Matrix toDrive = drive.inverse();
    const Vector3 d = (toDrive * b->getNodeWorldTransform(t)).getTranslation() -
                      (toDrive * a->getNodeWorldTransform(t)).getTranslation();
    // Coincident centres have no common tangent. The outputs are zeroed and false is returned,
    // which refusesCoincidentWheels turns into a message.
    const double q = d.getSquaredLength();
    if (q == 0) {
        dir = normal = offsetA = offsetB = Vector3(0, 0, 0);
        return false;
    }
    const double halfThickness = getTrackDimensions(t).y / 2;
    const double driveScaleZ = drive.getScaleVector().z;
    const double ra = signedTrackRadius(*a, halfThickness, driveScaleZ, t);
    const double rb = signedTrackRadius(*b, halfThickness, driveScaleZ, t);
    normal = commonTangentNormal(d, ra - rb);
    offsetA = normal * ra;
    offsetB = normal * rb;
    // Runs from the touching point on a to the one on b. With equal signed radii the offsets
    // cancel and dir is just d.
    dir = d + offsetB - offsetA;
    return true;
}

std::size_t CrawlerTracks::nextTrackedWheel(std::size_t index) const {
    // Searches cyclically from the wheel after index: with four wheels, 3 tries 0, 1 and 2. The
    // start itself is never tested, so a returned index equal to the argument means no other wheel
    // is tracked, and says nothing of the wheel itself.
    for (std::size_t step = 1; step < wheels.size(); ++step) {
        const std::size_t next = (index + step) % wheels.size();
        if (wheels[next]->trackWheel) {
            return next;
        }
    }
    return index;
}

CrawlerTracks::Segment CrawlerTracks::segment(std::size_t from, std::size_t to, double t) {
    Segment result;
    getDirections(wheels[from], wheels[to], result.dir, result.normal, result.offsetA, result.offsetB, t);
    return result;
}

bool CrawlerTracks::walkTrackLoop(
    double t, const std::function<void(std::size_t, std::size_t, const Segment&, double)>& visit,
    std::size_t& lone) {
    const std::size_t first = nextTrackedWheel(0);
    Segment arriving = segment(0, first, t);
    arriving.normal = normalSeenFrom(*wheels[first], arriving.normal);
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        if (!wheels[i]->trackWheel) {
            continue;
        }
        const std::size_t j = nextTrackedWheel(i);
        const std::size_t k = nextTrackedWheel(j);
        // From a tracked wheel i this holds only when i is the single tracked wheel, so it happens
        // before any visit. With no tracked wheel at all the walk returns true without a visit and
        // leaves lone as it was.
        if (j == k) {
            lone = j;
            return false;
        }
        Segment leaving = segment(j, k, t);
        const Vector3 u = arriving.normal.normalized();
        const Vector3 a = arriving.dir.normalized();
        // The same segment is seen from two wheels: its normal is turned for j here, where it
        // leaves, and for k below, where it arrives on the next round. Three tracked wheels give
        // the visits 0 to 1, 1 to 2 and 2 to 0.
        const Vector3 v = normalSeenFrom(*wheels[j], leaving.normal).normalized();
        const Vector3 b = leaving.dir.normalized();
        visit(i, j, arriving, wrapAngle(*wheels[j], u, a, v, b));
        leaving.normal = normalSeenFrom(*wheels[k], leaving.normal);
        arriving = leaving;
    }
    return true;
}

double CrawlerTracks::calculateTrackLength(double t) {
    if (wheels.empty()) {
        return 0;
    }
    const double thickness = getTrackDimensions(t).y;
    if (wheels.size() == 1) {
        return wheels[0]->trackWheel ? fullTurn * (wheels[0]->getRadius(t) + thickness / 2) : 0;
    }
    const double driveScaleZ = driveWheel->getNodeWorldTransform(t).getScaleVector().z;
    double length = 0;
    std::size_t lone = 0;
    const auto add = [&](std::size_t, std::size_t j, const Segment& arriving, double wrap) {
        // Radii are world lengths but the segment is in drive units, so only the segment is scaled
        // back. Two inner wheels of radius 1, 5 apart, with thickness 0.2 and drive scale 1, add
        // 1.1 * pi + 5 each, about 16.9 in all.
        length += (wheels[j]->getRadius(t) + thickness / 2) * wrap + arriving.dir.getLength() * driveScaleZ;
    };
    if (!walkTrackLoop(t, add, lone)) {
        // One tracked wheel: the track wraps it whole.
        return fullTurn * (wheels[lone]->getRadius(t) + thickness);
    }
    return length;
}

std::vector<ClosedLoopPiece> CrawlerTracks::measureTrackLoop(double t) {
    std::vector<ClosedLoopPiece> loop;
    // nextTrackedWheel(0) falls back to 0, so this one test tells whether any wheel is tracked.
    if (wheels.empty() || !wheels[nextTrackedWheel(0)]->trackWheel) {
        return loop;
    }
    const Matrix toDrive = driveWheel->getNodeWorldTransform(t).inverse();
    const double halfThickness = getTrackDimensions(t).y / 2;
    const double driveScaleZ = driveWheel->getNodeWorldTransform(t).getScaleVector().z;
    const auto centre = [&](std::size_t index) {
        return (toDrive * wheels[index]->getNodeWorldTransform(t)).getTranslation();
    };
    const auto rim = [&](std::size_t index) {
        return std::abs(signedTrackRadius(*wheels[index], halfThickness, driveScaleZ, t));
    };
    const auto sense = [&](std::size_t index) { return wheels[index]->innerWheel ? 1.0 : -1.0; };
    std::size_t lone = 0;
    const auto add = [&](std::size_t i, std::size_t j, const Segment& arriving, double wrap) {
        // Each piece begins where the one before ended, so a distance along the path falls in one
        // piece. Each visit adds the straight run from i, then the arc round j: a run of 5 and an
        // arc of 3.46 begin at 0 and 5, and the next run at 8.46.
        const double begin = loop.empty() ? 0 : loop.back().begin + loop.back().length;
        const double run = arriving.dir.getLength();
        loop.push_back({false, centre(i) + arriving.offsetA, arriving.dir.normalized(), 0, 1, begin, run});
        loop.push_back({true, centre(j), arriving.offsetB.normalized(), rim(j), sense(j), begin + run,
                        wrap * rim(j)});
    };
    // A single wheel skips the walk, and lone stays 0. The circle then starts at the wheel's own
    // second axis, as no segment gives a touching point.
    if (wheels.size() == 1 || !walkTrackLoop(t, add, lone)) {
        const Vector3 start = (toDrive * wheels[lone]->getNodeWorldTransform(t)).getAxis(1).normalized();
        loop.push_back({true, centre(lone), start, rim(lone), sense(lone), 0, fullTurn * rim(lone)});
    }
    return loop;
}

// A gap of exactly minus the step length counts as below it: the pitch would be 0.
int CrawlerTracks::calculateNrSteps(double t) {
    const double stepLength = getTrackDimensions(t).z;
    double gap = getGlobalTrackGap(t);
    if (gap <= -stepLength) {
        gap = 0;
    }
    const double pitch = stepLength + gap;
    // The cast drops the fraction, so the steps never overfill the track: length 16.9 at pitch 0.6
    // gives 28. The test keeps a zero step length with no gap from dividing by 0.
    return pitch > 0 ? static_cast<int>(calculateTrackLength(t) / pitch) : 0;
}

// One step leaves no gap to share: the user is told and the gap stays.
double CrawlerTracks::calculateGap(double t) {
    if (nrSteps <= 0) {
        return 0;
    }
    if (nrSteps == 1) {
        host->messageBox(tooFewSteps, "", 0);
        return trackGap;
    }
    const double stepLength = getTrackDimensions(t).z;
    // A closed loop of N steps has N gaps.
    const double gap = (calculateTrackLength(t) - nrSteps * stepLength) / nrSteps;
    if (gap <= -stepLength) {
        return stepLength;
    }
    // Back to drive units, the inverse of getGlobalTrackGap. Length 16.9 with 28 steps of 0.5
    // leaves 2.9, or about 0.104 a step, and is stored as 0.052 at a drive scale of 2.
    return gap / driveWheel->getNodeWorldTransform(t).getScaleVector().z;
}

bool CrawlerTracks::refusesCoincidentWheels(double t) {
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const std::size_t j = nextTrackedWheel(i);
        // Only neighbours in track order are compared, as only they share a segment; j equal to i
        // is a lone tracked wheel.
        if (!wheels[i]->trackWheel || j == i) {
            continue;
        }
        Vector3 dir, normal, offsetA, offsetB;
        if (!getDirections(wheels[i], wheels[j], dir, normal, offsetA, offsetB, t)) {
            const std::string prefix = host->getOwnerName() + "_";
            host->messageBox("Track could not be created. " + prefix + wheels[i]->name + " and " + prefix +
                                 wheels[j]->name + " have the same position.",
                             "", 0);
            return true;
        }
    }
    return false;
}

// The gap argument is ignored: the gap follows from nrSteps, which has to be set beforehand.
// Coincident wheels are refused before the length is measured. trackGap is updated before the
// dialog refresh, and the Track gets the gap in world units. The caller receives the new track;
// the member track is not set here.
CrawlerTracks::Track* CrawlerTracks::createTrack(double density, double, double t) {
    if (nrSteps < 2) {
        host->messageBox(tooFewSteps, "", 0);
        return nullptr;
    }
    if (refusesCoincidentWheels(t)) {
        return nullptr;
    }
    trackGap = calculateGap(t);
    const double gap = getGlobalTrackGap(t);
    host->updateConfigDlg();
    return new Track(this, density, gap, nrSteps, t);
}

// Has to run before loadTrack while the bodies still live, as the load rebuilds them from the
// records refreshed here. Both do nothing without a track.
void CrawlerTracks::saveTrack() {
    if (track) {
        track->saveTrackActorsToDesc();
    }
}

void CrawlerTracks::loadTrack() {
    if (track) {
        track->createTrackActorsFromDesc();
    }
}

} // namespace kiv::mrl::addon
