#pragma once

#include <maya/MArray.h>
#include <maya/MObject.h>

class MObjectArray : public standin::ArrayOf<MObject> {
public:
    using ArrayOf::ArrayOf;
};
