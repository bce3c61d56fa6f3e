#include "Classes/FrameFigureMedian.h"

#include <cmath>

namespace
{
constexpr double kLowest = 1e-6;
constexpr double kHighest = 100.0;
const double kStep = std::log1p(1e-3);
// Bucket 0 holds figures at or below the lowest (zero waits among them); the last, those at or above the highest.
const int kBucketCount = int(std::ceil(std::log(kHighest / kLowest) / kStep)) + 2;

int BucketOf(double seconds)
{
    if (!(seconds > kLowest))
        return 0;
    if (seconds >= kHighest)
        return kBucketCount - 1;
    return 1 + int(std::log(seconds / kLowest) / kStep);
}

// The bucket's geometric middle; its lower bound for the first and last.
double FigureOf(int bucket)
{
    if (bucket == 0)
        return 0.0;
    if (bucket == kBucketCount - 1)
        return kHighest;
    return kLowest * std::exp((double(bucket - 1) + 0.5) * kStep);
}
} // namespace

FrameFigureMedian::FrameFigureMedian() : m_Buckets(size_t(kBucketCount), 0u) {}

void FrameFigureMedian::Add(double seconds)
{
    ++m_Buckets[size_t(BucketOf(seconds))];
    ++m_Count;
}

double FrameFigureMedian::Median() const
{
    if (m_Count == 0)
        return 0.0;
    // The upper median of an even count, as taking the middle element of the sorted figures gives.
    const uint64_t rank = m_Count / 2;
    uint64_t seen = 0;
    for (int i = 0; i < kBucketCount; ++i)
    {
        seen += m_Buckets[size_t(i)];
        if (seen > rank)
            return FigureOf(i);
    }
    return kHighest;
}
