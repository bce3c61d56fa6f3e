/*
 * Converts a rotation curve between its editable keyframes and three packed vectors for times,
 * values and slopes. CompressRotationCurve gathers the keys into flat arrays and packs each array
 * as a whole; DecompressRotationCurve checks that the packed counts agree and then rebuilds the
 * keys. The number of packed slopes also tells whether in and out slopes were stored separately.
 * Transfer passes the packed members on without unpacking them.
 */
#include "Runtime/Filters/Mesh/CompressedAnimationCurve.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Filters/Mesh/MeshTransferSupport.h"

namespace
{
constexpr int kSlopeBits = 6;

bool SameQuaternion(const Quaternionf& a, const Quaternionf& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

void StoreQuaternion(float* out, const Quaternionf& q)
{
    out[0] = q.x;
    out[1] = q.y;
    out[2] = q.z;
    out[3] = q.w;
}

// Selects the integer form of PackedBitVector's transfer. It holds a pointer, so a transfer that
// reads fills the curve's own member.
struct PackedTimesField
{
    PackedBitVector* vector;
    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        vector->TransferInt(transfer);
    }
};

struct PackedSlopesField
{
    PackedBitVector* vector;
    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        vector->TransferFloat(transfer);
    }
};
} // namespace

void CompressedAnimationCurve::CompressRotationCurve(const RotationCurveEntry& entry)
{
    const QuaternionCurve& curve = entry.curve;
    const int keys = curve.GetKeyCount();
    // Starting from 0 means only negative times cause a shift. Keys at -0.5 and 1 second are
    // stored as 0 and 150 hundredths, while a curve starting at 2 seconds keeps its 200. The shift
    // is not stored, so the first curve comes back starting at 0.
    float offset = 0;
    for (int i = 0; i < keys; ++i)
        offset = std::min(offset, curve.GetKey(i).time);
    std::vector<uint32_t> times(static_cast<size_t>(keys));
    std::vector<Quaternionf> values(static_cast<size_t>(keys));
    // In slopes fill the first half and out slopes the second, so that the second half can be left
    // out when packing.
    std::vector<float> slopes(size_t(keys) * 8);
    uint32_t previous = 0;
    bool separateOut = false;
    for (int i = 0; i < keys; ++i)
    {
        const QuaternionCurve::Keyframe& key = curve.GetKey(i);
        // A damaged clip's time may be no number or beyond what the packed centiseconds hold.
        const float centiseconds = (key.time - offset) * 100.0f;
        // The limit is the largest float below 2^32; from there on the cast could overflow. NaN
        // fails both comparisons and becomes 0.
        const uint32_t d = centiseconds >= 4294967040.0f ? UINT32_MAX
                           : centiseconds > 0.0f         ? uint32_t(centiseconds)
                                                         : 0u;
        // Times of 0, 0.5 and 1.25 seconds are 0, 50 and 125 hundredths and are stored as 0, 50
        // and 75. Should a time go backwards, the unsigned difference wraps, and the running sum
        // in DecompressRotationCurve wraps back to the right value.
        times[size_t(i)] = d - previous;
        previous = d;
        values[size_t(i)] = key.value;
        StoreQuaternion(&slopes[size_t(i) * 4], key.inSlope);
        StoreQuaternion(&slopes[size_t(keys + i) * 4], key.outSlope);
        separateOut = separateOut || !SameQuaternion(key.inSlope, key.outSlope);
    }
    m_Times.PackInts(times.data(), uint32_t(keys));
    m_Values.Pack(values.data(), uint32_t(keys));
    // Four floats per key when each in slope equals its out slope, eight as soon as one key
    // differs.
    m_Slopes.PackFloats(slopes.data(), 1, 4, keys * (separateOut ? 8 : 4), kSlopeBits, false);
    m_PreInfinity = curve.GetPreInfinityInternal();
    m_PostInfinity = curve.GetPostInfinityInternal();
    m_Path = entry.path;
}

void CompressedAnimationCurve::DecompressRotationCurve(RotationCurveEntry& entry) const
{
    const uint32_t keys = m_Times.m_NumItems;
    // Counts that disagree would read past the packed data: such an entry comes back without keys.
    const bool sound = m_Times.IsConsistent() && m_Values.IsConsistent() && m_Slopes.IsConsistent() &&
                       m_Values.m_NumItems == keys && (m_Slopes.m_NumItems == keys * 4 || m_Slopes.m_NumItems == keys * 8);
    std::vector<QuaternionCurve::Keyframe> frames(sound ? keys : 0);
    if (!frames.empty())
    {
        std::vector<uint32_t> times(keys);
        m_Times.UnpackInts(times.data());
        std::vector<Quaternionf> values(keys);
        m_Values.Unpack(values.data());
        std::vector<float> slopes(m_Slopes.m_NumItems);
        m_Slopes.UnpackFloats(slopes.data(), 1, 4, 0, -1);
        const bool separateOut = m_Slopes.m_NumItems == keys * 8;
        uint32_t sum = 0;
        for (uint32_t i = 0; i < keys; ++i)
        {
            sum += times[i];
            QuaternionCurve::Keyframe& key = frames[i];
            // The sum stays an integer and is scaled only here, so rounding errors do not build up
            // from key to key.
            key.time = float(double(sum) * 0.01);
            key.value = values[i];
            const float* in = &slopes[size_t(i) * 4];
            const float* out = separateOut ? &slopes[size_t(keys + i) * 4] : in;
            key.inSlope = Quaternionf(in[0], in[1], in[2], in[3]);
            key.outSlope = Quaternionf(out[0], out[1], out[2], out[3]);
        }
    }
    // Runs for an empty frame list too, so keys the entry held before do not survive a refused
    // curve.
    entry.curve.Assign(frames.data(), frames.data() + frames.size());
    entry.curve.SetPreInfinityInternal(m_PreInfinity);
    entry.curve.SetPostInfinityInternal(m_PostInfinity);
    entry.path = m_Path;
}

template <class TransferFunction>
void CompressedAnimationCurve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Path, "m_Path");
    PackedTimesField times{&m_Times};
    transfer.Transfer(times, "m_Times");
    transfer.Transfer(m_Values, "m_Values");
    PackedSlopesField slopes{&m_Slopes};
    transfer.Transfer(slopes, "m_Slopes");
    transfer.Transfer(m_PreInfinity, "m_PreInfinity");
    transfer.Transfer(m_PostInfinity, "m_PostInfinity");
}

INSTANTIATE_TEMPLATE_TRANSFER(CompressedAnimationCurve)
