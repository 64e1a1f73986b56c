#include "server/api/CsvText.h"

namespace zt::server {
namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// Consumes one or more digits from the front of text; false when there is none.
bool digits(std::string_view& text) {
    std::size_t count = 0;
    while (count < text.size() && digit(text[count])) {
        ++count;
    }
    text.remove_prefix(count);
    return count > 0;
}

// [-+]digits[.digits][e[-+]digits]: what a spreadsheet reads as a number, never as a formula.
bool plainNumber(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    if (!digits(text)) {
        return false;
    }
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        if (!digits(text)) {
            return false;
        }
    }
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            text.remove_prefix(1);
        }
        if (!digits(text)) {
            return false;
        }
    }
    return text.empty();
}

bool runsAsFormula(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    switch (text.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return !plainNumber(text);
    default:
        return false;
    }
}

} // namespace

std::string CsvField(std::string_view text) {
    std::string field = runsAsFormula(text) ? "'" : "";
    field += text;
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        return field;
    }
    std::string quoted = "\"";
    for (const char c : field) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string CsvRow(const std::vector<std::string_view>& fields) {
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            row += ',';
        }
        row += CsvField(fields[i]);
    }
    return row + "\r\n";
}

} // namespace zt::server
