#pragma once

#include <maya/MFn.h>
#include <maya/MSelectionList.h>

class MItSelectionList {
public:
    MItSelectionList(const MSelectionList& list, MFn::Type filter = MFn::kInvalid, MStatus* status = nullptr);

    bool isDone(MStatus* status = nullptr) const;
    MStatus next();
    MStatus reset();
    MStatus getDependNode(MObject& node) const;
    MStatus getDagPath(MDagPath& path) const;
    MStatus getDagPath(MDagPath& path, MObject& component) const;

private:
    void skipFiltered();

    MSelectionList list_;
    MFn::Type filter_;
    unsigned int index_ = 0;
};
