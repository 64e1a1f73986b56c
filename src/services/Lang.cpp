#include "services/Lang.h"

#include "engine/SceneObject.h"
#include "engine/render/Label.h"
#include "persistence/ConfigDataController.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "services/IChangeLanguage.h"
#include "services/UiServices.h"

#include <array>
#include <memory>

namespace zt {
namespace {

constexpr std::string_view kFolder = "LangJson/";
constexpr std::string_view kSettingsFile = "settings";

// The file name goes without folder and ".json", and the font name without "Fonts/";
// readLanguageFile and GetFont add those parts.
struct LanguageInfo {
    std::string_view fileName;
    std::string_view font;
    std::string_view culture; // empty: the device's culture
};

constexpr std::string_view kLatinFont = "Exo2-Medium SDF";
constexpr std::string_view kCjkFont = "NotoSansCJKjp-Regular SDF";
constexpr std::string_view kArabicFont = "NotoNaskhArabicUI-Regular SDF";

// By LangType value.
constexpr std::array<LanguageInfo, Lang::langMax> kLanguages{{
    {"en", kLatinFont, ""},
    {"ja", kCjkFont, ""},
    {"zh_cn", kCjkFont, ""},
    {"zh_tw", kCjkFont, ""},
    {"fr", kLatinFont, "fr-FR"},
    {"de", kLatinFont, "de-DE"},
    {"es", kLatinFont, "de-DE"},
    {"it", kLatinFont, "de-DE"},
    {"pt", kLatinFont, "de-DE"},
    {"ko", kCjkFont, ""},
    {"ru", kLatinFont, "fr-FR"},
    {"ar", kArabicFont, ""},
}};

// Any id outside the table speaks English.
const LanguageInfo& languageOf(std::int32_t langId) {
    // Both -1 and 12 fail this test and read row 0, so the index stays inside the table whatever
    // id was set.
    const bool known = langId >= 0 && langId < Lang::langMax;
    return kLanguages[static_cast<std::size_t>(known ? langId : 0)];
}

// As a local static the slot is built on the first call, whatever the initialization order of the
// source files. It is empty until Instance() fills it, which lets Exists() look without making a
// Lang.
std::unique_ptr<Lang>& instanceSlot() {
    static std::unique_ptr<Lang> slot;
    return slot;
}

// Empty until SetResourceFolder runs; "LangJson/en.json" is then looked up relative to the working
// directory.
std::filesystem::path& resourceFolder() {
    static std::filesystem::path folder;
    return folder;
}

// A language file holds a few kilobytes of texts; one far larger is not one of the game's.
constexpr std::size_t kMaxLanguageFileBytes = 1024 * 1024;

// The parsed file "LangJson/<name>.json", or nothing with one log line. A resource may be
// installed as a link, so links are followed; what they lead to must be a regular file.
std::optional<platform::Json> readLanguageFile(std::string_view name) {
    const std::string resource = std::string(kFolder) + std::string(name);
    const std::filesystem::path path = resourceFolder() / (resource + ".json");
    const platform::FileRead read =
        platform::ReadRegularFile(path.string(), kMaxLanguageFileBytes, platform::Links::Follow);
    if (read.outcome == platform::FileRead::Outcome::Missing) {
        platform::Log("Lang: no language file " + resource + "; its texts show as their keys");
        return std::nullopt;
    }
    if (read.outcome != platform::FileRead::Outcome::Read) {
        platform::Log("Lang: the language file " + resource + " " + read.problem +
                      "; its texts show as their keys");
        return std::nullopt;
    }
    std::optional<platform::Json> json = platform::ParseJsonText(read.bytes);
    if (!json) {
        platform::Log("Lang: " + resource + " is not JSON; its texts show as their keys");
    }
    return json;
}

// Puts all the gaps of one file on a single log line, for example "Lang: LangJson/en has no text
// for Coins, Game_Score; the keys are shown". A file of the wrong shape is reported first and
// alone, as no field of it was read.
void reportRead(std::string_view name, const LangReadReport& report) {
    const std::string resource = std::string(kFolder) + std::string(name);
    if (!report.isObject) {
        platform::Log("Lang: " + resource +
                      " is not a language file; its texts show as their keys");
        return;
    }
    if (report.missing.empty()) {
        return;
    }
    std::string line = "Lang: " + resource + " has no text for";
    for (std::size_t i = 0; i < report.missing.size(); ++i) {
        line += (i == 0 ? " " : ", ") + report.missing[i];
    }
    platform::Log(line + "; the keys are shown");
}

// Hands the displays' texts, numbers and font to the one Lang; the sound stays as installed.
void installUiServices(bool on) {
    UiServices services = SetUiServices({});
    if (on) {
        services.text = [](std::string_view key) { return Lang::Instance().GetText(key); };
        services.formatNumber = [](std::int64_t n) { return Lang::Instance().ToStringFormat(n); };
        services.font = []() -> std::optional<std::string> {
            return Lang::Instance().GetFontName();
        };
        services.rightToLeft = [] { return Lang::Instance().IsRightToLeft(); };
    } else {
        services.text = nullptr;
        services.formatNumber = nullptr;
        services.font = nullptr;
        services.rightToLeft = nullptr;
    }
    SetUiServices(std::move(services));
}

struct SystemLanguageEntry {
    std::string_view name;
    Lang::LangType type;
};

// Names are compared exactly. Names that SystemLanguage can return but that have no row here, such
// as "Dutch" or "Unknown", end up as English.
constexpr std::array<SystemLanguageEntry, 13> kSystemLanguages{{
    {"English", Lang::LangType::En},
    {"Japanese", Lang::LangType::Ja},
    {"Chinese", Lang::LangType::Zh_Cn},
    {"ChineseSimplified", Lang::LangType::Zh_Cn},
    {"ChineseTraditional", Lang::LangType::Zh_Tw},
    {"French", Lang::LangType::Fr},
    {"German", Lang::LangType::De},
    {"Spanish", Lang::LangType::Es},
    {"Italian", Lang::LangType::It},
    {"Portuguese", Lang::LangType::Pt},
    {"Korean", Lang::LangType::Ko},
    {"Russian", Lang::LangType::Ru},
    {"Arabic", Lang::LangType::Ar},
}};

struct LocaleLanguage {
    std::string_view code;
    std::string_view name;
};

// "zh" has no row because its name depends on the region too; SystemLanguage settles it before
// searching this table.
constexpr std::array<LocaleLanguage, 15> kLocaleLanguages{{
    {"en", "English"},
    {"ja", "Japanese"},
    {"fr", "French"},
    {"de", "German"},
    {"es", "Spanish"},
    {"it", "Italian"},
    {"pt", "Portuguese"},
    {"ko", "Korean"},
    {"ru", "Russian"},
    {"ar", "Arabic"},
    {"nl", "Dutch"},
    {"sv", "Swedish"},
    {"pl", "Polish"},
    {"tr", "Turkish"},
    {"uk", "Ukrainian"},
}};

} // namespace

// ---------------------------------------------------------------------------------------------
// The one instance

Lang& Lang::Instance() {
    std::unique_ptr<Lang>& slot = instanceSlot();
    if (!slot) {
        // The slot is still empty while the constructor runs, so nothing called during loading may
        // use Instance(): it would start building another Lang.
        slot = std::make_unique<Lang>();
        installUiServices(true);
    }
    return *slot;
}

void Lang::ResetInstance() {
    if (instanceSlot()) {
        // Disconnects the displays first, so that no callback brings a Lang back after the reset.
        // References obtained from Instance() dangle from here on.
        installUiServices(false);
        instanceSlot().reset();
    }
}

void Lang::SetResourceFolder(std::filesystem::path folder) {
    // Applies from the next load; texts already read stay as they are.
    resourceFolder() = std::move(folder);
}

const std::filesystem::path& Lang::ResourceFolder() {
    return resourceFolder();
}

Lang::Lang() {
    LangSettingData.Settings.resize(static_cast<std::size_t>(langMax));
    LoadData();
}

Lang::~Lang() = default;

// ---------------------------------------------------------------------------------------------
// Loading

void Lang::LoadData() {
    ConfigDataController& config = ConfigDataController::Instance();
    (void)config.LoadData();
    langId = config.GetLangId();
    if (langId == static_cast<std::int32_t>(LangType::None)) {
        langId = static_cast<std::int32_t>(LangTypeOfSystemLanguage(SystemLanguage()));
    }
    LoadLocalizedText();
    LoadLocalizedSettingsText();
}

void Lang::LoadLocalizedText() {
    const std::string_view name = languageOf(langId).fileName;
    // Clearing first keeps texts of the previous language from surviving when the new file is
    // missing or unreadable.
    LangData = LangJson{};
    // Starts the log-once bookkeeping of GetText afresh, so an unknown key can be logged again
    // after each load.
    reportedKeys.clear();
    if (const std::optional<platform::Json> json = readLanguageFile(name)) {
        reportRead(name, ReadLangJson(*json, LangData));
    }
}

void Lang::LoadLocalizedSettingsText() {
    // Resets all languages before reading, because the reader only grows the list: a file with 5
    // entries leaves ids 5 to 11 at these defaults.
    LangSettingData.Settings.assign(static_cast<std::size_t>(langMax), LangSettings{});
    if (const std::optional<platform::Json> json = readLanguageFile(kSettingsFile)) {
        reportRead(kSettingsFile, ReadLangSettingsJson(*json, LangSettingData));
    }
}

// ---------------------------------------------------------------------------------------------
// Choosing

std::int32_t Lang::NextLanguage() {
    // With langMax 12, id 10 steps to 11 and 11 stays at 11. The caller has to load the texts of
    // the new id itself.
    langId = std::min(langId + 1, langMax - 1);
    return langId;
}

std::int32_t Lang::PreviousLanguage() {
    // Id 1 steps to 0 and 0 stays at 0; -1 also becomes 0.
    langId = std::max(langId - 1, 0);
    return langId;
}

Lang::LangType Lang::LangTypeOfSystemLanguage(std::string_view systemLanguage) {
    for (const SystemLanguageEntry& entry : kSystemLanguages) {
        if (entry.name == systemLanguage) {
            return entry.type;
        }
    }
    return LangType::En;
}

std::string Lang::SystemLanguage() {
    const std::string culture = platform::DeviceLanguageCulture();
    // Without a hyphen find gives npos and substr takes the whole text, so "ko" is its own code
    // with an empty region; "pt-BR" splits into "pt" and "BR".
    const std::string code = culture.substr(0, culture.find('-'));
    const std::string region = culture.find('-') == std::string::npos
                                   ? std::string()
                                   : culture.substr(culture.find('-') + 1);
    if (code == "zh") {
        // "zh-TW" becomes "ChineseTraditional" and so Zh_Tw; "zh-CN" or a bare "zh" becomes
        // "ChineseSimplified" and so Zh_Cn.
        const bool traditional =
            region == "TW" || region == "HK" || region == "MO" || region == "HANT";
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    for (const LocaleLanguage& entry : kLocaleLanguages) {
        if (entry.code == code) {
            return std::string(entry.name);
        }
    }
    return "Unknown";
}

// ---------------------------------------------------------------------------------------------
// Texts

std::string Lang::GetText(std::string_view key) const {
    if (const std::string* text = LangData.Find(key)) {
        return *text;
    }
    // insert reports true just the first time a key is added, which limits the log to one line per
    // key and load. A known key whose text the file lacks does not get here, as its field already
    // holds the key.
    if (reportedKeys.insert(std::string(key)).second) {
        platform::Log("Lang: no language text has the key \"" + std::string(key) +
                      "\"; the key is shown");
    }
    return std::string(key);
}

std::string Lang::GetMessage(std::string_view messageKey) const {
    // The two tests must stay one if/else chain: as separate tests, the renamed "ReviewButton"
    // would be caught by the second and come back empty.
    if (messageKey == "ReviewButton") {
        messageKey = "Review";
    } else if (messageKey == "Review") {
        return {}; // the settings screens ask for this label as "ReviewButton"
    }
    // The settings file always has an entry per language (LoadLocalizedSettingsText); an id
    // outside the table reads the English one, as its texts do.
    const bool known =
        langId >= 0 && langId < static_cast<std::int32_t>(LangSettingData.Settings.size());
    // LangSettingData is public and could have been emptied, and then even the English fallback at
    // index 0 would be out of range.
    if (LangSettingData.Settings.empty()) {
        return {};
    }
    const LangSettings& entry =
        LangSettingData.Settings[static_cast<std::size_t>(known ? langId : 0)];
    // Unlike GetText, an unknown key gives empty text and no log line.
    const std::string* text = entry.Find(messageKey);
    return text != nullptr ? *text : std::string();
}

std::string Lang::GetFontName() const {
    return std::string(languageOf(langId).font);
}

std::optional<engine::Font> Lang::GetFont() const {
    return engine::LoadFont("Fonts/" + GetFontName());
}

bool Lang::IsRightToLeft() const {
    const std::optional<engine::Font> font = GetFont();
    return font && font->direction == engine::Font::Direction::RightToLeft;
}

std::string Lang::GetLangType() const {
    return std::string(languageOf(langId).fileName);
}

std::string Lang::RemoveBackSlashEscapeString(std::string_view text) {
    // The zt:: is needed: without it the name means this member, which would call itself without
    // end.
    return zt::RemoveBackSlashEscapeString(text);
}

std::string Lang::ToStringFormat(std::int64_t number) const {
    // Spanish, for example, is formatted by the rules of "de-DE", while Japanese has no culture of
    // its own here and follows the device.
    const std::string_view culture = languageOf(langId).culture;
    return platform::FormatNumber(number, culture.empty() ? platform::DeviceCulture()
                                                          : platform::CultureByName(culture));
}

void Lang::SetLabel(engine::Label& label, std::string_view key) const {
    // The text comes from the loaded file but the font from the current id. After a change of id,
    // LoadLocalizedText must run first, or the label shows the old language in the new font. If
    // the font is missing, the label keeps the one it has.
    label.SetText(RemoveBackSlashEscapeString(GetText(key)));
    if (const std::optional<engine::Font> font = GetFont()) {
        label.SetFont(*font);
    }
}

std::size_t Lang::BroadcastChangeLanguage(engine::SceneObject& listeners) {
    // The settings file is not read again, since it already holds the labels of all languages.
    LoadLocalizedText();
    return listeners.Broadcast(&IChangeLanguage::OnChangeLanguage, langId);
}

} // namespace zt
