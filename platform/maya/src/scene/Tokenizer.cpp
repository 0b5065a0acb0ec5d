#include <standin/Tokenizer.h>

#include <cctype>
#include <utility>

namespace standin {

namespace {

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

std::string trimmed(const std::string& text) {
    size_t start = 0, end = text.size();
    while (start < end && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(start, end - start);
}

} // namespace

MStatus Tokenizer::split(const std::string& line, std::vector<Statement>& statements) {
    statements.clear();
    Statement statement;
    Token token;
    bool inToken = false;
    bool inQuotes = false;
    size_t statementStart = 0;
    const auto endToken = [&] {
        if (inToken)
            statement.tokens.push_back(std::move(token));
        token = Token();
        inToken = false;
    };
    const auto endStatement = [&](size_t end) {
        endToken();
        statement.text = trimmed(line.substr(statementStart, end - statementStart));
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
            token.quoted = true;
        } else if (c == ';') {
            endStatement(i);
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            endToken();
        } else {
            token.text += c;
            inToken = true;
        }
    }
    if (inQuotes) {
        statements.clear();
        return MStatus(MStatus::kInvalidParameter, "unterminated string");
    }
    endStatement(line.size());
    return MStatus::kSuccess;
}

} // namespace standin
