#pragma once

// Where the record a controller holds came from. A backup copy is the last good state of a
// record, so only a record that descends from the files may replace it: defaults that stand in
// for a main file that was there but could not be read (a folder, a FIFO, a link, damage the
// backup did not repair) must not be written over a backup that may still be good.

#include <string>
#include <string_view>

namespace zt {

enum class RecordSource {
    Absent,     // no main file: the record started over, as on a first start
    MainFile,   // read from the main file
    BackUpFile, // read from the backup after the main file could not be read
    Unreadable, // the main file was there but unreadable, and so was the backup (or none)
};

// A controller's memory of where its record came from, over the loads and saves of one run.
class RecordLineage {
public:
    RecordSource Source() const { return source_; }

    // A load ended with the record from `from`. A main file this run wrote from an Unreadable
    // record still holds nothing that came from a readable file, and reads as Unreadable.
    void Loaded(RecordSource from);
    // The record in memory went to the main file (`written` false: the write failed).
    void SavedMainFile(bool written);

    // True when the record in memory may replace the backup file at the path. False, with one
    // log line naming the record, for an Unreadable record while something is at the backup's
    // path.
    bool MayReplaceBackUp(const std::string& backUpPath, std::string_view recordName) const;

private:
    RecordSource source_ = RecordSource::Absent;
    bool mainFromUnreadable_ = false;
};

} // namespace zt
