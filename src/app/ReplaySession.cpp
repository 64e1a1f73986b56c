#include "app/ReplaySession.h"

#include "app/BuildFingerprint.h"
#include "app/ReplayBackends.h"
#include "app/ReplayRecordText.h"
#include "app/ReplayVerification.h"
#include "persistence/FileAESCrypter.h"
#include "persistence/SaveFileKey.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/SystemTime.h"
#include "play/GameStateDescription.h"

#include <cmath>
#include <filesystem>
#include <ostream>
#include <random>

namespace zt::app {
namespace {

// A recorded run of an hour holds a few megabytes; anything far larger is no replay of the game.
constexpr std::size_t kMaxReplayBytes = std::size_t{64} * 1024 * 1024;

bool isEncryptedRecord(const std::filesystem::path& file) {
    return file.extension() == ".dat";
}

bool isPlainRecord(const std::filesystem::path& file) {
    return file.extension() == ".json";
}

// Record texts compare as JSON documents, whatever spacing wrote them; any other bytes as they
// are.
std::string normalised(const std::string& text) {
    std::string ignored;
    const std::optional<platform::Json> parsed =
        platform::ParseJsonText(text, platform::FileJsonLimits, ignored);
    return parsed ? platform::ToJsonText(*parsed) : text;
}

// Puts the recorded starting records into the folder, encrypting the .dat ones again because the
// replay file holds them as plain text. It stops at the first bad name or failed write, and the
// files written before that stay.
bool writeRecordFiles(const std::string& folder, const std::map<std::string, std::string>& records,
                      std::ostream& err) {
    for (const auto& [name, text] : records) {
        const std::filesystem::path file(name);
        // Only plain names of the two kinds the game keeps: a replay file names no other place.
        if (file.filename() != file || (!isEncryptedRecord(file) && !isPlainRecord(file))) {
            err << "zentarow: --replay: the replay holds a record named '" << name
                << "', which is no record of the game\n";
            return false;
        }
        const std::string path = (std::filesystem::path(folder) / file).string();
        const bool written = isEncryptedRecord(file)
                                 ? FileAESCrypter::EncryptToFile(text, path, SaveFileKey())
                                 : platform::WriteFileAtomic(path, text);
        if (!written) {
            err << "zentarow: --replay: cannot write the record " << name << " in " << folder
                << "\n";
            return false;
        }
    }
    return true;
}

// Names the first difference only: the game, then records missing or changed in the replay, then
// records only the replay has. The caller has already found the outcomes unequal.
std::string describeDifference(const RunOutcome& recorded, const RunOutcome& replayed) {
    if (recorded.game != replayed.game) {
        return "the game on screen (recorded " + platform::ToJsonText(recorded.game) +
               ", replayed " + platform::ToJsonText(replayed.game) + ")";
    }
    for (const auto& [name, text] : recorded.records) {
        const auto found = replayed.records.find(name);
        if (found == replayed.records.end()) {
            return "the record " + name + ", which the replay did not write";
        }
        if (found->second != text) {
            return "the record " + name;
        }
    }
    for (const auto& [name, text] : replayed.records) {
        if (!recorded.records.contains(name)) {
            return "the record " + name + ", which only the replay wrote";
        }
    }
    return "nothing";
}

std::string gameSummary(const platform::Json& game) {
    // Without a game the description is not an object, and looking up a key in it would fail.
    if (!game.is_object()) {
        return "no game on screen";
    }
    return "score " + platform::ToJsonText(game["score"]) + ", level " +
           platform::ToJsonText(game["level"]);
}

} // namespace

std::map<std::string, std::string> ReadRecordFiles(const std::string& folder,
                                                   std::vector<std::string>* leftOut) {
    std::map<std::string, std::string> records;
    auto leave = [&](const std::filesystem::path& file, std::string why) {
        if (leftOut != nullptr) {
            leftOut->push_back("Replay: " + file.string() + " " + why +
                               "; it is left out of the recording");
        }
    };
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path& file = entry.path();
        if (!isEncryptedRecord(file) && !isPlainRecord(file)) {
            continue;
        }
        // A link could name any file of the machine, which would then travel in a bug report.
        if (entry.is_symlink(error)) {
            leave(file, "is a symbolic link, which is not followed");
            continue;
        }
        // The replay names its records in JSON, which holds UTF-8 only.
        const std::string name = file.filename().string();
        if (!IsUtf8(name)) {
            leave(file, "has a name that is not UTF-8");
            continue;
        }
        // Read as the game reads its records: a FIFO must not hold the recording, nor a huge
        // file take its memory; and a link that took the place of the file is still not followed.
        platform::FileRead read = platform::ReadRegularFile(
            file.string(), FileAESCrypter::MaxFileBytes, platform::Links::Refuse);
        if (read.outcome == platform::FileRead::Outcome::Missing) {
            continue;
        }
        if (read.outcome != platform::FileRead::Outcome::Read) {
            leave(file, read.problem);
            continue;
        }
        std::string text = std::move(read.bytes);
        if (isEncryptedRecord(file)) {
            std::string decrypted;
            // A record the game cannot open either is no record of it (the decryption said why).
            if (FileAESCrypter::DecryptContainer(text, decrypted, SaveFileKey()) !=
                FileAESCrypter::Status::Exist) {
                continue;
            }
            text = std::move(decrypted);
        }
        records[name] = normalised(text);
    }
    return records;
}

ReplaySession::ReplaySession(const Options& options) : options_(options) {}

ReplaySession::~ReplaySession() {
    // Takes back the clock set in Begin, whose function holds a plain pointer to this session and
    // must not be called after it is gone. A Begin that fails passes through here too.
    platform::SystemTime::SetClock({});
}

std::unique_ptr<ReplaySession> ReplaySession::Begin(const Options& options, std::ostream& out,
                                                    std::ostream& err) {
    std::unique_ptr<ReplaySession> session(new ReplaySession(options));
    // The verifier reads one JSON line: a replay it cannot play is named by its problem.
    auto refuse = [&](std::string_view problem, const std::string& message) {
        if (options.verifyReplay) {
            out << platform::ToJsonText(ReplayProblem(problem, message)) << "\n";
        }
        return nullptr;
    };
    if (options.replay) {
        session->replaying_ = true;
        session->file_ = *options.replay;
        // The player names this file, so a link to it is fine; what it leads to must still be a
        // regular file of a replay's size (a FIFO or a device would hold or flood the game).
        const platform::FileRead read =
            platform::ReadRegularFile(session->file_, kMaxReplayBytes, platform::Links::Follow);
        if (read.outcome != platform::FileRead::Outcome::Read) {
            const std::string why =
                read.problem.empty() ? std::string("there is no such file") : "it " + read.problem;
            err << "zentarow: --replay: cannot read " << session->file_ << ": " << why << "\n";
            return refuse("unreadable", why);
        }
        std::string error;
        std::optional<ReplayFile> replay = ParseReplayFile(read.bytes, error);
        if (!replay) {
            err << "zentarow: --replay: " << session->file_ << " is no replay: " << error << "\n";
            return refuse("not_a_replay", error);
        }
        if (replay->build != BuildFingerprint()) {
            err << "zentarow: --replay: " << session->file_
                << " was recorded by a build whose level tables, new pieces or path search "
                   "differ from this one's, so it cannot be replayed here\n";
            return refuse("other_build",
                          "recorded by build " + replay->build + ", this is " + BuildFingerprint());
        }
        if (options.verifyReplay && replay->frames > kMaxVerifiedFrames) {
            return refuse("too_long", std::to_string(replay->frames) + " frames, at most " +
                                          std::to_string(kMaxVerifiedFrames));
        }
        session->replay_ = std::move(*replay);
        const std::string given = options.dataDir.value_or("");
        std::error_code ignored;
        if (!given.empty() && std::filesystem::exists(given, ignored) &&
            !std::filesystem::is_empty(given, ignored)) {
            err << "zentarow: --replay: the data folder " << given
                << " is not empty; a replay starts from the recorded records only\n";
            return nullptr;
        }
        session->folder_ = std::make_unique<TemporaryFolder>(given, "zentarow-replay");
        if (session->folder_->Path().empty() || !platform::CreateFolder(session->folder_->Path())) {
            err << "zentarow: --replay: cannot make a data folder for the replay\n";
            return nullptr;
        }
        platform::SetDataFolder(session->folder_->Path());
        if (!writeRecordFiles(session->folder_->Path(), session->replay_.startRecords, err)) {
            return nullptr;
        }
        Options& run = session->options_;
        run.dataDir = session->folder_->Path();
        run.seed = session->replay_.seed;
        run.mode = session->replay_.mode;
        run.autoPlay = session->replay_.autoPlay;
        run.skill = session->replay_.skill;
        run.window = {session->replay_.screens.front().size.width,
                      session->replay_.screens.front().size.height};
        run.frames = static_cast<int>(session->replay_.frames); // read within an int's range
    } else {
        session->file_ = *options.record;
        ReplayFile& replay = session->replay_;
        replay.build = BuildFingerprint();
        replay.seed = options.seed ? *options.seed : std::random_device{}();
        replay.mode = options.mode;
        replay.autoPlay = options.autoPlay;
        replay.skill = options.skill;
        replay.clockStart = platform::SystemTime::Now();
        std::vector<std::string> leftOut;
        replay.startRecords = ReadRecordFiles(platform::DataFolder(), &leftOut);
        for (const std::string& line : leftOut) {
            platform::Log(line);
        }
        session->options_.seed = replay.seed;
    }
    ReplaySession* self = session.get();
    const std::int64_t start = session->replay_.clockStart;
    platform::SystemTime::SetClock([self, start] {
        return start + static_cast<std::int64_t>(std::floor(self->elapsedSeconds()));
    });
    return session;
}

// Zero until Wrap has been called, so the clock stands at its start value while the game is being
// set up.
double ReplaySession::elapsedSeconds() const {
    if (recorder_ != nullptr) {
        return recorder_->ElapsedSeconds();
    }
    return player_ != nullptr ? player_->ElapsedSeconds() : 0.0;
}

// The caller owns the returned backend, while the session keeps a plain pointer to it for the
// clock and for Interrupted. The backend must therefore live as long as either is used, and it in
// turn refers to this session's replay_.
std::unique_ptr<engine::Backend> ReplaySession::Wrap(std::unique_ptr<engine::Backend> backend) {
    if (replaying_) {
        auto player = std::make_unique<ReplayBackend>(std::move(backend), replay_);
        player_ = player.get();
        return player;
    }
    auto recorder = std::make_unique<RecordingBackend>(std::move(backend), replay_);
    recorder_ = recorder.get();
    return recorder;
}

void ReplaySession::NoteGame(const engine::World& world) {
    game_ = DescribeGameInPlay(world);
}

int ReplaySession::FinishAfterShutdown(std::ostream& out, std::ostream& err) {
    const RunOutcome outcome{game_, ReadRecordFiles(platform::DataFolder())};
    if (!replaying_) {
        replay_.end = outcome;
        if (!platform::WriteFileAtomic(file_, ReplayFileText(replay_))) {
            err << "zentarow: --record: could not write " << file_ << "\n";
            return 1;
        }
        out << "Zentarow: recorded " << replay_.frames << " frames (seed " << replay_.seed << ", "
            << gameSummary(outcome.game) << ") in " << file_ << ".\n";
        return 0;
    }
    if (options_.verifyReplay) {
        out << platform::ToJsonText(ReplayProof(replay_, outcome)) << "\n";
        return 0;
    }
    if (player_ != nullptr && player_->Interrupted()) {
        out << "Zentarow: the replay was closed before its end.\n";
        return 0;
    }
    if (outcome != replay_.end) {
        err << "zentarow: --replay: the replay ended differently from the recording: "
            << describeDifference(replay_.end, outcome) << "\n";
        return 1;
    }
    out << "Zentarow: the replay reproduced the recorded game (" << gameSummary(outcome.game)
        << ") after " << replay_.frames << " frames.\n";
    return 0;
}

} // namespace zt::app
