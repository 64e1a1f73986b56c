#pragma once

// The load step the record owners share. Each owner keeps its own rule for what a damaged
// main file or a missing backup means; only reading a file and choosing between the main file
// and the backup is common to them.

#include "persistence/FileAESCrypter.h"
#include "persistence/RecordSource.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace zt {

// Reads one record file. The record is only replaced when the file was read whole, so a failed
// read leaves whatever the caller had.
template <class Record>
FileAESCrypter::Status ReadRecordFile(Record& record, const std::string& path,
                                      const std::string& key,
                                      std::size_t maxBytes = FileAESCrypter::MaxFileBytes) {
    std::optional<Record> loaded;
    const FileAESCrypter::Status status =
        FileAESCrypter::DecryptJsonFromFile(loaded, path, key, maxBytes);
    if (status == FileAESCrypter::Status::Exist) {
        record = std::move(*loaded);
    }
    return status;
}

// A main file that was read is kept; a damaged one (anything at the path that is not a readable
// record file) gives way to the backup and still counts as loaded, whatever the backup gave;
// only a main file that is not there at all starts the record over. The lineage learns which it
// was; the backup step tells it BackUpFile or Unreadable.
template <class Record, class RecoverFromBackUp>
[[nodiscard]] bool LoadRecordFile(Record& record, const std::string& path, const std::string& key,
                                  RecordLineage& lineage, RecoverFromBackUp&& recoverFromBackUp) {
    switch (ReadRecordFile(record, path, key)) {
    case FileAESCrypter::Status::Exist:
        lineage.Loaded(RecordSource::MainFile);
        return true;
    case FileAESCrypter::Status::Crash:
        recoverFromBackUp();
        return true;
    default:
        record.ClearData();
        lineage.Loaded(RecordSource::Absent);
        return false;
    }
}

} // namespace zt
