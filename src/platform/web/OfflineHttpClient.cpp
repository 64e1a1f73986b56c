// The browser edition's form of the HTTP requests: the page sends none (the play log is a
// desktop build's tool), so every request ends at once with an error saying so.

#include "platform/HttpClient.h"

namespace zt::platform {
namespace {

std::shared_ptr<HttpRequest> refused() {
    auto request = std::make_shared<HttpRequest>();
    request->Finish(0, {}, "the browser edition sends no HTTP requests");
    return request;
}

} // namespace

// The same encoding as the desktop's, so a record reads alike wherever it was built.
std::string EncodeForm(const FormFields& fields) {
    static constexpr char hex[] = "0123456789ABCDEF";
    auto escape = [](const std::string& text) {
        std::string out;
        for (const unsigned char c : text) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                c == '-' || c == '.' || c == '_' || c == '~') {
                out += static_cast<char>(c);
            } else {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
        return out;
    };
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) {
            body += '&';
        }
        body += escape(name) + "=" + escape(value);
    }
    return body;
}

std::shared_ptr<HttpRequest> StartHttpPostForm(const std::string&, const FormFields&) {
    return refused();
}

std::shared_ptr<HttpRequest> StartHttpGet(const std::string&) {
    return refused();
}

} // namespace zt::platform
