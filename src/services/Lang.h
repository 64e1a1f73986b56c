#pragma once

// The texts of the interface in the chosen language, with the language's font and number
// format. One Lang serves the whole run, made and loaded on first use of Instance().
//
// The language is the settings record's "LangId"; while that is -1 (never chosen) the device's
// language decides, without being stored. Texts come from "LangJson/" + the language's file
// name, below the resource folder; the labels of the settings screens come from
// "LangJson/settings" in every language at once, so a settings screen can show the language
// being browsed (GetMessage) while the rest of the interface keeps the loaded one until
// LoadLocalizedText runs again.
//
// A missing file or a text a file lacks is logged once per load and shows as its key.
// While a Lang exists it serves the displays' texts, numbers and font (services/UiServices.h).

#include "engine/render/Font.h"
#include "services/LangJson.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace zt::engine {
class Label;
class SceneObject;
} // namespace zt::engine

namespace zt {

class Lang {
public:
    enum class LangType : std::int32_t {
        None = -1,
        En = 0,
        Ja = 1,
        Zh_Cn = 2,
        Zh_Tw = 3,
        Fr = 4,
        De = 5,
        Es = 6,
        It = 7,
        Pt = 8,
        Ko = 9,
        Ru = 10,
        Ar = 11,
    };

    static constexpr std::int32_t langMax = 12;

    // The one Lang, made on first use.
    static Lang& Instance();
    // Drops the one Lang (tests); the displays go back to their built-in texts.
    static void ResetInstance();
    // The folder that holds "LangJson/". The app and the scenes set it from the world's
    // resources before the first load.
    static void SetResourceFolder(std::filesystem::path folder);
    static const std::filesystem::path& ResourceFolder();

    Lang();
    ~Lang();
    Lang(const Lang&) = delete;
    Lang& operator=(const Lang&) = delete;

    LangJson LangData;
    LangSettingsJson LangSettingData;

    // Loads the settings record, takes its language (or the device's) and loads both files.
    void LoadData();
    void LoadLocalizedText();
    void LoadLocalizedSettingsText();

    std::int32_t LangId() const { return langId; }
    void LangId(std::int32_t id) { langId = id; }
    // One step, stopping at the last (Arabic) or the first (English) language.
    std::int32_t NextLanguage();
    std::int32_t PreviousLanguage();
    std::int32_t CurrentLanguage() const { return langId; }

    // The loaded language's text of a key of LangJson; the key itself (logged once) for a key
    // no language file has.
    std::string GetText(std::string_view key) const;
    // The settings label of the current language ("ReviewButton" names the "Review" label);
    // the empty text for a key that is no settings label.
    std::string GetMessage(std::string_view messageKey) const;

    // The current language's font name ("Exo2-Medium SDF") and the installed font for it;
    // no font when the resource is missing.
    std::string GetFontName() const;
    std::optional<engine::Font> GetFont() const;
    // Whether the current language reads from right to left (its font says so: Arabic).
    bool IsRightToLeft() const;
    // The file name of the current language ("en", "zh_cn", ...).
    std::string GetLangType() const;

    static std::string RemoveBackSlashEscapeString(std::string_view text);

    // The number with digit groups and no decimals in the current language's culture.
    std::string ToStringFormat(std::int64_t number) const;

    // Sets the label to the text of the key (line breaks resolved) in the language's font.
    void SetLabel(engine::Label& label, std::string_view key) const;

    // Loads the texts of the current language, then tells every IChangeLanguage component of
    // the object, in attachment order, so each reads the new texts. Returns how many listened.
    std::size_t BroadcastChangeLanguage(engine::SceneObject& listeners);

    // The language a device language name stands for ("Korean" -> Ko; unknown names -> En).
    static LangType LangTypeOfSystemLanguage(std::string_view systemLanguage);
    // The device's language name ("Korean", "ChineseTraditional", ...; "Unknown" when the
    // device names none we know), from its locale.
    static std::string SystemLanguage();

private:
    std::int32_t langId = static_cast<std::int32_t>(LangType::En);
    mutable std::set<std::string, std::less<>> reportedKeys;
};

} // namespace zt
