#include "adaptors/maya/storage/ScenePaths.h"

#include <maya/MFnDagNode.h>
#include <maya/MIntArray.h>
#include <maya/MItDependencyNodes.h>
#include <maya/MIteratorType.h>

namespace kiv::mrl::adaptor::maya {

bool findByFullPath(const std::string& fullPath, MDagPath& path) {
    MIntArray kinds;
    kinds.append(MFn::kMesh);
    kinds.append(MFn::kCamera);
    kinds.append(MFn::kTransform);
    MIteratorType filter;
    filter.setFilterList(kinds);
    for (MItDependencyNodes iterator(filter); !iterator.isDone(); iterator.next()) {
        MDagPath candidate;
        if (MFnDagNode(iterator.item()).getPath(candidate) == MStatus::kSuccess &&
            std::string(candidate.fullPathName().asChar()) == fullPath) {
            path = candidate;
            return true;
        }
    }
    return false;
}

} // namespace kiv::mrl::adaptor::maya
