#pragma once

// How long to leave a server alone after it failed to answer: kFirstSeconds after the first
// failure, twice as long after each further one up to kLongestSeconds, and no wait again after
// an answer. Requests sent together fail together: a failure of a request sent while a wait was
// already running (or before it began) counts no further. Times are seconds on a steady clock.

namespace zt {

class Backoff {
public:
    static constexpr double kFirstSeconds = 2.0;
    static constexpr double kLongestSeconds = 300.0;

    bool Ready(double now) const { return now >= nextTry_; }
    // A request sent at sentAt failed now.
    void Failed(double sentAt, double now) {
        if (sentAt < countedUntil_) {
            return;
        }
        nextTry_ = now + wait_;
        countedUntil_ = nextTry_;
        wait_ = wait_ * 2 > kLongestSeconds ? kLongestSeconds : wait_ * 2;
    }
    void Succeeded() {
        nextTry_ = 0.0;
        countedUntil_ = 0.0;
        wait_ = kFirstSeconds;
    }
    // The wait the next failure will start.
    double NextWait() const { return wait_; }

private:
    double nextTry_ = 0.0;
    double countedUntil_ = 0.0; // requests sent before this have been counted
    double wait_ = kFirstSeconds;
};

} // namespace zt
