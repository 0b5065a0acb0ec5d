#pragma once

class MSpace {
public:
    enum Space {
        kInvalid = 0,
        kTransform,
        kPreTransform,
        kPostTransform,
        kWorld,
        kLast,
        kObject = kPreTransform
    };
};
