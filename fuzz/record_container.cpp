// The container reader on arbitrary file bytes: every count and length is checked against what
// is there, so no input may read, allocate or decrypt beyond the file.

#include "persistence/FileAESCrypter.h"
#include "platform/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (zt::platform::SetLogSink([](std::string_view) {}), true);
    (void)quiet;
    constexpr std::string_view kKey = "Q4r8L1x6W2p7K9z3";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string text;
    const auto status = zt::FileAESCrypter::DecryptContainer(bytes, text, kKey);
    if (status == zt::FileAESCrypter::Status::Exist) {
        // Whatever was accepted fits in the file it came from.
        if (text.size() > size) {
            std::abort();
        }
    } else if (!text.empty()) {
        std::abort();
    }
    return 0;
}
