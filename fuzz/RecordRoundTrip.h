#pragma once

// What every record fuzzer checks: parsing any text never fails badly, and a record that was
// accepted writes a text that reads back to the same record.

#include "persistence/FileAESCrypter.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace zt::fuzz {

template <class Record> int CheckRecordText(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Record> record = FileAESCrypter::ParseRecord<Record>(text);
    if (!record) {
        return 0;
    }
    const std::optional<Record> again =
        FileAESCrypter::ParseRecord<Record>(platform::ToJsonText(ToJson(*record)));
    if (!again || !(*again == *record)) {
        std::abort();
    }
    return 0;
}

} // namespace zt::fuzz
