#pragma once

// The browser edition's files, served from one folder as the router's fallback: GET and HEAD
// only, "/" is index.html, and no path from a request reaches outside the folder (no "..", no
// NUL or backslash, and the file's resolved path, symbolic links followed, must lie under the
// folder's). The page and the service worker are sent with "no-cache" so a new version is seen
// at once; the rest (fingerprinted by the build) may be kept long.

#include "server/http/Router.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace zt::server {

// No file larger than this is read (the game's data file is the largest, well under it).
inline constexpr std::uintmax_t MaxStaticFileBytes = 64ull * 1024 * 1024;

// The handler for files under `root`. A root that does not exist answers every path 404.
RouteHandler StaticFilesHandler(const std::filesystem::path& root);

// The content type a file's name gives ("application/wasm" for .wasm, ...).
std::string_view ContentTypeFor(std::string_view fileName);

} // namespace zt::server
