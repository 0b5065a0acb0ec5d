#pragma once

#include <maya/MFn.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace standin {
class Object;
}

// Handle to anything the host keeps: a node, an attribute, a data value or a plug-in.
class MObject {
public:
    MObject() = default;
    // Inline: handles are made on every API call that answers with a node.
    explicit MObject(std::shared_ptr<standin::Object> object) : object_(std::move(object)) {}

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

// Handles key unordered containers by the thing they name.
namespace std {
template <> struct hash<MObject> {
    size_t operator()(const MObject& handle) const noexcept {
        return hash<shared_ptr<standin::Object>>()(handle.object());
    }
};
} // namespace std
