#pragma once

// How often one account and one address may send finished games (POST /v1/games and
// POST /v1/scores): a token bucket each, as many sends a minute as the setting allows, refilled
// evenly, so a burst of a device's outbox passes and a flood does not. The buckets live in this
// process's memory: each server counts its own, which is what a limit against floods needs.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace zt::server {

struct SubmissionRates {
    std::int64_t perAccountPerMinute = 30; // 0: no limit
    std::int64_t perAddressPerMinute = 120;
};

class SubmissionLimits {
public:
    explicit SubmissionLimits(SubmissionRates rates);

    // Takes one send from the address's bucket and, when accountKey is not empty, from the
    // account's. None when both had one to give; else the whole seconds until they will, and
    // neither bucket is charged.
    std::optional<std::int64_t> Take(const std::string& address, const std::string& accountKey,
                                     double now);

private:
    struct Bucket {
        double tokens = 0;
        double at = 0;
    };
    // The bucket's tokens at `now`, refilled from its last use; a new key starts full.
    double refilled(std::unordered_map<std::string, Bucket>& buckets, const std::string& key,
                    std::int64_t perMinute, double now);
    void forgetFull(std::unordered_map<std::string, Bucket>& buckets, std::int64_t perMinute,
                    double now);

    SubmissionRates rates_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> accounts_;
    std::unordered_map<std::string, Bucket> addresses_;
};

} // namespace zt::server
