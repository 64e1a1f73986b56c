#include "platform/DeviceIdentifier.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Guid.h"
#include "platform/Log.h"

#include <algorithm>
#include <cctype>

namespace zt::platform {

namespace {

// The file holds exactly the 32 digits; anything longer is not an identifier and is not read.
constexpr std::size_t kMaxIdentifierFileBytes = 64;

} // namespace

std::string DeviceUniqueIdentifier() {
    const std::string path = DataFolder() + "/device.id";
    if (const std::optional<std::string> kept =
            ReadFileBytes(path, kMaxIdentifierFileBytes, Links::Refuse);
        kept && kept->size() == 32 && std::all_of(kept->begin(), kept->end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) != 0;
        })) {
        return *kept;
    }
    // Whatever else is there (a damaged file, a link, a FIFO) is replaced by a new identifier.
    std::string made = NewGuidN();
    if (!WriteFileAtomic(path, made)) {
        Log("DeviceIdentifier: " + path + " cannot be written; the identifier changes each run");
    }
    return made;
}

} // namespace zt::platform
