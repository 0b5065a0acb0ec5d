/*
 * Evaluates a smooth curve through control vertices (CVs) and makes it addressable by distance, so
 * equal steps of t cover equal lengths. Two parameters are in play: the non-linear t is a share of
 * the summed straight chords between CVs, the linear t a share of the sampled arc length. A build
 * walks the non-linear t once, recording samples of both; a query then turns its linear t into a
 * non-linear one through these tables and evaluates the segment found there. Most queries build
 * stale tables first, but inserting CVs or changing the closed flag or accuracy does not mark them
 * stale, so fnInitialize or fnSetPrecalculationNeeded(true) has to follow such a change once
 * tables exist.
 */
#include "splinespeedcontroller/CCurve.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace kiv::mrl::addon {

namespace {

using Vector = CCurve::Vector;

// Marks a segment whose start was never recorded; 0 cannot serve, because it is the index of the
// first sample.
constexpr std::uint32_t NO_SAMPLE = std::numeric_limits<std::uint32_t>::max();
// Parameter steps of the finite differences for tangents and the second derivative.
constexpr double TANGENT_STEP = 1e-5;
constexpr double SECOND_STEP = 2e-5;
constexpr double INVERSE_SECOND_STEP = 49999.99999999999;
// The non-linear t one TANGENT_STEP and one SECOND_STEP before the end, for differences taken
// backwards where a forward step would leave the curve.
constexpr double END_NEAR = 0.99999;
constexpr double END_NEARER = 0.99998;

// Interpolates between two table entries; a bracket of zero width answers its upper end.
double interpolate(double value, double fromLow, double fromHigh, double toLow, double toHigh) {
    // Maps by proportion: 3 in the bracket 2 to 4 becomes 15 in 10 to 20. A value outside the
    // bracket is extrapolated, not clamped. Zero widths do occur, since the first sample is stored
    // twice and repeated CVs add no length.
    const double width = fromHigh - fromLow;
    if (width <= 0) {
        return toHigh;
    }
    return toLow + (value - fromLow) / width * (toHigh - toLow);
}

} // namespace

CCurve::CCurve(double accuracyValue) : accuracy(accuracyValue) {}

CCurve::CCurve(const std::vector<Vector>& newCvs, const std::vector<double>& newTensionsIn,
               const std::vector<double>& newTensionsOut) {
    // Lists of different lengths leave the curve empty, as the result is not passed on.
    fnAppendMultipleCVsAndTensions(newCvs, newTensionsIn, newTensionsOut);
}

Vector CCurve::fnEq(double s, Vector p0, Vector p1, Vector p2, Vector p3, double tensionAtP1,
                    double tensionAtP2, bool straight) {
    // At the ends of an open curve fnWrapClosed repeats the end CV, so the outer neighbour equals
    // it and gives no direction. Mirroring the segment supplies one: with p1 at 0 and p2 at 10 on
    // an axis, p0 becomes -10 and the tangent points straight along the chord.
    if (straight) {
        if (p0 == p1) {
            p0 = p1 - (p2 - p1);
        }
        if (p3 == p2) {
            p3 = p2 + (p2 - p1);
        }
    }
    const Vector u01 = (p1 - p0).normalized();
    const Vector u12 = (p2 - p1).normalized();
    const Vector u23 = (p3 - p2).normalized();
    const double chord = (p2 - p1).getLength();
    // A tangent is the mean of the two unit directions meeting at the CV, scaled by tension and
    // chord length. CVs in line with tension 1 give exactly the chord, so the point moves evenly
    // from p1 to p2; a higher tension lengthens the tangent.
    const Vector m1 = 0.5 * (u01 + u12) * tensionAtP1 * chord;
    const Vector m2 = 0.5 * (u12 + u23) * tensionAtP2 * chord;
    const double s2 = s * s;
    const double s3 = s2 * s;
    // Cubic Hermite weights: s = 0 leaves only p1 and s = 1 only p2, so the curve passes through
    // its CVs whatever the tensions.
    const double h00 = 2 * s3 - 3 * s2 + 1;
    const double h01 = 3 * s2 - 2 * s3;
    const double h10 = s3 - 2 * s2 + s;
    const double h11 = s3 - s2;
    return h00 * p1 + h01 * p2 + h10 * m1 + h11 * m2;
}

void CCurve::fnSetIsClosedCurve(bool closed) {
    isClosedCurve = closed;
}

void CCurve::fnSetStraightTangentOnOpenCurve(bool straight) {
    straightTangentOnOpenCurve = straight;
}

void CCurve::fnSetPrecalculationNeeded(bool needed) {
    precalculationNeeded = needed;
}

void CCurve::fnSetAccuracy(double value) {
    accuracy = value;
}

// Drops what the build derives and keeps the CVs and tensions. The build appends to these vectors,
// so it has to start from empty ones.
void CCurve::fnInitialize() {
    precalculationNeeded = true;
    chordLengths.clear();
    cumulativeChordLengths.clear();
    sampleNonLinearT.clear();
    samplePoints.clear();
    sampleArcLengths.clear();
    sampleLinearT.clear();
    cvSampleIndices.clear();
    cvLinearT.clear();
    segmentStartSamples.clear();
}

unsigned CCurve::fnGetNumCVs() const {
    return static_cast<unsigned>(cvs.size());
}

Vector CCurve::fnGetNthCV_pointOnCurve(unsigned i) const {
    return i < cvs.size() ? cvs[i] : Vector();
}

void CCurve::fnClearCVsAndTensions() {
    cvs.clear();
    tensionsIn.clear();
    tensionsOut.clear();
    fnInitialize();
}

void CCurve::fnInsertCVandTension(const Vector& cv, double tensionIn, double tensionOut, int index) {
    const int count = static_cast<int>(cvs.size());
    // An index that is negative, names the last CV or lies beyond it appends: with four CVs, index
    // 2 inserts before the third, while 3 goes after the fourth.
    if (index < 0 || index >= count - 1) {
        cvs.push_back(cv);
        tensionsIn.push_back(tensionIn);
        tensionsOut.push_back(tensionOut);
        return;
    }
    cvs.insert(cvs.begin() + index, cv);
    tensionsIn.insert(tensionsIn.begin() + index, tensionIn);
    tensionsOut.insert(tensionsOut.begin() + index, tensionOut);
}

bool CCurve::fnAppendMultipleCVsAndTensions(const std::vector<Vector>& newCvs,
                                            const std::vector<double>& newTensionsIn,
                                            const std::vector<double>& newTensionsOut) {
    // Checked before anything is inserted, so a mismatch leaves the curve as it was and the three
    // lists stay the same length.
    if (newCvs.size() != newTensionsIn.size() || newCvs.size() != newTensionsOut.size()) {
        return false;
    }
    for (std::size_t i = 0; i < newCvs.size(); ++i) {
        fnInsertCVandTension(newCvs[i], newTensionsIn[i], newTensionsOut[i], static_cast<int>(i));
    }
    return true;
}

void CCurve::fnDeleteCVandTension(int index) {
    if (cvs.empty()) {
        return;
    }
    const int count = static_cast<int>(cvs.size());
    // An index out of range removes the last CV.
    const int removed = index < 0 || index >= count - 1 ? count - 1 : index;
    cvs.erase(cvs.begin() + removed);
    tensionsIn.erase(tensionsIn.begin() + removed);
    tensionsOut.erase(tensionsOut.begin() + removed);
    precalculationNeeded = true;
}

// Maps the neighbour indices i - 1 to i + 2 of a segment to CVs. With four CVs a closed curve
// turns -1 into 3 and 5 into 1, while an open one clamps them to 0 and 3. It wraps once at most,
// which is enough for these neighbours when there are at least two CVs.
unsigned CCurve::fnWrapClosed(int i) const {
    const int count = static_cast<int>(cvs.size());
    if (isClosedCurve) {
        if (i >= 0) {
            return static_cast<unsigned>(i < count ? i : i - count);
        }
        const int wrapped = i + count;
        return static_cast<unsigned>(wrapped >= count ? wrapped - count : wrapped);
    }
    if (i < 0) {
        return 0;
    }
    return static_cast<unsigned>(i > count - 1 ? count - 1 : i);
}

std::size_t CCurve::segmentCount() const {
    return chordLengths.size();
}

std::size_t CCurve::segmentOf(double x) const {
    const double total = cumulativeChordLengths.back();
    const auto found = std::partition_point(cumulativeChordLengths.begin(), cumulativeChordLengths.end(),
                                            [&](double cumulative) { return cumulative / total < x; });
    if (found == cumulativeChordLengths.end()) {
        return cumulativeChordLengths.size() - 1;
    }
    return static_cast<std::size_t>(found - cumulativeChordLengths.begin());
}

// Evaluates at a non-linear t and, with record set, also appends to the sample tables, which is
// how the build fills them. ok is false when no point could be given, and the returned vector is
// then a default one.
Vector CCurve::fnGetNonLinearizedInterpolatedCurvePoint(double x, bool record, bool& ok) {
    ok = false;
    if (cumulativeChordLengths.empty()) {
        return Vector();
    }
    const double total = cumulativeChordLengths.back();
    const std::size_t segment = segmentOf(x);
    const int i = static_cast<int>(segment);
    const double segmentEnd = cumulativeChordLengths[segment] / total;
    const double segmentShare = chordLengths[segment] / total;
    // The start of the curve has no sample before it; DBL_MAX makes the comparison below see a new
    // segment there.
    previousLocalT = x > 0 ? lastLocalT : DBL_MAX;
    // A zero chord is a single point: its only local parameter is its end.
    const double s = segmentShare > 0 ? 1 - (segmentEnd - x) / segmentShare : 1.0;
    lastLocalT = s;
    // Tables built while the curve was closed have one more segment than an open curve has; its
    // end CV does not exist, so nothing is evaluated there.
    const bool pastLastCv = !isClosedCurve && i + 1 > static_cast<int>(cvs.size()) - 1;
    if (pastLastCv || (record && s > 1)) {
        return Vector();
    }
    const unsigned w0 = fnWrapClosed(i - 1);
    const unsigned w1 = fnWrapClosed(i);
    const unsigned w2 = fnWrapClosed(i + 1);
    const unsigned w3 = fnWrapClosed(i + 2);
    // The segment leaves its first CV with that CV's out tension and reaches the next with that
    // one's in tension.
    const Vector point = fnEq(s, cvs[w0], cvs[w1], cvs[w2], cvs[w3], tensionsOut[w1], tensionsIn[w2],
                              straightTangentOnOpenCurve);
    ok = true;
    if (!record) {
        return point;
    }
    // The local parameter grows within a segment, so a fall means a new one was entered. For
    // chords 1 and 3, x = 0.25 gives s = 1 and x = 0.5 gives about 0.33, so the start of segment 1
    // is recorded first. If s does not fall across the border, the start stays unrecorded and
    // fillCvLinearT reads it from the tables.
    if (previousLocalT > s) {
        const Vector start = fnEq(0, cvs[w0], cvs[w1], cvs[w2], cvs[w3], tensionsOut[w1], tensionsIn[w2],
                                  straightTangentOnOpenCurve);
        const double startX = segmentEnd - segmentShare;
        // Rounding must not let the non-linear t step back below the sample before or past this one.
        const double floorX = sampleNonLinearT.empty() ? -DBL_MAX : sampleNonLinearT.back();
        // std::clamp needs its lower bound not above the upper one, hence the floor is itself
        // limited to x.
        recordSample(std::clamp(startX, std::min(floorX, x), x), start);
        const auto index = static_cast<std::uint32_t>(sampleArcLengths.size() - 1);
        cvSampleIndices.push_back(index);
        if (segment < segmentStartSamples.size()) {
            segmentStartSamples[segment] = index;
        }
    }
    recordSample(x, point);
    return point;
}

// Arc length is the sum of straight distances between samples, so it comes out slightly short on
// bends and gets closer with more samples.
double CCurve::appendedArcLength(const Vector& point) const {
    if (sampleArcLengths.empty()) {
        return 0;
    }
    // The sample points live only while the tables are built; a recording call after the build has
    // nothing to measure from.
    if (samplePoints.empty()) {
        return sampleArcLengths.back();
    }
    return sampleArcLengths.back() + (point - samplePoints.back()).getLength();
}

void CCurve::recordSample(double x, const Vector& point) {
    // Has to come before the point is stored, because the distance is measured from the last
    // stored point.
    sampleArcLengths.push_back(appendedArcLength(point));
    sampleNonLinearT.push_back(x);
    samplePoints.push_back(point);
}

void CCurve::fnGenerateNonLinearTAndLinearTVectors() {
    const std::size_t count = cvs.size();
    if (count <= 1) {
        cvLinearT.push_back(0);
        return;
    }
    for (std::size_t k = 0; k + 1 < count; ++k) {
        chordLengths.push_back((cvs[k + 1] - cvs[k]).getLength());
    }
    // The closing chord gives a closed curve as many segments as CVs; an open one has one fewer.
    if (isClosedCurve) {
        chordLengths.push_back((cvs[0] - cvs[count - 1]).getLength());
    }
    const double longest = *std::max_element(chordLengths.begin(), chordLengths.end());
    double shortest = DBL_MAX;
    for (double chord : chordLengths) {
        // Chords of practically no length come from repeated CVs; counting them would divide by
        // almost zero below and inflate the sample count.
        if (chord >= FLT_EPSILON && chord < shortest) {
            shortest = chord;
        }
    }
    // Every CV on one spot: the curve is that point, as with a single CV.
    if (shortest == DBL_MAX) {
        // Clears the chords gathered above, so that the queries find no tables and answer with the
        // first CV.
        fnInitialize();
        cvLinearT.push_back(0);
        return;
    }
    double running = 0;
    for (double chord : chordLengths) {
        running += chord;
        cumulativeChordLengths.push_back(running);
    }
    lastLocalT = 0;
    // The count grows with the unevenness of the chords, so short segments get samples too:
    // longest 8, shortest 2 and accuracy 10 give 40 steps. The limits apply while the value is
    // still a double, so a huge ratio cannot overflow the int.
    const double wanted = std::floor(longest * accuracy / shortest);
    sampleCount = static_cast<int>(std::clamp(wanted, 1.0, static_cast<double>(MAX_SAMPLE_COUNT)));
    segmentStartSamples.assign(segmentCount(), NO_SAMPLE);
    bool ok = false;
    for (int l = 0; l <= sampleCount; ++l) {
        fnGetNonLinearizedInterpolatedCurvePoint(static_cast<double>(l) / sampleCount, true, ok);
    }
    samplePoints.clear();
    samplePoints.shrink_to_fit();
    cvSampleIndices.push_back(static_cast<std::uint32_t>(sampleArcLengths.size() - 1));
    const double totalArc = sampleArcLengths.back();
    for (double arc : sampleArcLengths) {
        sampleLinearT.push_back(totalArc > 0 ? arc / totalArc : 0);
    }
    // Needs the finished sampleLinearT, since it may look up segment starts in it.
    fillCvLinearT();
}

// Yields one entry per segment start plus one for the end. On a closed curve with four CVs that
// makes five, the fifth being the return to the first CV.
void CCurve::fillCvLinearT() {
    const double totalArc = sampleArcLengths.back();
    const double totalChord = cumulativeChordLengths.back();
    for (std::size_t segment = 0; segment < segmentCount(); ++segment) {
        const std::uint32_t start = segmentStartSamples[segment];
        if (start != NO_SAMPLE) {
            cvLinearT.push_back(totalArc > 0 ? sampleArcLengths[start] / totalArc : 0);
            continue;
        }
        // No sample fell early enough in this segment to see its start; read the tables there.
        const double startX = segment == 0 ? 0.0 : cumulativeChordLengths[segment - 1] / totalChord;
        cvLinearT.push_back(linearTAt(startX));
    }
    cvLinearT.push_back(totalArc > 0 ? sampleArcLengths.back() / totalArc : 0);
}

void CCurve::buildTablesIfStale() {
    if (!precalculationNeeded) {
        return;
    }
    fnInitialize();
    fnGenerateNonLinearTAndLinearTVectors();
    // Cleared last, because fnInitialize sets the flag and the build may call it again for a point
    // curve.
    precalculationNeeded = false;
}

// A lookup needs an entry on either side of the value; no CV, a single CV or CVs all on one spot
// leave fewer.
bool CCurve::hasTables() const {
    return sampleLinearT.size() >= 2;
}

Vector CCurve::firstCvOrZero() const {
    return cvs.empty() ? Vector() : cvs[0];
}

std::size_t CCurve::upperBracketOf(const std::vector<double>& table, double value) {
    // Searching from the second entry keeps the index at 1 or more, so the entry before it exists.
    // In 0, 0.4, 1 the value 0.4 gives index 2, and so does 1, through the end case. The table
    // must hold two entries.
    const auto found = std::upper_bound(table.begin() + 1, table.end(), value);
    if (found == table.end()) {
        return table.size() - 1;
    }
    return static_cast<std::size_t>(found - table.begin());
}

// Turns a share of length into a share of chords: between samples at linear 0.2 and 0.4 with
// non-linear 0.3 and 0.5, a linear 0.3 gives 0.4. linearTAt is the reverse.
double CCurve::nonLinearTAt(double linearT) const {
    const std::size_t j = upperBracketOf(sampleLinearT, linearT);
    return interpolate(linearT, sampleLinearT[j - 1], sampleLinearT[j], sampleNonLinearT[j - 1],
                       sampleNonLinearT[j]);
}

double CCurve::linearTAt(double nonLinearT) const {
    const std::size_t k = upperBracketOf(sampleNonLinearT, nonLinearT);
    return interpolate(nonLinearT, sampleNonLinearT[k - 1], sampleNonLinearT[k], sampleLinearT[k - 1],
                       sampleLinearT[k]);
}

double CCurve::normalizedLinearT(double t) const {
    if (!isClosedCurve) {
        return std::clamp(t, 0.0, 1.0);
    }
    double r = std::fmod(t, 1.0);
    if (r == 1.0) {
        r = 0;
    }
    return r < 0 ? r + 1 : r;
}

Vector CCurve::pointAtNonLinearT(double x) {
    bool ok = false;
    return fnGetNonLinearizedInterpolatedCurvePoint(x, false, ok);
}

Vector CCurve::pointAtLinearT(double linearT) {
    return pointAtNonLinearT(nonLinearTAt(linearT));
}

// Reads what the last build left and does not build, so it is 0 until a query has built the
// tables.
double CCurve::fnGetTotalCurveLength() const {
    return sampleArcLengths.empty() ? 0 : sampleArcLengths.back();
}

// An index without an entry gives 0.
double CCurve::fnGetNthCV_tOnCurve(unsigned i) {
    buildTablesIfStale();
    return i < cvLinearT.size() ? cvLinearT[i] : 0;
}

Vector CCurve::fnGetPointOnCurve(double t) {
    buildTablesIfStale();
    if (!hasTables()) {
        return firstCvOrZero();
    }
    return pointAtLinearT(normalizedLinearT(t));
}

Vector CCurve::fnGetPointAndTangentOnCurve(double t, Vector& point, Vector& tangent) {
    buildTablesIfStale();
    if (!hasTables()) {
        // A curve without tables has no direction, so tangent keeps the caller's value.
        point = firstCvOrZero();
        return point;
    }
    // Only the lower side is limited on an open curve, as anything from one step before 1 onwards
    // takes the end case below.
    const double linearT = isClosedCurve ? normalizedLinearT(t) : std::max(t, 0.0);
    if (linearT + TANGENT_STEP < 1) {
        point = pointAtLinearT(linearT);
        tangent = (pointAtLinearT(linearT + TANGENT_STEP) - point).normalized();
        return point;
    }
    // Here the point snaps to the end and the tangent looks backwards, since a step forward would
    // pass the last sample.
    point = pointAtNonLinearT(1.0);
    tangent = (point - pointAtNonLinearT(END_NEAR)).normalized();
    return point;
}

Vector CCurve::fnGetPointAndTangentAndcurveSecondDerivivativeOnCurve(double t, Vector& point, Vector& tangent,
                                                                     Vector& secondDerivative) {
    const double linearT = normalizedLinearT(t);
    buildTablesIfStale();
    if (!hasTables()) {
        point = firstCvOrZero();
        return point;
    }
    Vector first;
    Vector middle;
    Vector last;
    // Three samples give two neighbouring directions. Near the end all three are taken backwards
    // from 1, and the point is the last of them instead of the first.
    if (linearT + SECOND_STEP < 1) {
        first = pointAtLinearT(linearT);
        middle = pointAtLinearT(linearT + TANGENT_STEP);
        last = pointAtLinearT(linearT + SECOND_STEP);
        point = first;
    } else {
        first = pointAtNonLinearT(END_NEARER);
        middle = pointAtNonLinearT(END_NEAR);
        last = pointAtNonLinearT(1.0);
        point = last;
    }
    // The directions are unit vectors, so this measures how the curve turns: it is zero on a
    // straight stretch, however long the steps are.
    secondDerivative = ((last - middle).normalized() - (middle - first).normalized()) * INVERSE_SECOND_STEP;
    tangent = (last - first).normalized();
    return point;
}

// Appends the start and count further points: count = 4 gives t = 0, 0.25, 0.5, 0.75 and 1. out is
// not cleared, so the returned spacing belongs to this curve only if out came in empty.
double CCurve::fnCreateVectorOfEvenlySpacedPointsAlongCurve(std::vector<Vector>& out, unsigned count) {
    buildTablesIfStale();
    if (!hasTables()) {
        out.push_back(firstCvOrZero());
    } else {
        bool ok = false;
        const Vector start = fnGetNonLinearizedInterpolatedCurvePoint(0, false, ok);
        if (ok) {
            out.push_back(start);
        }
        for (unsigned i = 1; i <= count; ++i) {
            const double x = nonLinearTAt(static_cast<double>(i) / count);
            const Vector point = fnGetNonLinearizedInterpolatedCurvePoint(x, false, ok);
            if (ok) {
                out.push_back(point);
            }
        }
    }
    // Fewer than three points have no spacing between a second and a third.
    return out.size() >= 3 ? (out[2] - out[1]).getLength() : 0;
}

Vector CCurve::fnMoveWithGivenVelocity(double& t, double velocity, double dt, bool wantPoint) {
    const double length = fnGetTotalCurveLength();
    // Without a length (no tables yet, or a point curve) there is nothing to move along.
    if (length > 0) {
        // Turns a distance into a share of the length: velocity 50 for 0.04 on a length of 200
        // adds 0.01. The caller's t is not wrapped or clamped, so it can run past 1;
        // fnGetPointOnCurve does that on its own copy.
        t += velocity / length * dt;
    }
    return wantPoint ? fnGetPointOnCurve(t) : Vector();
}

double CCurve::fnGetDistanceOnCurve(double t) {
    buildTablesIfStale();
    if (!hasTables()) {
        return 0;
    }
    // t is used as given, without wrapping or clamping, so it should lie within 0 to 1.
    const double x = nonLinearTAt(t);
    const std::size_t k = upperBracketOf(sampleNonLinearT, x);
    return interpolate(x, sampleNonLinearT[k - 1], sampleNonLinearT[k], sampleArcLengths[k - 1],
                       sampleArcLengths[k]);
}

} // namespace kiv::mrl::addon
