#pragma once

// The games server and its database as the benchmark and the fault test run them: the real
// zentarow-server as a child process on a free loopback port, and a private PostgreSQL cluster
// of tools/pg-cluster.sh that can be halted and started again under it.

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zt::load {

// zentarow-server started on 127.0.0.1 with `--port 0`, the given arguments and these more
// environment variables ("NAME=value": the database's URI goes there, out of the process list);
// its stderr (the access log) goes to logFile. The port is read from the line it prints; it is
// SIGTERMed and waited for when the object goes.
class ServerProcess {
public:
    ServerProcess(const std::string& program, std::vector<std::string> args,
                  const std::vector<std::string>& environment, const std::string& logFile);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // 0 when the program did not start or printed no port within 20 seconds (Error() says why).
    std::uint16_t Port() const { return port_; }
    const std::string& Error() const { return error_; }
    // SIGTERM and wait: the exit status, or -1 when it did not exit by itself.
    int Stop();

private:
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
    std::string error_;
};

// A cluster of tools/pg-cluster.sh in a folder of its own, stopped (its data removed) when the
// object goes.
class PgCluster {
public:
    PgCluster(std::string script, std::string folder);
    ~PgCluster();
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    // start, halt or stop (with the script's options after the folder, e.g. --durable); true
    // when the script succeeded.
    bool Run(const std::string& command, const std::string& options = "") const;
    // The connection URI the script wrote (it holds the password: never print it).
    std::string Uri() const;

private:
    std::string script_;
    std::string folder_;
};

} // namespace zt::load
