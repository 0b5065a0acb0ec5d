/*
 * Only names kinds of data, numbered from kInvalid at 0.
 */
#pragma once

class MFnData {
public:
    enum Type { kInvalid = 0, kString, kMatrix, kStringArray };
};
