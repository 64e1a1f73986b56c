#include "server/api/SubmissionLimits.h"

#include <algorithm>
#include <cmath>

namespace zt::server {
namespace {

// Past this many keys the buckets that are full again are dropped: they hold nothing a new
// bucket would not, and a flood of addresses cannot grow the map without end.
constexpr std::size_t kMostBuckets = 100'000;

double perSecond(std::int64_t perMinute) {
    return static_cast<double>(perMinute) / 60.0;
}

} // namespace

SubmissionLimits::SubmissionLimits(SubmissionRates rates) : rates_(rates) {}

double SubmissionLimits::refilled(std::unordered_map<std::string, Bucket>& buckets,
                                  const std::string& key, std::int64_t perMinute, double now) {
    const auto capacity = static_cast<double>(perMinute);
    auto [found, added] = buckets.try_emplace(key, Bucket{capacity, now});
    Bucket& bucket = found->second;
    if (!added) {
        const double elapsed = std::max(0.0, now - bucket.at);
        bucket.tokens = std::min(capacity, bucket.tokens + elapsed * perSecond(perMinute));
        bucket.at = std::max(bucket.at, now);
    }
    return bucket.tokens;
}

void SubmissionLimits::forgetFull(std::unordered_map<std::string, Bucket>& buckets,
                                  std::int64_t perMinute, double now) {
    if (buckets.size() < kMostBuckets) {
        return;
    }
    const auto capacity = static_cast<double>(perMinute);
    std::erase_if(buckets, [&](const auto& entry) {
        return entry.second.tokens + (now - entry.second.at) * perSecond(perMinute) >= capacity;
    });
}

std::optional<std::int64_t> SubmissionLimits::Take(const std::string& address,
                                                   const std::string& accountKey, double now) {
    const std::lock_guard lock(mutex_);
    const bool byAddress = rates_.perAddressPerMinute > 0;
    const bool byAccount = rates_.perAccountPerMinute > 0 && !accountKey.empty();
    if (byAddress) {
        forgetFull(addresses_, rates_.perAddressPerMinute, now);
    }
    if (byAccount) {
        forgetFull(accounts_, rates_.perAccountPerMinute, now);
    }
    double wait = 0;
    const auto missing = [&](double tokens, std::int64_t perMinute) {
        if (tokens < 1.0) {
            wait = std::max(wait, (1.0 - tokens) / perSecond(perMinute));
        }
    };
    if (byAddress) {
        missing(refilled(addresses_, address, rates_.perAddressPerMinute, now),
                rates_.perAddressPerMinute);
    }
    if (byAccount) {
        missing(refilled(accounts_, accountKey, rates_.perAccountPerMinute, now),
                rates_.perAccountPerMinute);
    }
    if (wait > 0) {
        return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(wait)));
    }
    if (byAddress) {
        addresses_[address].tokens -= 1.0;
    }
    if (byAccount) {
        accounts_[accountKey].tokens -= 1.0;
    }
    return std::nullopt;
}

} // namespace zt::server
