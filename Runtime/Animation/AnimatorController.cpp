/*
 * Stores, loads and owns a compiled state machine constant together with its name table and clip
 * list. The binary read and write go through the same sequence: name, constant size, constant,
 * string table, clips. The constant and the bindings built from it live in one allocator, so
 * dropping either only clears a pointer and its memory stays until the allocator is released.
 * Bindings are built on demand by GetAnimationSetBindings, and a clip change, a new read or an
 * adopted constant resets them to null so that the next request builds them again.
 */
#include "Runtime/Animation/AnimatorController.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/ControllerConstant.h"
#include "Runtime/Animation/KinemoBlobTransfer.h"
#include "Runtime/Animation/KinemoConstantTransfer.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

using namespace kinemo;

namespace
{
constexpr uint32_t kControllerBlockSize = 4096;
// A size far beyond what the stream could describe is not reserved.
constexpr uint32_t kReservePerStreamByte = 64;
} // namespace

IMPLEMENT_OBJECT_CLASS(AnimatorController)

AnimatorController::AnimatorController(MemLabelId label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode), m_Allocator(kControllerBlockSize)
{
}

AnimatorController::~AnimatorController()
{
    // Users let go of the constant before its memory does.
    NotifyUsers(kOnDidModifyAnimatorController);
    // The pointers are cleared before the release, because both point into memory that ReleaseAll
    // gives back.
    m_TOS.clear();
    m_Bindings = nullptr;
    m_Controller = nullptr;
    m_Allocator.ReleaseAll();
}

void AnimatorController::InitializeClass()
{
    // The second argument is the older stored name and the third the one the code uses now, so
    // data saved under the old names still finds its fields.
    RegisterFieldNameConversion("ControllerConstant", "m_HumanLayerCount", "m_LayerCount");
    RegisterFieldNameConversion("ControllerConstant", "m_HumanLayerArray", "m_LayerArray");
    RegisterFieldNameConversion("StateConstant", "m_ID", "m_PathID");
    if (kOnDidModifyMotion.index >= 0)
        AddMessageCallback(kClassID, kOnDidModifyMotion,
                           &MessageHandlerNoPayload<AnimatorController, &AnimatorController::OnClipModified>, 0);
}

void AnimatorController::OnClipModified()
{
    // The bindings point into the clips' data, which a change may have replaced: they are built again on next use.
    m_Bindings = nullptr;
    // Sent after the bindings are dropped, so a user that asks for them while handling the message
    // gets a new set.
    NotifyUsers(kOnDidModifyAnimatorController);
}

void AnimatorController::AwakeFromLoad(AwakeFromLoadMode mode)
{
    RuntimeAnimatorController::AwakeFromLoad(mode);
    // Builds the bindings at load time, so the first user does not pay for it; the result is
    // cached in m_Bindings.
    GetAnimationSetBindings();
}

ControllerBindingSet* AnimatorController::GetAnimationSetBindings()
{
    // Stays null while there is no constant, so callers must handle a null result. Each rebuild
    // takes fresh memory from m_Allocator.
    if (m_Bindings == nullptr && m_Controller != nullptr)
    {
        RebuildClipDependencies();
        m_Bindings = CreateControllerBindingSet(m_Controller, GetAnimationClips(), m_Allocator);
    }
    return m_Bindings;
}

std::string AnimatorController::StringFromID(uint32_t id)
{
    // An id without a recorded name gives an empty string, not an error.
    const auto found = m_TOS.find(id);
    return found != m_TOS.end() ? found->second : std::string();
}

ControllerConstant& AnimatorController::EnsureConstant()
{
    if (m_Controller == nullptr)
    {
        m_Allocator.Reserve(m_ControllerSize);
        m_Controller = AllocateRecord<ControllerConstant>(m_Allocator);
    }
    if (m_Controller == nullptr)
    {
        // When even the allocation fails, a shared static record stands in, so that WriteBinary
        // has a constant to write.
        static ControllerConstant fallback;
        return fallback;
    }
    return *m_Controller;
}

void AnimatorController::AdoptConstant(ControllerConstant* constant, std::map<uint32_t, std::string> names)
{
    // The controller does not free the constant it replaces. The new one may be null, which leaves
    // the controller without state machines.
    m_Controller = constant;
    m_Bindings = nullptr;
    m_TOS = std::move(names);
}

void AnimatorController::WriteBinary(BinaryWriteTransfer& transfer)
{
    transfer::WriteName(transfer, GetName());
    transfer.GetCachedWriter().WriteValue(m_ControllerSize);
    WriteControllerConstant(transfer, EnsureConstant(), m_Allocator);
    transfer::WriteStringTable(transfer, m_TOS);
    transfer.Transfer(m_AnimationClips, "m_AnimationClips");
    transfer.Align();
}

ControllerConstant* AnimatorController::ReadPackedConstant(BinaryReadTransfer& transfer)
{
    // The lambda reads the tree into a scratch allocator, and PackControllerConstant then makes
    // the lasting copy in m_Allocator.
    return transfer::ReadPackedConstant<ControllerConstant>(
        m_ControllerSize, m_Allocator,
        [&](ControllerConstant& tree, memory::Allocator& scratch) {
            return ReadControllerConstant(transfer, tree, scratch);
        },
        PackControllerConstant);
}

void AnimatorController::ReadBinary(BinaryReadTransfer& transfer)
{
    ClipStreamReader stream(transfer);
    // Taken before any read, so that an error the stream already had is not reported a second time
    // below.
    const bool hadError = stream.GetReader().HasError();
    std::string name;
    stream.String(name);
    SetName(name.c_str());
    stream.Value(m_ControllerSize);
    bool sound = stream.Sound();
    if (sound)
    {
        // What an earlier read built stays in the allocator until the controller dies: users may point into it.
        m_Controller = nullptr;
        m_Bindings = nullptr;
        // With 100 bytes left, a size up to 6400 is kept and 6401 becomes 0. The product is 64-bit
        // because 67108864 bytes times 64 would already wrap to 0 in 32 bits.
        if (uint64_t(m_ControllerSize) > uint64_t(stream.BytesLeft()) * kReservePerStreamByte)
            m_ControllerSize = 0;
        m_Controller = ReadPackedConstant(transfer);
        sound = m_Controller != nullptr;
    }
    // Clips are read into a local list and swapped in only once the whole stream has proved sound.
    ClipList clips;
    if (sound)
    {
        ClipStreamReader tail(transfer);
        transfer::ReadStringTable(tail, m_TOS);
        const uint32_t count = tail.Count(8);
        clips.resize(count);
        for (uint32_t i = 0; i < count && tail.Sound(); ++i)
            tail.Reference(clips[i]);
        tail.Align();
        sound = tail.Sound();
    }
    if (sound)
    {
        m_AnimationClips.swap(clips);
        return;
    }
    if (!hadError && !transfer.GetCachedReader().HasError())
        ErrorStringObject(FormatToString("The animator controller '%s' is damaged (a stored count or index does not "
                                         "fit in its data); it loads without state machines",
                                         GetName()),
                          GetInstanceID());
    m_Controller = nullptr;
    m_TOS.clear();
    m_AnimationClips.clear();
}

void AnimatorController::RemapReferences(PPtrRemapTransfer& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_AnimationClips, "m_AnimationClips");
}

void AnimatorController::BuildTypeTree(TypeTreeBuilder& transfer)
{
    // The fields must keep the order in which WriteBinary writes them, since the tree describes
    // that layout.
    transfer.BeginField("Base", GetClassName(), this, 0);
    transfer.SetVersion(2);
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_ControllerSize, "m_ControllerSize");
    transfer.BeginField("m_Controller", "ControllerConstant", nullptr, 0);
    BuildControllerConstantTypeTree(transfer);
    transfer.EndField();
    transfer::BuildStringTableTypeTree(transfer);
    transfer.Transfer(m_AnimationClips, "m_AnimationClips");
    transfer.Align();
    transfer.EndField();
}
