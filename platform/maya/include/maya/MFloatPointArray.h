/*
 * An array of float points; growing it adds points whose w is 1.
 */
#pragma once

#include <maya/MArray.h>
#include <maya/MFloatPoint.h>

class MFloatPointArray : public standin::ArrayOf<MFloatPoint> {
public:
    using ArrayOf::ArrayOf;
};
