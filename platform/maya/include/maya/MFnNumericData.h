#pragma once

class MFnNumericData {
public:
    enum Type { kInvalid = 0, kBoolean, kShort, kInt, kLong = kInt, kFloat, kDouble };
};
