/*
 * Flattens a crawler's state into one unlabelled list of doubles by reading its fields directly.
 * Small lambdas break vectors, quaternions and transforms down into single numbers, and all of
 * them append to the same list. A number is known only by its position, so adding, dropping or
 * moving a field shifts everything after it.
 */
#pragma once

#include "crawler/CCrawler.h"

#include <vector>

namespace kiv::mrl::addon::test {

// Every number of the model, settings and motion alike, in a fixed order: the settings, the
// inputs, the vehicle frame, the body, every wheel and every side-ray record, the working values.
inline std::vector<double> crawlerStateOf(const CCrawler& crawler) {
    std::vector<double> state;
    // The comma fold appends its arguments from left to right, so the argument order is the output
    // order. The cast lets integers and flags share the list: true becomes 1, false 0.
    const auto add = [&state](auto... values) { (state.push_back(static_cast<double>(values)), ...); };
    const auto addVector = [&add](const util::Vector3<double>& v) { add(v.x, v.y, v.z); };
    const auto addQuat = [&add](const util::Quat<double>& q) { add(q.x, q.y, q.z, q.w); };
    // Seven numbers per transform: three for the translation, then four for the rotation with w
    // last.
    const auto addTransform = [&](const util::QTransform<double>& t) {
        addVector(t.translation);
        addQuat(t.rotation);
    };
    add(crawler.dCrawlerLength, crawler.dCrawlerWidth, crawler.dBodyCentreHeight, crawler.iSideRays);
    add(crawler.dStiffness, crawler.dDamping, crawler.fStiffnessBack, crawler.fDampingBack);
    // Two numbers per input, so with n inputs the first transform below starts at index 8 + 2n.
    for (const CCrawler::CInput& input : crawler.pcInput) {
        add(input.dValue, input.dFilteredValue);
    }
    addTransform(crawler.qTransCrawlerAbs);
    addTransform(crawler.qTransCrawlerAbsIncr);
    addTransform(crawler.qTransCrawlerAbsIncrPrev);
    addTransform(crawler.qTransCrawlerAbsPrev);
    addVector(crawler.vWantedAbsIncr);
    add(crawler.fCrawlerLocalYawIncr, crawler.dWantedSkiddingValue, crawler.dCrawlerVelocity);
    addVector(crawler.vAbsAcceleration);
    addVector(crawler.vLocalAcceleration);
    addVector(crawler.vGravityDir);
    const CCrawler::CCrawlerBody& body = crawler.cCrawlerBody;
    add(body.fRelYPos, body.fRelYVel, body.fRelXAng, body.fRelZAng, body.fRelXAngVel, body.fRelZAngVel);
    addVector(crawler.vAcceleration);
    addQuat(crawler.qCrawlerTilt);
    addQuat(crawler.qCrawlerBody);
    addVector(crawler.vCrawlerBodyPos);
    addVector(crawler.vCrawlerBodyRelPos);
    for (const CCrawler::CWheel& wheel : crawler.pcWheel) {
        // Each wheel takes 32 numbers: these ten, then six vectors and one quaternion.
        add(wheel.dTravel, wheel.dSuspForce, wheel.fSuspZeroDiff, wheel.fSuspZeroDiff_prev,
            wheel.pfTotalPitch, wheel.dPitchIncr, wheel.dGravelValue, wheel.dGravelTarget,
            wheel.fWheelGroundNormalDiff, wheel.bNoGroundContact);
        addVector(wheel.vGroundNormal);
        addVector(wheel.vPos);
        addQuat(wheel.qRot);
        addVector(wheel.vPrevPos);
        addVector(wheel.vProbePos);
        addVector(wheel.vContactPos);
        addVector(wheel.vPrevContactPos);
    }
    // Walks the whole container rather than stopping at iSideRays, so records beyond that setting
    // are included too, eight numbers each.
    for (const CCrawler::CSideRay& ray : crawler.pcSideRay) {
        addVector(ray.vLocalPos);
        add(ray.dSuspForce, ray.fSuspZeroDiff, ray.fSuspZeroDiff_prev, ray.dGravelValue, ray.dGravelTarget);
    }
    add(crawler.dPrevSteeringValue, crawler.dInputFilterMem, crawler.dGasPedalInputFilterMem,
        crawler.fSkidWantedGasPedalValue, crawler.bBoosterOn, crawler.bStiffnessBoosted);
    add(crawler.dStiffnessUnboosted, crawler.dStiffnessBackUnboosted, crawler.dDampingUnboosted,
        crawler.dDampingBackUnboosted, crawler.dABSDecrement, crawler.bABSArmed, crawler.bSkiddingOn);
    return state;
}

} // namespace kiv::mrl::addon::test
