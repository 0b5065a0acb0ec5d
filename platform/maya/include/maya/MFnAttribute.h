/*
 * Reads and changes the flags and names of an attribute through the object attached in MFnBase,
 * with setters reporting their result as an MStatus.
 */
#pragma once

#include <maya/MFnBase.h>
#include <maya/MString.h>

namespace standin {
class AttributeDefinition;
}

class MFnAttribute : public MFnBase {
public:
    MFnAttribute() = default;
    MFnAttribute(const MObject& attribute, MStatus* status = nullptr);

    MFn::Type type() const override { return MFn::kAttribute; }

    MStatus setStorable(bool storable);
    MStatus setHidden(bool hidden);
    MStatus setKeyable(bool keyable);
    MStatus setReadable(bool readable);
    MStatus setWritable(bool writable);
    bool isStorable(MStatus* status = nullptr) const;
    bool isHidden(MStatus* status = nullptr) const;
    bool isKeyable(MStatus* status = nullptr) const;
    MString name(MStatus* status = nullptr) const;
    MString shortName(MStatus* status = nullptr) const;

protected:
    /* Protected so that derived function sets can reach the definition; the type is only declared
       here, so using its members needs its full header. */
    standin::AttributeDefinition* spec() const;
};
