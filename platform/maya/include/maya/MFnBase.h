#pragma once

#include <maya/MFn.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>

namespace standin {
class Node;
}

// Base of the function sets: each works on one object of the kind it accepts.
class MFnBase {
public:
    virtual ~MFnBase() = default;

    // The kind of object the function set accepts.
    virtual MFn::Type type() const { return MFn::kBase; }
    // Fails, leaving the function set empty, for an object of another kind.
    virtual MStatus setObject(const MObject& object);
    MObject object(MStatus* status = nullptr) const;
    bool hasObj(const MObject& object) const { return object.hasFn(type()); }

protected:
    MFnBase() = default;
    // What setObject does, keeping the handle given: a curve found through a plug, on every key a
    // take writes, is then not shared and released once more.
    MStatus attach(MObject object);
    std::shared_ptr<standin::Node> standinNode() const;
    MStatus attachedStatus() const;

    MObject object_;
};
