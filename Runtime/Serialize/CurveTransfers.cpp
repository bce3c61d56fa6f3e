/*
 * Spells out the serialized layout of keyframes, animation curves and gradients once, in templates
 * that run for binary reading and writing, PPtr remapping, type tree building and text reading and
 * writing. The order of the calls is the order of the fields for all of them, so both directions
 * stay in step. After a read, a curve drops its cached segment and a gradient runs its fixup, as
 * both depend on the values just replaced. The bodies are defined here, so the explicit
 * instantiations provide them to other sources.
 */
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsCurves.h"

#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

template <class T>
template <class TransferFunction>
void KeyframeTpl<T>::Transfer(TransferFunction& transfer)
{
    // Moving or renaming one of these lines changes the layout for reading and writing alike, so
    // data saved before would no longer match.
    transfer.Transfer(time, "time");
    transfer.Transfer(value, "value");
    transfer.Transfer(inSlope, "inSlope");
    transfer.Transfer(outSlope, "outSlope");
}

template <class T>
template <class TransferFunction>
void AnimationCurveTpl<T>::Transfer(TransferFunction& transfer)
{
    // Set ahead of the fields, so the version is in place before the first of them is transferred.
    transfer.SetVersion(2);
    transfer.Transfer(m_Curve, "m_Curve");
    transfer.Transfer(m_PreInfinity, "m_PreInfinity");
    transfer.Transfer(m_PostInfinity, "m_PostInfinity");
    // The cached segment belongs to the keys that were there before.
    if (transfer.IsReading())
        InvalidateCache();
}

// Plain entry points for a fixed transfer type: a caller needs only their declarations, not the
// template's body.
template <class T>
void AnimationCurveTpl<T>::TransferRead(BinaryReadTransfer& transfer)
{
    Transfer(transfer);
}

template <class T>
void AnimationCurveTpl<T>::TransferWrite(BinaryWriteTransfer& transfer)
{
    Transfer(transfer);
}

template <class T>
void AnimationCurveTpl<T>::GenerateTypeTree(TypeTreeBuilder& transfer)
{
    Transfer(transfer);
}

// Each pair of value type and transfer type used elsewhere needs its line; leaving one out shows
// up as an unresolved symbol at link time.
template void KeyframeTpl<float>::Transfer(BinaryWriteTransfer&);
template void KeyframeTpl<float>::Transfer(BinaryReadTransfer&);
template void KeyframeTpl<float>::Transfer(PPtrRemapTransfer&);
template void KeyframeTpl<float>::Transfer(TypeTreeBuilder&);
template void KeyframeTpl<float>::Transfer(TextReadTransfer&);
template void KeyframeTpl<float>::Transfer(TextWriteTransfer&);
template void AnimationCurveTpl<float>::Transfer(BinaryWriteTransfer&);
template void AnimationCurveTpl<float>::Transfer(BinaryReadTransfer&);
template void AnimationCurveTpl<float>::Transfer(PPtrRemapTransfer&);
template void AnimationCurveTpl<float>::Transfer(TypeTreeBuilder&);
template void AnimationCurveTpl<float>::Transfer(TextReadTransfer&);
template void AnimationCurveTpl<float>::Transfer(TextWriteTransfer&);

// Clips keep position, scale and rotation curves in their text sources too.
#define INSTANTIATE_CURVE_TRANSFERS(T)                                      \
    template void KeyframeTpl<T>::Transfer(BinaryWriteTransfer&);           \
    template void KeyframeTpl<T>::Transfer(BinaryReadTransfer&);            \
    template void KeyframeTpl<T>::Transfer(PPtrRemapTransfer&);             \
    template void KeyframeTpl<T>::Transfer(TypeTreeBuilder&);               \
    template void KeyframeTpl<T>::Transfer(TextReadTransfer&);              \
    template void KeyframeTpl<T>::Transfer(TextWriteTransfer&);             \
    template void AnimationCurveTpl<T>::Transfer(BinaryWriteTransfer&);     \
    template void AnimationCurveTpl<T>::Transfer(BinaryReadTransfer&);      \
    template void AnimationCurveTpl<T>::Transfer(PPtrRemapTransfer&);       \
    template void AnimationCurveTpl<T>::Transfer(TypeTreeBuilder&);         \
    template void AnimationCurveTpl<T>::Transfer(TextReadTransfer&);        \
    template void AnimationCurveTpl<T>::Transfer(TextWriteTransfer&);
// One use stands for twelve instantiations, six transfers each for the keyframe and the curve,
// matching the float list above. A new transfer type has to be added to that list, the macro and
// the gradient's list.
INSTANTIATE_CURVE_TRANSFERS(Vector3f)
INSTANTIATE_CURVE_TRANSFERS(Quaternionf)
#undef INSTANTIATE_CURVE_TRANSFERS

template void AnimationCurveTpl<float>::TransferRead(BinaryReadTransfer&);
template void AnimationCurveTpl<float>::TransferWrite(BinaryWriteTransfer&);
template void AnimationCurveTpl<float>::GenerateTypeTree(TypeTreeBuilder&);
// The macro leaves out the three forwarding members, so another value type that needs them takes
// three lines here besides its macro line.
template void AnimationCurveTpl<Vector3f>::TransferRead(BinaryReadTransfer&);
template void AnimationCurveTpl<Vector3f>::TransferWrite(BinaryWriteTransfer&);
template void AnimationCurveTpl<Vector3f>::GenerateTypeTree(TypeTreeBuilder&);
template void AnimationCurveTpl<Quaternionf>::TransferRead(BinaryReadTransfer&);
template void AnimationCurveTpl<Quaternionf>::TransferWrite(BinaryWriteTransfer&);
template void AnimationCurveTpl<Quaternionf>::GenerateTypeTree(TypeTreeBuilder&);

// The layout has a fixed size: all kMaxKeys slots are transferred whatever the counts say, so a
// gradient with 2 color keys still carries every key and time slot.
template <class TransferFunction>
void Gradient::Transfer(TransferFunction& transfer)
{
    // Each table has eight names. Raising kMaxKeys without extending them would leave null names
    // at the end, and lowering it would not compile.
    static const char* const kKeyNames[kMaxKeys] = {"key0", "key1", "key2", "key3", "key4", "key5", "key6", "key7"};
    static const char* const kColorTimeNames[kMaxKeys] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                          "ctime4", "ctime5", "ctime6", "ctime7"};
    static const char* const kAlphaTimeNames[kMaxKeys] = {"atime0", "atime1", "atime2", "atime3",
                                                          "atime4", "atime5", "atime6", "atime7"};
    // Passed with every field below and also set on the current node, a step that is compiled only
    // for transfers that have GetCurrentNode.
    const uint32_t kMetaFlags = 0x1;
    // The gradient's own node carries the flag too, whatever its owner passed.
    if constexpr (requires { transfer.GetCurrentNode(); })
        if (TypeTree* node = transfer.GetCurrentNode())
            node->m_MetaFlag |= kMetaFlags;
    // One array is finished before the next begins. Merging the three loops would interleave keys
    // and times and so change the layout.
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(m_Keys[i], kKeyNames[i], kMetaFlags);
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(m_ColorTimes[i], kColorTimeNames[i], kMetaFlags);
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(m_AlphaTimes[i], kAlphaTimeNames[i], kMetaFlags);
    // The counts follow the arrays, so they cannot be used to shorten the loops above.
    transfer.Transfer(m_NumColorKeys, "m_NumColorKeys", kMetaFlags);
    transfer.Transfer(m_NumAlphaKeys, "m_NumAlphaKeys", kMetaFlags);
    // Closes the gradient with padding, so whatever its owner transfers next starts aligned.
    transfer.Align();
    // Has to come last, when keys, times and both counts have all been read.
    if (transfer.IsReading())
        FixupAfterRead();
}

// Forwarders with concrete transfer types, which callers can use without the template's body.
void Gradient::TransferRead(BinaryReadTransfer& transfer)
{
    Transfer(transfer);
}

void Gradient::TransferWrite(BinaryWriteTransfer& transfer)
{
    Transfer(transfer);
}

void Gradient::TransferTypeTree(TypeTreeBuilder& transfer)
{
    Transfer(transfer);
}

// Gradient itself is no template, so only its Transfer member is instantiated, once per transfer
// type.
template void Gradient::Transfer(BinaryWriteTransfer&);
template void Gradient::Transfer(BinaryReadTransfer&);
template void Gradient::Transfer(PPtrRemapTransfer&);
template void Gradient::Transfer(TypeTreeBuilder&);
template void Gradient::Transfer(TextReadTransfer&);
template void Gradient::Transfer(TextWriteTransfer&);
