#pragma once

#include <cstdint>
#include <vector>

// The clip in the form the animator state machines evaluate: a tree of plain records in one allocator, linked
// by offsets. In a clip's stored data each offset is replaced by the record it points to.

class BinaryReadTransfer;
class BinaryWriteTransfer;
class TypeTreeBuilder;

namespace kinemo
{
namespace memory
{
class Allocator;
class ChainedAllocator;
}

struct alignas(16) float4
{
    float x, y, z, w;
};

struct xform
{
    float4 t, q, s;
};
xform IdentityXform();

// The target's distance from the pointer itself, 0 for none, so a record tree can move as one block. A 64-bit
// distance: the allocator's blocks may lie anywhere in the address space.
template <class T>
class OffsetPtr
{
public:
    OffsetPtr() = default;
    OffsetPtr(const OffsetPtr&) = delete;
    OffsetPtr& operator=(const OffsetPtr&) = delete;

    T* Get() const
    {
        return m_Offset == 0 ? nullptr
                             : reinterpret_cast<T*>(reinterpret_cast<intptr_t>(this) + intptr_t(m_Offset));
    }
    void Set(T* target)
    {
        m_Offset = target == nullptr ? 0 : int64_t(reinterpret_cast<intptr_t>(target) - reinterpret_cast<intptr_t>(this));
    }
    T* operator->() const { return Get(); }
    bool IsNull() const { return m_Offset == 0; }

private:
    int64_t m_Offset = 0;
};

// A count and an offset to the first element; no elements: count 0 and no target.
template <class T>
struct BlobArray
{
    uint32_t count = 0;
    OffsetPtr<T> data;

    T& operator[](uint32_t index) const { return data.Get()[index]; }
};

struct HumanGoal
{
    xform m_X;
    float m_WeightT;
    float m_WeightR;
};

struct HandPose
{
    xform m_GrabX;
    float m_DoFArray[20];
    float m_Override;
    float m_CloseOpen;
    float m_InOut;
    float m_Grab;
};

struct HumanPose
{
    xform m_RootX;
    float4 m_LookAtPosition;
    float4 m_LookAtWeight;
    HumanGoal m_GoalArray[4];
    HandPose m_LeftHandPose;
    HandPose m_RightHandPose;
    float m_DoFArray[52];
};
// Identity transforms, zero weights and muscles.
void InitHumanPose(HumanPose& pose);

struct StreamedClip
{
    // Frames of (time, key count n, n keys of curve index and four coefficients), as little-endian words.
    BlobArray<uint32_t> data;
    uint32_t curveCount;
};

struct DenseClip
{
    int32_t m_FrameCount;
    uint32_t m_CurveCount;
    float m_SampleRate;
    float m_BeginTime;
    BlobArray<float> m_SampleArray;
};

struct ConstantClip
{
    BlobArray<float> data;
};

struct ValueConstant
{
    uint32_t m_ID = 0;
    uint32_t m_TypeID = 0;
    uint32_t m_Type = 10;
    uint32_t m_Index = 0;
};

struct ValueArrayConstant
{
    BlobArray<ValueConstant> m_ValueArray;
};

// Curves 0 .. curveCount - 1 are streamed, the next m_CurveCount dense, the rest constant.
struct Clip
{
    StreamedClip m_StreamedClip;
    DenseClip m_DenseClip;
    ConstantClip m_ConstantClip;
    OffsetPtr<ValueArrayConstant> m_Binding;
};

struct ValueDelta
{
    float m_Start;
    float m_Stop;
};

constexpr int kClipMuscleIndexCount = 134;

struct ClipMuscleConstant
{
    // The default record: neutral pose, identity transforms, no clip, stop time 1, every index -1.
    ClipMuscleConstant();
    ClipMuscleConstant(const ClipMuscleConstant&) = delete;
    ClipMuscleConstant& operator=(const ClipMuscleConstant&) = delete;

    HumanPose m_DeltaPose;
    xform m_StartX;
    xform m_LeftFootStartX;
    xform m_RightFootStartX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    float4 m_AverageSpeed;
    OffsetPtr<Clip> m_Clip;
    float m_StartTime;
    float m_StopTime;
    float m_OrientationOffsetY;
    float m_Level;
    float m_CycleOffset;
    float m_AverageAngularSpeed;
    int32_t m_IndexArray[kClipMuscleIndexCount];
    BlobArray<ValueDelta> m_ValueArrayDelta;
    bool m_Mirror;
    bool m_LoopTime;
    bool m_LoopBlend;
    bool m_LoopBlendOrientation;
    bool m_LoopBlendPositionY;
    bool m_LoopBlendPositionXZ;
    bool m_KeepOriginalOrientation;
    bool m_KeepOriginalPositionY;
    bool m_KeepOriginalPositionXZ;
    bool m_HeightFromFeet;

    // Adds the record's fields under the caller's "m_MuscleClip" node.
    void GenerateTypeTree(TypeTreeBuilder& transfer);
    // A missing clip or binding is first made (zeroed) in the allocator, so the stored form is always whole.
    void TransferWrite(BinaryWriteTransfer& transfer, memory::Allocator& allocator);
    // Arrays are made in the allocator and never freed one by one. A count that the bytes left cannot hold
    // stops the read (false), as does a read past the data's end; what was read so far stays.
    bool TransferRead(BinaryReadTransfer& transfer, memory::Allocator& allocator);
};

// Makes a default record in the allocator (16-byte aligned); null when the allocator refuses.
ClipMuscleConstant* CreateClipMuscleConstant(memory::Allocator& allocator);
// The record and what it points to as one block linked by offsets within it, for the clip to copy into its
// allocator; false when the walk disagrees with the records' layout.
bool PackClipMuscleConstant(ClipMuscleConstant& constant, std::vector<uint8_t>& blob);

// The streamed store's sampler: per curve the last key met. Moving forward scans the frames from the last
// position; moving back restarts from the first frame. The scan never reads past the data's end, and keys of
// curves outside the clip's curve count are skipped, so damaged data cannot reach beyond the arrays.
class StreamedClipSampler
{
public:
    // curveCount slots of keys, for a clip whose streamed store it will sample; values of curves that no
    // scanned frame reached yet are 0.
    StreamedClipSampler(const StreamedClip& clip);
    ~StreamedClipSampler();
    StreamedClipSampler(const StreamedClipSampler&) = delete;
    StreamedClipSampler& operator=(const StreamedClipSampler&) = delete;

    // Values of every streamed curve at the time, into out[0 .. curveCount - 1].
    void Sample(float time, float* out);
    // Byte offset of the next frame to scan (for tests of the scan).
    uint32_t GetScanPosition() const { return m_NextFrame * 4; }

private:
    struct Key
    {
        float time;
        float c[4];
    };
    void Restart();

    const StreamedClip& m_Clip;
    Key* m_Keys;
    uint32_t m_NextFrame;
    float m_LastTime;
};

// One dense curve at the time: frames floor-toward-zero and the next, each clamped into the frames, blended
// by the fraction; 0 when the clip holds no frames or too few samples for its counts.
float SampleDenseCurve(const DenseClip& clip, uint32_t curve, float time);

}
