// How long a dropped connection waits before the next try: initial, then multiplied by factor
// per failed try, never above maximum. A plain value so tests can make it tiny.
#pragma once

#include <algorithm>
#include <chrono>

namespace vexlo::platform::net {

struct Backoff {
    std::chrono::milliseconds initial{500};
    std::chrono::milliseconds maximum{30000};
    double factor = 2.0;

    // Wait before try number `failures` + 1 after that many failures in a row (0 waits none).
    std::chrono::milliseconds Delay(int failures) const {
        if (failures <= 0) return std::chrono::milliseconds(0);
        double ms = static_cast<double>(initial.count());
        for (int i = 1; i < failures && ms < static_cast<double>(maximum.count()); ++i) ms *= factor;
        const double capped = std::min(ms, static_cast<double>(maximum.count()));
        return std::chrono::milliseconds(static_cast<long long>(capped));
    }
};

}  // namespace vexlo::platform::net
