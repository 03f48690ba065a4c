#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

using Work = std::function<void()>;

inline double secondsFor(const Work& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// Prints the median of how many times as long `work` takes as `yardstick`. The two alternate, and take turns at going
/// first, so that whatever else the machine does weighs on both.
inline void compare(const char* title, double limit, int rounds, const Work& work, const Work& yardstick)
{
    work();
    yardstick();

    std::vector<double> ratios, yardstickTimes;
    for (int round = 0; round < rounds; ++round) {
        double ours = round % 2 ? secondsFor(work) : 0;
        const double theirs = secondsFor(yardstick);
        ours = round % 2 ? ours : secondsFor(work);
        ratios.push_back(ours / theirs);
        yardstickTimes.push_back(theirs);
    }

    const double ratio = median(ratios);
    std::printf("  %-38s %6.2f x %9.3f ms   at most %5.2f%s\n", title, ratio, 1000 * median(yardstickTimes), limit,
                ratio > limit ? "   MISSED" : "");
    std::fflush(stdout);
}

} // namespace bench
