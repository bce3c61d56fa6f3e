/*
 * Moves an animation clip between memory and its binary and text forms. ReadStored has to consume
 * the fields in exactly the order in which TransferStored writes them, so a change to one needs
 * the same change in the other. It fills members as it goes and checks the reader between stages;
 * when it fails, ReadBinary empties the clip instead of leaving it half loaded. The text path
 * leaves out the Kinemo record and the bindings, and ReadText has them built from the curves for
 * animator clips.
 */
#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/ClipMuscleConstant.h"
#include "Runtime/Animation/ClipStreamReader.h"
#include "Runtime/Filters/Mesh/CompressedAnimationCurve.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

// The clip's stored form. Write, remap and type tree walk one field list (TransferStored); the read is its own
// so that outside data is checked field by field; the text transfers walk only what content sources give.

namespace
{
constexpr uint32_t kSerializeFlagsMeta = 0x1;
constexpr uint32_t kFlagByteMeta = 0x10;

// The script reference of a binding is an instance ID in memory and a reference in the stored form.
struct GenericBindingField
{
    // Null for the element a type tree describes.
    GenericBinding* binding = nullptr;
    static const char* GetTypeString() { return "GenericBinding"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Gives the field list something to walk when there is no binding behind the element.
        GenericBinding described;
        if (binding == nullptr)
            binding = &described;
        transfer.Transfer(binding->path, "path");
        transfer.Transfer(binding->attribute, "attribute");
        // The instance ID means something only in this process, so it travels inside a PPtr that
        // the transfer can turn into a stored reference. The ID is copied back only when the
        // transfer reads.
        PPtr<Object> script;
        script.SetInstanceID(binding->script);
        transfer.Transfer(script, "script");
        if (transfer.IsReading())
            binding->script = script.GetInstanceID();
        transfer.Transfer(binding->classID, "classID");
        transfer.Transfer(binding->customType, "customType");
        transfer.Transfer(binding->isPPtrCurve, "isPPtrCurve");
        // The local is about to go out of scope, so the pointer to it must not stay behind.
        if (binding == &described)
            binding = nullptr;
    }
};

struct BindingConstantField
{
    AnimationClip::BindingConstant* constant;
    static const char* GetTypeString() { return "AnimationClipBindingConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The wrappers point at the clip's own bindings, so a transfer that changes an element
        // changes the original. An element added by the transfer would have no binding behind it,
        // which is why this wrapper does not serve for loading.
        std::vector<GenericBindingField> bindings;
        bindings.reserve(constant->genericBindings.size());
        for (GenericBinding& binding : constant->genericBindings)
            bindings.push_back(GenericBindingField{&binding});
        transfer.Transfer(bindings, "genericBindings");
        transfer.Transfer(constant->pptrCurveMapping, "pptrCurveMapping");
    }
};

struct BoundsField
{
    AnimationClip::Bounds* bounds;
    static const char* GetTypeString() { return "AABB"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Centre before extent, the order in which ReadStored takes the six floats.
        transfer.Transfer(bounds->center, "m_Center");
        transfer.Transfer(bounds->extent, "m_Extent");
    }
};

// In this format a string's "Array" node carries the reference-field flag too, down to its children.
void MarkStringArrays(TypeTree& node)
{
    if (node.m_Type == "string")
        for (TypeTree& child : node.m_Children)
            if (child.m_Name == "Array")
            {
                child.m_MetaFlag |= kSerializeFlagsMeta;
                for (TypeTree& grandChild : child.m_Children)
                    grandChild.m_MetaFlag |= kSerializeFlagsMeta;
            }
    // String nodes and all others are descended into alike, so strings nested inside curve and
    // event records are reached too.
    for (TypeTree& child : node.m_Children)
        MarkStringArrays(child);
}

// A vector of records from outside data, sized exactly to its checked count. In a resource image the field's
// (count, offset) is consumed and the field keeps what it held.
template <class T, class ReadOne>
void ReadRecords(ClipStreamReader& r, std::vector<T>& out, uint32_t minimumSize, ReadOne readOne)
{
    if (r.ResourceImageActive())
    {
        uint32_t unused = 0;
        r.ResourceImageArray(0, unused);
        return;
    }
    // The minimum size is the fewest stored bytes one record can take. It lets a count be checked
    // against the data before memory is reserved for it.
    const uint32_t count = r.Count(minimumSize);
    std::vector<T> records;
    records.reserve(count);
    // Stops at the first record that fails, and the records read so far are still swapped in.
    // Callers therefore have to check Sound() before they rely on the list.
    for (uint32_t i = 0; i < count && r.Sound(); ++i)
    {
        records.emplace_back();
        readOne(records.back());
    }
    out.swap(records);
}

template <class T>
void ReadCurve(ClipStreamReader& r, AnimationCurveTpl<T>& curve)
{
    using Key = KeyframeTpl<T>;
    // Uses the curve's own memory label, so that the Swap below exchanges containers that allocate
    // from the same place.
    typename AnimationCurveTpl<T>::KeyframeContainer keys(LabelAllocator<Key>(curve.GetMemoryLabel()));
    uint32_t count = 0;
    if (r.ResourceImageActive())
    {
        if (const uint8_t* data = r.ResourceImageArray(uint32_t(sizeof(Key)), count))
        {
            keys.resize(count);
            std::memcpy(static_cast<void*>(keys.data()), data, size_t(count) * sizeof(Key));
        }
    }
    else
    {
        // The keys are read as one run of bytes, so KeyframeTpl must have the same layout in
        // memory as in the stored form. A new or reordered member there would break loading.
        count = r.Count(uint32_t(sizeof(Key)));
        keys.resize(count);
        if (count > 0)
            r.Read(keys.data(), count * uint32_t(sizeof(Key)));
    }
    int32_t pre = 0;
    int32_t post = 0;
    r.Value(pre);
    r.Value(post);
    curve.Swap(keys);
    curve.SetPreInfinityInternal(pre);
    curve.SetPostInfinityInternal(post);
}

void ReadPackedInts(ClipStreamReader& r, PackedBitVector& v)
{
    r.Value(v.m_NumItems);
    const uint32_t bytes = r.Count(1);
    v.m_Data.resize(bytes);
    if (bytes > 0)
        r.Read(v.m_Data.data(), bytes);
    // The data can have any length, so padding follows it: 7 bytes of data are followed by 1 of
    // padding before the bit size.
    r.Align();
    r.Value(v.m_BitSize);
    r.Align();
}

void ReadCompressedCurve(ClipStreamReader& r, CompressedAnimationCurve& c)
{
    r.String(c.m_Path);
    ReadPackedInts(r, c.m_Times);
    // The values are stored without a bit size, so ReadPackedInts would consume too much here.
    r.Value(c.m_Values.m_NumItems);
    const uint32_t bytes = r.Count(1);
    c.m_Values.m_Data.resize(bytes);
    if (bytes > 0)
        r.Read(c.m_Values.m_Data.data(), bytes);
    r.Align();
    r.Align();
    // The slopes have a range and a start between the item count and the data, so they cannot go
    // through ReadPackedInts either.
    r.Value(c.m_Slopes.m_NumItems);
    r.Value(c.m_Slopes.m_Range);
    r.Value(c.m_Slopes.m_Start);
    const uint32_t slopeBytes = r.Count(1);
    c.m_Slopes.m_Data.resize(slopeBytes);
    if (slopeBytes > 0)
        r.Read(c.m_Slopes.m_Data.data(), slopeBytes);
    r.Align();
    r.Value(c.m_Slopes.m_BitSize);
    r.Align();
    r.Value(c.m_PreInfinity);
    r.Value(c.m_PostInfinity);
}

// Reads the tail that float curves and object curves share. Attribute comes before path, as in
// their Transfer methods and unlike the order of the members.
void ReadTargetFields(ClipStreamReader& r, std::string& attribute, std::string& path, int32_t& classID,
                      PPtr<ScriptAsset>& script)
{
    r.String(attribute);
    r.String(path);
    r.Value(classID);
    r.Reference(script);
}

// The in-memory form of a dynamic array in a resource image, copied; false when there is none.
template <class T>
bool ReadImageArray(ClipStreamReader& r, std::vector<T>& out, uint32_t elementSize)
{
    // Nothing has been consumed when this returns false, so the caller can go on to read the
    // ordinary stored form. An empty image array still returns true, because its place in the
    // stream has been used up.
    if (!r.ResourceImageActive())
        return false;
    uint32_t count = 0;
    const uint8_t* data = r.ResourceImageArray(elementSize, count);
    out.clear();
    out.resize(count);
    // Source elements are elementSize apart and destination elements sizeof(T) apart, hence the
    // copy one by one. elementSize must not exceed sizeof(T), or the copy would run past the
    // element.
    for (uint32_t i = 0; i < count; ++i)
        std::memcpy(static_cast<void*>(&out[i]), data + size_t(i) * elementSize, elementSize);
    return true;
}
} // namespace

template <class TransferFunction>
void AnimationClip::QuaternionCurve::Transfer(TransferFunction& transfer)
{
    // The curve is stored before the path although the struct declares them the other way round.
    // bindingHash is not stored, as it can be computed again.
    transfer.Transfer(curve, "curve");
    transfer.Transfer(path, "path");
}

template <class TransferFunction>
void AnimationClip::Vector3Curve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(curve, "curve");
    transfer.Transfer(path, "path");
}

template <class TransferFunction>
void AnimationClip::FloatCurve::Transfer(TransferFunction& transfer)
{
    // This order is repeated by ReadCurve and ReadTargetFields, which have to change along with
    // it.
    transfer.Transfer(curve, "curve");
    transfer.Transfer(attribute, "attribute");
    transfer.Transfer(path, "path");
    transfer.Transfer(classID, "classID");
    transfer.Transfer(script, "script");
}

template <class TransferFunction>
void AnimationClip::PPtrKeyframe::Transfer(TransferFunction& transfer)
{
    // One key takes 12 stored bytes, 4 for the time and 8 for the reference; ReadStored checks its
    // key count against that size.
    transfer.Transfer(time, "time");
    transfer.Transfer(value, "value");
}

template <class TransferFunction>
void AnimationClip::PPtrCurve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(curve, "curve");
    transfer.Transfer(attribute, "attribute");
    transfer.Transfer(path, "path");
    transfer.Transfer(classID, "classID");
    transfer.Transfer(script, "script");
}

template <class TransferFunction>
void AnimationClip::TransferStored(TransferFunction& transfer)
{
    constexpr bool kWriting = std::is_same_v<TransferFunction, BinaryWriteTransfer>;
    constexpr bool kTypeTree = std::is_same_v<TransferFunction, TypeTreeBuilder>;
    // The version goes into the type tree only; the written data has no field for it.
    if constexpr (kTypeTree)
        transfer.SetVersion(4);
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_AnimationType, "m_AnimationType");
    transfer.Transfer(m_Compressed, "m_Compressed", kFlagByteMeta);
    transfer.Transfer(m_UseHighQualityCurve, "m_UseHighQualityCurve", kFlagByteMeta);
    // The two bools take one byte each, so two bytes of padding bring the stream back to a
    // four-byte boundary.
    transfer.Align();

    // Rotation, position and scale curves hold no references: the remap pass skips them.
    if constexpr (!std::is_same_v<TransferFunction, PPtrRemapTransfer>)
    {
        // Both rotation lists are present in the stored form, and at most one of them is filled. A
        // compressed clip writes an empty plain list and then the packed one; otherwise the packed
        // list stays empty.
        std::vector<CompressedAnimationCurve> compressed;
        if (kWriting && m_Compressed)
        {
            QuaternionCurves none;
            transfer.Transfer(none, "m_RotationCurves", kSerializeFlagsMeta);
            CompressRotationCurves(compressed);
        }
        else
            transfer.Transfer(m_RotationCurves, "m_RotationCurves", kSerializeFlagsMeta);
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kSerializeFlagsMeta);
        transfer.Transfer(m_PositionCurves, "m_PositionCurves", kSerializeFlagsMeta);
        transfer.Transfer(m_ScaleCurves, "m_ScaleCurves", kSerializeFlagsMeta);
    }
    transfer.Transfer(m_FloatCurves, "m_FloatCurves", kSerializeFlagsMeta);
    transfer.Transfer(m_PPtrCurves, "m_PPtrCurves", kSerializeFlagsMeta);
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    BoundsField bounds{&m_Bounds};
    transfer.Transfer(bounds, "m_Bounds");
    transfer.Transfer(m_MuscleClipSize, "m_MuscleClipSize");
    // The stored form has a record at this place even for a clip that owns none, so a default one
    // is created when needed. Without it, the fields that follow would be read from the wrong
    // position.
    if constexpr (kWriting)
        EnsureMuscleClip().TransferWrite(transfer, m_ClipAllocator);
    if constexpr (kTypeTree)
    {
        // The tree describes fields and not values, so a default record will do and the clip need
        // not own one. The node is opened and closed by hand because the record describes its own
        // fields.
        kinemo::ClipMuscleConstant described;
        transfer.BeginField("m_MuscleClip", "ClipMuscleConstant", nullptr, 0);
        described.GenerateTypeTree(transfer);
        transfer.EndField();
    }
    BindingConstantField field{&m_ClipBindingConstant};
    transfer.Transfer(field, "m_ClipBindingConstant");
    transfer.Transfer(m_Events, "m_Events", kSerializeFlagsMeta);
}

void AnimationClip::WriteBinary(BinaryWriteTransfer& transfer)
{
    TransferStored(transfer);
}

void AnimationClip::RemapReferences(PPtrRemapTransfer& transfer)
{
    TransferStored(transfer);
}

void AnimationClip::BuildTypeTree(TypeTreeBuilder& transfer)
{
    transfer.BeginField("Base", GetClassName(), this, 0);
    // Taken while "Base" is the current node. The string flags can be set only after
    // TransferStored has added the children below it.
    TypeTree* root = transfer.GetCurrentNode();
    TransferStored(transfer);
    transfer.EndField();
    if (root != nullptr)
        MarkStringArrays(*root);
}

// Returns false as soon as a check fails, with some members already replaced and others still
// holding old values. The caller must then clear the clip.
bool AnimationClip::ReadStored(BinaryReadTransfer& transfer)
{
    ClipStreamReader r(transfer);
    std::string name;
    r.String(name);
    // Set before anything else is read, so that an error message about damaged data can name the
    // clip.
    SetName(name.c_str());
    r.Value(m_AnimationType);
    r.Bool(m_Compressed);
    r.Bool(m_UseHighQualityCurve);
    r.Align();

    QuaternionCurves rotations;
    // The smallest rotation curve takes 16 bytes: key count, pre-infinity, post-infinity and path
    // length, at 4 each.
    ReadRecords(r, rotations, 16, [&](QuaternionCurve& c) {
        ReadCurve(r, c.curve);
        r.String(c.path);
    });
    std::vector<CompressedAnimationCurve> compressed;
    // The 52 bytes are those of an empty packed curve: 4 for the path length, 12 for the times, 8
    // for the values, 20 for the slopes and 8 for the two infinity modes, with each bit size
    // padded to 4.
    ReadRecords(r, compressed, 52, [&](CompressedAnimationCurve& c) { ReadCompressedCurve(r, c); });
    // Checked before the flag is acted on, so that packed curves from a failed read are not
    // decompressed.
    if (!r.Sound())
        return false;
    // Only the set that matches the flag loads.
    if (m_Compressed)
        DecompressRotationCurves(compressed);
    else
        m_RotationCurves.swap(rotations);
    for (Vector3Curves* curves : {&m_PositionCurves, &m_ScaleCurves})
        ReadRecords(r, *curves, 16, [&](Vector3Curve& c) {
            ReadCurve(r, c.curve);
            r.String(c.path);
        });
    // The smallest float curve takes 32 bytes: 12 for an empty curve, 4 for each of the two string
    // lengths, 4 for the class ID and 8 for the script reference.
    ReadRecords(r, m_FloatCurves, 32, [&](FloatCurve& c) {
        ReadCurve(r, c.curve);
        ReadTargetFields(r, c.attribute, c.path, c.classID, c.script);
    });
    // An object curve has no infinity modes, so its minimum is 24 bytes, 8 fewer than for a float
    // curve.
    ReadRecords(r, m_PPtrCurves, 24, [&](PPtrCurve& c) {
        if (r.ResourceImageActive())
        {
            std::vector<std::pair<float, int32_t>> keys;
            ReadImageArray(r, keys, 8);
            c.curve.resize(keys.size());
            for (size_t i = 0; i < keys.size(); ++i)
            {
                c.curve[i].time = keys[i].first;
                c.curve[i].value.SetInstanceID(keys[i].second);
            }
        }
        else
        {
            // A stored key is a 4-byte time and an 8-byte reference.
            const uint32_t count = r.Count(12);
            c.curve.resize(count);
            for (PPtrKeyframe& key : c.curve)
            {
                r.Value(key.time);
                r.Reference(key.value);
            }
        }
        ReadTargetFields(r, c.attribute, c.path, c.classID, c.script);
    });
    r.Value(m_SampleRate);
    r.Value(m_WrapMode);
    for (float* f : {&m_Bounds.center.x, &m_Bounds.center.y, &m_Bounds.center.z, &m_Bounds.extent.x,
                     &m_Bounds.extent.y, &m_Bounds.extent.z})
        r.Value(*f);
    r.Value(m_MuscleClipSize);
    if (!r.Sound())
        return false;

    // The stored size comes from outside: the first block is never reserved far beyond what the bytes left
    // could describe; the allocator adds blocks should the blob need more.
    const uint32_t storedSize = m_MuscleClipSize;
    // The old record is let go before the new one is read, so a failure below leaves the clip
    // without a record and not with one that belongs to other curves.
    m_MuscleClip = nullptr;
    m_ClipAllocator.ReleaseAll();
    // Read record by record into scratch memory, then kept as one block of offset-linked records.
    kinemo::memory::ChainedAllocator scratch(m_ClipAllocator.GetBlockSize());
    // With 1000 bytes left and a stored size of 4000000000, only 2 * 1000 + 4096 = 6096 bytes are
    // reserved. The 64-bit arithmetic keeps the doubling from overflowing.
    scratch.Reserve(std::min<uint64_t>(storedSize, uint64_t(r.BytesLeft()) * 2 + 4096));
    kinemo::ClipMuscleConstant* read = kinemo::CreateClipMuscleConstant(scratch);
    // The record being packed lives in scratch, so it stays valid while AdoptPackedMuscleClip
    // releases the clip's own allocator. The clip ends up with the copy, and scratch goes away
    // with this function.
    if (read == nullptr || !read->TransferRead(transfer, scratch) || !AdoptPackedMuscleClip(*read))
    {
        // An error that the reader already holds is left as it is. Other failures, such as running
        // out of memory, are marked here.
        if (read == nullptr || !r.GetReader().HasError())
            r.MarkDamaged();
        return false;
    }

    BindingConstant& constant = m_ClipBindingConstant;
    // In a resource image the bindings lie as they do in memory, with the script already an
    // instance ID, so they can be copied whole. Otherwise they are read field by field.
    if (!ReadImageArray(r, constant.genericBindings, uint32_t(sizeof(GenericBinding))))
    {
        const uint32_t count = r.Count(20);
        std::vector<GenericBinding> bindings(count);
        for (GenericBinding& binding : bindings)
        {
            r.Value(binding.path);
            r.Value(binding.attribute);
            // The reverse of GenericBindingField: the stored reference is resolved and only its
            // instance ID is kept.
            PPtr<Object> script;
            r.Reference(script);
            binding.script = script.GetInstanceID();
            r.Value(binding.classID);
            r.Value(binding.customType);
            r.Value(binding.isPPtrCurve);
        }
        constant.genericBindings.swap(bindings);
    }
    // A resource image holds these references as 4-byte instance IDs, while the ordinary form
    // below has 8-byte stored references. Hence the separate list of integers.
    std::vector<int32_t> imageIDs;
    if (ReadImageArray(r, imageIDs, 4))
    {
        constant.pptrCurveMapping.resize(imageIDs.size());
        for (size_t i = 0; i < imageIDs.size(); ++i)
            constant.pptrCurveMapping[i].SetInstanceID(imageIDs[i]);
    }
    else
    {
        const uint32_t count = r.Count(8);
        std::vector<PPtr<Object>> mapping(count);
        for (PPtr<Object>& reference : mapping)
            r.Reference(reference);
        constant.pptrCurveMapping.swap(mapping);
    }
    ReadRecords(r, m_Events, 32, [&](AnimationEvent& event) { event.TransferRead(r); });
    // Covers the bindings, the mapping and the events, which are read without a check of their
    // own.
    return r.Sound();
}

// Puts the stored fields back to the constructor's values, so a default changed there has to
// change here too. The name is kept, and no notification is sent from here.
void AnimationClip::ClearForDamage()
{
    m_RotationCurves.clear();
    m_PositionCurves.clear();
    m_ScaleCurves.clear();
    m_FloatCurves.clear();
    m_PPtrCurves.clear();
    m_Events.clear();
    DropKinemoData();
    m_AnimationType = kLegacy;
    m_Compressed = false;
    m_UseHighQualityCurve = true;
    m_SampleRate = 60.0f;
    m_WrapMode = 0;
    m_Bounds = Bounds{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    // Marks the range as not computed, so GetRange works it out again and gives (0, 1) for the
    // emptied clip.
    m_CachedRange = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
}

void AnimationClip::ReadBinary(BinaryReadTransfer& transfer)
{
    ClipStreamReader probe(transfer);
    // Taken before reading starts. An error that was already there did not come from this clip,
    // and the message below is then withheld.
    const bool hadError = probe.GetReader().HasError();
    if (ReadStored(transfer))
        return;
    // The reader reports data that ends early itself; a count that cannot fit is reported here, once.
    if (!hadError && !transfer.GetCachedReader().HasError())
        ErrorStringObject(FormatToString("The animation clip '%s' is damaged (a stored count does not fit in its "
                                         "data); it loads without curves or events",
                                         GetName()),
                          GetInstanceID());
    ClearForDamage();
}

template <class TransferFunction>
void AnimationClip::MuscleSettings::Transfer(TransferFunction& transfer)
{
    // A setting added here also has to be copied from the record in WriteText, or a loaded clip
    // would write its default.
    transfer.Transfer(loopBlend, "loopBlend");
    transfer.Transfer(loopBlendOrientation, "loopBlendOrientation");
    transfer.Transfer(loopBlendPositionY, "loopBlendPositionY");
    transfer.Transfer(loopBlendPositionXZ, "loopBlendPositionXZ");
    transfer.Transfer(keepOriginalOrientation, "keepOriginalOrientation");
    transfer.Transfer(keepOriginalPositionY, "keepOriginalPositionY");
    transfer.Transfer(keepOriginalPositionXZ, "keepOriginalPositionXZ");
    transfer.Transfer(heightFromFeet, "heightFromFeet");
    transfer.Transfer(mirror, "mirror");
    transfer.Transfer(cycleOffset, "cycleOffset");
    transfer.Transfer(level, "level");
    transfer.Transfer(orientationOffsetY, "orientationOffsetY");
}

template <class TransferFunction>
void AnimationClip::TransferEditable(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_AnimationType, "m_AnimationType");
    transfer.Transfer(m_Compressed, "m_Compressed");
    transfer.Transfer(m_UseHighQualityCurve, "m_UseHighQualityCurve");
    // Written in full whatever m_Compressed says; the packed form belongs to the binary form
    // alone.
    transfer.Transfer(m_RotationCurves, "m_RotationCurves");
    transfer.Transfer(m_PositionCurves, "m_PositionCurves");
    transfer.Transfer(m_ScaleCurves, "m_ScaleCurves");
    transfer.Transfer(m_FloatCurves, "m_FloatCurves");
    transfer.Transfer(m_PPtrCurves, "m_PPtrCurves");
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    BoundsField bounds{&m_Bounds};
    transfer.Transfer(bounds, "m_Bounds");
    transfer.Transfer(m_Events, "m_Events");
    // Only the text form has the settings as a field of their own; the binary form carries them
    // inside the Kinemo record.
    transfer.Transfer(m_MuscleSettings, "m_MuscleSettings");
}

void AnimationClip::ReadText(TextReadTransfer& transfer)
{
    TransferEditable(transfer);
    // Types 2 and 3 pass the test, since clearing the lowest bit of either gives 2; legacy type 1
    // gives 0 and needs no record. On failure the curves just read stay in place.
    if (IsAnimatorMotion() && !BuildAnimatorData())
        ErrorStringObject(FormatToString("The animation clip '%s' could not be prepared for the animator", GetName()),
                          GetInstanceID());
}

void AnimationClip::WriteText(TextWriteTransfer& transfer)
{
    // A loaded clip keeps its settings in its muscle record only.
    if (const kinemo::ClipMuscleConstant* muscle = m_MuscleClipSize != 0 ? m_MuscleClip : nullptr)
    {
        // Writing changes the clip: while it has a record with a nonzero size, the record's values
        // replace those in m_MuscleSettings. Settings edited through GetMuscleSettings therefore
        // have to go through BuildAnimatorData first, or they are lost here.
        MuscleSettings& m = m_MuscleSettings;
        m.loopBlend = muscle->m_LoopBlend;
        m.loopBlendOrientation = muscle->m_LoopBlendOrientation;
        m.loopBlendPositionY = muscle->m_LoopBlendPositionY;
        m.loopBlendPositionXZ = muscle->m_LoopBlendPositionXZ;
        m.keepOriginalOrientation = muscle->m_KeepOriginalOrientation;
        m.keepOriginalPositionY = muscle->m_KeepOriginalPositionY;
        m.keepOriginalPositionXZ = muscle->m_KeepOriginalPositionXZ;
        m.heightFromFeet = muscle->m_HeightFromFeet;
        m.mirror = muscle->m_Mirror;
        m.cycleOffset = muscle->m_CycleOffset;
        m.level = muscle->m_Level;
        m.orientationOffsetY = muscle->m_OrientationOffsetY;
    }
    TransferEditable(transfer);
}
