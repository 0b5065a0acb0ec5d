#pragma once

#include <maya/MStatus.h>

#include <string>
#include <vector>

namespace standin {

struct Token {
    std::string text;
    bool quoted = false;
};

struct Statement {
    std::vector<Token> tokens;
    // The statement as written, without its ';'.
    std::string text;
};

// Splits a command line into statements at ';' outside quotes, and statements into words. Double-quoted
// words may hold blanks and the escapes \" \\ \n \t.
class Tokenizer {
public:
    static MStatus split(const std::string& line, std::vector<Statement>& statements);
};

} // namespace standin
