/*
 * Gives arrays of MString their own type, with ArrayOf's constructors inherited.
 */
#pragma once

#include <maya/MArray.h>
#include <maya/MString.h>

class MStringArray : public standin::ArrayOf<MString> {
public:
    using ArrayOf::ArrayOf;
};
