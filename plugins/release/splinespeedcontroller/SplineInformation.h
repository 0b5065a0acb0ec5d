#pragma once

#include "splinespeedcontroller/CCurve.h"

#include "sdk/CInterface.h"
#include "sdk/CUndo.h"

#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

#include <vector>

namespace kiv::mrl::addon {

// A path the carriage can run along, walked by fractions of its arc length at a scene time. The
// base has no path: every point and tangent is zero, the length 0.
class SplineInformation {
public:
    using Vector = util::Vector3<double>;

    SplineInformation() = default;
    SplineInformation(const SplineInformation&) = delete;
    SplineInformation& operator=(const SplineInformation&) = delete;
    // The core removes a tool's scene nodes itself, also after the tool object is gone, so
    // destroying a path frees memory only.
    virtual ~SplineInformation() = default;

    virtual Vector getWorldTangent(double fraction, double time);
    virtual Vector getTangent(double fraction, double time);
    virtual Vector getWorldPosition(double fraction, double time);
    virtual Vector getPosition(double fraction, double time);
    virtual double getLength(double time);
    virtual double getWorldLength(double time);
    virtual bool isSpline(double time);

    // The path's scene node, or null.
    CNode* node = nullptr;
    // The tool's host when the path reaches its node through it, else null.
    CInterface* host = nullptr;
};

// The own curve with its display node "VexloCurve" and the points it was last built from.
class CCurveInformation : public SplineInformation, public CInterface::Callback {
public:
    // One input point of the curve.
    struct Point {
        double tensionIn = 1.0;
        double tensionOut = 1.0;
        Vector position;
    };

    // The curve's length as its tables stand; the time is ignored.
    double getLength(double time) override;
    // The world transform of the display node at the time; identity without host, node or snapshot.
    util::Matrix<double> getCurveWorldTransform(double time);
    // The linear t of the curve point closest to the target node, searched in steps of 0.01 and
    // then 0.001; toWorld maps the curve's coordinates into the world.
    double getClosestPointFromNode(const util::Matrix<double>& toWorld, CNode* target, double time);
    // Rebuilds the curve from the points with the current options; the tables follow on next use.
    void update(const std::vector<Point>& newPoints);

    void onNodeCreate(CNode* created) override;
    // A display node the user deletes is forgotten, so that nothing deletes it twice.
    void onNodeDelete(CNode* deleted) override;

    bool curveInitialized = false;
    // "End Curve Straight" and "Closed Curve".
    bool endStraight = true;
    bool closed = true;
    CCurve curve;
    // The options the current curve was built with.
    bool appliedClosed = false;
    bool appliedEndStraight = false;
    std::vector<Point> points;

private:
    Vector worldPointAt(const util::Matrix<double>& toWorld, double t);
};

// The undo record of a rebuild of the own curve: it restores the curve data, not its display
// node. A first curve (none before) is neither restored nor rebuilt.
class CCurveUndo : public CUndo {
public:
    using Point = CCurveInformation::Point;

    CCurveUndo(CCurveInformation* target, bool hasPointsBefore, std::vector<Point> pointsBefore,
               std::vector<Point> pointsAfter);

    void undo(bool really) override;
    void redo() override;

    std::vector<Point> pointsBefore;
    std::vector<Point> pointsAfter;
    bool undone = false;
    CCurveInformation* target;
    bool hasPointsBefore;
    bool closedBefore;
    bool endStraightBefore;
    bool closedAfter;
    bool endStraightAfter;

protected:
    ~CCurveUndo() override = default;

private:
    void rebuild(bool closedOption, bool endStraightOption, const std::vector<Point>& rebuiltPoints);
};

} // namespace kiv::mrl::addon
