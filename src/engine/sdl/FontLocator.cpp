#include "engine/sdl/FontLocator.h"

#include "platform/Log.h"

#include <fontconfig/fontconfig.h>
#include <map>
#include <tuple>
#include <utility>

namespace zt::engine::sdl {

std::string FontLocator::Find(std::string_view family, std::string_view style) {
    static std::map<std::pair<std::string, std::string>, std::string> found;
    const auto key = std::make_pair(std::string(family), std::string(style));
    if (const auto hit = found.find(key); hit != found.end()) {
        return hit->second;
    }
    std::string path;
    if (FcInit()) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(key.first.c_str()));
        if (!key.second.empty()) {
            FcPatternAddString(pattern, FC_STYLE,
                               reinterpret_cast<const FcChar8*>(key.second.c_str()));
        }
        // Outline fonts only: SDL_ttf scales them to any size.
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
                path = reinterpret_cast<const char*>(file);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    if (path.empty()) {
        platform::Log("font: no installed font for '" + key.first + "'; text is not drawn");
    }
    found.emplace(key, path);
    return path;
}

std::string FontLocator::FindCovering(char32_t c, std::string_view family, std::string_view style) {
    static std::map<std::tuple<char32_t, std::string, std::string>, std::string> found;
    auto key = std::make_tuple(c, std::string(family), std::string(style));
    if (const auto hit = found.find(key); hit != found.end()) {
        return hit->second;
    }
    std::string path;
    if (FcInit()) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(std::get<1>(key).c_str()));
        if (!std::get<2>(key).empty()) {
            FcPatternAddString(pattern, FC_STYLE,
                               reinterpret_cast<const FcChar8*>(std::get<2>(key).c_str()));
        }
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcCharSet* wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, static_cast<FcChar32>(c));
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // Sorted closest first; the first that really has the glyph wins.
        if (FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result)) {
            for (int i = 0; i < fonts->nfont && path.empty(); ++i) {
                FcCharSet* has = nullptr;
                FcBool scalable = FcFalse;
                FcChar8* file = nullptr;
                if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &has) == FcResultMatch &&
                    FcCharSetHasChar(has, static_cast<FcChar32>(c)) &&
                    FcPatternGetBool(fonts->fonts[i], FC_SCALABLE, 0, &scalable) == FcResultMatch &&
                    scalable &&
                    FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
                    file) {
                    path = reinterpret_cast<const char*>(file);
                }
            }
            FcFontSetDestroy(fonts);
        }
        FcCharSetDestroy(wanted);
        FcPatternDestroy(pattern);
    }
    found.emplace(std::move(key), path);
    return path;
}

std::string FontLocator::FamilyOf(const std::string& path) {
    std::string family;
    int count = 0;
    if (FcPattern* pattern =
            FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &count)) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(pattern, FC_FAMILY, 0, &name) == FcResultMatch && name) {
            family = reinterpret_cast<const char*>(name);
        }
        FcPatternDestroy(pattern);
    }
    return family;
}

} // namespace zt::engine::sdl

// Under the leak checker of a sanitizer build: fontconfig's configuration and the desktop bus
// that SDL's video opens are the system libraries' own, kept until the process ends and never
// freed by design. They are not ours to fix, so the checker is told to pass over them.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
#endif
