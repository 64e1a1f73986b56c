/*
 * Checks the build's key at compile time and hands it out as a view without its terminating zero.
 */
#include "persistence/SaveFileKey.h"

#ifndef ZT_SAVE_FILE_KEY
#error "ZT_SAVE_FILE_KEY must be defined by the build"
#endif

namespace zt {
namespace {

constexpr char kKey[] = ZT_SAVE_FILE_KEY;
static_assert(sizeof(kKey) == 17, "ZT_SAVE_FILE_KEY must be exactly 16 characters");

} // namespace

std::string_view SaveFileKey() {
    return std::string_view(kKey, sizeof(kKey) - 1);
}

} // namespace zt
