#pragma once

// How the game stores its records: a record becomes JSON text, the text is encrypted with
// AES-128-CBC (PKCS#7 padding) under the save-file key and a fresh IV, and both go into a small
// container file:
//
//   offset 0           int32 LE   IV count (16 in every file the game writes)
//   offset 4           IV count   the IV: 16 ASCII lowercase hexadecimal characters
//   offset 4 + IV      int32 LE   ciphertext count (a multiple of 16, at least 16)
//   offset 8 + IV      ct count   the ciphertext; nothing follows it
//
// Reading reports by Status whether the file was there, missing or unreadable, so each record
// owner can decide how to recover; no read ever changes or deletes a file. Only a regular file
// of the folder is read (never through a link, within MaxFileBytes); anything else at the path
// (a folder, a FIFO, a link, a device) is Crash, damage, and NotExist means nothing is there. Every
// operation opens and closes its file within the call.

#include "platform/Json.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

class FileAESCrypter {
public:
    // Any value outside Exist..Crash is to be treated like NotExist by a caller.
    enum class Status : std::int32_t { None = 0, Exist = 1, NotExist = 2, Crash = 3 };

    FileAESCrypter() = delete;

    // Writes the record's JSON text (see ParseRecord for the reverse). False, with one log
    // line, when the file could not be written; an earlier file then stays as it was.
    template <class Record>
    static bool EncryptJsonToFile(const Record& record, const std::string& savePath,
                                  std::string_view key) {
        return EncryptToFile(platform::ToJsonText(ToJson(record)), savePath, key);
    }

    // Encrypts the text under a new IV and replaces the file at the path atomically, creating
    // the folder when the file does not exist yet.
    static bool EncryptToFile(std::string_view text, const std::string& savePath,
                              std::string_view key);

    // On Exist the output holds the record parsed from the file, otherwise nothing. A text that
    // is not valid JSON for the record is Crash without a log line.
    template <class Record>
    static Status DecryptJsonFromFile(std::optional<Record>& output, const std::string& savePath,
                                      std::string_view key, std::size_t maxBytes = MaxFileBytes) {
        output.reset();
        std::string text;
        const Status status = DecryptFromFile(text, savePath, key, maxBytes);
        if (status != Status::Exist) {
            return status;
        }
        output = ParseRecord<Record>(text);
        return output ? Status::Exist : Status::Crash;
    }

    // The largest record file read. A real record is a few kilobytes; anything above this is
    // damaged and is Crash without being read, so a damaged file cannot exhaust the memory.
    static constexpr std::size_t MaxFileBytes = 1024 * 1024;

    // On Exist the output holds the decrypted text, otherwise the empty text. A file of more
    // than maxBytes is Crash.
    static Status DecryptFromFile(std::string& output, const std::string& savePath,
                                  std::string_view key, std::size_t maxBytes = MaxFileBytes);

    // The container part of DecryptFromFile on bytes already read: every count is checked
    // against the bytes really left before anything is taken, and trailing bytes are refused.
    static Status DecryptContainer(std::string_view fileBytes, std::string& output,
                                   std::string_view key);

    // The file bytes for an IV and a ciphertext, laid out as above.
    static std::string MakeContainer(std::string_view iv, std::string_view cipher);

    // Makes a new IV (the first 16 digits of a new GUID) and encrypts the source with it.
    // False, with one log line, when the key is unusable.
    static bool EncryptAes(std::string_view source, std::string& iv, std::string& encrypted,
                           std::string_view key);

    // False, with the log line "DecryptAes Error", on any failure: a key or IV of the wrong
    // length, a ciphertext that is not whole blocks, bad padding.
    static bool DecryptAes(std::string_view source, std::string_view iv, std::string& decrypted,
                           std::string_view key);

    // Deletes the file if it exists.
    static void RemoveFile(const std::string& path);

    // False, with nothing changed, when the source does not exist; otherwise the destination
    // becomes a copy of the source (replaced atomically, never left half-written).
    static bool FileCopy(const std::string& source, const std::string& destination);

    // A record from its JSON text: a JSON object whose keys hold values of the field's type
    // (the record's FromJson decides, also whether a field may be absent); keys the record
    // lacks are ignored. Empty when the text is not such an object.
    template <class Record> static std::optional<Record> ParseRecord(std::string_view text) {
        std::optional<platform::Json> json = platform::ParseJsonText(text);
        if (!json || !json->is_object()) {
            return std::nullopt;
        }
        Record record;
        if (!FromJson(*json, record)) {
            return std::nullopt;
        }
        return record;
    }
};

} // namespace zt
