#pragma once

// Sends what the outbox holds: for each kind one request at a time, the oldest entries first
// (in batches as large as the API takes), removing them once the server acknowledged them.
// When the server is not reached, is busy or broken, everything waits out the back-off; an
// answer resets it. A batch the server refuses for what it holds (400, 413) would be refused
// again: it is dropped, with one log line.

#include "services/Backoff.h"
#include "services/OnlineRequests.h"
#include "services/Outbox.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace zt {

class OutboxSender {
public:
    OutboxSender(Outbox& outbox, OnlineRequests& requests, Backoff& backoff,
                 std::function<double()> clock);

    // Starts a request for each kind that has entries and none in flight, unless the back-off
    // still waits.
    void Pump();
    // The entry is part of a request in flight, and must not change until it is answered.
    bool InFlight(const std::string& id) const;
    bool Busy(OutboxKind kind) const { return !inFlight_[static_cast<std::size_t>(kind)].empty(); }
    // Called when the server no longer takes the account's token (401), so the owner signs in
    // again instead of offering the same token for ever; the entries wait for the new token.
    void OnUnauthorized(std::function<void()> unauthorized) {
        unauthorized_ = std::move(unauthorized);
    }

    // The request of each kind: its method, path, the most entries it takes, and its body.
    static const char* Method(OutboxKind kind);
    static const char* Path(OutboxKind kind);
    static std::size_t BatchSize(OutboxKind kind);
    static platform::Json Body(OutboxKind kind, const std::vector<OutboxEntry>& entries);

private:
    void answered(OutboxKind kind, const OnlineAnswer& answer, double sentAt);

    Outbox& outbox_;
    OnlineRequests& requests_;
    Backoff& backoff_;
    std::function<double()> clock_;
    std::function<void()> unauthorized_;
    std::array<std::vector<std::string>, kOutboxKinds> inFlight_;
};

} // namespace zt
