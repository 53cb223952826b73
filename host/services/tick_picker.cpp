#include <cmath>

#include <corvana/grids.h>

int gui_objects::tickpicker::calculateLinearTicks(double* low, double* high, int fewest, int most) {
    // Keeps an end that is a multiple of the step but for rounding from gaining a tick.
    constexpr double slack = 1e-10;
    const double decade = std::pow(10, std::floor(std::log10((*high - *low) / (most - 1))));
    for (const double factor : {1, 2, 5, 10, 20}) {
        const double step = factor * decade;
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
