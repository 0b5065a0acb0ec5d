#pragma once

#include "kiv/util/CMesh.h"

namespace kiv::mrl::addon {

// Built-in display meshes put together from simple closed pieces.

// The box between two opposite corners, wound counter-clockwise seen from outside, texture-face
// indices 0.
util::CMesh boxBetween(const util::Vector3<double>& low, const util::Vector3<double>& high);

// Appends the piece's vertexes and faces (renumbered) and its texture-face indices to the mesh.
void appendPiece(util::CMesh& mesh, const util::CMesh& piece);

} // namespace kiv::mrl::addon
