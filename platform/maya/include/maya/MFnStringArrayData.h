#pragma once

#include <maya/MFnBase.h>
#include <maya/MStringArray.h>

class MFnStringArrayData : public MFnBase {
public:
    MFnStringArrayData() = default;
    MFnStringArrayData(const MObject& data, MStatus* status = nullptr);

    MFn::Type type() const override { return MFn::kStringArrayData; }

    MObject create(const MStringArray& strings, MStatus* status = nullptr);
    MStringArray array(MStatus* status = nullptr) const;
    MStatus set(const MStringArray& strings);
};
