#pragma once

#include <maya/MArray.h>
#include <maya/MPoint.h>

class MPointArray : public standin::ArrayOf<MPoint> {
public:
    using ArrayOf::ArrayOf;
};
