#include "services/NotificationFile.h"

#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Log.h"

#include <utility>

namespace zt {
namespace {

platform::Json toJson(const ScheduledNotice& notice) {
    return platform::Json{
        {"Id", notice.id},
        {"Title", notice.title},
        {"Text", notice.text},
        {"SmallIcon", notice.smallIcon},
        {"ContentInfo", notice.contentInfo},
        {"Sound", notice.sound},
        {"Vibration", notice.vibrationMs},
        {"LightRgba", notice.lightRgba},
        {"LightOnMs", notice.lightOnMs},
        {"LightOffMs", notice.lightOffMs},
        {"Sticky", notice.sticky},
        {"FireAt", notice.fireAt},
        {"DelayMs", notice.delayMs},
        {"RepeatMs", notice.repeatMs},
    };
}

// A missing key is no error and leaves the default already in out; only a value of another type
// fails the read.
bool readString(const platform::Json& object, const char* key, std::string& out) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return true;
    }
    if (!found->is_string()) {
        return false;
    }
    out = found->get<std::string>();
    return true;
}

bool readNotice(const platform::Json& object, ScheduledNotice& notice) {
    if (!object.is_object()) {
        return false;
    }
    // The colour is read into a signed 64-bit value so that a negative or too large number can be
    // seen and refused before it is narrowed. The default 0xFF0000FF is 4278190335, which fits the
    // unsigned 32-bit field but would not fit a signed one.
    std::int64_t rgba = notice.lightRgba;
    const bool read = platform::ReadField(object, "Id", notice.id) &&
                      readString(object, "Title", notice.title) &&
                      readString(object, "Text", notice.text) &&
                      readString(object, "SmallIcon", notice.smallIcon) &&
                      readString(object, "ContentInfo", notice.contentInfo) &&
                      platform::ReadField(object, "Sound", notice.sound) &&
                      platform::ReadField(object, "Vibration", notice.vibrationMs) &&
                      platform::ReadField(object, "LightRgba", rgba) &&
                      platform::ReadField(object, "LightOnMs", notice.lightOnMs) &&
                      platform::ReadField(object, "LightOffMs", notice.lightOffMs) &&
                      platform::ReadField(object, "Sticky", notice.sticky) &&
                      platform::ReadField(object, "FireAt", notice.fireAt) &&
                      platform::ReadField(object, "DelayMs", notice.delayMs) &&
                      platform::ReadField(object, "RepeatMs", notice.repeatMs);
    // A refused entry may already be partly filled, because the chain of reads stops at the first
    // failure; the caller must throw it away, as Pending does.
    if (!read || rgba < 0 || rgba > 0xFFFFFFFFll) {
        return false;
    }
    notice.lightRgba = static_cast<std::uint32_t>(rgba);
    return true;
}

} // namespace

NotificationFile::NotificationFile(std::string folder)
    : filePath_(std::move(folder) + "/notification.json") {}

bool NotificationFile::Schedule(const ScheduledNotice& notice) {
    std::vector<ScheduledNotice> notices = Pending();
    // Dropping the old notice before adding the new one keeps each id at most once in the list.
    // The replacement goes to the end: with ids 1 and 2 pending, planning 1 again leaves 2, 1.
    std::erase_if(notices, [&](const ScheduledNotice& kept) { return kept.id == notice.id; });
    notices.push_back(notice);
    if (!writeAll(notices)) {
        platform::Log("NotificationFile: the notice could not be planned in " + filePath_);
        return false;
    }
    return true;
}

bool NotificationFile::writeAll(const std::vector<ScheduledNotice>& notices) {
    platform::Json list = platform::Json::array();
    for (const ScheduledNotice& kept : notices) {
        list.push_back(toJson(kept));
    }
    return platform::WriteFileAtomic(filePath_, platform::ToJsonText(list));
}

// Cancelling deletes the file itself, which Pending then reads as an empty plan.
bool NotificationFile::CancelAll() {
    if (!platform::RemoveFile(filePath_)) {
        platform::Log("NotificationFile: the pending notices could not be cancelled");
        return false;
    }
    return true;
}

std::vector<ScheduledNotice> NotificationFile::Pending() const {
    const platform::FileRead read =
        platform::ReadRegularFile(filePath_, kMaxFileBytes, platform::Links::Refuse);
    if (read.outcome == platform::FileRead::Outcome::Missing) {
        return {};
    }
    if (read.outcome != platform::FileRead::Outcome::Read) {
        platform::Log("NotificationFile: " + filePath_ + " " + read.problem +
                      "; no notice is pending");
        return {};
    }
    const std::optional<platform::Json> parsed = platform::ParseJsonText(read.bytes);
    std::vector<ScheduledNotice> notices;
    if (!parsed || !parsed->is_array()) {
        platform::Log("NotificationFile: " + filePath_ + " is damaged; no notice is pending");
        return {};
    }
    for (const platform::Json& entry : *parsed) {
        ScheduledNotice notice;
        if (!readNotice(entry, notice)) {
            platform::Log("NotificationFile: " + filePath_ + " is damaged; no notice is pending");
            return {};
        }
        notices.push_back(std::move(notice));
    }
    return notices;
}

std::vector<ScheduledNotice> NotificationFile::DueNotices(std::int64_t now) const {
    std::vector<ScheduledNotice> due = Pending();
    // A notice due exactly at now stays in the result. The file is left alone, so asking again
    // returns the same notices; TakeDue is the call that removes them.
    std::erase_if(due, [&](const ScheduledNotice& notice) { return notice.fireAt > now; });
    return due;
}

// Splits the plan at now, keeping the order within both halves: with notices at 100 and 200 and
// now at 150, the first is returned and the second is written back.
std::vector<ScheduledNotice> NotificationFile::TakeDue(std::int64_t now) {
    std::vector<ScheduledNotice> due;
    std::vector<ScheduledNotice> later;
    for (ScheduledNotice& notice : Pending()) {
        (notice.fireAt <= now ? due : later).push_back(std::move(notice));
    }
    // With nothing due the file needs no rewrite, so frequent polling costs a read at most.
    if (due.empty()) {
        return due;
    }
    // When no notice is left the file is removed instead of being rewritten as an empty array.
    if (later.empty()) {
        CancelAll();
        return due;
    }
    if (!writeAll(later)) {
        platform::Log("NotificationFile: the notices shown could not be taken off " + filePath_);
    }
    return due;
}

} // namespace zt
