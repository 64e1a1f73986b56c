#pragma once

// --record FILE and --replay FILE for one run.
//
// Recording notes the seed (drawn now when --seed is not given), the way of playing, the screen,
// the records of the data folder the game starts from and everything the backend reports, and
// writes the file when the run ends. Replaying starts the same game in a data folder of its own
// holding the recorded records, feeds it the recorded input and frame times, and at the end
// compares the game and the records with the recording's, saying in one line whether they match.
// While either runs, the game's clock (SystemTime) follows the game time from the recorded start,
// so stored times come out the same.

#include "app/CommandLine.h"
#include "app/ReplayFile.h"
#include "app/TemporaryFolder.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zt::engine {
class Backend;
class World;
} // namespace zt::engine

namespace zt::app {

class RecordingBackend;
class ReplayBackend;

class ReplaySession {
public:
    // The session for options that ask for --record or --replay, or nullptr with a line on err
    // (and, for --verify, the problem's JSON line on out). Call it once the data folder
    // of the run is set, before any record is read.
    static std::unique_ptr<ReplaySession> Begin(const Options& options, std::ostream& out,
                                                std::ostream& err);
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // The options the game runs with: a replay's seed, way of playing, screen and frame count.
    const Options& RunOptions() const { return options_; }

    // Wraps the backend of the run (the outermost wrapper, so that it sees what the game sees).
    std::unique_ptr<engine::Backend> Wrap(std::unique_ptr<engine::Backend> backend);

    // Call after the frames ran: notes the game on screen. Then FinishAfterShutdown.
    void NoteGame(const engine::World& world);
    // Writes the recording, or checks the replay (for --verify, prints what it proves);
    // the run's exit code.
    int FinishAfterShutdown(std::ostream& out, std::ostream& err);

private:
    explicit ReplaySession(const Options& options);
    double elapsedSeconds() const;

    Options options_;
    bool replaying_ = false;
    std::string file_;
    ReplayFile replay_;
    std::unique_ptr<TemporaryFolder> folder_;
    RecordingBackend* recorder_ = nullptr;
    ReplayBackend* player_ = nullptr;
    platform::Json game_;
};

// The records of a data folder, decrypted, by file name: what a replay starts from and ends with.
// A record that is a symbolic link, whose name is not UTF-8, or that is no regular file within
// the record bound (a FIFO, a device, a folder, a huge file) is left out; leftOut (when given)
// gets a log line for each.
std::map<std::string, std::string> ReadRecordFiles(const std::string& folder,
                                                   std::vector<std::string>* leftOut = nullptr);

} // namespace zt::app
