#pragma once

// The privacy-policy page of the settings screen. Its base address is a build setting
// (cmake -DZT_PRIVACY_POLICY_BASE_URL=https://.../); a build without it has no page to open.
// The page opens in the desktop's browser through xdg-open, started directly (no shell) with
// the address as its only argument, so nothing in the address can change what runs.

#include <functional>
#include <string>
#include <string_view>

namespace zt {

// The base address followed by "privacy-policy-", the language's file name and "/"; empty
// when the base address is empty.
std::string PrivacyPolicyAddress(std::string_view baseAddress, std::string_view langFileName);

// The base address this build was made with; empty when it was made without one.
std::string_view PrivacyPolicyBaseAddress();

// Starts the browser on the address (or the desktop's viewer on a file path); false (logged)
// when it could not be started.
bool OpenWebPage(const std::string& address);

// What OpenWebPage does instead of starting xdg-open, for tests; an empty function goes back to
// xdg-open. Returns the one it replaces.
using WebPageOpener = std::function<bool(const std::string& address)>;
WebPageOpener SetWebPageOpener(WebPageOpener opener);

} // namespace zt
