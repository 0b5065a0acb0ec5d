#pragma once

#include "kiv/util/CMesh.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace kiv::mrl::addon::test {

// Every edge is walked once in each direction: the surface has no hole and no flipped face.
inline testing::AssertionResult isClosed(const util::CMesh& mesh) {
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t face = 0; face + 2 < mesh.faces.size(); face += 3) {
        for (std::size_t corner = 0; corner < 3; ++corner) {
            ++edges[{mesh.faces[face + corner], mesh.faces[face + (corner + 1) % 3]}];
        }
    }
    for (const auto& [edge, count] : edges) {
        if (count != 1 || edges.count({edge.second, edge.first}) != 1) {
            return testing::AssertionFailure()
                   << "edge " << edge.first << "-" << edge.second << " walked " << count << " times, back "
                   << edges.count({edge.second, edge.first});
        }
    }
    return testing::AssertionSuccess();
}

// The volume the faces enclose: positive when they turn outward.
inline double enclosedVolume(const util::CMesh& mesh) {
    double volume = 0;
    for (std::size_t face = 0; face + 2 < mesh.faces.size(); face += 3) {
        const util::Vector3<double>& a = mesh.vertexes.at(static_cast<std::size_t>(mesh.faces[face]));
        const util::Vector3<double>& b = mesh.vertexes.at(static_cast<std::size_t>(mesh.faces[face + 1]));
        const util::Vector3<double>& c = mesh.vertexes.at(static_cast<std::size_t>(mesh.faces[face + 2]));
        volume += a.dot(b.cross(c)) / 6;
    }
    return volume;
}

} // namespace kiv::mrl::addon::test
