/*
 * Supplies the default values, the log dump and the JSON form of the settings and progress record.
 * ClearData gives a new record its starting state, since the constructor runs it, and the same
 * call resets a record already in use. ToJson and FromJson are the two halves of storage and must
 * agree on each key and on how a switch is written. FromJson fills the record field by field, so a
 * failed read can leave it partly changed, and callers must then discard it.
 */
#include "persistence/ConfigData.h"

#include "board/Arithmetic.h"
#include "persistence/RecordIndex.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/SystemTime.h"

#include <sstream>
#include <string>

namespace zt {
namespace {

// Goes through a plain integer so that a stored number outside the enum never becomes a
// SwitchType. A stored 2 returns false and leaves out as it was.
bool readSwitch(const platform::Json& json, std::string_view key, ConfigData::SwitchType& out) {
    std::int32_t value = static_cast<std::int32_t>(out);
    if (!platform::ReadRequiredField(json, key, value) || value < 0 || value > 1) {
        return false;
    }
    out = static_cast<ConfigData::SwitchType>(value);
    return true;
}

template <class T> void logField(const char* label, const T& value) {
    std::ostringstream line;
    line << label << value;
    platform::Log(line.str());
}

// Prints one line per entry with its index, so a third entry of 7 under "CountPlay:" reads
// "CountPlay:2 : 7".
template <class Array> void logEntries(const char* label, const Array& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        platform::Log(std::string(label) + std::to_string(i) + " : " + std::to_string(entries[i]));
    }
}

} // namespace

void ConfigData::ClearData() {
    Ver = 0;
    IsOnSfx = SwitchType::On;
    IsOnBgm = SwitchType::On;
    VolumeSfx = -15.0f;
    VolumeBgm = -15.0f;
    LangId = -1;
    SkinId = 0;
    Coin = 0;
    TimeInit = platform::SystemTime::Now();
    TimeLastPlay = 0;
    TimeLastMenu = 0;
    Sign = 1;
    CountPlay.fill(0);
    // The whole array is first set to -1, then the statuses below kCompletedTutorialOffset go to
    // 0. Entries 0 to 4 therefore start at step 0, while the completed statuses from entry 5 on
    // start at -1.
    Tutorial.fill(-1);
    for (std::size_t i = 0; i < kCompletedTutorialOffset; ++i) {
        Tutorial[i] = 0;
    }
    Reserve.fill(0);
    Achieve.fill(-1);
}

void ConfigData::AddCountPlay(std::int32_t playCountType) {
    // An index outside the array changes nothing. The sum is made in 64 bits because a counter at
    // 2147483647 would overflow in 32; it stays at that value instead.
    if (IsRecordIndex(CountPlay, playCountType, "ConfigData AddCountPlay")) {
        auto& count = CountPlay[static_cast<std::size_t>(playCountType)];
        count = SaturateToInt32(std::int64_t{count} + 1);
    }
}

void ConfigData::ShowConfigData() const {
    platform::Log("+++++ Config Data Start +++++");
    logField("Ver:", Ver);
    logField("IsOnSfx:", static_cast<std::int32_t>(IsOnSfx));
    logField("IsOnBgm:", static_cast<std::int32_t>(IsOnBgm));
    logField("VolumeBgm:", VolumeBgm);
    logField("VolumeSfx:", VolumeSfx);
    logField("LangId:", LangId);
    logField("SkinId:", SkinId);
    logField("Coin:", Coin);
    logField("TimeInit:", TimeInit);
    logField("TimeLastPlay:", TimeLastPlay);
    logEntries("CountPlay:", CountPlay);
    logEntries("Tutorial:", Tutorial);
    platform::Log("+++++ Config Data End +++++");
}

// FileAESCrypter::EncryptJsonToFile finds this overload by its argument type. A key added here
// needs its counterpart in FromJson, or the value is lost on the next load.
platform::Json ToJson(const ConfigData& data) {
    platform::Json json = platform::Json::object();
    json["Ver"] = data.Ver;
    json["IsOnSfx"] = static_cast<std::int32_t>(data.IsOnSfx);
    json["IsOnBgm"] = static_cast<std::int32_t>(data.IsOnBgm);
    json["VolumeSfx"] = data.VolumeSfx;
    json["VolumeBgm"] = data.VolumeBgm;
    json["LangId"] = data.LangId;
    json["SkinId"] = data.SkinId;
    json["Coin"] = data.Coin;
    json["TimeInit"] = data.TimeInit;
    json["TimeLastPlay"] = data.TimeLastPlay;
    json["TimeLastMenu"] = data.TimeLastMenu;
    json["Sign"] = data.Sign;
    json["CountPlay"] = data.CountPlay;
    json["Tutorial"] = data.Tutorial;
    json["Reserve"] = data.Reserve;
    json["Achieve"] = data.Achieve;
    return json;
}

bool FromJson(const platform::Json& json, ConfigData& data) {
    using platform::ReadRequiredField;
    // The chain stops at the first field that fails, with the earlier ones already assigned.
    // ParseRecord copes with this by reading into a local record that it drops on failure.
    return ReadRequiredField(json, "Ver", data.Ver) && readSwitch(json, "IsOnSfx", data.IsOnSfx) &&
           readSwitch(json, "IsOnBgm", data.IsOnBgm) &&
           ReadRequiredField(json, "VolumeSfx", data.VolumeSfx) &&
           ReadRequiredField(json, "VolumeBgm", data.VolumeBgm) &&
           ReadRequiredField(json, "LangId", data.LangId) &&
           ReadRequiredField(json, "SkinId", data.SkinId) &&
           ReadRequiredField(json, "Coin", data.Coin) &&
           ReadRequiredField(json, "TimeInit", data.TimeInit) &&
           ReadRequiredField(json, "TimeLastPlay", data.TimeLastPlay) &&
           ReadRequiredField(json, "TimeLastMenu", data.TimeLastMenu) &&
           ReadRequiredField(json, "Sign", data.Sign) &&
           ReadRequiredField(json, "CountPlay", data.CountPlay) &&
           ReadRequiredField(json, "Tutorial", data.Tutorial) &&
           ReadRequiredField(json, "Reserve", data.Reserve) &&
           ReadRequiredField(json, "Achieve", data.Achieve);
}

} // namespace zt
