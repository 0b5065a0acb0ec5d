/*
 * Adds a second helper mesh to the base probe: creation runs the base first because the new helper
 * hangs below marker, and loading looks it up by the same name, "tail", given at creation.
 */
#include "TrioProbe.h"

#include "kiv/util/CMesh.h"

namespace kiv::mrl::adaptor::maya::test {

namespace {

// A tetrahedron: 4 corners, 4 triangles.
util::CMesh tailMesh() {
    util::CMesh tetrahedron;
    tetrahedron.vertexes = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    tetrahedron.faces = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
    return tetrahedron;
}

} // namespace

int TrioProbe::onCreate() {
    const int result = ProbeTool::onCreate();
    tail = host->createHelper("tail", marker, tailMesh(), this);
    return result;
}

int TrioProbe::onLoad() {
    ProbeTool::onLoad();
    tail = host->getNode("tail");
    return 0;
}

} // namespace kiv::mrl::adaptor::maya::test
