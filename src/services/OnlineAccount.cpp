#include "services/OnlineAccount.h"

#include "persistence/FileAESCrypter.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace zt {

std::string OnlineAccountPath(const std::string& folder) {
    return folder + "/account.dat";
}

std::optional<OnlineAccount> LoadOnlineAccount(const std::string& folder, const std::string& key) {
    std::string text;
    const std::string path = OnlineAccountPath(folder);
    const FileAESCrypter::Status status = FileAESCrypter::DecryptFromFile(text, path, key);
    if (status != FileAESCrypter::Status::Exist) {
        if (status == FileAESCrypter::Status::Crash) {
            platform::Log("OnlineAccount: " + path + " cannot be read; the device signs up anew");
        }
        return std::nullopt;
    }
    const std::optional<platform::Json> json = platform::ParseJsonText(text);
    OnlineAccount account;
    if (!json || !json->is_object() || !json->contains("token") || !(*json)["token"].is_string() ||
        !json->contains("id") || !platform::ReadValue((*json)["id"], account.id) ||
        !json->contains("name") || !(*json)["name"].is_string()) {
        platform::Log("OnlineAccount: " + path +
                      " is not an account record; the device signs up "
                      "anew");
        return std::nullopt;
    }
    account.token = (*json)["token"].get<std::string>();
    account.name = (*json)["name"].get<std::string>();
    if (account.token.empty()) {
        return std::nullopt;
    }
    return account;
}

bool SaveOnlineAccount(const OnlineAccount& account, const std::string& folder,
                       const std::string& key) {
    platform::Json json = platform::Json::object();
    json["token"] = account.token;
    json["id"] = account.id;
    json["name"] = account.name;
    return FileAESCrypter::EncryptToFile(platform::ToJsonText(json), OnlineAccountPath(folder),
                                         key);
}

} // namespace zt
