#include "Runtime/ProceduralMaterial/ProceduralLinking.h"

#include <cstring>

#include "Platform/ProceduralTextures/ProcKit.h"
#include "Runtime/ProceduralMaterial/ProcKitArchive.h"
#include "Runtime/ProceduralMaterial/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterial/ProceduralMaterialQueue.h"
#include "Runtime/ProceduralMaterial/ProceduralTexture.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// Valid only inside one PackProcedurals call, under the procedural-input mutex.
ProceduralMaterial* s_LinkingMaterial = nullptr;

bool IsConstifiableInput(const ProcKitInput& input)
{
    return input.name == "$outputsize" || input.name == "$randomseed";
}

void MarkAllBroken(const std::vector<ProceduralMaterial*>& materials)
{
    for (ProceduralMaterial* material : materials)
        material->MarkBroken();
}

// A linker context with the collision callback (or without), and a handle on it.
bool OpenLinker(ProcKitLinkerContext*& context, ProcKitLinkerHandle*& linker, bool withCallback)
{
    context = nullptr;
    linker = nullptr;
    if (ProcKitLinkerContextInit(&context, kProcKitLinkerAPIVersion, kProcKitLinkerPlatform) != 0)
        return false;
    if (withCallback && ProcKitLinkerContextSetCallback(context, kProcKitCallbackUIDCollision,
                                                        &ProcKitLinkerUIDCollision) != 0)
        return false;
    return ProcKitLinkerHandleInit(&linker, context) == 0;
}

void CloseLinker(ProcKitLinkerContext*& context, ProcKitLinkerHandle*& linker)
{
    if (linker != nullptr)
        ProcKitLinkerHandleRelease(linker);
    if (context != nullptr)
        ProcKitLinkerContextRelease(context);
    linker = nullptr;
    context = nullptr;
}

// The package UIDs of the inputs, from a one-off link of the whole assembly.
bool FetchInputIdentifiers(ProceduralMaterial& material, ProcKitEngineContext* engine)
{
    ProcKitArchive* package = material.GetPackage();
    if (package == nullptr)
        return false;
    ProcKitLinkerContext* context = nullptr;
    ProcKitLinkerHandle* linker = nullptr;
    ProcKitHandle* handle = nullptr;
    const void* data = nullptr;
    uint32_t size = 0;
    bool ok = OpenLinker(context, linker, false) &&
              ProcKitLinkerHandlePushAssemblyMemory(linker, package->GetAssemblyData(), package->GetAssemblySize()) == 0;
    // The kit links only selected outputs: the material's own, as they stand.
    if (ok)
    {
        ok = ProcKitLinkerHandleSelectOutputs(linker, kProcKitSelectStart, 0) == 0;
        for (ProceduralTexture* texture : material.GetResolvedTextures())
        {
            ProcKitChannelLayout layout = {};
            for (int c = 0; c < 4; ++c)
                layout.entries[c] = {texture->GetPackageUID(), c, 0.0f, 1.0f};
            uint32_t reshaped = 0;
            ok = ok && ProcKitLinkerHandleSetOutputFormat(linker, &reshaped, kProcKitPixelFormatRGBA8, 1,
                                                          kProcKitLayoutWithLevels, layout) == 0 &&
                 ProcKitLinkerHandleSelectOutputs(linker, kProcKitSelectOne, texture->GetPackageUID()) == 0;
        }
        ok = ok && ProcKitLinkerHandleLink(linker, &data, &size) == 0 &&
             ProcKitHandleInit(&handle, engine, data, size, nullptr) == 0;
    }
    if (ok)
        for (ProcKitInput& input : material.GetInputs())
        {
            ProcKitInputDesc desc = {};
            if (ProcKitHandleGetInputDesc(handle, input.internalIndex, &desc) == 0)
                input.internalIdentifier = desc.uid;
        }
    if (handle != nullptr)
        ProcKitHandleRelease(handle);
    CloseLinker(context, linker);
    return ok;
}

// Steps 1 to 7 of linking one material into the shared linker; false marks it broken.
bool PrepareMaterial(ProceduralMaterial& m, ProcKitLinkerHandle* linker, ProcKitEngineContext* engine)
{
    s_LinkingMaterial = &m;
    for (ProceduralTexture* texture : m.GetResolvedTextures())
        texture->SetLinkedUID(texture->GetPackageUID());
    std::vector<ProcKitInput>& inputs = m.GetInputs();
    if (!inputs.empty() && inputs.front().internalIdentifier == 0 && !FetchInputIdentifiers(m, engine))
    {
        ErrorStringObject("Failed to initialize substance linker", m.GetInstanceID());
        return false;
    }
    for (ProcKitInput& input : inputs)
        input.linkedUID = input.internalIdentifier;
    for (ProceduralTexture* texture : m.GetResolvedTextures())
        texture->SetAlphaSourceUID((texture->GetAlphaSourceUID() & 0xFFFFFFFF00000000ull) |
                                   (texture->GetAlphaSourceUID() >> 32));
    ProcKitArchive* package = m.GetPackage();
    if (package == nullptr)
    {
        ErrorStringObject("Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)", m.GetInstanceID());
        return false;
    }
    // A second material of one prototype needs its own copy of the graph.
    if (!package->m_Pushed || package->m_PushedPrototypeNames.count(m.GetPrototypeName()) != 0)
    {
        if (ProcKitLinkerHandlePushAssemblyMemory(linker, package->GetAssemblyData(), package->GetAssemblySize()) != 0)
        {
            ErrorStringObject("Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)", m.GetInstanceID());
            return false;
        }
        package->m_Pushed = true;
    }
    package->m_PushedPrototypeNames.insert(m.GetPrototypeName());
    if (const int result = ShuffleOutputs(linker, m.GetResolvedTextures(), inputs); result != 0)
    {
        ErrorString(FormatToString("Failed to pack substance (ShuffleOutputs, %d)", result));
        return false;
    }
    if ((m.GetFlags() & ProceduralMaterial::kConstified) != 0)
        for (const ProcKitInput& input : inputs)
        {
            if (!IsConstifiableInput(input))
                continue;
            const int32_t values[4] = {int32_t(input.value.scalar[0]), int32_t(input.value.scalar[1]),
                                       int32_t(input.value.scalar[2]), int32_t(input.value.scalar[3])};
            if (ProcKitLinkerHandleSetInputConstant(linker, input.linkedUID, values) != 0)
                break;
        }
    return true;
}

// Step 10 for one material: finds each input's index in the handle; false when one is missing.
bool FindInputIndices(ProceduralMaterial& material, ProcKitHandle* handle)
{
    bool complete = true;
    for (ProcKitInput& input : material.GetInputs())
    {
        input.internalIndex = ProcKitInput::kIndexNotFound;
        ProcKitInputDesc desc = {};
        for (uint32_t index = 0; ProcKitHandleGetInputDesc(handle, index, &desc) == 0; ++index)
            if (desc.uid == input.linkedUID)
            {
                input.internalIndex = index;
                break;
            }
        if (input.internalIndex == ProcKitInput::kIndexNotFound &&
            !((material.GetFlags() & ProceduralMaterial::kConstified) != 0 && IsConstifiableInput(input)))
            complete = false;
    }
    return complete;
}

LinkedSubstance* NewLinkedSubstance()
{
    void* memory = LabeledMalloc(sizeof(LinkedSubstance), 32, kMemProceduralKit,
                                 kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
    return memory != nullptr ? new (memory) LinkedSubstance() : nullptr;
}

uint8_t* CopyLinkedData(const void* data, uint32_t size)
{
    auto* copy = static_cast<uint8_t*>(
        LabeledMalloc(size, 32, kMemProceduralKit, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    if (copy != nullptr)
        std::memcpy(copy, data, size);
    return copy;
}

// Fills the record's data from the package's stored copy, the package, or a private copy; false on failure.
bool ObtainLinkedData(LinkedSubstance& record, ProcKitLinkerHandle* linker,
                      const std::vector<ProceduralMaterial*>& selected)
{
    ProceduralMaterial* lone = selected.size() == 1 &&
                                       (selected.front()->GetFlags() & ProceduralMaterial::kPackageOwnedLink) != 0
                                   ? selected.front()
                                   : nullptr;
    ProcKitArchive* package = lone != nullptr ? lone->GetPackage() : nullptr;
    if (package != nullptr && package->HasLinkedData(lone->GetPrototypeName()))
    {
        record.linkedData = const_cast<uint8_t*>(package->GetLinkedData(lone->GetPrototypeName()));
        record.linkedSize = 0;
        record.ownsData = false;
        return true;
    }
    const void* data = nullptr;
    uint32_t size = 0;
    if (ProcKitLinkerHandleLink(linker, &data, &size) != 0)
    {
        ErrorStringObject("Failed to pack substances (substanceLinkerHandleLink)", selected.front()->GetInstanceID());
        return false;
    }
    if (package != nullptr)
    {
        if (package->SaveLinkedData(lone->GetPrototypeName(), data, size) == 1)
        {
            record.linkedData = const_cast<uint8_t*>(package->GetLinkedData(lone->GetPrototypeName()));
            record.linkedSize = size;
            record.ownsData = false;
            return true;
        }
        WarningString(FormatToString("Failed to save SBSBIN data for material %s", lone->GetName()));
    }
    record.linkedData = CopyLinkedData(data, size);
    record.linkedSize = size;
    record.ownsData = true;
    if (record.linkedData == nullptr)
    {
        ErrorString("Could not allocate memory for procedural linked data");
        return false;
    }
    return true;
}

void FreeUnusedRecord(LinkedSubstance* record)
{
    if (record == nullptr || record->referenceCount != 0)
        return;
    if (record->handle != nullptr)
        ProcKitHandleRelease(record->handle);
    if (record->ownsData)
        LabeledFree(record->linkedData, kMemProceduralKit);
    record->~LinkedSubstance();
    LabeledFree(record, kMemProceduralKit);
}
} // namespace

int KitPixelFormatForTextureFormat(int textureFormat)
{
    switch (textureFormat)
    {
    case TextureFormat::DXT1:
        return 1;
    case TextureFormat::DXT5:
        return 17;
    case TextureFormat::PVRTC_RGB4:
    case TextureFormat::PVRTC_RGBA4:
        return 7;
    case TextureFormat::ETC_RGB4:
        return 11;
    default:
        return 0;
    }
}

void BuildOutputChannelLayout(const ProceduralTexture& texture, ProcKitChannelLayout& layout)
{
    const uint32_t u = texture.GetPreShuffleUID();
    ProcKitChannelEntry rgba[4];
    switch (texture.GetLightmapFormat())
    {
    case 3:
        layout.levelsFlag = 1;
        rgba[0] = rgba[1] = rgba[2] = {u, 1, 1.0f, 0.0f};
        rgba[3] = {u, 0, 0.0f, 1.0f};
        break;
    case 4:
        layout.levelsFlag = 1;
        rgba[0] = {u, 0, 0.0f, 1.0f};
        rgba[1] = {u, 1, 1.0f, 0.0f};
        rgba[2] = {u, 2, 0.0f, 1.0f};
        rgba[3] = {u, 3, 0.0f, 1.0f};
        break;
    default:
    {
        layout.levelsFlag = 0;
        const uint32_t alphaWord = uint32_t(texture.GetAlphaSourceUID());
        const uint32_t a = texture.GetAlphaSource() != 0 && alphaWord != 0 ? alphaWord : u;
        rgba[0] = {u, 0, 0.0f, 1.0f};
        rgba[1] = {u, 1, 0.0f, 1.0f};
        rgba[2] = {u, 2, 0.0f, 1.0f};
        rgba[3] = {a, texture.GetAlphaSourceIsGrayscale() ? 0 : 3, 0.0f, 1.0f};
        break;
    }
    }
    const bool argb = texture.GetTextureFormat() == TextureFormat::ARGB32;
    for (int i = 0; i < 4; ++i)
        layout.entries[i] = argb ? rgba[(i + 3) % 4] : rgba[i];
}

int ShuffleOutputs(ProcKitLinkerHandle* linker, const std::vector<ProceduralTexture*>& textures,
                   std::vector<ProcKitInput>& inputs)
{
    for (ProceduralTexture* texture : textures)
    {
        texture->SetPreShuffleUID(texture->GetLinkedUID());
        ProcKitChannelLayout layout = {};
        BuildOutputChannelLayout(*texture, layout);
        uint32_t reshaped = 0;
        if (const int result = ProcKitLinkerHandleSetOutputFormat(
                linker, &reshaped, KitPixelFormatForTextureFormat(texture->GetTextureFormat()),
                texture->GetMipmapsRequested(), kProcKitLayoutWithLevels, layout);
            result != 0)
            return result;
        texture->SetLinkedUID(reshaped);
        if (texture->GetAlphaSource() != 0)
        {
            const uint32_t alphaPackageUID = uint32_t(texture->GetAlphaSourceUID() >> 32);
            for (ProcKitInput& input : inputs)
                if (input.alteredTexturesUID.count(alphaPackageUID) != 0)
                    input.alteredTexturesUID.insert(texture->GetPackageUID());
        }
    }
    return 0;
}

void ProcKitLinkerUIDCollision(ProcKitLinkerHandle*, uint32_t kind, uint32_t previousUID, uint32_t newUID)
{
    ProceduralMaterial* material = s_LinkingMaterial;
    if (material == nullptr)
        return;
    if (kind == kProcKitCollisionOutput)
    {
        for (ProceduralTexture* texture : material->GetResolvedTextures())
        {
            if (texture->GetPackageUID() == previousUID)
                texture->SetLinkedUID(newUID);
            if (uint32_t(texture->GetAlphaSourceUID() >> 32) == previousUID)
                texture->SetAlphaSourceUID((texture->GetAlphaSourceUID() & 0xFFFFFFFF00000000ull) | newUID);
        }
    }
    else if (kind == kProcKitCollisionInput)
    {
        for (ProcKitInput& input : material->GetInputs())
            if (input.internalIdentifier == previousUID)
            {
                input.linkedUID = newUID;
                break;
            }
    }
}

void PackProcedurals(std::vector<ProceduralMaterial*>& materials)
{
    ProceduralMaterialQueue* queue = GetProceduralMaterialQueue();
    if (materials.empty() || queue == nullptr)
        return;
    ProcKitEngineContext* engine = queue->GetKitEngineContext();
    ProcKitLinkerContext* context = nullptr;
    ProcKitLinkerHandle* linker = nullptr;
    if (!OpenLinker(context, linker, true))
    {
        ErrorString("Failed to initialize substance linker");
        MarkAllBroken(materials);
        CloseLinker(context, linker);
        return;
    }
    std::vector<ProceduralMaterial*> selected;
    for (ProceduralMaterial* material : materials)
    {
        if (material->IsBroken())
            continue;
        if (PrepareMaterial(*material, linker, engine))
            selected.push_back(material);
        else
            material->MarkBroken();
    }
    s_LinkingMaterial = nullptr;
    LinkedSubstance* record = nullptr;
    auto finish = [&] {
        CloseLinker(context, linker);
        FreeUnusedRecord(record);
        for (ProceduralMaterial* material : materials)
            if (ProcKitArchive* package = material->GetPackage())
            {
                package->m_Pushed = false;
                package->m_PushedPrototypeNames.clear();
            }
    };
    if (selected.empty())
        return finish();
    if (ProcKitLinkerHandleSelectOutputs(linker, kProcKitSelectStart, 0) != 0)
    {
        ErrorString("Failed to pack substances (substanceLinkerHandleSelectOutputs)");
        MarkAllBroken(selected);
        return finish();
    }
    for (size_t i = selected.size(); i-- > 0;)
        for (ProceduralTexture* texture : selected[i]->GetResolvedTextures())
            if (const int result = ProcKitLinkerHandleSelectOutputs(linker, kProcKitSelectOne, texture->GetPreShuffleUID());
                result != 0)
            {
                ErrorString(FormatToString("Failed to pack substance (ProcKit_Linker_Select_Select, %d)", result));
                selected[i]->MarkBroken();
                selected.erase(selected.begin() + std::ptrdiff_t(i));
                break;
            }
    if (selected.empty())
        return finish();
    record = NewLinkedSubstance();
    if (record == nullptr)
    {
        ErrorString("Could not allocate memory for procedural data (PackProcedurals)");
        MarkAllBroken(selected);
        return finish();
    }
    if (!ObtainLinkedData(*record, linker, selected))
    {
        MarkAllBroken(selected);
        return finish();
    }
    // The linked data is copied out: the linker may go before the handle is made.
    for (ProceduralMaterial* material : materials)
        if (ProcKitArchive* package = material->GetPackage())
        {
            package->m_Pushed = false;
            package->m_PushedPrototypeNames.clear();
        }
    CloseLinker(context, linker);
    if (ProcKitHandleInit(&record->handle, engine, record->linkedData, record->linkedSize, nullptr) != 0)
    {
        ErrorStringObject("Failed to pack substances (substanceHandleInit)", selected.front()->GetInstanceID());
        MarkAllBroken(selected);
        return finish();
    }
    for (ProceduralMaterial* material : selected)
    {
        if (!material->GetInputs().empty() && !FindInputIndices(*material, record->handle))
        {
            ErrorStringObject("Failed to pack substances (ProcKitInputDesc)", material->GetInstanceID());
            material->MarkBroken();
            continue;
        }
        material->SetLinkedSubstance(record);
        ++record->referenceCount;
    }
    finish();
}
