#pragma once

// The main and backup files of one record in the states a load must cope with, and what the
// files hold afterwards, for the recovery tables of the record tests.

#include "persistence/FileAESCrypter.h"
#include "platform/Files.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt::test {

inline constexpr std::string_view kTestKey = "Q4r8L1x6W2p7K9z3";

enum class FileState { Good, Missing, Damaged };

inline const char* FileStateName(FileState state) {
    switch (state) {
    case FileState::Good:
        return "good";
    case FileState::Missing:
        return "missing";
    case FileState::Damaged:
        return "damaged";
    }
    return "?";
}

// A damaged file decrypts fine but is not the record (a text in a number field), so it is
// Crash without a log line of its own and the table sees only the record's lines.
inline void PrepareFile(const std::string& path, FileState state, const std::string& goodJson) {
    platform::RemoveFile(path);
    if (state == FileState::Good) {
        FileAESCrypter::EncryptToFile(goodJson, path, kTestKey);
    } else if (state == FileState::Damaged) {
        FileAESCrypter::EncryptToFile("[\"damaged\"]", path, kTestKey);
    }
}

// The object without one of its keys (copied rather than erased in place, which the
// optimiser's uninitialised-use warning trips over in the JSON library).
inline platform::Json WithoutKey(const platform::Json& object, const std::string& key) {
    platform::Json kept = platform::Json::object();
    for (const auto& item : object.items()) {
        if (item.key() != key) {
            kept[item.key()] = item.value();
        }
    }
    return kept;
}

// A record's JSON text with one key's value replaced by the given JSON text, or with the key
// left out when the value is empty: the reading tables damage one field of a whole record, so
// that a refusal comes from that field and not from the ones a shorter text would lack.
template <class Record>
std::string TextWith(const Record& record, const std::string& key, std::string_view value) {
    platform::Json json = ToJson(record);
    if (value.empty()) {
        return platform::ToJsonText(WithoutKey(json, key));
    }
    json[key] = *platform::ParseJsonText(value);
    return platform::ToJsonText(json);
}

// The top-level keys of a record's JSON text, in order.
template <class Record> std::vector<std::string> KeysOf(const Record& record) {
    const platform::Json json = ToJson(record);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

// The file's bytes, or empty when there is no file.
inline std::optional<std::string> FileBytes(const std::string& path) {
    return platform::FileExists(path) ? platform::ReadFileBytes(path) : std::nullopt;
}

// The decrypted text of a file, or empty when it is missing or unreadable.
inline std::optional<std::string> FileText(const std::string& path) {
    std::string text;
    if (FileAESCrypter::DecryptFromFile(text, path, kTestKey) != FileAESCrypter::Status::Exist) {
        return std::nullopt;
    }
    return text;
}

// Both files of one recovery case, laid out before the load, with their bytes as the load
// found them and a name for the case's failure messages.
struct PreparedFiles {
    std::string name;
    std::optional<std::string> mainBefore;
    std::optional<std::string> backupBefore;
};

template <class Owner, class Record>
PreparedFiles PrepareRecordFiles(const Owner& owner, FileState main, const Record& mainRecord,
                                 FileState backup, const Record& backupRecord) {
    PrepareFile(owner.FilePath, main, platform::ToJsonText(ToJson(mainRecord)));
    PrepareFile(owner.FileBackUpPath, backup, platform::ToJsonText(ToJson(backupRecord)));
    return {std::string("main ") + FileStateName(main) + ", backup " + FileStateName(backup),
            FileBytes(owner.FilePath), FileBytes(owner.FileBackUpPath)};
}

} // namespace zt::test
