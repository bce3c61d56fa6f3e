#pragma once

#include <string>

#include "Runtime/Filters/Mesh/PackedBitVector.h"
#include "Runtime/Math/AnimationCurve.h"

// A rotation curve of a clip, by the path of the transform it drives.
struct RotationCurveEntry
{
    std::string path;
    QuaternionCurve curve;
};

// A rotation curve in the packed form clips keep when they are written compressed: times as delta-coded
// hundredths of a second, values as packed quaternions, slopes in 6 bits against their range.
class CompressedAnimationCurve
{
public:
    PackedBitVector m_Times;
    PackedQuatVector m_Values;
    PackedBitVector m_Slopes;
    int32_t m_PreInfinity = 0;
    int32_t m_PostInfinity = 0;
    std::string m_Path;

    void CompressRotationCurve(const RotationCurveEntry& entry);
    void DecompressRotationCurve(RotationCurveEntry& entry) const;

    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
