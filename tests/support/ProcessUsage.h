#pragma once

// What a process holds as Linux tells it: its resident memory and its open descriptors, of this
// process ("self") or of a child by its id.

#include <filesystem>
#include <fstream>
#include <string>

namespace zt::test {

// VmRSS in KiB; 0 when the process is gone.
inline long ResidentKiB(const std::string& process = "self") {
    std::ifstream status("/proc/" + process + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

// The entries of /proc/<process>/fd; 0 when the process is gone.
inline int OpenDescriptors(const std::string& process = "self") {
    std::error_code error;
    int count = 0;
    for (std::filesystem::directory_iterator entry("/proc/" + process + "/fd", error), end;
         !error && entry != end; entry.increment(error)) {
        ++count;
    }
    return count;
}

} // namespace zt::test
