#include "server/http/OpenFilesLimit.h"

#include "platform/Log.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/resource.h>

namespace zt::server {

OpenFilesLimit RaiseOpenFilesLimit() {
    OpenFilesLimit result;
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        platform::Log(std::string("http open files limit unknown: ") + std::strerror(errno));
        return result;
    }
    result.before = static_cast<long>(limit.rlim_cur);
    result.now = result.before;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) {
            result.now = static_cast<long>(raised.rlim_cur);
            result.raised = true;
        } else {
            platform::Log("http open files limit=" + std::to_string(result.before) +
                          " not raised: " + std::strerror(errno));
            return result;
        }
    }
    platform::Log("http open files limit=" + std::to_string(result.now) +
                  " was=" + std::to_string(result.before));
    return result;
}

} // namespace zt::server
