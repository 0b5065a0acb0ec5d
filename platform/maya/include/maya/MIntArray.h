#pragma once

#include <maya/MArray.h>

class MIntArray : public standin::ArrayOf<int> {
public:
    using ArrayOf::ArrayOf;
};
