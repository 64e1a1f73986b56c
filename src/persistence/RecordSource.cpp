#include "persistence/RecordSource.h"

#include "platform/Files.h"
#include "platform/Log.h"

namespace zt {

void RecordLineage::Loaded(RecordSource from) {
    if (from == RecordSource::BackUpFile || from == RecordSource::Absent) {
        mainFromUnreadable_ = false;
    }
    source_ =
        from == RecordSource::MainFile && mainFromUnreadable_ ? RecordSource::Unreadable : from;
}

void RecordLineage::SavedMainFile(bool written) {
    if (written && source_ == RecordSource::Unreadable) {
        mainFromUnreadable_ = true;
    }
}

bool RecordLineage::MayReplaceBackUp(const std::string& backUpPath,
                                     std::string_view recordName) const {
    if (source_ != RecordSource::Unreadable || !platform::PathTaken(backUpPath)) {
        return true;
    }
    platform::Log(std::string(recordName) + ": the backup " + backUpPath +
                  " is kept; the record in use did not come from a readable file");
    return false;
}

} // namespace zt
