#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/PPtr.h"
#include "Runtime/ProceduralMaterial/ProcKitInput.h"
#include "Runtime/Shaders/Material.h"

class Mutex;
class ProcKitArchive;
class ProceduralTexture;
struct ProcKitHandle;

// The linked binary of one or more materials and the kit handle on it, shared by reference count.
struct LinkedSubstance
{
    uint8_t* linkedData = nullptr;
    uint32_t linkedSize = 0;
    // False when linkedData is a package's stored copy.
    bool ownsData = false;
    ProcKitHandle* handle = nullptr;
    int32_t referenceCount = 0;
};

// A material whose textures are outputs of a procedural graph of its package, evaluated by the kit through the
// procedural-material queue.
class ProceduralMaterial : public Orrin::Material
{
    DECLARE_OBJECT_CLASS(ProceduralMaterial, Orrin::Material, 185)

    // Bits of m_Flags.
    enum
    {
        kAnimated = 0x4,
        kCloneTextures = 0x8,
        kConstified = 0x20,
        kEvaluateOnPlay = 0x40,
        kPackageOwnedLink = 0x80,
        kBroken = 0x800,
        kKeepCPUCopy = 0x1000,
        kDetached = 0x4000,
        kInputsChanged = 0x10000,
    };
    // m_LoadingBehavior values acted on.
    enum
    {
        kLoadingDoNothing = 0,
        kLoadingGenerate = 1,
        kLoadingBaked = 3,
        kLoadingCache = 4,
        kLoadingDoNothingAndCache = 5,
    };

    ProceduralMaterial(MemLabelId label, ObjectCreationMode mode);
    ~ProceduralMaterial() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // On the loading thread: resolves what is loaded already and asks for linking.
    void ThreadAwake() override { OnLoadThreadDone(); }
    void OnLoadThreadDone();

    static ProceduralMaterial* Clone(ProceduralMaterial& source);
    void ResolveReferences(bool threaded);
    void ResolveAlphaSources();
    void CloneTextures();
    void RequestRebuild();
    void AdvanceTime(float time);
    void SubmitInputValue(const std::string& name, const ProcKitValue& value);
    void ApplyInputValue(const std::string& name, const ProcKitValue& value);
    ProcKitInput* FindInput(const std::string& name);
    ProcKitHandle* GetProcKitHandle() const;
    void ReleaseProcKitHandle();
    bool HasKitHandle() const { return GetProcKitHandle() != nullptr; }

    uint32_t GetFlags() const { return m_Flags; }
    void SetFlags(uint32_t flags) { m_Flags = flags; }
    bool IsBroken() const { return (m_Flags & kBroken) != 0; }
    void MarkBroken() { m_Flags |= kBroken; }
    int32_t GetLoadingBehavior() const { return m_LoadingBehavior; }
    void SetLoadingBehavior(int32_t behavior) { m_LoadingBehavior = behavior; }
    int32_t GetAnimationUpdateRate() const { return m_AnimationUpdateRate; }
    void SetAnimationUpdateRate(int32_t milliseconds) { m_AnimationUpdateRate = milliseconds; }
    float GetLastAnimationTime() const { return m_LastAnimationTime; }
    int32_t GetGenerationStamp() const { return m_GenerationStamp; }
    const std::string& GetPrototypeName() const { return m_PrototypeName; }
    void SetPrototypeName(const std::string& name) { m_PrototypeName = name; }
    ProcKitArchive* GetPackage() const { return m_Package; }
    void SetPackageReference(int instanceID) { m_ProcKitPackage = PPtr<ProcKitArchive>::FromInstanceID(instanceID); }
    std::vector<ProcKitInput>& GetInputs() { return m_Inputs; }
    const std::vector<ProcKitInput>& GetInputs() const { return m_Inputs; }
    std::vector<PPtr<ProceduralTexture>>& GetTextureReferences() { return m_Textures; }
    const std::vector<ProceduralTexture*>& GetResolvedTextures() const { return m_ResolvedTextures; }
    const std::vector<Texture2D*>& GetImageInputTextures() const { return m_ImageInputs; }
    LinkedSubstance* GetLinkedSubstance() const { return m_LinkedSubstance; }
    void SetLinkedSubstance(LinkedSubstance* record) { m_LinkedSubstance = record; }
    void SetInputFlagOnAll(uint32_t flag);
    int32_t GetWidthCode() const { return m_Width; }
    int32_t GetHeightCode() const { return m_Height; }

    DECLARE_TRANSFER_FUNCTIONS()

private:
    PPtr<ProcKitArchive> m_ProcKitPackage;
    ProcKitArchive* m_Package = nullptr;
    LinkedSubstance* m_LinkedSubstance = nullptr;
    std::string m_PrototypeName;
    int32_t m_Width = 9;
    int32_t m_Height = 9;
    bool m_GenerateMipmaps = true;
    std::vector<PPtr<ProceduralTexture>> m_Textures;
    std::vector<ProceduralTexture*> m_ResolvedTextures;
    std::vector<ProcKitInput> m_Inputs;
    Hash128 m_Hash;
    // The resolved textures of the image inputs, in input order.
    std::vector<Texture2D*> m_ImageInputs;
    int32_t m_AnimationUpdateRate = 42;
    float m_LastAnimationTime = 0.0f;
    uint32_t m_Flags = 0;
    int32_t m_LoadingBehavior = kLoadingGenerate;
    int32_t m_GenerationStamp = 0;
};

ProceduralMaterial* CreateProceduralMaterialObject(AwakeFromLoadMode mode, MemLabelId label);
// The texture-quality reload of every loaded procedural material.
void ReloadAllProceduralMaterials(bool unload, bool upload);
// Guards input lookups and stores, and linking. Created at start-up, never destroyed.
Mutex& GetProceduralInputMutex();
