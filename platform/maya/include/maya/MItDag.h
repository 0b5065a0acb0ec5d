#pragma once

#include <maya/MDagPath.h>
#include <maya/MFn.h>

#include <vector>

// The DAG below a root (the world by default), the root included at depth 0.
class MItDag {
public:
    enum TraversalType { kInvalidType = 0, kDepthFirst, kBreadthFirst };

    MItDag(TraversalType traversal = kDepthFirst, MFn::Type filter = MFn::kInvalid,
           MStatus* status = nullptr);

    MStatus reset();
    MStatus reset(const MDagPath& root, TraversalType traversal = kDepthFirst,
                  MFn::Type filter = MFn::kInvalid);
    MStatus reset(const MObject& root, TraversalType traversal = kDepthFirst,
                  MFn::Type filter = MFn::kInvalid);
    bool isDone(MStatus* status = nullptr) const;
    MStatus next();
    unsigned int depth(MStatus* status = nullptr) const;
    MStatus getPath(MDagPath& path) const;
    MObject currentItem(MStatus* status = nullptr) const;
    MObject item(MStatus* status = nullptr) const { return currentItem(status); }
    MString fullPathName(MStatus* status = nullptr) const;
    MString partialPathName(MStatus* status = nullptr) const;

private:
    struct Entry {
        MDagPath path;
        unsigned int depth;
    };

    MDagPath root_;
    TraversalType traversal_ = kDepthFirst;
    MFn::Type filter_ = MFn::kInvalid;
    std::vector<Entry> entries_;
    size_t index_ = 0;
};
