/*
 * Holds a clip's constant record in its different forms: default values, type tree, binary stream
 * and packed blob, plus two samplers for its streamed and dense curves. GenerateTypeTree,
 * TransferWrite, TransferRead and PackMuscle walk the same fields in the same order, so a field
 * added, moved or resized in one must change in the others too. The clip and its binding hang off
 * offset pointers and are allocated when the record is read or written without them. The samplers
 * are independent of the record: one keeps a cache as time moves forward, the other has no state.
 */
#include "Runtime/Animation/ClipMuscleConstant.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "Runtime/Animation/ClipStreamReader.h"
#include "Runtime/Animation/KinemoBlobTransfer.h"
#include "Runtime/Animation/KinemoConstantTransfer.h"
#include "Runtime/Animation/KinemoMemory.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeBuilder.h"

namespace kinemo
{

xform IdentityXform()
{
    // The rotation needs w 1 and the scale ones, so a zero-filled transform is not an identity.
    return xform{{0, 0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1, 1}};
}

// Clears everything first, weights and muscles included, then restores the transforms, whose
// zeroed rotation and scale would be unusable.
void InitHumanPose(HumanPose& pose)
{
    std::memset(static_cast<void*>(&pose), 0, sizeof(pose));
    pose.m_RootX = IdentityXform();
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_X = IdentityXform();
    pose.m_LeftHandPose.m_GrabX = IdentityXform();
    pose.m_RightHandPose.m_GrabX = IdentityXform();
}

// The defaults describe a clip of one second with no curves. They also matter when reading, since
// a stored array shorter than its field leaves the remaining elements as they were.
ClipMuscleConstant::ClipMuscleConstant()
    : m_AverageSpeed{0, 0, 0, 0},
      m_StartTime(0),
      m_StopTime(1),
      m_OrientationOffsetY(0),
      m_Level(0),
      m_CycleOffset(0),
      m_AverageAngularSpeed(0),
      m_Mirror(false),
      m_LoopTime(false),
      m_LoopBlend(false),
      m_LoopBlendOrientation(false),
      m_LoopBlendPositionY(false),
      m_LoopBlendPositionXZ(false),
      m_KeepOriginalOrientation(false),
      m_KeepOriginalPositionY(true),
      m_KeepOriginalPositionXZ(false),
      m_HeightFromFeet(false)
{
    InitHumanPose(m_DeltaPose);
    m_StartX = m_LeftFootStartX = m_RightFootStartX = m_MotionStartX = m_MotionStopX = IdentityXform();
    // -1 marks a position without a curve; 0 would point it at the first curve.
    for (int32_t& index : m_IndexArray)
        index = -1;
}

// The constructor runs in the allocator's memory, so the record must be given back through that
// allocator and not with delete. Returns null when there is no memory.
ClipMuscleConstant* CreateClipMuscleConstant(memory::Allocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(ClipMuscleConstant), 16);
    return memory != nullptr ? new (memory) ClipMuscleConstant() : nullptr;
}

namespace
{
// Memory for count elements with every byte 0. No constructor runs, so T must be a type for which
// zero bytes are a valid empty value, as the callers here assume for Clip and ValueArrayConstant.
template <class T>
T* AllocateZeroed(memory::Allocator& allocator, uint32_t count)
{
    const size_t bytes = size_t(count) * sizeof(T);
    // The alignment is raised to at least 4 bytes, even for smaller element types.
    void* memory = allocator.Allocate(uint32_t(bytes), alignof(T) < 4 ? 4 : uint32_t(alignof(T)));
    if (memory == nullptr)
        return nullptr;
    std::memset(memory, 0, bytes);
    return static_cast<T*>(memory);
}

// The type tree's side.
class TreeWriter
{
public:
    // Keeps only a reference, so the builder must outlive this object.
    explicit TreeWriter(TypeTreeBuilder& builder) : b(builder) {}

    template <class T>
    void Value(T& value, const char* name)
    {
        b.Transfer(value, name);
    }
    // A node with four named children; the writer and reader move the same four floats without
    // names.
    void Float4(float4& v, const char* name)
    {
        b.BeginField(name, "float4", &v, 0);
        Value(v.x, "x");
        Value(v.y, "y");
        Value(v.z, "z");
        Value(v.w, "w");
        b.EndField();
    }
    // The child order t, q, s is also the order in the stream, 48 bytes in all.
    void XForm(xform& x, const char* name)
    {
        b.BeginField(name, "xform", &x, 0);
        Float4(x.t, "t");
        Float4(x.q, "q");
        Float4(x.s, "s");
        b.EndField();
    }
    // A "vector" or "staticvector" node with its "Array" child; element describes the "data" element.
    template <class Element>
    void Array(const char* name, const char* type, Element element)
    {
        // The tree describes the layout and not the contents, so a count of 0 serves and the
        // element callback runs once, whatever the real length.
        int32_t count = 0;
        b.BeginField(name, type, nullptr, 0);
        b.BeginArray("Array", "Array", &count, 0);
        element();
        b.EndArray();
        b.EndField();
    }
    void Goal(HumanGoal& goal, const char* name)
    {
        b.BeginField(name, "HumanGoal", &goal, 0);
        XForm(goal.m_X, "m_X");
        Value(goal.m_WeightT, "m_WeightT");
        Value(goal.m_WeightR, "m_WeightR");
        b.EndField();
    }
    void Hand(HandPose& hand, const char* name)
    {
        b.BeginField(name, "HandPose", &hand, 0);
        XForm(hand.m_GrabX, "m_GrabX");
        // The first element stands for all 20, as they share one type.
        Array("m_DoFArray", "staticvector", [&] { Value(hand.m_DoFArray[0], "data"); });
        Value(hand.m_Override, "m_Override");
        Value(hand.m_CloseOpen, "m_CloseOpen");
        Value(hand.m_InOut, "m_InOut");
        Value(hand.m_Grab, "m_Grab");
        b.EndField();
    }
    void Pose(HumanPose& pose, const char* name)
    {
        b.BeginField(name, "HumanPose", &pose, 0);
        XForm(pose.m_RootX, "m_RootX");
        Float4(pose.m_LookAtPosition, "m_LookAtPosition");
        Float4(pose.m_LookAtWeight, "m_LookAtWeight");
        // One goal is enough here too; the stream holds four.
        Array("m_GoalArray", "staticvector", [&] { Goal(pose.m_GoalArray[0], "data"); });
        Hand(pose.m_LeftHandPose, "m_LeftHandPose");
        Hand(pose.m_RightHandPose, "m_RightHandPose");
        Array("m_DoFArray", "staticvector", [&] { Value(pose.m_DoFArray[0], "data"); });
        b.EndField();
    }
    // Describes the clip behind the m_Clip pointer. It works on local objects because the real
    // pointer may be null while the tree is built, and only field names and types count.
    void ClipRecord()
    {
        Clip clip{};
        ValueConstant value;
        b.BeginField("m_Clip", "OffsetPtr", nullptr, 0);
        b.BeginField("data", "Clip", nullptr, 0);
        b.BeginField("m_StreamedClip", "StreamedClip", nullptr, 0);
        uint32_t word = 0;
        // The vector comes before curveCount here and in the stream, although the two belong
        // together.
        Array("data", "vector", [&] { Value(word, "data"); });
        Value(clip.m_StreamedClip.curveCount, "curveCount");
        b.EndField();
        b.BeginField("m_DenseClip", "DenseClip", nullptr, 0);
        Value(clip.m_DenseClip.m_FrameCount, "m_FrameCount");
        Value(clip.m_DenseClip.m_CurveCount, "m_CurveCount");
        Value(clip.m_DenseClip.m_SampleRate, "m_SampleRate");
        Value(clip.m_DenseClip.m_BeginTime, "m_BeginTime");
        float sample = 0;
        // The same local float describes the dense samples and the constants below.
        Array("m_SampleArray", "vector", [&] { Value(sample, "data"); });
        b.EndField();
        b.BeginField("m_ConstantClip", "ConstantClip", nullptr, 0);
        Array("data", "vector", [&] { Value(sample, "data"); });
        b.EndField();
        b.BeginField("m_Binding", "OffsetPtr", nullptr, 0);
        b.BeginField("data", "ValueArrayConstant", nullptr, 0);
        Array("m_ValueArray", "vector", [&] {
            b.BeginField("data", "ValueConstant", nullptr, 0);
            Value(value.m_ID, "m_ID");
            Value(value.m_TypeID, "m_TypeID");
            Value(value.m_Type, "m_Type");
            Value(value.m_Index, "m_Index");
            b.EndField();
        });
        // These four ends close, from the inside out, the binding's data, m_Binding, the clip's
        // data and m_Clip. One too few or too many would shift every later field to the wrong
        // parent.
        b.EndField();
        b.EndField();
        b.EndField();
        b.EndField();
    }

    TypeTreeBuilder& b;
};

class StreamWriter
{
public:
    // Writes through the transfer's cached writer, which must stay alive as long as this object.
    explicit StreamWriter(BinaryWriteTransfer& transfer) : w(transfer.GetCachedWriter()) {}

    template <class T>
    void Value(const T& value)
    {
        w.WriteValue(value);
    }
    // Written as one byte that is exactly 0 or 1, whatever the size of bool.
    void Bool(bool value) { Value(uint8_t(value ? 1 : 0)); }
    void Float4(const float4& v)
    {
        Value(v.x);
        Value(v.y);
        Value(v.z);
        Value(v.w);
    }
    void XForm(const xform& x)
    {
        Float4(x.t);
        Float4(x.q);
        Float4(x.s);
    }
    // The count goes first, because the reader takes it to decide how many elements to keep.
    void Floats(const float* values, uint32_t count)
    {
        Value(count);
        for (uint32_t i = 0; i < count; ++i)
            Value(values[i]);
    }
    // Must stay in step with StreamReader's Hand, since the stream has no names to match fields
    // by.
    void Hand(const HandPose& hand)
    {
        XForm(hand.m_GrabX);
        Floats(hand.m_DoFArray, 20);
        Value(hand.m_Override);
        Value(hand.m_CloseOpen);
        Value(hand.m_InOut);
        Value(hand.m_Grab);
    }

    CachedStreamWriter& w;
};

class StreamReader : public ClipStreamReader
{
public:
    // The allocator supplies the memory for arrays and pointer targets found in the stream.
    StreamReader(BinaryReadTransfer& transfer, memory::Allocator& allocator)
        : ClipStreamReader(transfer), a(allocator)
    {
    }

    void Float4(float4& v)
    {
        Value(v.x);
        Value(v.y);
        Value(v.z);
        Value(v.w);
    }
    void XForm(xform& x)
    {
        Float4(x.t);
        Float4(x.q);
        Float4(x.s);
    }
    // Elements beyond the capacity are skipped in the stream, never written past the array.
    template <class T, class ReadElement>
    void Static(T* elements, uint32_t capacity, uint32_t storedSize, ReadElement readElement)
    {
        // storedSize is the bytes one element takes in the stream and must match what readElement
        // consumes, or the skip below lands in the wrong place.
        const uint32_t count = Count(storedSize);
        const uint32_t kept = count < capacity ? count : capacity;
        // A short stored array fills only the first elements and leaves the others untouched. The
        // loop also ends as soon as the stream is found damaged.
        for (uint32_t i = 0; i < kept && Sound(); ++i)
            readElement(elements[i]);
        // Six stored goals for a capacity of 4 leave 2 * 56 = 112 bytes to skip, so the next field
        // starts at the right byte.
        if (count > kept)
            Skip((count - kept) * storedSize);
    }
    void Floats(float* values, uint32_t capacity)
    {
        Static(values, capacity, 4, [&](float& v) { Value(v); });
    }
    // Elements of plain 4-byte words, read as one block.
    template <class T>
    void Blob(BlobArray<T>& array)
    {
        // The in-memory size doubles as the stored size, so T must have no padding and the
        // stream's field order.
        const uint32_t count = Count(uint32_t(sizeof(T)));
        // An empty or damaged array allocates nothing and leaves the field as it is.
        if (!Sound() || count == 0)
            return;
        T* elements = AllocateZeroed<T>(a, count);
        if (elements == nullptr)
        {
            // Running out of memory is reported like damaged data, so TransferRead returns false.
            MarkDamaged();
            return;
        }
        Read(elements, count * uint32_t(sizeof(T)));
        // Count and pointer are set together, after the allocation, so a count never appears
        // without its elements.
        array.count = count;
        array.data.Set(elements);
    }
    template <class T>
    T* Target(OffsetPtr<T>& pointer)
    {
        // A target that already exists is filled again; only a null pointer gets a new zeroed one.
        // The result is null when that allocation fails.
        if (pointer.IsNull())
            pointer.Set(AllocateZeroed<T>(a, 1));
        if (pointer.IsNull())
            MarkDamaged();
        return pointer.Get();
    }
    // The reading side of StreamWriter's Hand, in the same order.
    void Hand(HandPose& hand)
    {
        XForm(hand.m_GrabX);
        Floats(hand.m_DoFArray, 20);
        Value(hand.m_Override);
        Value(hand.m_CloseOpen);
        Value(hand.m_InOut);
        Value(hand.m_Grab);
    }

    memory::Allocator& a;
};
} // namespace

// Names and types for the layout that TransferWrite produces. The field order must be the
// stream's, because a reader guided by the tree walks the bytes in this sequence.
void ClipMuscleConstant::GenerateTypeTree(TypeTreeBuilder& transfer)
{
    TreeWriter t(transfer);
    // The version belongs to the layout described below.
    transfer.SetVersion(2);
    t.Pose(m_DeltaPose, "m_DeltaPose");
    t.XForm(m_StartX, "m_StartX");
    t.XForm(m_LeftFootStartX, "m_LeftFootStartX");
    t.XForm(m_RightFootStartX, "m_RightFootStartX");
    t.XForm(m_MotionStartX, "m_MotionStartX");
    t.XForm(m_MotionStopX, "m_MotionStopX");
    t.Float4(m_AverageSpeed, "m_AverageSpeed");
    // The clip sits between m_AverageSpeed and m_StartTime, as in the other three walks.
    t.ClipRecord();
    t.Value(m_StartTime, "m_StartTime");
    t.Value(m_StopTime, "m_StopTime");
    t.Value(m_OrientationOffsetY, "m_OrientationOffsetY");
    t.Value(m_Level, "m_Level");
    t.Value(m_CycleOffset, "m_CycleOffset");
    t.Value(m_AverageAngularSpeed, "m_AverageAngularSpeed");
    t.Array("m_IndexArray", "staticvector", [&] { t.Value(m_IndexArray[0], "data"); });
    t.Array("m_ValueArrayDelta", "vector", [&] {
        // A local delta, since m_ValueArrayDelta may have no first element to refer to.
        ValueDelta delta{};
        transfer.BeginField("data", "ValueDelta", nullptr, 0);
        t.Value(delta.m_Start, "m_Start");
        t.Value(delta.m_Stop, "m_Stop");
        transfer.EndField();
    });
    t.Value(m_Mirror, "m_Mirror");
    t.Value(m_LoopTime, "m_LoopTime");
    t.Value(m_LoopBlend, "m_LoopBlend");
    t.Value(m_LoopBlendOrientation, "m_LoopBlendOrientation");
    t.Value(m_LoopBlendPositionY, "m_LoopBlendPositionY");
    t.Value(m_LoopBlendPositionXZ, "m_LoopBlendPositionXZ");
    t.Value(m_KeepOriginalOrientation, "m_KeepOriginalOrientation");
    t.Value(m_KeepOriginalPositionY, "m_KeepOriginalPositionY");
    t.Value(m_KeepOriginalPositionXZ, "m_KeepOriginalPositionXZ");
    t.Value(m_HeightFromFeet, "m_HeightFromFeet");
    // TransferWrite and TransferRead align at this same point, after the flags.
    transfer.Align();
}

// Writes the record field by field. It is not const, because a missing clip or binding is
// allocated and kept, so writing can change the record.
void ClipMuscleConstant::TransferWrite(BinaryWriteTransfer& transfer, memory::Allocator& allocator)
{
    StreamWriter s(transfer);
    const HumanPose& pose = m_DeltaPose;
    s.XForm(pose.m_RootX);
    s.Float4(pose.m_LookAtPosition);
    s.Float4(pose.m_LookAtWeight);
    // The goal array is fixed at four, yet its count is written because TransferRead expects one
    // before the elements.
    s.Value(uint32_t(4));
    for (const HumanGoal& goal : pose.m_GoalArray)
    {
        s.XForm(goal.m_X);
        s.Value(goal.m_WeightT);
        s.Value(goal.m_WeightR);
    }
    s.Hand(pose.m_LeftHandPose);
    s.Hand(pose.m_RightHandPose);
    s.Floats(pose.m_DoFArray, 52);
    // Five transforms without a count: their number and order are fixed by the matching list in
    // TransferRead.
    for (const xform* x : {&m_StartX, &m_LeftFootStartX, &m_RightFootStartX, &m_MotionStartX, &m_MotionStopX})
        s.XForm(*x);
    s.Float4(m_AverageSpeed);

    // The stream has no mark for a null pointer, so a clip is always written, if need be an empty
    // one.
    if (m_Clip.IsNull())
        m_Clip.Set(AllocateZeroed<Clip>(allocator, 1));
    Clip* clip = m_Clip.Get();
    // A clip allocated just above is zeroed and gets its binding here as well.
    if (clip != nullptr && clip->m_Binding.IsNull())
        clip->m_Binding.Set(AllocateZeroed<ValueArrayConstant>(allocator, 1));
    // An allocator out of memory still gets a whole record: an empty clip.
    static const Clip kEmptyClip{};
    static const ValueArrayConstant kEmptyBinding{};
    // From here on c and binding refer to something real in every case, so the writes below need
    // no null tests.
    const Clip& c = clip != nullptr ? *clip : kEmptyClip;
    const ValueArrayConstant& binding = c.m_Binding.IsNull() ? kEmptyBinding : *c.m_Binding.Get();
    // Each vector is a count followed by its elements; a count of 0 makes the loop write nothing.
    s.Value(c.m_StreamedClip.data.count);
    for (uint32_t i = 0; i < c.m_StreamedClip.data.count; ++i)
        s.Value(c.m_StreamedClip.data[i]);
    s.Value(c.m_StreamedClip.curveCount);
    s.Value(c.m_DenseClip.m_FrameCount);
    s.Value(c.m_DenseClip.m_CurveCount);
    s.Value(c.m_DenseClip.m_SampleRate);
    s.Value(c.m_DenseClip.m_BeginTime);
    s.Value(c.m_DenseClip.m_SampleArray.count);
    for (uint32_t i = 0; i < c.m_DenseClip.m_SampleArray.count; ++i)
        s.Value(c.m_DenseClip.m_SampleArray[i]);
    s.Value(c.m_ConstantClip.data.count);
    for (uint32_t i = 0; i < c.m_ConstantClip.data.count; ++i)
        s.Value(c.m_ConstantClip.data[i]);
    // The binding's values follow the clip's curves directly, four fields per element, which is
    // the layout Blob reads back as one block.
    s.Value(binding.m_ValueArray.count);
    for (uint32_t i = 0; i < binding.m_ValueArray.count; ++i)
    {
        const ValueConstant& v = binding.m_ValueArray[i];
        s.Value(v.m_ID);
        s.Value(v.m_TypeID);
        s.Value(v.m_Type);
        s.Value(v.m_Index);
    }

    // The list order is the stream order, so the six floats must not be rearranged.
    for (float f : {m_StartTime, m_StopTime, m_OrientationOffsetY, m_Level, m_CycleOffset, m_AverageAngularSpeed})
        s.Value(f);
    // The table's full length is stored, so a reader with another capacity can skip or leave the
    // rest.
    s.Value(uint32_t(kClipMuscleIndexCount));
    for (int32_t index : m_IndexArray)
        s.Value(index);
    s.Value(m_ValueArrayDelta.count);
    for (uint32_t i = 0; i < m_ValueArrayDelta.count; ++i)
    {
        s.Value(m_ValueArrayDelta[i].m_Start);
        s.Value(m_ValueArrayDelta[i].m_Stop);
    }
    // Ten flags of one byte each leave the stream two bytes short of a four-byte boundary, which
    // the alignment after them makes up.
    for (bool flag : {m_Mirror, m_LoopTime, m_LoopBlend, m_LoopBlendOrientation, m_LoopBlendPositionY,
                      m_LoopBlendPositionXZ, m_KeepOriginalOrientation, m_KeepOriginalPositionY,
                      m_KeepOriginalPositionXZ, m_HeightFromFeet})
        s.Bool(flag);
    transfer.Align();
}

namespace
{
// The record's fields in declaration order, for the blob packer.
void PackHand(transfer::Packer& v, HandPose& hand)
{
    // The hand's transform comes first and the weights last, as in Hand of the writer and reader.
    transfer::Xform(v, hand.m_GrabX, "m_GrabX");
    v.Fixed(hand.m_DoFArray, 20, "m_DoFArray");
    v.Value(hand.m_Override, "m_Override");
    v.Value(hand.m_CloseOpen, "m_CloseOpen");
    v.Value(hand.m_InOut, "m_InOut");
    v.Value(hand.m_Grab, "m_Grab");
}

// Visits the pose in the order TransferWrite uses: root, look-at, goals, hands, then body muscles.
void PackPose(transfer::Packer& v, HumanPose& pose)
{
    transfer::Xform(v, pose.m_RootX, "m_RootX");
    transfer::Float4(v, pose.m_LookAtPosition, "m_LookAtPosition");
    transfer::Float4(v, pose.m_LookAtWeight, "m_LookAtWeight");
    for (HumanGoal& goal : pose.m_GoalArray)
    {
        transfer::Xform(v, goal.m_X, "m_X");
        v.Value(goal.m_WeightT, "m_WeightT");
        v.Value(goal.m_WeightR, "m_WeightR");
    }
    PackHand(v, pose.m_LeftHandPose);
    PackHand(v, pose.m_RightHandPose);
    v.Fixed(pose.m_DoFArray, 52, "m_DoFArray");
}

// Curve data first, binding last. Unlike TransferWrite, it allocates nothing for a missing binding
// and hands the pointer to the packer as it is.
void PackClip(transfer::Packer& v, Clip& clip)
{
    transfer::ScalarArray(v, clip.m_StreamedClip.data, "data");
    v.Value(clip.m_StreamedClip.curveCount, "curveCount");
    v.Value(clip.m_DenseClip.m_FrameCount, "m_FrameCount");
    v.Value(clip.m_DenseClip.m_CurveCount, "m_CurveCount");
    v.Value(clip.m_DenseClip.m_SampleRate, "m_SampleRate");
    v.Value(clip.m_DenseClip.m_BeginTime, "m_BeginTime");
    transfer::ScalarArray(v, clip.m_DenseClip.m_SampleArray, "m_SampleArray");
    transfer::ScalarArray(v, clip.m_ConstantClip.data, "data");
    v.Ptr(clip.m_Binding, "m_Binding", "ValueArrayConstant", [&](ValueArrayConstant& binding) {
        // 16 is the size of one element, four fields of 4 bytes, and must change with
        // ValueConstant.
        v.Array(binding.m_ValueArray, "m_ValueArray", 16, [&](ValueConstant& value) {
            v.Value(value.m_ID, "m_ID");
            v.Value(value.m_TypeID, "m_TypeID");
            v.Value(value.m_Type, "m_Type");
            v.Value(value.m_Index, "m_Index");
        });
    });
}

// The root of the packing walk: the pose, the start and stop transforms, the clip, then the
// settings and flags.
void PackMuscle(transfer::Packer& v, ClipMuscleConstant& c)
{
    PackPose(v, c.m_DeltaPose);
    for (xform* x : {&c.m_StartX, &c.m_LeftFootStartX, &c.m_RightFootStartX, &c.m_MotionStartX, &c.m_MotionStopX})
        transfer::Xform(v, *x, "x");
    transfer::Float4(v, c.m_AverageSpeed, "m_AverageSpeed");
    v.Ptr(c.m_Clip, "m_Clip", "Clip", [&](Clip& clip) { PackClip(v, clip); });
    for (float* f : {&c.m_StartTime, &c.m_StopTime, &c.m_OrientationOffsetY, &c.m_Level, &c.m_CycleOffset,
                     &c.m_AverageAngularSpeed})
        v.Value(*f, "f");
    v.Fixed(c.m_IndexArray, kClipMuscleIndexCount, "m_IndexArray");
    // 8 is the size of one ValueDelta, its start and stop floats.
    v.Array(c.m_ValueArrayDelta, "m_ValueArrayDelta", 8, [&](ValueDelta& delta) {
        v.Value(delta.m_Start, "m_Start");
        v.Value(delta.m_Stop, "m_Stop");
    });
    for (bool* flag : {&c.m_Mirror, &c.m_LoopTime, &c.m_LoopBlend, &c.m_LoopBlendOrientation, &c.m_LoopBlendPositionY,
                       &c.m_LoopBlendPositionXZ, &c.m_KeepOriginalOrientation, &c.m_KeepOriginalPositionY,
                       &c.m_KeepOriginalPositionXZ, &c.m_HeightFromFeet})
        v.Bool(*flag, "flag");
}
} // namespace

bool PackClipMuscleConstant(ClipMuscleConstant& constant, std::vector<uint8_t>& blob)
{
    // PackMuscle is passed as the function that visits the fields, so it alone decides what the
    // blob contains.
    return transfer::PackBlob(constant, blob, PackMuscle);
}

// Fills the record from a stream laid out as TransferWrite leaves it. Returns false on damaged
// data or when memory runs out; by then earlier fields have already been overwritten, so the
// record should not be used.
bool ClipMuscleConstant::TransferRead(BinaryReadTransfer& transfer, memory::Allocator& allocator)
{
    StreamReader s(transfer, allocator);
    HumanPose& pose = m_DeltaPose;
    s.XForm(pose.m_RootX);
    s.Float4(pose.m_LookAtPosition);
    s.Float4(pose.m_LookAtWeight);
    // 56 bytes per stored goal: twelve floats of transform (48) and two weights (8).
    s.Static(pose.m_GoalArray, 4, 56, [&](HumanGoal& goal) {
        s.XForm(goal.m_X);
        s.Value(goal.m_WeightT);
        s.Value(goal.m_WeightR);
    });
    s.Hand(pose.m_LeftHandPose);
    s.Hand(pose.m_RightHandPose);
    s.Floats(pose.m_DoFArray, 52);
    for (xform* x : {&m_StartX, &m_LeftFootStartX, &m_RightFootStartX, &m_MotionStartX, &m_MotionStopX})
        s.XForm(*x);
    s.Float4(m_AverageSpeed);
    // Checked before the first allocation, so damaged data does not create a clip.
    if (!s.Sound())
        return false;

    // Target both marks the stream damaged and returns null on failure; the test must come before
    // the pointer is used.
    Clip* clip = s.Target(m_Clip);
    if (clip == nullptr)
        return false;
    // The read order follows the stream: the word array comes before the curve count it belongs
    // to.
    s.Blob(clip->m_StreamedClip.data);
    s.Value(clip->m_StreamedClip.curveCount);
    s.Value(clip->m_DenseClip.m_FrameCount);
    s.Value(clip->m_DenseClip.m_CurveCount);
    s.Value(clip->m_DenseClip.m_SampleRate);
    s.Value(clip->m_DenseClip.m_BeginTime);
    s.Blob(clip->m_DenseClip.m_SampleArray);
    s.Blob(clip->m_ConstantClip.data);
    // A damaged curve array ends the read here, before the binding is allocated.
    if (!s.Sound())
        return false;
    ValueArrayConstant* binding = s.Target(clip->m_Binding);
    if (binding == nullptr)
        return false;
    s.Blob(binding->m_ValueArray);

    for (float* f : {&m_StartTime, &m_StopTime, &m_OrientationOffsetY, &m_Level, &m_CycleOffset,
                     &m_AverageAngularSpeed})
        s.Value(*f);
    // A table stored shorter than the field leaves its later positions at the constructor's -1,
    // which means no curve.
    s.Static(m_IndexArray, kClipMuscleIndexCount, 4, [&](int32_t& index) { s.Value(index); });
    s.Blob(m_ValueArrayDelta);
    // Each flag takes one byte, in the order of the writer's list.
    for (bool* flag : {&m_Mirror, &m_LoopTime, &m_LoopBlend, &m_LoopBlendOrientation, &m_LoopBlendPositionY,
                       &m_LoopBlendPositionXZ, &m_KeepOriginalOrientation, &m_KeepOriginalPositionY,
                       &m_KeepOriginalPositionXZ, &m_HeightFromFeet})
        s.Bool(*flag);
    transfer.Align();
    // Covers the fields read since the last check, as errors are gathered in the reader and not
    // reported by each call.
    return s.Sound();
}

// Prepares one cached key per streamed curve. A clip without streamed curves gets no cache, and
// the last time starts below every finite time, so the first Sample does not count as a step back.
StreamedClipSampler::StreamedClipSampler(const StreamedClip& clip)
    : m_Clip(clip), m_Keys(nullptr), m_NextFrame(0), m_LastTime(-INFINITY)
{
    if (clip.curveCount > 0)
        m_Keys = static_cast<Key*>(ORRIN_MALLOC(kMemAnimation, sizeof(Key) * clip.curveCount));
    Restart();
}

StreamedClipSampler::~StreamedClipSampler()
{
    ORRIN_FREE(kMemAnimation, m_Keys);
}

// Goes back to the first frame and clears the keys, so a curve whose first key has not been
// reached gives 0 and not a value left from a later time.
void StreamedClipSampler::Restart()
{
    m_NextFrame = 0;
    if (m_Keys != nullptr)
        std::memset(static_cast<void*>(m_Keys), 0, sizeof(Key) * m_Clip.curveCount);
}

// Writes one value per streamed curve, so out must have room for curveCount floats. Times that
// move forward continue from the frame reached before; an earlier time reads again from the start.
void StreamedClipSampler::Sample(float time, float* out)
{
    if (time < m_LastTime)
        Restart();
    m_LastTime = time;
    const uint32_t words = m_Clip.data.count;
    const uint32_t* data = m_Clip.data.data.Get();
    while (m_NextFrame + 2 <= words)
    {
        float frameTime;
        std::memcpy(&frameTime, &data[m_NextFrame], 4);
        // Written as a negated test so that a NaN time also stops the scan.
        if (!(time >= frameTime))
            break;
        // A frame is its time, its key count and then five words per key, so the keys start two
        // words in.
        const uint32_t keys = data[m_NextFrame + 1];
        const uint32_t first = m_NextFrame + 2;
        // A frame that claims more keys than the data holds ends the series.
        if (keys > (words - first) / 5)
        {
            // Moving to the end keeps later calls from trying the frame again until a restart.
            m_NextFrame = words;
            break;
        }
        for (uint32_t k = 0; k < keys; ++k)
        {
            const uint32_t* key = &data[first + k * 5];
            const uint32_t curve = key[0];
            // A curve number outside the cache would write past it; the other keys of the frame
            // are still used.
            if (curve >= m_Clip.curveCount)
                continue;
            m_Keys[curve].time = frameTime;
            // The 16 bytes are the key's four coefficients, highest power first.
            std::memcpy(m_Keys[curve].c, key + 1, 16);
        }
        m_NextFrame = first + keys * 5;
    }
    for (uint32_t i = 0; i < m_Clip.curveCount; ++i)
    {
        const Key& key = m_Keys[i];
        const float d = time - key.time;
        // Cubic in the seconds since the key: coefficients 1, 0, 0, 5 and d 2 give ((1 * 2 + 0) *
        // 2 + 0) * 2 + 5 = 13.
        out[i] = ((key.c[0] * d + key.c[1]) * d + key.c[2]) * d + key.c[3];
    }
}

// One dense curve at a time, mixed between two neighbouring frames. An unknown curve or a clip
// without frames gives 0.
float SampleDenseCurve(const DenseClip& clip, uint32_t curve, float time)
{
    const uint32_t curves = clip.m_CurveCount;
    if (curve >= curves || clip.m_FrameCount <= 0)
        return 0.0f;
    // Damaged counts: only frames the sample array holds whole are used.
    const uint64_t held = clip.m_SampleArray.count / curves;
    // A frame count of 10 with 3 curves but only 24 samples leaves 24 / 3 = 8 usable frames. The
    // first test has already ruled out a division by zero curves.
    const int64_t frames = std::min<int64_t>(clip.m_FrameCount, int64_t(held));
    if (frames <= 0)
        return 0.0f;
    float f = (time - clip.m_BeginTime) * clip.m_SampleRate;
    // NaN passes through every comparison in the clamp, so it is replaced before it could be
    // converted to an index.
    if (std::isnan(f))
        f = 0.0f;
    const float whole = std::trunc(f);
    // For an infinite position, infinity minus infinity would be NaN, so the fraction is 0 and the
    // clamped frame's value is returned.
    const float r = std::isfinite(f) ? f - whole : 0.0f;
    // Compares as double before converting, because turning a number outside the integer's range
    // into an integer is undefined.
    auto clampFrame = [&](double frame) {
        return frame < 0 ? int64_t(0) : (frame > double(frames - 1) ? frames - 1 : int64_t(frame));
    };
    const int64_t i = clampFrame(whole);
    // Beyond the last frame both indices are the last one, so the curve holds its final value.
    const int64_t j = clampFrame(double(whole) + 1.0);
    // Samples are stored frame by frame: with 3 curves, curve 1 of frame 2 is at 2 * 3 + 1 = 7.
    const float a = clip.m_SampleArray[uint32_t(i * curves + curve)];
    const float b = clip.m_SampleArray[uint32_t(j * curves + curve)];
    return a + r * (b - a);
}

}
