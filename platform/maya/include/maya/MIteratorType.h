#pragma once

#include <maya/MFn.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>

// The kinds an iterator walks: one type or a list of them.
class MIteratorType {
public:
    MStatus setFilterType(MFn::Type type);
    MStatus setFilterList(const MIntArray& types);
    bool accepts(const MObject& object) const;

private:
    MIntArray types_;
};
