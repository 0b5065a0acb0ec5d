#pragma once

#include <maya/MFn.h>
#include <maya/MIteratorType.h>
#include <maya/MObject.h>

#include <vector>

// Every node of the scene in creation order, as it was when the iteration began; nodes deleted since are
// passed over.
class MItDependencyNodes {
public:
    MItDependencyNodes(MFn::Type filter = MFn::kInvalid, MStatus* status = nullptr);
    MItDependencyNodes(MIteratorType& filter, MStatus* status = nullptr);

    bool isDone(MStatus* status = nullptr) const;
    MStatus next();
    MStatus reset();
    MObject item(MStatus* status = nullptr) const;
    MObject thisNode(MStatus* status = nullptr) const { return item(status); }

private:
    void collect();
    void skipDeleted();

    MIteratorType filter_;
    bool filtered_ = false;
    std::vector<MObject> nodes_;
    size_t index_ = 0;
};
