#include "Classes/FrameFigureMedian.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kLowest = 1e-6;
constexpr double kHighest = 100.0;
} // namespace

// Bucket 0 holds figures at or below the lowest (zero waits among them); the last, those at or above the highest.
FrameFigureMedian::FrameFigureMedian(double resolution)
    : m_Step(std::log1p(resolution)), m_Buckets(size_t(std::ceil(std::log(kHighest / kLowest) / m_Step)) + 2, 0u)
{
}

int FrameFigureMedian::BucketOf(double seconds) const
{
    const int last = int(m_Buckets.size()) - 1;
    if (!(seconds > kLowest))
        return 0;
    if (seconds >= kHighest)
        return last;
    return std::min(last - 1, 1 + int(std::log(seconds / kLowest) / m_Step));
}

// The bucket's geometric middle; its lower bound for the first and last.
double FrameFigureMedian::FigureOf(int bucket) const
{
    if (bucket == 0)
        return 0.0;
    if (bucket == int(m_Buckets.size()) - 1)
        return kHighest;
    return kLowest * std::exp((double(bucket - 1) + 0.5) * m_Step);
}

void FrameFigureMedian::Add(double seconds)
{
    ++m_Buckets[size_t(BucketOf(seconds))];
    ++m_Count;
    m_Largest = std::max(m_Largest, seconds);
}

double FrameFigureMedian::Median() const
{
    // The upper median of an even count, as taking the middle element of the sorted figures gives.
    return Quantile(0.5);
}

double FrameFigureMedian::Quantile(double fraction) const
{
    if (m_Count == 0)
        return 0.0;
    const uint64_t rank = std::min(m_Count - 1, uint64_t(double(m_Count) * std::clamp(fraction, 0.0, 1.0)));
    uint64_t seen = 0;
    for (size_t i = 0; i < m_Buckets.size(); ++i)
    {
        seen += m_Buckets[i];
        if (seen > rank)
            return FigureOf(int(i));
    }
    return kHighest;
}
