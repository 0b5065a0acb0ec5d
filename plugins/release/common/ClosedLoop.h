#pragma once

#include "common/RigMath.h"

#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kiv::mrl::addon {

// One piece of a closed path across an axle that a track or chain runs round: a straight run, or
// an arc round a wheel from where the path arrives to where it leaves.
struct ClosedLoopPiece {
    bool arc;
    // A run's start point or an arc's centre.
    util::Vector3<double> origin;
    // A run's direction or the radial direction where the path arrives at the arc.
    util::Vector3<double> direction;
    double radius;
    // +1 where the path turns the positive way about the axle, -1 the other way.
    double sense;
    // Where the piece starts along the loop.
    double begin;
    double length;
};

// A place on the loop: the piece it lies on, the point, the way of travel and, on an arc, the
// direction from the arc's centre.
struct ClosedLoopPlace {
    std::size_t piece;
    util::Vector3<double> position;
    util::Vector3<double> travel;
    util::Vector3<double> radial;
};

// The place that far along the piece; an arc holds it to the arc's end, and an arc of no radius
// to its start.
inline ClosedLoopPlace placeOn(const ClosedLoopPiece& piece, std::size_t index, double along,
                               const util::Vector3<double>& axle) {
    if (!piece.arc) {
        return {index, piece.origin + piece.direction * along, piece.direction, util::Vector3<double>()};
    }
    const double angle = piece.radius > 0 ? piece.sense * std::min(along, piece.length) / piece.radius : 0;
    const util::Vector3<double> radial =
        piece.direction * std::cos(angle) + axle.cross(piece.direction) * std::sin(angle);
    return {index, piece.origin + radial * piece.radius, axle.cross(radial) * piece.sense, radial};
}

// count places one loop length over count apart, the first a pitch past the loop's start, the last
// at its end, where the loop closes on the first without a seam. Piece is a ClosedLoopPiece or
// built on one; the loop is not empty.
template <class Piece>
std::vector<ClosedLoopPlace> evenPlaces(const std::vector<Piece>& loop, int count,
                                        const util::Vector3<double>& axle) {
    std::vector<ClosedLoopPlace> places;
    const double pitch = (loop.back().begin + loop.back().length) / count;
    for (std::size_t index = 0; index < loop.size(); ++index) {
        const ClosedLoopPiece& piece = loop[index];
        const bool closing = index + 1 == loop.size();
        while (static_cast<int>(places.size()) < count) {
            const double along = static_cast<double>(places.size() + 1) * pitch - piece.begin;
            if (!closing && !(along < piece.length)) {
                break;
            }
            places.push_back(placeOn(piece, index, along, axle));
        }
    }
    return places;
}

// A link's axes travelling that way across the loop: the axle, the link's thickness (out of the
// loop) and the way of travel.
inline util::Matrix<double> travelFrame(const util::Vector3<double>& travel, const util::Vector3<double>& axle) {
    util::Matrix<double> m;
    m.setAxis(0, axle);
    m.setAxis(1, travel.cross(axle).normalized());
    m.setAxis(2, travel.normalized());
    return m;
}

} // namespace kiv::mrl::addon
