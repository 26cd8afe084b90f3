// What every benchmark prints: ratios against a bare baseline measured in the same run, taken
// over several rounds and shown as min / median / max beside their aim.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The best of runs timings of work, in milliseconds; work answers false when it failed, which
// ends the benchmark.
template <class Work>
double BestMilliseconds(int runs, Work&& work) {
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        if (!work()) {
            std::fprintf(stderr, "a measured run failed\n");
            std::exit(1);
        }
        best = std::min(best, MillisecondsSince(start));
    }
    return best;
}

struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

inline Spread SpreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

// An aim is met when the median is on the right side of it: "<=" for a cost ratio (subject
// over baseline), ">=" for a speed ratio (baseline time over subject time).
struct Aim {
    const char* sign;
    double bound;
    bool MetBy(double value) const {
        return std::string(sign) == "<=" ? value <= bound : value >= bound;
    }
};

// One line per measured path:
//   RATIO <what>  min <a>  median <b>  max <c>  aim <sign> <bound>  met|NOT MET  (<detail>)
inline void PrintRatio(const std::string& what, const std::vector<double>& ratios, Aim aim,
                       const std::string& detail) {
    const Spread s = SpreadOf(ratios);
    std::printf("RATIO %-34s min %6.2f  median %6.2f  max %6.2f  aim %s %-5g %-8s (%s)\n",
                what.c_str(), s.min, s.median, s.max, aim.sign, aim.bound,
                aim.MetBy(s.median) ? "met" : "NOT MET", detail.c_str());
    std::fflush(stdout);
}

}  // namespace bench
