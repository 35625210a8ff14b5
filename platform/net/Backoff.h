// How long a dropped connection waits before the next try: initial, then multiplied by factor
// per failed try, never above maximum, and each wait drawn at random from its upper half so
// that several clients (or streams) that failed together do not come back together. Only a
// connection that stayed up for `stableAfter` starts the count again: a server that answers
// and then hangs up (after a keep-alive, say) still sees the waits grow. A plain value so tests
// can make it tiny.
#pragma once

#include <algorithm>
#include <chrono>

namespace vexlo::platform::net {

struct Backoff {
    std::chrono::milliseconds initial{500};
    std::chrono::milliseconds maximum{30000};
    double factor = 2.0;
    std::chrono::milliseconds stableAfter{60000};

    // The wait before try number `failures` + 1 after that many failures in a row, before the
    // jitter (0 waits none).
    std::chrono::milliseconds Base(int failures) const {
        if (failures <= 0) return std::chrono::milliseconds(0);
        double ms = static_cast<double>(initial.count());
        for (int i = 1; i < failures && ms < static_cast<double>(maximum.count()); ++i)
            ms *= factor;
        const double capped = std::min(ms, static_cast<double>(maximum.count()));
        return std::chrono::milliseconds(static_cast<long long>(capped));
    }

    // The wait with its jitter: unit is a random number in [0, 1); the result lies in
    // [Base / 2, Base].
    std::chrono::milliseconds Delay(int failures, double unit) const {
        const double base = static_cast<double>(Base(failures).count());
        const double u = std::clamp(unit, 0.0, 1.0);
        return std::chrono::milliseconds(static_cast<long long>(base / 2 + base / 2 * u + 0.5));
    }

    // The failure count after a connection that was up for `up` ended.
    int FailuresAfter(int failures, std::chrono::milliseconds up) const {
        return up >= stableAfter ? 1 : failures + 1;
    }
};

}  // namespace vexlo::platform::net
