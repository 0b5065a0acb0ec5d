/*
 * Gives arrays of MTime their own type, with ArrayOf's constructors inherited.
 */
#pragma once

#include <maya/MArray.h>
#include <maya/MTime.h>

class MTimeArray : public standin::ArrayOf<MTime> {
public:
    using ArrayOf::ArrayOf;
};
