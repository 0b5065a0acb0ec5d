#pragma once

#include "kiv/util/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiv::mrl::addon {

// The "Vexlo Curve": a cubic Hermite curve through control vertices, each with an incoming and an
// outgoing tension. Public queries take the linear t (fraction of the arc length); the segment
// evaluator takes the non-linear t (fraction of the chord length). Sampled tables map one to the
// other; they are built lazily and cached until fnInitialize marks them stale.
class CCurve {
public:
    using Vector = util::Vector3<double>;

    // The build never asks for more sample intervals than this, however uneven the chords are.
    static constexpr int MAX_SAMPLE_COUNT = 100000;

    CCurve() = default;
    explicit CCurve(double accuracy);
    CCurve(const std::vector<Vector>& cvs, const std::vector<double>& tensionsIn,
           const std::vector<double>& tensionsOut);
    virtual ~CCurve() = default;
    CCurve(const CCurve&) = default;
    CCurve& operator=(const CCurve&) = default;

    virtual Vector fnEq(double s, Vector p0, Vector p1, Vector p2, Vector p3, double tensionAtP1,
                        double tensionAtP2, bool straight);

    void fnSetIsClosedCurve(bool closed);
    void fnSetStraightTangentOnOpenCurve(bool straight);
    void fnSetPrecalculationNeeded(bool needed);
    void fnSetAccuracy(double value);
    void fnInitialize();

    unsigned fnGetNumCVs() const;
    Vector fnGetNthCV_pointOnCurve(unsigned i) const;
    void fnClearCVsAndTensions();
    void fnInsertCVandTension(const Vector& cv, double tensionIn, double tensionOut, int index);
    bool fnAppendMultipleCVsAndTensions(const std::vector<Vector>& newCvs,
                                        const std::vector<double>& newTensionsIn,
                                        const std::vector<double>& newTensionsOut);
    void fnDeleteCVandTension(int index);
    unsigned fnWrapClosed(int i) const;

    Vector fnGetNonLinearizedInterpolatedCurvePoint(double x, bool record, bool& ok);
    void fnGenerateNonLinearTAndLinearTVectors();

    double fnGetTotalCurveLength() const;
    double fnGetNthCV_tOnCurve(unsigned i);
    Vector fnGetPointOnCurve(double t);
    Vector fnGetPointAndTangentOnCurve(double t, Vector& point, Vector& tangent);
    Vector fnGetPointAndTangentAndcurveSecondDerivivativeOnCurve(double t, Vector& point, Vector& tangent,
                                                                 Vector& secondDerivative);
    double fnCreateVectorOfEvenlySpacedPointsAlongCurve(std::vector<Vector>& out, unsigned count);
    Vector fnMoveWithGivenVelocity(double& t, double velocity, double dt, bool wantPoint);
    double fnGetDistanceOnCurve(double t);

    // The tables as they stand (read by tests and the benchmark; nothing is built here).
    int getSampleCount() const { return sampleCount; }
    const std::vector<double>& getSampleArcLengths() const { return sampleArcLengths; }
    const std::vector<double>& getSampleNonLinearT() const { return sampleNonLinearT; }
    const std::vector<double>& getCvLinearT() const { return cvLinearT; }

    // Index of the upper end of the bracket holding value: the first index from 1 on whose entry is
    // greater than value, else the last index. The tables never decrease, so this bisects.
    static std::size_t upperBracketOf(const std::vector<double>& table, double value);

private:
    void buildTablesIfStale();
    bool hasTables() const;
    double normalizedLinearT(double t) const;
    double nonLinearTAt(double linearT) const;
    double linearTAt(double nonLinearT) const;
    Vector pointAtNonLinearT(double x);
    Vector pointAtLinearT(double linearT);
    Vector firstCvOrZero() const;
    std::size_t segmentCount() const;
    std::size_t segmentOf(double x) const;
    double appendedArcLength(const Vector& point) const;
    void recordSample(double x, const Vector& point);
    void fillCvLinearT();

    bool isClosedCurve = false;
    bool straightTangentOnOpenCurve = true;
    std::vector<Vector> cvs;
    std::vector<double> tensionsIn;
    std::vector<double> tensionsOut;
    std::vector<double> chordLengths;
    std::vector<double> cumulativeChordLengths;
    std::vector<double> sampleNonLinearT;
    std::vector<Vector> samplePoints;
    std::vector<double> sampleArcLengths;
    std::vector<double> sampleLinearT;
    std::vector<std::uint32_t> cvSampleIndices;
    std::vector<double> cvLinearT;
    double lastLocalT = 0;
    int sampleCount = 0;
    double previousLocalT = 0;
    double accuracy = 200.0;
    bool precalculationNeeded = true;
    // Per segment: the sample recorded at its start, or NO_SAMPLE when no sample detected it.
    std::vector<std::uint32_t> segmentStartSamples;
};

} // namespace kiv::mrl::addon
