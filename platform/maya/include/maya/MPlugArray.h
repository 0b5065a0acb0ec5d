#pragma once

#include <maya/MArray.h>
#include <maya/MPlug.h>

class MPlugArray : public standin::ArrayOf<MPlug> {
public:
    using ArrayOf::ArrayOf;
};
