/*
 * Gives a list of strings the form of an Object, which owns the list.
 */
#pragma once

#include <standin/Object.h>

#include <string>
#include <vector>

namespace standin {

class StringArrayData : public Object {
public:
    explicit StringArrayData(std::vector<std::string> strings) : strings(std::move(strings)) {}
    MFn::Type apiType() const override { return MFn::kStringArrayData; }
    // Adds kData; the base call already accepts kBase and, through apiType(), kStringArrayData.
    bool hasFn(MFn::Type type) const override { return type == MFn::kData || Object::hasFn(type); }

    std::vector<std::string> strings;
};

} // namespace standin
