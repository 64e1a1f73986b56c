// Files the game does not control: every file it reads or writes, replaced by what a careless
// tool or a hostile user may leave there (a link leading out of the folder, a FIFO, a folder, a
// link to /dev/zero, a huge file, bytes that are not UTF-8), and the real program plays an
// automatic game over it. It must end by itself within a bound time, with a bound memory, and
// write nothing outside its data folder. Then the damaged main records with a good backup: the
// backup is what the game goes on from, and it is never replaced by a lesser record. Last, the
// share image's path, in the game itself.

#include "GameProgram.h"
#include "engine/render/Camera.h"
#include "engine/sdl/OffscreenDrawer.h"
#include "persistence/ConfigDataController.h"
#include "persistence/FileAESCrypter.h"
#include "persistence/GameDataController.h"
#include "persistence/SaveFileKey.h"
#include "persistence/ScoreDataController.h"
#include "platform/Files.h"
#include "screens/GameOverStage.h"
#include "services/Capture.h"
#include "services/PicturesFolder.h"
#include "services/ShareController.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDataFolder.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zt {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// An automatic moves game reaches its game over (every record written) well within this.
const std::vector<std::string> kPlay = {"--headless", "--auto", "--mode", "moves-easy",
                                        "--frames",   "8000",   "--seed", "1"};
constexpr auto kTimeLimit = 30s;
// The game's own needs are far below (about 25 MB; nearly 400 under the sanitizers); a read
// without a bound of /dev/zero or of a huge file goes far above.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMaxResidentKilobytes = 800 * 1024;
#else
constexpr long kMaxResidentKilobytes = 100 * 1024;
#endif

// The peak memory of a running process so far (its VmHWM), in kilobytes; 0 once it is gone.
// The child's own resource use from wait4 cannot serve: a process started by posix_spawn shares
// the test's memory until it replaces itself, and its peak starts from the test's.
long peakResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

struct Ended {
    int exitCode = -1; // -1: killed at the time limit, or ended by a signal
    long maxResidentKilobytes = 0;
    std::string out;
    std::string err;
};

// Runs the game to its end, killing it at the time limit, with the peak memory it used.
Ended runGame(const std::vector<std::string>& args, const std::string& assetsDir = "") {
    test::TemporaryDataFolder output;
    pid_t pid = -1;
    {
        test::ScopedEnvironment environment;
        if (!assetsDir.empty()) {
            environment.Set("ZENTAROW_ASSETS_DIR", assetsDir.c_str());
        }
        pid = test::SpawnGame(args, output.File("out"), output.File("err"));
    }
    Ended ended;
    if (pid <= 0) {
        return ended;
    }
    const auto until = std::chrono::steady_clock::now() + kTimeLimit;
    int status = 0;
    pid_t got = 0;
    while ((got = waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < until) {
        ended.maxResidentKilobytes =
            std::max(ended.maxResidentKilobytes, peakResidentKilobytes(pid));
        std::this_thread::sleep_for(2ms);
    }
    if (got != pid) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    } else if (WIFEXITED(status)) {
        ended.exitCode = WEXITSTATUS(status);
    }
    ended.out = test::readWhole(output.File("out"));
    ended.err = test::readWhole(output.File("err"));
    return ended;
}

enum class Hostile { LinkOutside, Fifo, Folder, DevZero, Oversized, NotUtf8 };

const char* hostileName(Hostile hostile) {
    switch (hostile) {
    case Hostile::LinkOutside:
        return "link_outside";
    case Hostile::Fifo:
        return "fifo";
    case Hostile::Folder:
        return "folder";
    case Hostile::DevZero:
        return "dev_zero";
    case Hostile::Oversized:
        return "oversized";
    case Hostile::NotUtf8:
        return "not_utf8";
    }
    return "?";
}

// Where the file lives: the data folder, or the language files of a copy of the assets.
enum class Place { DataFolder, LanguageFile };

struct HostileCase {
    std::string file;
    Place place;
    Hostile hostile;
};

// Puts the hostile thing at the path. The outside file a link leads to holds `outsideBytes`.
void makeHostile(const std::string& path, Hostile hostile, const std::string& outside,
                 bool encrypted) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
    const std::string notUtf8 = "\xff\xfe{\"\xc3\x28\":\xa0\xa1}\x80";
    switch (hostile) {
    case Hostile::LinkOutside:
        ASSERT_EQ(::symlink(outside.c_str(), path.c_str()), 0);
        break;
    case Hostile::Fifo:
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    case Hostile::Folder:
        ASSERT_TRUE(fs::create_directory(path));
        break;
    case Hostile::DevZero:
        ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
        break;
    case Hostile::Oversized: {
        // A file that says it holds 3 GiB (sparse, so it costs the disk nothing).
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0);
        ::close(fd);
        break;
    }
    case Hostile::NotUtf8:
        if (encrypted) {
            ASSERT_TRUE(FileAESCrypter::EncryptToFile(notUtf8, path, SaveFileKey()));
        } else {
            ASSERT_TRUE(platform::WriteFileAtomic(path, notUtf8));
        }
        break;
    }
}

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.file << " as " << hostileName(c.hostile);
}

class HostileFiles : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFiles, TheGamePlaysOnAndWritesNothingOutsideItsFolder) {
    const HostileCase& c = GetParam();
    test::TemporaryDataFolder data;
    test::TemporaryDataFolder outside;
    test::TemporaryDataFolder assets;
    const std::string target = outside.File("system-file");
    const std::string targetBytes = "a file of the system that the game must not touch\n";
    ASSERT_TRUE(platform::WriteFileAtomic(target, targetBytes));
    // Far in the past, so that any write, however soon, shows.
    const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(target, stamp);

    std::string assetsDir;
    std::string path;
    if (c.place == Place::DataFolder) {
        path = data.File(c.file);
    } else {
        fs::copy(ZT_TEST_ASSETS_DIR, assets.Path(), fs::copy_options::recursive);
        path = assets.File("LangJson/" + c.file);
        assetsDir = assets.Path();
    }
    makeHostile(path, c.hostile, target, c.file.ends_with(".dat"));
    if (HasFatalFailure()) {
        return;
    }
    std::vector<std::string> args = kPlay;
    args.insert(args.end(), {"--data-dir", data.Path()});
    const Ended ended = runGame(args, assetsDir);

    EXPECT_EQ(ended.exitCode, 0) << "the game did not end by itself within the limit\n"
                                 << ended.err;
    EXPECT_NE(ended.out.find("ran 8000 frames headless"), std::string::npos) << ended.out;
    EXPECT_GT(ended.maxResidentKilobytes, 0) << "the game's memory was never seen";
    EXPECT_LT(ended.maxResidentKilobytes, kMaxResidentKilobytes);
    EXPECT_EQ(*platform::ReadFileBytes(target), targetBytes);
    EXPECT_EQ(fs::last_write_time(target), stamp);
    EXPECT_EQ(std::distance(fs::directory_iterator(outside.Path()), fs::directory_iterator()), 1)
        << "something was made beside the file outside";
    // One line for each refused read, not one for every event or frame.
    std::size_t lines = 0;
    for (std::size_t at = ended.err.find(c.file); at != std::string::npos;
         at = ended.err.find(c.file, at + 1)) {
        ++lines;
    }
    EXPECT_LT(lines, 40u) << ended.err;
}

std::vector<HostileCase> hostileCases() {
    const std::vector<std::string> dataFiles = {
        "config.dat",     "config_back.dat", "game.dat",  "game_back.dat",    "score.dat",
        "score_back.dat", "analytics.jsonl", "device.id", "notification.json"};
    const std::vector<Hostile> kinds = {Hostile::LinkOutside, Hostile::Fifo,      Hostile::Folder,
                                        Hostile::DevZero,     Hostile::Oversized, Hostile::NotUtf8};
    std::vector<HostileCase> cases;
    for (const std::string& file : dataFiles) {
        for (const Hostile kind : kinds) {
            cases.push_back({file, Place::DataFolder, kind});
        }
    }
    for (const Hostile kind : kinds) {
        cases.push_back({"en.json", Place::LanguageFile, kind});
    }
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<HostileCase>& info) {
    std::string name = info.param.file + "_" + hostileName(info.param.hostile);
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Program, HostileFiles, ::testing::ValuesIn(hostileCases()), caseName);

// A main record that is there but is no file (a folder, a link into a loop), beside a good
// backup: the game goes on from the backup, and the backup keeps what it held.
enum class Damage { Folder, LinkLoop };

struct DamagedMain {
    const char* name;
    Damage damage;
};

void PrintTo(const DamagedMain& c, std::ostream* out) {
    *out << c.name;
}

class DamagedMainWithGoodBackup : public ::testing::TestWithParam<DamagedMain> {
protected:
    void damage(const std::string& path) {
        if (GetParam().damage == Damage::Folder) {
            ASSERT_TRUE(fs::create_directory(path));
        } else {
            ASSERT_EQ(::symlink(path.c_str(), path.c_str()), 0);
        }
    }
    Ended play() {
        std::vector<std::string> args = kPlay;
        args.insert(args.end(), {"--data-dir", data_.Path()});
        return runGame(args);
    }
    std::string key() const { return std::string(SaveFileKey()); }

    test::TemporaryDataFolder data_;
};

TEST_P(DamagedMainWithGoodBackup, BestScoresKeepTheBackupsBest) {
    ScoreDataController scores{data_.Path(), key()};
    scores.Data.Best[0] = 9999999;
    scores.Data.Level[0] = 40;
    ASSERT_TRUE(FileAESCrypter::EncryptJsonToFile(scores.Data, scores.FileBackUpPath, key()));
    damage(scores.FilePath);
    const Ended ended = play();
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
    EXPECT_NE(ended.err.find("ScoreData Backup Exist"), std::string::npos) << ended.err;
    ScoreDataController after{data_.Path(), key()};
    ASSERT_TRUE(after.LoadData());
    EXPECT_EQ(after.GetBestScore(0), 9999999);
    EXPECT_EQ(after.GetBestLevel(0), 40);
}

TEST_P(DamagedMainWithGoodBackup, SettingsGoOnFromTheBackup) {
    ConfigDataController config{data_.Path(), key()};
    config.Data.Coin = 123456;
    config.Data.CountPlay[0] = 77;
    ASSERT_TRUE(FileAESCrypter::EncryptJsonToFile(config.Data, config.FileBackUpPath, key()));
    damage(config.FilePath);
    const Ended ended = play();
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
    ConfigDataController after{data_.Path(), key()};
    ASSERT_TRUE(after.LoadData());
    EXPECT_GE(after.GetCoin(), 123456);
    EXPECT_GE(after.GetCountPlay(0), 77);
}

TEST_P(DamagedMainWithGoodBackup, ASavedGameIsTakenFromTheBackupWhichStaysAsItWas) {
    GameDataController games{data_.Path(), key()};
    games.Data.SceneId = 1;
    games.Data.Score = 4242;
    ASSERT_TRUE(FileAESCrypter::EncryptJsonToFile(games.Data, games.FileBackUpPath, key()));
    const std::optional<std::string> backup = platform::ReadFileBytes(games.FileBackUpPath);
    damage(games.FilePath);
    const Ended ended = play();
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
    EXPECT_EQ(platform::ReadFileBytes(games.FileBackUpPath), backup);
}

INSTANTIATE_TEST_SUITE_P(Program, DamagedMainWithGoodBackup,
                         ::testing::Values(DamagedMain{"folder", Damage::Folder},
                                           DamagedMain{"link_loop", Damage::LinkLoop}),
                         [](const ::testing::TestParamInfo<DamagedMain>& info) {
                             return info.param.name;
                         });

// The share image is taken by the game-over screen, which automatic play never taps: in the
// game itself, over the offscreen drawer. Whatever stands at its path is replaced by the new
// picture (a folder cannot be, and the picture is lost with one line), never written through
// nor waited on; the copy into the pictures folder reads only a regular file, within a bound.
class HostileShareImage : public ::testing::TestWithParam<Hostile> {
protected:
    void SetUp() override {
        drawer_ = engine::sdl::OffscreenDrawer::Create(game_.stage.screen);
        ASSERT_NE(drawer_, nullptr);
    }
    test::GameOverStage game_;
    std::unique_ptr<engine::sdl::OffscreenDrawer> drawer_;
    test::TemporaryDataFolder outside_;
};

TEST_P(HostileShareImage, IsReplacedNeverWrittenThroughNorCopiedFrom) {
    const std::string target = outside_.File("system-file");
    ASSERT_TRUE(platform::WriteFileAtomic(target, "system"));
    const std::string image = ShareController::ImagePath();
    makeHostile(image, GetParam(), target, false);
    if (HasFatalFailure()) {
        return;
    }
    const std::string pictures = outside_.File("Pictures");
    EXPECT_FALSE(SaveSharedPicture(image, pictures, 0));
    EXPECT_FALSE(fs::exists(pictures) && !fs::is_empty(pictures));

    engine::Camera* camera = engine::Camera::Main(game_.stage.world);
    ASSERT_NE(camera, nullptr);
    const bool taken = Capture::Take(*camera, {0, 0, 32, 32}, image.substr(0, image.size() - 4),
                                     false, Capture::Format::JPG);
    EXPECT_EQ(taken, GetParam() != Hostile::Folder);
    EXPECT_EQ(*platform::ReadFileBytes(target), "system");
    if (taken) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(image)));
        EXPECT_TRUE(SaveSharedPicture(image, pictures, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Game, HostileShareImage,
                         ::testing::Values(Hostile::LinkOutside, Hostile::Fifo, Hostile::Folder,
                                           Hostile::DevZero, Hostile::Oversized),
                         [](const ::testing::TestParamInfo<Hostile>& info) {
                             return std::string(hostileName(info.param));
                         });

} // namespace
} // namespace zt
