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
};

} // namespace standin
