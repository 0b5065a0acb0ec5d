#include <maya/MIteratorType.h>

MStatus MIteratorType::setFilterType(MFn::Type type) {
    types_.clear();
    types_.append(type);
    return MStatus::kSuccess;
}

MStatus MIteratorType::setFilterList(const MIntArray& types) {
    types_ = types;
    return MStatus::kSuccess;
}

bool MIteratorType::accepts(const MObject& object) const {
    for (unsigned int i = 0; i < types_.length(); ++i)
        if (types_[i] == MFn::kInvalid || object.hasFn(static_cast<MFn::Type>(types_[i])))
            return true;
    return types_.length() == 0;
}
