#pragma once

#include <maya/MFn.h>

#include <memory>

namespace standin {
class Object;
}

// Handle to anything the host keeps: a node, an attribute, a data value or a plug-in.
class MObject {
public:
    MObject() = default;
    explicit MObject(std::shared_ptr<standin::Object> object);

    bool isNull() const { return object_ == nullptr; }
    MFn::Type apiType() const;
    bool hasFn(MFn::Type type) const;

    bool operator==(const MObject& other) const { return object_ == other.object_; }
    bool operator!=(const MObject& other) const { return object_ != other.object_; }

    const std::shared_ptr<standin::Object>& object() const { return object_; }

    static const MObject kNullObj;

private:
    std::shared_ptr<standin::Object> object_;
};
