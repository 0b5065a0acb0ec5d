/*
 * An array of doubles that takes everything, constructors included, from ArrayOf.
 */
#pragma once

#include <maya/MArray.h>

class MDoubleArray : public standin::ArrayOf<double> {
public:
    using ArrayOf::ArrayOf;
};
