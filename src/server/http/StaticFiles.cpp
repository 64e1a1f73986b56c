#include "server/http/StaticFiles.h"

#include "server/http/ErrorResponse.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace zt::server {
namespace fs = std::filesystem;

namespace {

struct ContentType {
    std::string_view extension;
    std::string_view type;
};

constexpr ContentType ContentTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".data", "application/octet-stream"},
    {".json", "application/json"},
    {".webmanifest", "application/manifest+json"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".svg", "image/svg+xml"},
    {".css", "text/css; charset=utf-8"},
    {".txt", "text/plain; charset=utf-8"},
    {".ico", "image/x-icon"},
    {".wav", "audio/wav"},
    {".woff2", "font/woff2"},
};

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The request's path as a path relative to the root, or nothing for one that could leave it.
std::optional<fs::path> relativePath(std::string_view path) {
    if (path.empty() || path.front() != '/' ||
        path.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) {
        return std::nullopt;
    }
    fs::path relative;
    std::size_t start = 1;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment == "..") {
            return std::nullopt;
        }
        if (!segment.empty() && segment != ".") {
            relative /= fs::path(std::string(segment));
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    if (path.back() == '/') {
        relative /= "index.html";
    }
    return relative;
}

bool isUnder(const fs::path& path, const fs::path& root) {
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

bool neverCached(const fs::path& file) {
    const std::string name = file.filename().string();
    return endsWith(name, ".html") || name == "sw.js" || name == "service-worker.js";
}

HttpResponse serveFile(const fs::path& root, const HttpRequest& request) {
    const HttpResponse notFound = ErrorResponse(404, "no such file");
    const std::optional<fs::path> relative = relativePath(request.path);
    if (!relative) {
        return notFound;
    }
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(root / *relative, ec);
    if (ec || !isUnder(file, root) || file == root || !fs::is_regular_file(file, ec)) {
        return notFound;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > MaxStaticFileBytes) {
        return notFound;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return notFound;
    }
    HttpResponse response;
    response.body.resize(static_cast<std::size_t>(size));
    in.read(response.body.data(), static_cast<std::streamsize>(size));
    if (in.gcount() != static_cast<std::streamsize>(size)) {
        return notFound;
    }
    response.contentType = std::string(ContentTypeFor(file.filename().string()));
    response.headers.emplace_back("Cache-Control",
                                  neverCached(file) ? "no-cache" : "public, max-age=86400");
    return response;
}

} // namespace

std::string_view ContentTypeFor(std::string_view fileName) {
    for (const ContentType& type : ContentTypes) {
        if (endsWith(fileName, type.extension)) {
            return type.type;
        }
    }
    return "application/octet-stream";
}

RouteHandler StaticFilesHandler(const fs::path& root) {
    std::error_code ec;
    fs::path canonicalRoot = fs::canonical(root, ec);
    const bool usable = !ec && fs::is_directory(canonicalRoot, ec);
    return [canonicalRoot = std::move(canonicalRoot), usable](const HttpRequest& request,
                                                              const PathParameters&) {
        if (request.method != "GET" && request.method != "HEAD") {
            HttpResponse response = ErrorResponse(405, "files are only read");
            response.headers.emplace_back("Allow", "GET, HEAD");
            return response;
        }
        if (!usable) {
            return ErrorResponse(404, "no such file");
        }
        return serveFile(canonicalRoot, request);
    };
}

} // namespace zt::server
