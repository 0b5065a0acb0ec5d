/*
 * Cuts a command line into statements at semicolons and each statement into words at blanks, with
 * double quotes shielding both. One pass over the characters fills a token, endToken moves it into
 * the statement under construction, and endStatement moves that into the caller's list.
 */
#include <standin/Tokenizer.h>

#include "ByteClasses.h"

#include <utility>

namespace standin {

namespace {

// Applied to the character after a backslash inside quotes. One without a special meaning stands
// for itself, which is how a quote or a backslash gets into a string.
char unescape(char c) {
    switch (c) {
    case 'n':
        return '\n';
    case 't':
        return '\t';
    default:
        break;
    }
    return c;
}

std::string trimmed(const std::string& line, size_t start, size_t end) {
    while (start < end && isBlankByte(line[start]))
        ++start;
    while (end > start && isBlankByte(line[end - 1]))
        --end;
    return line.substr(start, end - start);
}

// Where the unquoted word that goes on at the index stops: at a quote, a ';' or a blank.
size_t wordEnd(const std::string& line, size_t index) {
    while (index < line.size() && line[index] != '"' && line[index] != ';' && !isBlankByte(line[index]))
        ++index;
    return index;
}

// Room for the words of a usual command, so that its statement grows its list of words once.
constexpr size_t usualWords = 8;

} // namespace

MStatus Tokenizer::split(const std::string& line, std::vector<Statement>& statements) {
    statements.clear();
    Statement statement;
    Token token;
    bool inToken = false;
    bool inQuotes = false;
    size_t statementStart = 0;
    const auto endToken = [&] {
        // The flag decides, not the text, so an empty pair of quotes still yields an empty word.
        if (inToken) {
            if (statement.tokens.empty())
                statement.tokens.reserve(usualWords);
            statement.tokens.push_back(std::move(token));
        }
        token = Token();
        inToken = false;
    };
    const auto endStatement = [&](size_t end) {
        endToken();
        statement.text = trimmed(line, statementStart, end);
        // A statement without words, as between two adjoining semicolons, is dropped.
        if (!statement.tokens.empty())
            statements.push_back(std::move(statement));
        statement = Statement();
        statementStart = end + 1;
    };
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            if (c == '\\' && i + 1 < line.size())
                token.text += unescape(line[++i]);
            else if (c == '"')
                inQuotes = false;
            else
                token.text += c;
        } else if (c == '"') {
            inQuotes = true;
            inToken = true;
            // Quotes may open in mid-word: ab"c d" becomes the single token abc d, marked as
            // quoted.
            token.quoted = true;
        } else if (c == ';') {
            endStatement(i);
        } else if (isBlankByte(c)) {
            endToken();
        } else {
            const size_t end = wordEnd(line, i);
            token.text.append(line, i, end - i);
            inToken = true;
            // The loop's own increment then lands on the character that ended the word, which
            // still has to be handled.
            i = end - 1;
        }
    }
    if (inQuotes) {
        // An unclosed quote fails the whole line, so the caller gets no partial list.
        statements.clear();
        return MStatus(MStatus::kInvalidParameter, "unterminated string");
    }
    endStatement(line.size());
    return MStatus::kSuccess;
}

} // namespace standin
