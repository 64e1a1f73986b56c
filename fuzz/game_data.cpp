// The GameData reader on arbitrary text: a refused text is simply no record, and an accepted one
// survives a write and a read unchanged.

#include "RecordRoundTrip.h"
#include "persistence/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return zt::fuzz::CheckRecordText<zt::GameData>(data, size);
}
