#pragma once

#include "kiv/util/CMesh.h"

#include <array>

namespace kiv::mrl::addon {

// Built-in display meshes put together from simple closed pieces.

// The box between two opposite corners, wound counter-clockwise seen from outside, texture-face
// indices 0.
util::CMesh boxBetween(const util::Vector3<double>& low, const util::Vector3<double>& high);

// A bar through the origin, square in section, along the axis of that index (0 x, 1 y, 2 z).
util::CMesh barAlong(int axis, double halfLength, double halfWidth);

// Appends the piece's vertexes and faces (renumbered) and its texture-face indices to the mesh.
void appendPiece(util::CMesh& mesh, const util::CMesh& piece);

// The target cross: three square bars through the origin, 0.1 thick, each from -1 to 1 along its
// axis; the bars come in the order of the axes given (0 x, 1 y, 2 z). 24 vertexes, 36 triangles.
util::CMesh targetCross(const std::array<int, 3>& barOrder);

// A thin upright plate, halfWidth across x and halfDepth along z, from bottom to top, whose
// bottom's centre is pulled down to the origin so that it stands on a point: 3 x 3 vertexes below
// and above, 32 triangles. The marker of wheel centres.
util::CMesh standingPlate(double halfWidth, double halfDepth, double bottom, double top);

} // namespace kiv::mrl::addon
