#include <maya/MObject.h>

#include <standin/Node.h>

const MObject MObject::kNullObj;

MFn::Type MObject::apiType() const {
    return object_ ? object_->apiType() : MFn::kInvalid;
}

// A node answers from its type's table without a virtual call: every function set asks this.
bool MObject::hasFn(MFn::Type type) const {
    if (!object_)
        return false;
    if (object_->isNode())
        return static_cast<const standin::Node&>(*object_).hasFn(type);
    return object_->hasFn(type);
}
