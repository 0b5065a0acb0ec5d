#pragma once

#include "kiv/util/CMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <numeric>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {

// The box a built-in display mesh spans.
struct MeshExtent {
    util::Vector3<double> low;
    util::Vector3<double> high;
};

inline MeshExtent extentOf(const util::CMesh& mesh) {
    MeshExtent extent{mesh.vertexes.front(), mesh.vertexes.front()};
    for (const util::Vector3<double>& v : mesh.vertexes) {
        extent.low = {std::min(extent.low.x, v.x), std::min(extent.low.y, v.y), std::min(extent.low.z, v.z)};
        extent.high = {std::max(extent.high.x, v.x), std::max(extent.high.y, v.y),
                       std::max(extent.high.z, v.z)};
    }
    return extent;
}

// The volume the faces enclose, positive when they turn outward.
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

// Every edge lies in exactly two triangles that walk it in opposite directions: the surface has no
// hole, no flipped face and no fin.
inline testing::AssertionResult isClosedSurface(const util::CMesh& mesh) {
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t face = 0; face + 2 < mesh.faces.size(); face += 3) {
        for (std::size_t corner = 0; corner < 3; ++corner) {
            ++edges[{mesh.faces[face + corner], mesh.faces[face + (corner + 1) % 3]}];
        }
    }
    for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        if (count != 1 || reverse == edges.end() || reverse->second != 1) {
            return testing::AssertionFailure()
                   << "edge " << edge.first << "-" << edge.second << " walked " << count << " times, back "
                   << (reverse == edges.end() ? 0 : reverse->second);
        }
    }
    return testing::AssertionSuccess();
}

// A built-in display mesh as tools hand it to the host: that many vertexes and face indexes, every
// texture-face index 0, no texture coordinates.
inline void expectDisplayMeshCounts(const util::CMesh& mesh, std::size_t vertexes, std::size_t faceIndexes) {
    EXPECT_EQ(mesh.vertexes.size(), vertexes);
    EXPECT_EQ(mesh.faces.size(), faceIndexes);
    EXPECT_EQ(mesh.tFaces, std::vector<std::int32_t>(faceIndexes, 0));
    EXPECT_TRUE(mesh.texCoords.empty());
}

// The same, and closed (every edge in two triangles) and wound outward.
inline void expectClosedDisplayMesh(const util::CMesh& mesh, std::size_t vertexes, std::size_t faceIndexes) {
    expectDisplayMeshCounts(mesh, vertexes, faceIndexes);
    EXPECT_TRUE(isClosedSurface(mesh));
    EXPECT_GT(enclosedVolume(mesh), 0);
}

// The mesh's pieces: groups of triangles joined through shared vertexes, each a mesh of its own
// with only the vertexes its triangles use, in the order the first triangle of each piece comes.
inline std::vector<util::CMesh> piecesOf(const util::CMesh& mesh) {
    std::vector<std::size_t> group(mesh.vertexes.size());
    std::iota(group.begin(), group.end(), 0);
    const auto root = [&group](std::size_t v) {
        while (group[v] != v) {
            v = group[v] = group[group[v]];
        }
        return v;
    };
    for (std::size_t face = 0; face + 2 < mesh.faces.size(); face += 3) {
        for (std::size_t corner = 1; corner < 3; ++corner) {
            group[root(static_cast<std::size_t>(mesh.faces[face + corner]))] =
                root(static_cast<std::size_t>(mesh.faces[face]));
        }
    }
    std::map<std::size_t, std::size_t> pieceOfGroup;
    std::vector<util::CMesh> pieces;
    std::vector<std::map<std::int32_t, std::int32_t>> renumbered;
    for (std::size_t face = 0; face + 2 < mesh.faces.size(); face += 3) {
        const std::size_t key = root(static_cast<std::size_t>(mesh.faces[face]));
        const auto [entry, added] = pieceOfGroup.emplace(key, pieces.size());
        if (added) {
            pieces.emplace_back();
            renumbered.emplace_back();
        }
        util::CMesh& piece = pieces[entry->second];
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const std::int32_t index = mesh.faces[face + corner];
            const auto [number, fresh] =
                renumbered[entry->second].emplace(index, static_cast<std::int32_t>(piece.vertexes.size()));
            if (fresh) {
                piece.vertexes.push_back(mesh.vertexes[static_cast<std::size_t>(index)]);
            }
            piece.faces.push_back(number->second);
        }
    }
    return pieces;
}

// The edges that only one triangle has: a surface's open rims.
inline int openEdgesOf(const util::CMesh& mesh) {
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t face = 0; face + 2 < mesh.faces.size(); face += 3) {
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const int a = mesh.faces[face + corner];
            const int b = mesh.faces[face + (corner + 1) % 3];
            ++edges[{std::min(a, b), std::max(a, b)}];
        }
    }
    return static_cast<int>(
        std::count_if(edges.begin(), edges.end(), [](const auto& edge) { return edge.second == 1; }));
}

} // namespace kiv::mrl::addon::test
