#pragma once

#include <cstdint>
#include <vector>

// The median (or another quantile) of a run's per-frame figures (seconds) in fixed memory, however long the run:
// each figure is counted in a bucket of a geometric scale (0.1% wide by default) from 1 microsecond to 100
// seconds, so a quantile is within half a bucket of the exact one. Keeping every figure grew the process by 16
// bytes a frame.
class FrameFigureMedian
{
public:
    // `resolution`: the width of a bucket, relative; a coarser scale takes less memory.
    explicit FrameFigureMedian(double resolution = 1e-3);

    void Add(double seconds);
    // 0 before the first figure.
    double Median() const;
    // The figure that `fraction` (0 to 1) of the figures do not exceed, as the element at that rank of the
    // sorted figures; 0 before the first figure.
    double Quantile(double fraction) const;
    // The largest figure, exactly; 0 before the first.
    double Largest() const { return m_Largest; }
    uint64_t Count() const { return m_Count; }

private:
    int BucketOf(double seconds) const;
    double FigureOf(int bucket) const;

    double m_Step;
    std::vector<uint32_t> m_Buckets;
    uint64_t m_Count = 0;
    double m_Largest = 0.0;
};
