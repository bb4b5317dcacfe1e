#include "BenchProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// Counted figures give the quantiles the kept figures give, within the
// counting's 0.05 %.
TEST(BenchSamples, QuantilesMatchTheFiguresThemselves)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> frame(0.01, 5.0);
    std::exponential_distribution<double> tail(0.01);
    const std::vector<std::pair<const char*, std::vector<double>>> cases = [&] {
        std::vector<double> frames, tailed, one {0.37};
        for (int i = 0; i < 20000; ++i) {
            frames.push_back(frame(random));
            tailed.push_back(i % 50 == 0 ? 10 + tail(random) : frame(random) / 10);
        }
        return std::vector<std::pair<const char*, std::vector<double>>> {
            {"frames", frames}, {"a long tail", tailed}, {"one figure", one}};
    }();
    for (const auto& [name, values] : cases) {
        bench::Samples counted;
        for (double v : values)
            counted.add(v);
        EXPECT_EQ(counted.count(), values.size()) << name;
        for (double p : {0.0, 0.5, 0.9, 0.99, 1.0}) {
            const double exact = bench::percentile(values, p);
            EXPECT_NEAR(counted.percentile(p), exact, exact * 5e-4) << name << " at " << p;
        }
    }
}

TEST(BenchSamples, AddsClearsAndCountsValuesOutOfRange)
{
    bench::Samples a, b, both;
    for (int i = 1; i <= 100; ++i) {
        (i % 2 ? a : b).add(i * 0.1);
        both.add(i * 0.1);
    }
    a.add(b);
    EXPECT_EQ(a.count(), both.count());
    EXPECT_EQ(a.median(), both.median());
    EXPECT_EQ(a.spread("ms", 2, "frames"), both.spread("ms", 2, "frames"));
    EXPECT_EQ(a.spread("ms", 2, "frames"), "median 5.10, 99th 10.00 ms (100 frames)");

    a.clear();
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.percentile(0.99), 0);
    EXPECT_EQ(a.spread("ms"), "none");

    // Zero and the far ends still count, at the ends of the range.
    for (double v : {0.0, -1.0, 1e9})
        a.add(v);
    EXPECT_EQ(a.count(), 3u);
    EXPECT_LT(a.percentile(0), 1e-3);
    EXPECT_GT(a.percentile(1), 9e5);
}

} // namespace
