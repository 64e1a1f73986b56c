#pragma once

// A server holding many idle clients needs a descriptor for each: the soft limit on open files
// (often 1024) is raised to the hard one, and one log line says what it now is.

namespace zt::server {

struct OpenFilesLimit {
    long before = 0;
    long now = 0;
    bool raised = false; // false also when it was already at the hard limit
};

// Raises the soft limit to the hard limit. Writes one log line with the result.
OpenFilesLimit RaiseOpenFilesLimit();

} // namespace zt::server
