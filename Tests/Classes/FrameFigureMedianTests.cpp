/*
 * Checks a running median and quantile estimate against exact values found by ordering the same
 * figures. The first test feeds each set to an estimator of default resolution and to a coarser
 * one, comparing both within relative tolerances. The second covers zeros, a negative figure and
 * figures beyond the top of the scale.
 */
#include "Classes/FrameFigureMedian.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Takes a copy because nth_element reorders it. The rank counts from 0 and must be below the size.
double ExactAtRank(std::vector<double> figures, size_t rank)
{
    std::nth_element(figures.begin(), figures.begin() + rank, figures.end());
    return figures[rank];
}

// For four figures the rank is 2, the third smallest, so 0.001 to 0.004 gives 0.003.
double ExactUpperMedian(const std::vector<double>& figures)
{
    return ExactAtRank(figures, figures.size() / 2);
}
} // namespace

TEST(FrameFigureMedianTest, StaysWithinItsResolutionOfTheExactMedian)
{
    struct Case
    {
        const char* what;
        std::vector<double> figures;
    };
    // 7919 and 10001 share no factor, so each step from 0 to 10000 appears once, in scattered
    // order.
    std::vector<double> drift;
    for (int i = 0; i < 10001; ++i)
        drift.push_back(0.004 + 0.000001 * double((i * 7919) % 10001));
    const Case cases[] = {
        {"one figure", {0.0167}},
        {"odd count", {0.010, 0.030, 0.020}},
        {"even count takes the upper middle", {0.001, 0.002, 0.003, 0.004}},
        {"spikes do not pull it", {0.002, 0.002, 0.002, 5.0, 90.0}},
        {"a long run of scattered figures", drift},
    };
    for (const Case& c : cases)
    {
        FrameFigureMedian median;
        for (double f : c.figures)
            median.Add(f);
        const double exact = ExactUpperMedian(c.figures);
        EXPECT_NEAR(median.Median(), exact, exact * 5e-4) << c.what;
        EXPECT_EQ(median.Count(), c.figures.size()) << c.what;
        EXPECT_EQ(median.Largest(), *std::max_element(c.figures.begin(), c.figures.end())) << c.what;
        // A coarser scale keeps a tail quantile within its own resolution.
        FrameFigureMedian coarse(1e-2);
        for (double f : c.figures)
            coarse.Add(f);
        // Integer arithmetic: five figures give 475 / 100 = 4, the largest.
        const double tail = ExactAtRank(c.figures, std::min(c.figures.size() - 1, c.figures.size() * 95 / 100));
        EXPECT_NEAR(coarse.Quantile(0.95), tail, tail * 5e-3) << c.what;
        EXPECT_NEAR(coarse.Quantile(0.0), *std::min_element(c.figures.begin(), c.figures.end()),
                    *std::min_element(c.figures.begin(), c.figures.end()) * 5e-3)
            << c.what;
    }
}

TEST(FrameFigureMedianTest, EdgesOfTheScale)
{
    FrameFigureMedian none;
    EXPECT_EQ(none.Median(), 0.0);

    FrameFigureMedian waits; // a run without a render worker waits 0 every frame
    for (int i = 0; i < 5; ++i)
        waits.Add(0.0);
    waits.Add(0.5);
    EXPECT_EQ(waits.Median(), 0.0);

    FrameFigureMedian stalls;
    stalls.Add(1000.0);
    stalls.Add(-1.0);
    stalls.Add(1000.0);
    // The exact middle is 1000, but the estimate is held at 100, the top of the scale.
    EXPECT_EQ(stalls.Median(), 100.0);
}
