/*
 * An array of callback ids that takes everything, constructors included, from ArrayOf.
 */
#pragma once

#include <maya/MArray.h>
#include <maya/MTypes.h>

class MCallbackIdArray : public standin::ArrayOf<MCallbackId> {
public:
    using ArrayOf::ArrayOf;
};
