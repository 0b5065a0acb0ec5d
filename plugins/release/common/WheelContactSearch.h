#pragma once

#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

#include <limits>

namespace kiv::mrl {
class CSnapshot_Mesh;
}

namespace kiv::mrl::addon {

// One wheel's search for the ground along its suspension line, as the wheeled vehicles with a single
// ground under their gravity arrow make it each frame: the plane y = 0, or a ground mesh with the fan
// of rays around the rim, a search from above that climbs while its ray misses, and a wheel that hangs
// when it finds nothing within reach. What differs between the vehicles comes in as numbers.
class WheelContactSearch {
public:
    using Vector3 = util::Vector3<double>;
    using Matrix = util::Matrix<double>;

    // The suspension line: the wheel's rest centre, the body's unit up axis, the unit axle, the
    // radius, how far the edge rays lie from the centre, how far the search's start climbs while its
    // ray misses and the height above the rest centre where it stops climbing; the search from above
    // may run beside the line, the wheel's centre staying on it.
    struct Line {
        Vector3 mount;
        Vector3 up;
        Vector3 axle;
        double radius;
        double edgeOffset;
        double climb;
        double climbLimit;
        Vector3 searchOffset{};
    };
    // How far the wheel reaches down, how far a hanging wheel sinks per update, whether ground found
    // beyond reach lets it hang, whether the centre is first put back on the line, and the normal a
    // wheel found by the search from above reports: the body's up axis, or the mesh's. A fan that
    // touched the rim spares the search from above only while the centre lies within skipWithin of
    // the rest centre.
    struct Suspension {
        double reach;
        double sink;
        bool hangsBeyondReach;
        bool startsOnTheLine;
        bool upAsFoundNormal;
        double skipWithin = std::numeric_limits<double>::infinity();
    };
    // Which rays of the fan a wheel casts: both ways from straight down, or only toward one side.
    enum class FanSpread { bothWays, positiveOnly, negativeOnly };
    // "Ray Multiplier", "Degrees Per Ray" and "Cast Rays at Wheel Edges" as saved; whether the edge
    // rows also run after the search from above.
    struct Fan {
        int rayMultiplier;
        double degreesPerRay;
        bool edgeRows;
        FanSpread spread = FanSpread::bothWays;
        bool edgeRowsAfterSearch = true;
    };

    // The ground's frame both ways; centre, delta, in-air flag and normal start as the wheel left them.
    WheelContactSearch(const Line& line, const Suspension& suspension, const Fan& fan,
                       const Matrix& worldToGround, const Matrix& groundToWorld);

    // The wheel one radius above the plane y = 0 along the line.
    void standOnFlatGround();
    // The wheel on the mesh; twoBackY is the wheel's height two updates back, which raises the
    // search's start for a wheel that fell fast.
    void searchTheMesh(CSnapshot_Mesh& mesh, double twoBackY);

    Vector3 centre;
    // The gap to the rest centre, or the hang while in the air.
    double delta = 0;
    bool inAir = false;
    // In the ground's frame, as the mesh reports it, except the body's up axis where that stands.
    Vector3 normal{0, 1, 0};

private:
    // Saved data sizes the fan: held to rays and angles that end.
    static constexpr int maximumRayMultiplier = 100;
    static constexpr double minimumDegreesPerRay = 0.1;
    static constexpr double maximumDegreesPerRay = 89;
    // The search from above climbs at most this often while its ray misses.
    static constexpr int maximumClimbs = 1000;
    // A fan ray's hit this far out of the rim still counts as touching it.
    static constexpr double rimTolerance = 1.00001;

    static constexpr int maximumRaysEachWay = maximumRayMultiplier - 1;

    // A fan ray k: the cosine and sine of its turn from straight down, and its direction in the
    // ground's frame, made unit there. Every row and pass of the search casts the same ones.
    struct FanRay {
        double cosine;
        double sine;
        double along[3];
    };

    void projectOntoTheLine();
    // The fan's rays, once for the search.
    void aimTheFan();
    // A world ray through the ground's frame; the world length and, unless hitNormal is null, the
    // mesh's normal of a hit. Most hits are not used, and their normal is the dearer half of the
    // mesh's answer: a used one asks the same ray once more for it.
    bool cast(CSnapshot_Mesh& mesh, const Vector3& origin, const Vector3& direction, double& length,
              Vector3* hitNormal) const;
    // The same with the direction already in the ground's frame and unit there.
    bool castAlong(CSnapshot_Mesh& mesh, const Vector3& origin, const Vector3& along, double& length,
                   Vector3* hitNormal) const;
    // Rays k = -n..n from the centre or an edge (-1, +1), k = 0 only where asked, the centre first
    // put back on the line where asked; whether one touched the rim.
    bool castFan(CSnapshot_Mesh& mesh, int edge, bool withStraightDown, bool reproject);
    bool touchesTheRim(CSnapshot_Mesh& mesh, const Vector3& origin, int k);
    void searchFromAbove(CSnapshot_Mesh& mesh, double twoBackY);
    void hang();

    Line line;
    Suspension suspension;
    Fan fan;
    const Matrix& worldToGround;
    const Matrix& groundToWorld;
    Vector3 start;
    double offset;
    int raysEachWay = 0;
    double step = 0;
    // Rays -raysEachWay .. raysEachWay at k + maximumRaysEachWay, those of the spread filled in.
    FanRay fanRays[2 * maximumRaysEachWay + 1];
};

} // namespace kiv::mrl::addon
