#include <cmath>

#include <corvana/grids.h>

#include "graphics/round_steps.h"

int gui_objects::tickpicker::calculateLinearTicks(double* low, double* high, int fewest, int most) {
    // Keeps an end that is a multiple of the step but for rounding from gaining a tick.
    constexpr double slack = 1e-10;
    for (const double step : corvana::roundStepsFrom((*high - *low) / (most - 1))) {
        const double first = std::floor(*low / step + slack);
        const double last = std::ceil(*high / step - slack);
        const double count = last - first + 1;
        if (count >= fewest && count <= most && std::isfinite(first * step) && std::isfinite(last * step)) {
            *low = first * step;
            *high = last * step;
            return static_cast<int>(count);
        }
    }
    return fewest;
}
