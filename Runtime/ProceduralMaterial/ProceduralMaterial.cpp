/*
 * Keeps a material's graph inputs, package and output textures together and turns changes to them
 * into work for the procedural-material queue. Loading resolves the stored references to raw
 * pointers and then asks for linking or generation; a failed resolve sets kBroken, which makes the
 * queue ignore later requests. A new value goes through SubmitInputValue to the queue, is checked
 * and stored by ApplyInputValue, and is flagged there for the next evaluation. The linked record
 * is shared between materials by a plain count, so it is linked and released under the mutex of
 * GetProceduralInputMutex.
 */
#include "Runtime/ProceduralMaterial/ProceduralMaterial.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "Platform/ProceduralTextures/ProcKit.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/ProceduralMaterial/ProcKitArchive.h"
#include "Runtime/ProceduralMaterial/ProceduralLinking.h"
#include "Runtime/ProceduralMaterial/ProceduralMaterialQueue.h"
#include "Runtime/ProceduralMaterial/ProceduralTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Threads/Mutex.h"

IMPLEMENT_OBJECT_CLASS(ProceduralMaterial)

namespace
{
bool IsDoNothingBehavior(int32_t behavior)
{
    // A material with either value is not generated on waking, and after linking only if
    // kEvaluateOnPlay is set.
    return behavior == ProceduralMaterial::kLoadingDoNothing || behavior == ProceduralMaterial::kLoadingDoNothingAndCache;
}

// The integer part, held to the int range: the float range of an input's bounds is far wider.
int32_t SaturatingInt(float v)
{
    // The negated test also catches NaN, which fails the comparison and would otherwise reach the
    // cast, where a NaN or out-of-range float is undefined behavior. NaN gives 0, -3e9 gives
    // INT32_MIN, 3e9 gives INT32_MAX, and -2.7 is cut to -2.
    if (!(v > -2147483648.0f))
        return std::isnan(v) ? 0 : INT32_MIN;
    return v >= 2147483648.0f ? INT32_MAX : int32_t(v);
}

// A loaded object of the class on the loading thread; a normal resolution on the main thread.
Object* ResolveForLoad(const PPtrBase& reference, int classID, bool threaded)
{
    if (!threaded)
        return reference.ResolveAs(classID);
    // The lookup goes by ID alone, so the class is tested here before the callers static_cast the
    // result.
    Object* object = FindObjectByIDFromAnyThread(reference.GetInstanceID());
    return object != nullptr && object->IsDerivedFrom(classID) ? object : nullptr;
}
} // namespace

Mutex& GetProceduralInputMutex()
{
    // Never destroyed: materials lock it from destructors that run at exit.
    static Mutex* mutex = new Mutex();
    return *mutex;
}

ProceduralMaterial::ProceduralMaterial(MemLabelId label, ObjectCreationMode mode) : Material(label, mode)
{
    // IsStampDone waits only for materials whose stamp equals the queue's. Without a queue the
    // stamp stays 0.
    if (ProceduralMaterialQueue* queue = GetProceduralMaterialQueue())
        m_GenerationStamp = queue->GetGenerationStamp();
}

ProceduralMaterial::~ProceduralMaterial()
{
    // Detaching comes first: it waits out a linking batch or evaluation that may be using this
    // material or its handle and drops its jobs, so nothing in the queue points here once the
    // handle is released.
    if (ProceduralMaterialQueue* queue = GetProceduralMaterialQueue())
        queue->DetachMaterial(*this);
    Mutex::AutoLock lock(GetProceduralInputMutex());
    ReleaseProcKitHandle();
}

ProceduralMaterial* CreateProceduralMaterialObject(AwakeFromLoadMode mode, MemLabelId label)
{
    ProceduralMaterial* material = CreateObjectFromCode<ProceduralMaterial>(label);
    if (material == nullptr)
        return nullptr;
    material->Reset();
    material->AwakeFromLoad(mode);
    return material;
}

ProceduralMaterial* ProceduralMaterial::Clone(ProceduralMaterial& source)
{
    ProceduralMaterial* copy = CreateProceduralMaterialObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    if (copy == nullptr)
        return nullptr;
    // The linked record and the resolved pointers are not copied: the copy starts without a kit
    // handle and fills its own pointers in ResolveReferences below. Its texture references are the
    // source's until CloneTextures replaces them.
    copy->m_ProcKitPackage = source.m_ProcKitPackage;
    copy->m_PrototypeName = source.m_PrototypeName;
    copy->m_Width = source.m_Width;
    copy->m_Height = source.m_Height;
    copy->m_Textures = source.m_Textures;
    copy->m_AnimationUpdateRate = source.m_AnimationUpdateRate;
    copy->m_Inputs = source.m_Inputs;
    copy->m_LoadingBehavior = source.m_LoadingBehavior;
    // Assigned over whatever waking set, since the copy woke without textures. The copy starts
    // unconstified and with both the package-link and the clone mark: a source with 0x24
    // (kAnimated and kConstified) is masked to 0x04 and gives 0x8C.
    copy->m_Flags = (source.m_Flags & ~uint32_t(kCloneTextures | kConstified | kPackageOwnedLink)) |
                    kPackageOwnedLink | kCloneTextures;
    copy->ResolveReferences(false);
    return copy;
}

void ProceduralMaterial::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    ProceduralMaterialQueue* queue = GetProceduralMaterialQueue();
    // With bit 0x2 set this step is skipped; OnLoadThreadDone has its own resolving, which uses
    // the any-thread lookup and asks for linking instead of generation.
    if ((mode & 0x2) == 0)
    {
        ResolveReferences(false);
        ResolveAlphaSources();
        // A material that ResolveReferences marked broken is turned away inside RequestGeneration,
        // so no test is needed here.
        if (!IsDoNothingBehavior(m_LoadingBehavior) && queue != nullptr)
            queue->RequestGeneration(*this);
    }
    if (queue != nullptr)
        queue->AddAnimated(*this);
}

void ProceduralMaterial::OnLoadThreadDone()
{
    ResolveReferences(true);
    ResolveAlphaSources();
    // Only linking is requested; LinkPendingMaterials queues the generation once there is a
    // handle.
    if (m_LoadingBehavior == kLoadingGenerate || m_LoadingBehavior == kLoadingCache)
        if (ProceduralMaterialQueue* queue = GetProceduralMaterialQueue())
            queue->RequestLinking(*this);
}

void ProceduralMaterial::ResolveReferences(bool threaded)
{
    if (m_Textures.empty())
    {
        m_Flags |= kBroken;
        return;
    }
    m_Package = static_cast<ProcKitArchive*>(ResolveForLoad(m_ProcKitPackage, ProcKitArchive::kClassID, threaded));
    if (m_Package == nullptr)
        m_ProcKitPackage = PPtr<ProcKitArchive>();
    // A baked material goes on without its package; with another behavior there would be no graph
    // to link.
    if (m_Package == nullptr && m_LoadingBehavior != kLoadingBaked)
    {
        m_Flags |= kBroken;
        return;
    }
    // Counts image inputs only, so m_ImageInputs is indexed by position among them. A float, image
    // A, an image that is missing and image B give {A, null, B}: the null keeps B in its place. A
    // repeated call starts at 0 again and overwrites the slots.
    size_t binding = 0;
    for (ProcKitInput& input : m_Inputs)
    {
        if (input.internalType != ProcKitInput::kInternalTypeImage)
            continue;
        if (binding == m_ImageInputs.size())
            m_ImageInputs.push_back(nullptr);
        Object* texture = threaded ? ResolveForLoad(input.value.texture, Texture2D::kClassID, true)
                                   : ResolveTexturePPtr(input.value.texture.GetInstanceID());
        if (texture != nullptr && !texture->IsDerivedFrom(Texture2D::kClassID))
            texture = nullptr;
        if (texture == nullptr)
            input.value.texture = PPtr<Texture2D>();
        m_ImageInputs[binding++] = static_cast<Texture2D*>(texture);
    }
    m_ResolvedTextures.resize(m_Textures.size(), nullptr);
    for (size_t i = 0; i < m_Textures.size(); ++i)
    {
        m_ResolvedTextures[i] =
            static_cast<ProceduralTexture*>(ResolveForLoad(m_Textures[i], ProceduralTexture::kClassID, threaded));
        // One missing texture stops the loop before AttachMaterial, so this call attaches none.
        // Entries after it stay as resize left them, null on a first run, so users of
        // m_ResolvedTextures have to test for null.
        if (m_ResolvedTextures[i] == nullptr)
        {
            m_Textures[i] = PPtr<ProceduralTexture>();
            m_Flags |= kBroken;
            return;
        }
    }
    for (ProceduralTexture* texture : m_ResolvedTextures)
        texture->AttachMaterial(this);
}

void ProceduralMaterial::ResolveAlphaSources()
{
    for (ProceduralTexture* texture : m_ResolvedTextures)
    {
        // A nonzero upper half means the source was found earlier, so repeated calls leave it
        // alone.
        if (texture == nullptr || texture->GetAlphaSource() == 0 || (texture->GetAlphaSourceUID() >> 32) != 0)
            continue;
        for (ProceduralTexture* source : m_ResolvedTextures)
            if (source != nullptr && source->GetUsageType() == texture->GetAlphaSource())
            {
                // The source's package UID goes into the upper 32 bits and the lower 32 are kept:
                // UID 0x12 with a lower half of 0x5 gives 0x0000001200000005. The first texture of
                // the wanted usage wins.
                texture->SetAlphaSourceUID((uint64_t(source->GetPackageUID()) << 32) |
                                           (texture->GetAlphaSourceUID() & 0xFFFFFFFFull));
                break;
            }
    }
}

void ProceduralMaterial::CloneTextures()
{
    // Cleared before the early return too, so cloning is tried once and a baked material in play
    // keeps the shared textures.
    m_Flags &= ~uint32_t(kCloneTextures);
    if (IsPlaying() && m_LoadingBehavior == kLoadingBaked)
        return;
    for (PPtr<ProceduralTexture>& reference : m_Textures)
    {
        auto* source = static_cast<ProceduralTexture*>(reference.ResolveAs(ProceduralTexture::kClassID));
        ProceduralTexture* clone = source != nullptr ? ProceduralTexture::Clone(*source, this) : nullptr;
        // A failed clone leaves a null reference; ResolveReferences below then marks the material
        // broken and RequestLinking ignores it.
        reference = PPtr<ProceduralTexture>::FromInstanceID(clone != nullptr ? clone->GetInstanceID() : 0);
    }
    SetInputFlagOnAll(ProcKitInput::kResend);
    ResolveReferences(false);
    // Without this flag LinkPendingMaterials would link a do-nothing material but queue no
    // generation, and the new clones would stay without images.
    if (IsDoNothingBehavior(m_LoadingBehavior))
        m_Flags |= kEvaluateOnPlay;
    if (ProceduralMaterialQueue* queue = GetProceduralMaterialQueue())
        queue->RequestLinking(*this);
}

void ProceduralMaterial::RequestRebuild()
{
    if ((m_Flags & kCloneTextures) != 0)
    {
        // CloneTextures makes its own linking request, from which generation follows.
        CloneTextures();
        return;
    }
    if (IsPlaying() && m_LoadingBehavior == kLoadingBaked)
        return;
    if (ProceduralMaterialQueue* queue = GetProceduralMaterialQueue())
        queue->RequestGeneration(*this);
}

void ProceduralMaterial::AdvanceTime(float time)
{
    if (m_AnimationUpdateRate <= 0)
        return;
    // The rate is in milliseconds: at 42, after an update at 1.0 the next comes once time passes
    // 1.042. A clock that has gone backwards also updates at once, instead of waiting to catch up
    // with the old time.
    if (!(m_LastAnimationTime > time || m_LastAnimationTime + float(m_AnimationUpdateRate) / 1000.0f < time))
        return;
    m_LastAnimationTime = time;
    ProcKitValue value;
    value.scalar[0] = time;
    SubmitInputValue("$time", value);
    // Has to follow the submit: for a linked material the new time may sit in a pending job, which
    // Integrate drops unless RequestGeneration has moved it to the queue.
    RequestRebuild();
}

void ProceduralMaterial::SubmitInputValue(const std::string& name, const ProcKitValue& value)
{
    // ApplyInputValue can lock the same mutex again further down on this thread, so the mutex must
    // be recursive. Names the material does not have are dropped below and never reach a job.
    Mutex::AutoLock lock(GetProceduralInputMutex());
    if (FindInput(name) == nullptr)
        return;
    if (ProceduralMaterialQueue* queue = GetProceduralMaterialQueue())
        queue->SubmitInputValue(*this, name, value);
    else
        ApplyInputValue(name, value);
}

ProcKitInput* ProceduralMaterial::FindInput(const std::string& name)
{
    for (ProcKitInput& input : m_Inputs)
        if (input.name == name)
            return &input;
    return nullptr;
}

void ProceduralMaterial::ApplyInputValue(const std::string& name, const ProcKitValue& requested)
{
    Mutex::AutoLock lock(GetProceduralInputMutex());
    ProcKitInput* input = FindInput(name);
    if (input == nullptr)
        return;
    ProcKitValue value = requested;
    const int components = ProcKitComponentCount(input->internalType);
    const bool integer = ProcKitIsIntegerType(input->internalType);
    if (input->type == ProcKitInput::kTypeEnum && !input->enumValues.empty())
    {
        bool known = false;
        for (const ProcKitEnumItem& item : input->enumValues)
            known = known || item.value == SaturatingInt(value.scalar[0]);
        // A value outside the list falls back to the first item: with items 1, 2 and 4, a request
        // for 3 is stored as 1.
        if (!known)
            value.scalar[0] = float(input->enumValues.front().value);
    }
    else if ((input->flags & ProcKitInput::kClamp) != 0)
    {
        for (int i = 0; i < components; ++i)
        {
            float& v = value.scalar[i];
            if (integer)
            {
                // Half is added and the fraction cut: 2.6 becomes 3.1, then 3, and with a maximum
                // of 2 it is stored as 2. The bounds are cut as well, so a maximum of 2.9 acts as
                // 2.
                const int32_t g = SaturatingInt(v + 0.5f);
                const int32_t low = SaturatingInt(input->minimum), high = SaturatingInt(input->maximum);
                v = float(g < low ? low : std::min(g, high));
            }
            else
                v = v < input->minimum ? input->minimum : (v > input->maximum ? input->maximum : v);
        }
    }
    else if (integer)
        for (int i = 0; i < components; ++i)
            value.scalar[i] = float(SaturatingInt(value.scalar[i] + 0.5f));

    bool changed = false;
    if (input->type == ProcKitInput::kTypeTexture)
    {
        // An assigned texture counts as a change even if the reference is the same as before.
        input->value.texture = value.texture;
        changed = true;
    }
    else if (components > 0 && std::memcmp(input->value.scalar, value.scalar, size_t(components) * 4) != 0)
    {
        // The comparison is by bits and covers only the components in use, so submitting an equal
        // value again sets no flag and sends nothing to the kit.
        std::memcpy(input->value.scalar, value.scalar, size_t(components) * 4);
        changed = true;
    }
    if (changed)
    {
        input->flags |= ProcKitInput::kChanged;
        if (m_LoadingBehavior == kLoadingCache || m_LoadingBehavior == kLoadingDoNothingAndCache)
            m_Flags |= kInputsChanged;
    }
    if ((m_Flags & kConstified) != 0 && (name == "$outputsize" || name == "$randomseed"))
    {
        // For these two inputs a constified material gets a new link of its own. The flag goes
        // first, so PackProcedurals sees the material as unconstified; the mutex that it expects
        // its callers to hold is held here already.
        m_Flags &= ~uint32_t(kConstified);
        ReleaseProcKitHandle();
        std::vector<ProceduralMaterial*> alone = {this};
        PackProcedurals(alone);
    }
}

ProcKitHandle* ProceduralMaterial::GetProcKitHandle() const
{
    return m_LinkedSubstance != nullptr ? m_LinkedSubstance->handle : nullptr;
}

void ProceduralMaterial::ReleaseProcKitHandle()
{
    if (m_LinkedSubstance == nullptr)
        return;
    // The count is a plain integer, so callers hold the input mutex. The last user releases the
    // kit handle before the data it was linked on.
    if (m_LinkedSubstance->referenceCount <= 1)
    {
        if (m_LinkedSubstance->handle != nullptr)
            ProcKitHandleRelease(m_LinkedSubstance->handle);
        // A package's stored copy is never freed here: the package owns it.
        if (m_LinkedSubstance->ownsData)
            LabeledFree(m_LinkedSubstance->linkedData, kMemProceduralKit);
        LabeledFree(m_LinkedSubstance, kMemProceduralKit);
    }
    else
        --m_LinkedSubstance->referenceCount;
    m_LinkedSubstance = nullptr;
    // The next handle knows none of the values sent to this one, so all inputs are flagged for
    // EvaluateJob to send again.
    SetInputFlagOnAll(ProcKitInput::kResend);
}

void ProceduralMaterial::SetInputFlagOnAll(uint32_t flag)
{
    for (ProcKitInput& input : m_Inputs)
        input.flags |= flag;
}

void ReloadAllProceduralMaterials(bool unload, bool upload)
{
    std::vector<int> ids;
    if (Object::CollectObjectIDsOfClass(ProceduralMaterial::kClassID, &ids, false) == 0)
        return;
    ProceduralMaterialQueue* queue = GetProceduralMaterialQueue();
    // Work under way is finished and uploaded first, so that no older job replaces an image after
    // the reset below.
    if (queue != nullptr)
        queue->WaitUntilDone(nullptr);
    for (int id : ids)
    {
        Object* object = FindLoadedObject(id);
        // The IDs were collected before the wait, so an object may have gone since.
        if (object == nullptr)
            continue;
        ProceduralMaterial& material = *static_cast<ProceduralMaterial*>(object);
        bool regenerate = false;
        for (ProceduralTexture* texture : material.GetResolvedTextures())
        {
            if (texture == nullptr)
                continue;
            const int state = texture->GetContentState();
            if (state == ProceduralTexture::kContentBaked || state == ProceduralTexture::kContentGenerated)
            {
                texture->ResetGeneratedImage();
                regenerate = regenerate || upload;
            }
        }
        // Baked materials are moved off and onto the device directly. Others come here only for a
        // pure unload; with upload set they get their images back through RequestRebuild.
        if (material.GetLoadingBehavior() == ProceduralMaterial::kLoadingBaked || (unload && !upload))
            for (ProceduralTexture* texture : material.GetResolvedTextures())
            {
                if (texture == nullptr)
                    continue;
                if (unload)
                    texture->UnloadFromGfxDevice(false);
                if (upload)
                    texture->UploadToGfxDevice();
            }
        if (regenerate)
            material.RequestRebuild();
    }
    if (queue != nullptr)
        queue->WaitUntilDone(nullptr);
}

template <class TransferFunction>
void ProceduralMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Width);
    TRANSFER(m_Height);
    TRANSFER(m_GenerateMipmaps);
    transfer.Align();
    TRANSFER(m_Textures);
    TRANSFER(m_Flags);
    TRANSFER(m_LoadingBehavior);
    TRANSFER(m_ProcKitPackage);
    TRANSFER(m_Inputs);
    TRANSFER(m_PrototypeName);
    TRANSFER(m_AnimationUpdateRate);
    TRANSFER(m_Hash);
    // The flags have been transferred by now: a write still carries kInputsChanged, but a read
    // strips it, so the mark does not survive loading.
    if (transfer.IsReading() && !transfer.IsRemapPPtrTransfer())
        m_Flags &= ~uint32_t(0x1 | kInputsChanged);
    else
        m_Flags &= ~uint32_t(kInputsChanged);
    if (m_PrototypeName.empty())
        m_PrototypeName = GetName();
}

IMPLEMENT_TRANSFER_FUNCTIONS(ProceduralMaterial)
