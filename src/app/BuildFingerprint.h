#pragma once

// What a replay depends on besides its input: the level tables, the new-piece draws and the
// best-path search. The fingerprint plays a few seeded boards of each way of playing through
// them and hashes what comes out, so a build whose rules would play a recorded game differently
// is recognised before the replay drifts.

#include <string>

namespace zt::app {

// The same text for every build whose rules play a seeded game the same way.
std::string BuildFingerprint();

} // namespace zt::app
