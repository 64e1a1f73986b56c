/*
 * Fills the language records from parsed JSON and looks their texts up by key. One table per
 * record type pairs each key with a pointer to its member, and reading, Find and Keys all go
 * through it, so they agree on the keys. The readers log nothing: they return a report of what was
 * absent, and the caller decides what to do with it.
 */
#include "services/LangJson.h"

#include "platform/Json.h"

#include <utility>

namespace zt {
namespace {

// The member pointer belongs to no particular record; it yields a text once combined with one, as
// in record.*text.
template <typename Record> struct Field {
    std::string_view key;
    std::string Record::*text;
};

// #name makes the JSON key the exact spelling of the member, so renaming a member also changes the
// key the files must use. The closing comma lets the entries follow one another in the initializer
// list.
#define ZT_LANG_JSON_ENTRY(name) Field<LangJson>{#name, &LangJson::name},
#define ZT_LANG_SETTINGS_ENTRY(name) Field<LangSettings>{#name, &LangSettings::name},

// Built once, on the first call. The keys are views of string literals, so the views that Keys()
// hands out stay valid for the whole run.
const std::vector<Field<LangJson>>& langJsonFields() {
    static const std::vector<Field<LangJson>> fields{ZT_LANG_JSON_FIELDS(ZT_LANG_JSON_ENTRY)};
    return fields;
}

const std::vector<Field<LangSettings>>& langSettingsFields() {
    static const std::vector<Field<LangSettings>> fields{
        ZT_LANG_SETTINGS_FIELDS(ZT_LANG_SETTINGS_ENTRY)};
    return fields;
}

#undef ZT_LANG_JSON_ENTRY
#undef ZT_LANG_SETTINGS_ENTRY

// Compares the keys one by one, with case. The result points into the record itself: it must not
// outlive the record, and it shows new text after the record is read again.
template <typename Record>
const std::string* find(const Record& record, const std::vector<Field<Record>>& fields,
                        std::string_view key) {
    for (const Field<Record>& field : fields) {
        if (field.key == key) {
            return &(record.*field.text);
        }
    }
    return nullptr;
}

template <typename Record>
std::vector<std::string_view> keys(const std::vector<Field<Record>>& fields) {
    std::vector<std::string_view> out;
    out.reserve(fields.size());
    for (const Field<Record>& field : fields) {
        out.push_back(field.key);
    }
    return out;
}

// Every field from its key in the object; an absent or non-text value keeps the key as text.
template <typename Record>
void readFields(const platform::Json& object, Record& out, const std::vector<Field<Record>>& fields,
                std::string_view prefix, std::vector<std::string>& missing) {
    // Goes by the table and not by the file, so extra keys in the file are ignored. An empty
    // string in the file counts as a text and is not reported.
    for (const Field<Record>& field : fields) {
        const auto found = object.find(field.key);
        if (found != object.end() && found->is_string()) {
            out.*field.text = found->template get<std::string>();
        } else {
            out.*field.text = std::string(field.key);
            // The prefix tells which entry has the gap: "3.Review" means that entry 3 of the
            // settings has no text for "Review".
            missing.push_back(std::string(prefix) + std::string(field.key));
        }
    }
}

} // namespace

const std::string* LangJson::Find(std::string_view key) const {
    return find(*this, langJsonFields(), key);
}

const std::vector<std::string_view>& LangJson::Keys() {
    static const std::vector<std::string_view> all = keys(langJsonFields());
    return all;
}

const std::string* LangSettings::Find(std::string_view key) const {
    return find(*this, langSettingsFields(), key);
}

const std::vector<std::string_view>& LangSettings::Keys() {
    static const std::vector<std::string_view> all = keys(langSettingsFields());
    return all;
}

LangReadReport ReadLangJson(const platform::Json& json, LangJson& out) {
    LangReadReport report;
    // On this path out is left untouched, so the caller has to reset it beforehand if old texts
    // must not remain.
    if (!json.is_object()) {
        report.isObject = false;
        return report;
    }
    readFields(json, out, langJsonFields(), "", report.missing);
    return report;
}

LangReadReport ReadLangSettingsJson(const platform::Json& json, LangSettingsJson& out) {
    LangReadReport report;
    // Something that is not an object gets end() without a search. Here isObject turns false also
    // when "Settings" is absent or is not an array.
    const auto settings = json.is_object() ? json.find("Settings") : json.end();
    if (!json.is_object() || settings == json.end() || !settings->is_array()) {
        report.isObject = false;
        return report;
    }
    // Grows the list but does not shrink it: with 12 entries in out and 5 in the file, entries 5
    // to 11 keep what they had.
    if (out.Settings.size() < settings->size()) {
        out.Settings.resize(settings->size());
    }
    for (std::size_t i = 0; i < settings->size(); ++i) {
        const platform::Json& entry = (*settings)[i];
        const std::string prefix = std::to_string(i) + ".";
        // A bad entry is reset and reported as a whole, such as "2.*", and still takes up its
        // index. The position is the language id, so closing the gap would shift the languages
        // after it.
        if (!entry.is_object()) {
            out.Settings[i] = LangSettings{};
            report.missing.push_back(prefix + "*");
            continue;
        }
        readFields(entry, out.Settings[i], langSettingsFields(), prefix, report.missing);
    }
    return report;
}

} // namespace zt
