#include <maya/MObject.h>

#include <standin/Object.h>

const MObject MObject::kNullObj;

MObject::MObject(std::shared_ptr<standin::Object> object) : object_(std::move(object)) {}

MFn::Type MObject::apiType() const {
    return object_ ? object_->apiType() : MFn::kInvalid;
}

bool MObject::hasFn(MFn::Type type) const {
    return object_ && object_->hasFn(type);
}
