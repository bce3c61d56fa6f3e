#pragma once

#include <cstdint>
#include <vector>

// The median of a run's per-frame figures (seconds) in fixed memory, however long the run: each figure is counted
// in a bucket of a geometric scale 0.1% wide from 1 microsecond to 100 seconds, so the median is within 0.05% of
// the exact one. Keeping every figure grew the process by 16 bytes a frame.
class FrameFigureMedian
{
public:
    FrameFigureMedian();

    void Add(double seconds);
    // 0 before the first figure.
    double Median() const;
    uint64_t Count() const { return m_Count; }

private:
    std::vector<uint32_t> m_Buckets;
    uint64_t m_Count = 0;
};
