/*
 * An array of DAG paths that takes everything, constructors included, from ArrayOf.
 */
#pragma once

#include <maya/MArray.h>
#include <maya/MDagPath.h>

class MDagPathArray : public standin::ArrayOf<MDagPath> {
public:
    using ArrayOf::ArrayOf;
};
