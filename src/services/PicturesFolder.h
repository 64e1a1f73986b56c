#pragma once

// Where "Save image" of the share panel puts its copy: the folder "Zentarow" in the user's
// pictures folder ($XDG_PICTURES_DIR, else ~/Pictures), under a name with the date and time, so
// the player finds every shared picture. A copy never replaces a picture already there.

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>

namespace zt {

// The largest image copied: far above any photograph of the game's card, which is a screen at
// most; the image is read only when it is a regular file (not a link) within this.
constexpr std::size_t kMaxSharedPictureBytes = 64 * 1024 * 1024;

// The folder the copies go to; empty when neither $XDG_PICTURES_DIR nor $HOME is set.
std::string SharedPicturesFolder();

// "Zentarow-2026-12-25-013045.jpg" for that local time, with the extension of the source.
std::string SharedPictureName(std::tm localTime, const std::string& extension);

// Copies the image into the folder (made when missing) under the name for `now`, adding "-2",
// "-3", ... before the extension when that name is taken. The path of the copy, or nothing
// (logged) when the image cannot be read or no copy can be made.
[[nodiscard]] std::optional<std::string>
SaveSharedPicture(const std::string& imagePath, const std::string& folder, std::time_t now);

} // namespace zt
