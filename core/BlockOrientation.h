// Which way a block lies. A holder type so the enumeration reads BlockOrientation::Horizontal.
#pragma once

#include <cstdint>

namespace vexlo::core {

struct BlockOrientation {
    enum Orientation : std::int32_t { Horizontal = 0, Vertical = 1 };
};

}  // namespace vexlo::core
