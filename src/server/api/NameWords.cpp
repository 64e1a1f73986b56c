#include "server/api/NameWords.h"

#include <algorithm>
#include <fstream>

namespace zt::server {
namespace {

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

std::string_view trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::optional<std::vector<std::string>> LoadNameWords(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::string> words;
    for (std::string line; std::getline(in, line);) {
        const std::string_view word = trimmed(line);
        if (!word.empty() && word.front() != '#') {
            words.push_back(lowerAscii(word));
        }
    }
    return words;
}

std::string CheckNameWords(std::string_view name, const std::vector<std::string>& words) {
    const std::string lower = lowerAscii(name);
    for (const std::string& word : words) {
        if (lower.find(word) != std::string::npos) {
            return "the name holds a word that is not allowed on the boards";
        }
    }
    return {};
}

} // namespace zt::server
