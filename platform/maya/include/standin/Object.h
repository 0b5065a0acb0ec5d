#pragma once

#include <maya/MFn.h>

#include <memory>

namespace standin {

// Base of everything an MObject can stand for.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    virtual MFn::Type apiType() const = 0;
    virtual bool hasFn(MFn::Type type) const { return type == MFn::kBase || type == apiType(); }
    // True for scene nodes: handles are asked for their node on every API call, so the question
    // must not cost a dynamic cast.
    bool isNode() const { return isNode_; }

protected:
    Object() = default;
    explicit Object(bool isNode) : isNode_(isNode) {}

private:
    bool isNode_ = false;
};

} // namespace standin
