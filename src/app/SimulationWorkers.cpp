#include "app/SimulationWorkers.h"

#include "app/SimulationTables.h"
#include "app/Simulator.h"
#include "platform/Log.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <map>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zt::app {
namespace {

// What a worker sends for each game it is handed, a line each:
//   log <line>    a line the game logged, '\' and line ends escaped
//   game <row>    its row of games.csv, the seconds exact
//   level <row>   a row of levels.csv per level
//   end           the game is complete
// or, when it cannot play at all, "error <why>" followed by "end".

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string escaped(std::string_view line) {
    std::string out;
    for (char c : line) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            out += text[++i] == 'n' ? '\n' : text[i];
        } else {
            out += text[i];
        }
    }
    return out;
}

// Reads up to the next line end into line; false at the end of the input.
bool readLine(int fd, std::string& pending, std::string& line) {
    for (;;) {
        if (const std::size_t end = pending.find('\n'); end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return true;
        }
        char chunk[256];
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        pending.append(chunk, static_cast<std::size_t>(got));
    }
}

[[noreturn]] void workerMain(SimulationSettings settings, std::uint64_t firstSeed, int in,
                             int out) {
    for (int number : {SIGINT, SIGTERM, SIGHUP}) {
        std::signal(number, SIG_IGN);
    }
    std::signal(SIGPIPE, SIG_DFL);
    std::vector<std::string> logged;
    platform::SetLogSink([&logged](std::string_view line) { logged.emplace_back(line); });
    settings.jobs = 1;
    settings.stopRequested = {};
    int status = 0;
    {
        Simulator simulator(settings);
        std::string pending;
        std::string line;
        while (readLine(in, pending, line)) {
            std::size_t index = 0;
            std::from_chars(line.data(), line.data() + line.size(), index);
            std::string message;
            if (!simulator.Error().empty()) {
                message = "error " + escaped(simulator.Error()) + "\n";
            } else {
                const SimulatedGame game = simulator.Play(firstSeed + index);
                for (const std::string& text : logged) {
                    message += "log " + escaped(text) + "\n";
                }
                message += "game " + GameRow(game, Seconds::Exact) + "\n";
                for (const SimulatedLevel& level : game.levels) {
                    message += "level " + LevelRow(game, level, Seconds::Exact) + "\n";
                }
            }
            logged.clear();
            if (!writeAll(out, message + "end\n")) {
                status = 1;
                break;
            }
        }
    }
    ::_exit(status); // none of the parent's objects, copied by the fork, is this process's to end
}

struct Played {
    std::vector<std::string> logged;
    std::optional<SimulatedGame> game;
    std::string error;
};

struct Worker {
    pid_t pid = -1;
    int toWorker = -1;
    int fromWorker = -1;
    std::string received;
    std::optional<std::size_t> playing;
    Played current;
};

void closeFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// The parent's ends of every worker's pipes, which a new worker must not hold open: a worker
// sees the end of its input only when no process holds the other end.
std::vector<int> parentEnds(const std::vector<Worker>& workers) {
    std::vector<int> fds;
    for (const Worker& worker : workers) {
        fds.push_back(worker.toWorker);
        fds.push_back(worker.fromWorker);
    }
    return fds;
}

std::optional<Worker> startWorker(const SimulationSettings& settings, std::uint64_t firstSeed,
                                  const std::vector<int>& othersEnds) {
    int down[2];
    int up[2];
    if (::pipe(down) != 0) {
        return std::nullopt;
    }
    if (::pipe(up) != 0) {
        ::close(down[0]);
        ::close(down[1]);
        return std::nullopt;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (int fd : othersEnds) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        ::close(down[1]);
        ::close(up[0]);
        workerMain(settings, firstSeed, down[0], up[1]);
    }
    ::close(down[0]);
    ::close(up[1]);
    if (pid < 0) {
        ::close(down[1]);
        ::close(up[0]);
        return std::nullopt;
    }
    Worker worker;
    worker.pid = pid;
    worker.toWorker = down[1];
    worker.fromWorker = up[0];
    return worker;
}

// Takes one line of a worker's report; true when its game is complete.
bool takeLine(Worker& worker, std::string_view line) {
    Played& played = worker.current;
    if (line == "end") {
        return true;
    }
    if (line.starts_with("log ")) {
        played.logged.push_back(unescaped(line.substr(4)));
    } else if (line.starts_with("game ")) {
        played.game = ParseGameRow(line.substr(5));
        if (!played.game) {
            played.error = "a worker sent a game that cannot be read";
        }
    } else if (line.starts_with("level ") && played.game) {
        std::uint64_t seed = 0;
        if (const auto level = ParseLevelRow(line.substr(6), seed)) {
            played.game->levels.push_back(*level);
        } else {
            played.error = "a worker sent a level that cannot be read";
        }
    } else if (line.starts_with("error ")) {
        played.error = unescaped(line.substr(6));
    } else {
        played.error = "a worker sent what no worker sends";
    }
    return false;
}

// The workers, what is still to hand out and what has come back, not yet passed on.
struct Pool {
    Pool(const SimulationSettings& given, GameRange range)
        : settings(given), next(range.begin), end(range.end) {}

    // Gives the worker the next game, or, when none is to be played, closes its input.
    void HandOut(Worker& worker) {
        const bool stop = settings.stopRequested && settings.stopRequested();
        stopped = stopped || (stop && next < end);
        if (stopped || !error.empty() || next >= end ||
            !writeAll(worker.toWorker, std::to_string(next) + "\n")) {
            closeFd(worker.toWorker);
            return;
        }
        worker.playing = next++;
    }

    const SimulationSettings& settings;
    std::size_t next;
    std::size_t end;
    std::vector<Worker> workers;
    std::map<std::size_t, Played> done;
    std::string error;
    bool stopped = false;
};

// Reads what the worker has sent; false once it has closed its end.
bool receive(Pool& pool, Worker& worker) {
    char chunk[4096];
    const ssize_t got = ::read(worker.fromWorker, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) {
        return true;
    }
    if (got <= 0) {
        if (worker.playing && pool.error.empty()) {
            pool.error =
                "a worker process ended during game " + std::to_string(*worker.playing + 1);
        }
        closeFd(worker.fromWorker);
        closeFd(worker.toWorker);
        return false;
    }
    worker.received.append(chunk, static_cast<std::size_t>(got));
    for (std::size_t end; (end = worker.received.find('\n')) != std::string::npos;) {
        const std::string line = worker.received.substr(0, end);
        worker.received.erase(0, end + 1);
        if (!takeLine(worker, line)) {
            continue;
        }
        if (!worker.current.error.empty() && pool.error.empty()) {
            pool.error = worker.current.error;
        } else if (worker.playing && worker.current.game) {
            pool.done[*worker.playing] = std::move(worker.current);
        }
        worker.current = Played{};
        worker.playing.reset();
        pool.HandOut(worker);
    }
    return true;
}

} // namespace

WorkersOutcome PlayInWorkers(const SimulationSettings& settings, std::uint64_t firstSeed,
                             GameRange range,
                             const std::function<void(std::size_t, SimulatedGame)>& heard) {
    // A worker that has died must not take this process with it at the next index handed out.
    const auto previousPipe = std::signal(SIGPIPE, SIG_IGN);
    Pool pool(settings, range);
    const auto count =
        std::min<std::size_t>(static_cast<std::size_t>(settings.jobs), range.end - range.begin);
    for (std::size_t i = 0; i < count; ++i) {
        if (std::optional<Worker> worker =
                startWorker(settings, firstSeed, parentEnds(pool.workers))) {
            pool.workers.push_back(std::move(*worker));
        }
    }
    if (pool.workers.empty()) {
        std::signal(SIGPIPE, previousPipe);
        return {"no worker process could be started", false};
    }
    for (Worker& worker : pool.workers) {
        pool.HandOut(worker);
    }
    std::size_t nextHeard = range.begin;
    for (;;) {
        std::vector<pollfd> watched;
        std::vector<Worker*> owners;
        for (Worker& worker : pool.workers) {
            if (worker.fromWorker >= 0) {
                watched.push_back({worker.fromWorker, POLLIN, 0});
                owners.push_back(&worker);
            }
        }
        if (watched.empty()) {
            break;
        }
        // Woken now and then to see whether a stop was asked while every worker is at play.
        const int ready = ::poll(watched.data(), watched.size(), 100);
        for (std::size_t i = 0; ready > 0 && i < watched.size(); ++i) {
            if (watched[i].revents != 0) {
                receive(pool, *owners[i]);
            }
        }
        for (Worker& worker : pool.workers) {
            if (!worker.playing && worker.toWorker >= 0) {
                pool.HandOut(worker); // a stop closes the input of the idle ones
            }
        }
        for (auto found = pool.done.find(nextHeard); found != pool.done.end();
             found = pool.done.find(nextHeard)) {
            for (const std::string& line : found->second.logged) {
                platform::Log(line);
            }
            heard(nextHeard, std::move(*found->second.game));
            pool.done.erase(found);
            ++nextHeard;
        }
    }
    for (Worker& worker : pool.workers) {
        int status = 0;
        while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    std::signal(SIGPIPE, previousPipe);
    return {pool.error, pool.stopped};
}

} // namespace zt::app
