#include <cstring>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/ProceduralMaterial/ProceduralLinking.h"
#include "Tests/Runtime/ProceduralMaterial/ProceduralTestFixture.h"

namespace
{
class ProceduralMaterialTest : public ProceduralTest
{
protected:
    void SetUp() override
    {
        ProceduralTest::SetUp();
        queue->PauseWorker(true);
    }
    // Links the materials on this thread as the worker would.
    void Link(std::vector<ProceduralMaterial*> materials)
    {
        Mutex::AutoLock lock(GetProceduralInputMutex());
        PackProcedurals(materials);
    }
};
} // namespace

// The rules that turn a requested value into a stored one: integer rounding, clamping, choices.
TEST_F(ProceduralMaterialTest, InputValuesAreValidated)
{
    ProceduralMaterial* material = MakeMaterial(ProceduralMaterial::kLoadingDoNothing);
    ProcKitInput clampedInt = MakeInput("count", 4, 0, 0);
    clampedInt.flags |= ProcKitInput::kClamp;
    clampedInt.minimum = 0;
    clampedInt.maximum = 10;
    ProcKitInput roundedInt = MakeInput("rounded", 4, 0, 0);
    ProcKitInput clampedFloat = MakeInput("amount", 0, 0, 0);
    clampedFloat.flags |= ProcKitInput::kClamp;
    clampedFloat.minimum = 0;
    clampedFloat.maximum = 1;
    ProcKitInput choice = MakeInput("mode", 4, 0, 0);
    choice.type = ProcKitInput::kTypeEnum;
    choice.enumValues = {{2, "two"}, {5, "five"}};
    // The default bounds are the whole float range, far past the integers.
    ProcKitInput unbounded = MakeInput("wide", 4, 0, 0);
    unbounded.flags |= ProcKitInput::kClamp;
    material->GetInputs() = {clampedInt, roundedInt, clampedFloat, choice, unbounded};
    const struct
    {
        const char* name;
        float requested, stored;
    } cases[] = {
        {"count", 2.6f, 3},    {"count", -3.0f, 0},  {"count", 12.4f, 10}, {"rounded", 2.6f, 3},
        {"amount", 1.5f, 1},   {"amount", -0.5f, 0}, {"amount", 0.25f, 0.25f}, {"mode", 5, 5},
        {"mode", 4, 2},        {"wide", 1e30f, 2147483648.0f}, {"wide", 7.4f, 7},
    };
    for (const auto& c : cases)
    {
        material->ApplyInputValue(c.name, Value(c.requested));
        EXPECT_EQ(material->FindInput(c.name)->value.scalar[0], c.stored) << c.name << " " << c.requested;
    }
    material->ApplyInputValue("missing", Value(1));
}

// The same value twice marks the input changed once; behaviours 4 and 5 also mark the material.
TEST_F(ProceduralMaterialTest, ChangedFlags)
{
    ProceduralMaterial* material = MakeMaterial(ProceduralMaterial::kLoadingDoNothingAndCache);
    ProcKitInput& tint = material->GetInputs()[0];
    tint.flags = 0;
    material->ApplyInputValue("tint", Value(0, 1, 0, 1));
    EXPECT_EQ(tint.flags, 0u);
    EXPECT_EQ(material->GetFlags() & ProceduralMaterial::kInputsChanged, 0u);
    material->ApplyInputValue("tint", Value(1, 1, 0, 1));
    EXPECT_EQ(tint.flags, uint32_t(ProcKitInput::kChanged));
    EXPECT_NE(material->GetFlags() & ProceduralMaterial::kInputsChanged, 0u);
}

// Loads that cannot complete mark the material broken; a baked material needs no package.
TEST_F(ProceduralMaterialTest, IncompleteReferencesBreakTheMaterial)
{
    ProceduralMaterial* noTextures = CreateObjectFromCode<ProceduralMaterial>();
    Own(noTextures);
    noTextures->Reset();
    noTextures->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(noTextures->IsBroken());

    for (const auto& [behavior, broken] : {std::pair{ProceduralMaterial::kLoadingGenerate, true},
                                           std::pair{ProceduralMaterial::kLoadingBaked, false}})
    {
        ProceduralMaterial* material = CreateObjectFromCode<ProceduralMaterial>();
        Own(material);
        material->Reset();
        material->SetLoadingBehavior(behavior);
        material->SetPackageReference(123456);
        material->GetTextureReferences().push_back(
            PPtr<ProceduralTexture>::FromInstanceID(MakeTexture(10)->GetInstanceID()));
        material->AwakeFromLoad(kDefaultAwakeFromLoad);
        EXPECT_EQ(material->IsBroken(), broken) << behavior;
    }
}

// A clone shares the source's textures until its first rebuild, and links through the package: the first
// clone stores the linked binary there, the next reuses it without linking.
TEST_F(ProceduralMaterialTest, ClonesShareLinkedDataThroughThePackage)
{
    ProcKitArchive* package = MakePackage();
    ProceduralMaterial* source = MakeMaterial(ProceduralMaterial::kLoadingGenerate, ProceduralMaterial::kConstified,
                                              package);
    ProceduralMaterial* first = ProceduralMaterial::Clone(*source);
    Own(first);
    EXPECT_EQ(first->GetFlags(), uint32_t(ProceduralMaterial::kPackageOwnedLink | ProceduralMaterial::kCloneTextures));
    EXPECT_EQ(first->GetResolvedTextures()[0], source->GetResolvedTextures()[0]);
    first->RequestRebuild();
    EXPECT_NE(first->GetResolvedTextures()[0], source->GetResolvedTextures()[0]);
    EXPECT_EQ(first->GetResolvedTextures()[0]->GetOwner(), first);
    EXPECT_EQ(first->GetFlags() & ProceduralMaterial::kCloneTextures, 0u);
    Link({first});
    ASSERT_TRUE(first->HasKitHandle()) << log.Console();
    EXPECT_TRUE(package->HasLinkedData("Sample"));
    EXPECT_FALSE(first->GetLinkedSubstance()->ownsData);
    EXPECT_EQ(first->GetLinkedSubstance()->linkedData, package->GetLinkedData("Sample"));

    ProceduralMaterial* second = ProceduralMaterial::Clone(*source);
    Own(second);
    second->RequestRebuild();
    Link({second});
    ASSERT_TRUE(second->HasKitHandle());
    EXPECT_EQ(second->GetLinkedSubstance()->linkedData, package->GetLinkedData("Sample"));
    EXPECT_EQ(second->GetLinkedSubstance()->linkedSize, 0u);
    EXPECT_NE(second->GetLinkedSubstance(), first->GetLinkedSubstance());
    DestroyObjectNow(first);
    EXPECT_TRUE(package->HasLinkedData("Sample")) << "the package keeps its copy";
}

// A renderer's own copy of a procedural material (renderer.material, an animated material value) is a procedural
// clone, which keeps the package, the inputs and the textures; it was a plain material, which generates nothing.
TEST_F(ProceduralMaterialTest, ARenderersCopyIsAProceduralClone)
{
    ProcKitArchive* package = MakePackage();
    ProceduralMaterial* source = MakeMaterial(ProceduralMaterial::kLoadingGenerate, 0, package);
    source->SetName("Walls");
    ProcKitArchive* renderer = MakePackage();
    Orrin::Material* copy = Orrin::Material::GetInstantiatedMaterial(source, *renderer, true);
    ASSERT_NE(copy, nullptr);
    Own(copy);
    ASSERT_EQ(copy->GetClassID(), ProceduralMaterial::kClassID);
    EXPECT_NE(static_cast<ProceduralMaterial*>(copy)->GetFlags() & ProceduralMaterial::kCloneTextures, 0u);
    EXPECT_EQ(static_cast<ProceduralMaterial*>(copy)->GetResolvedTextures()[0], source->GetResolvedTextures()[0]);
    EXPECT_STREQ(copy->GetName(), "Walls (Instance)");
    EXPECT_EQ(Orrin::Material::GetInstantiatedMaterial(copy, *renderer, true), copy);
}

// Linked together, materials share one record; a second material of the same prototype pushes the graph again
// and its textures follow the renamed outputs.
TEST_F(ProceduralMaterialTest, LinkingSharesOneRecordAndRenames)
{
    ProcKitArchive* package = MakePackage();
    ProceduralMaterial* a = MakeMaterial(ProceduralMaterial::kLoadingGenerate, 0, package);
    ProceduralMaterial* b = MakeMaterial(ProceduralMaterial::kLoadingGenerate, 0, package);
    Link({a, b});
    ASSERT_TRUE(a->HasKitHandle()) << log.Console();
    ASSERT_TRUE(b->HasKitHandle());
    EXPECT_EQ(a->GetLinkedSubstance(), b->GetLinkedSubstance());
    EXPECT_EQ(a->GetLinkedSubstance()->referenceCount, 2);
    EXPECT_FALSE(package->m_Pushed);
    EXPECT_TRUE(package->m_PushedPrototypeNames.empty());
    const uint32_t aLinked = a->GetResolvedTextures()[0]->GetLinkedUID();
    const uint32_t bLinked = b->GetResolvedTextures()[0]->GetLinkedUID();
    EXPECT_NE(aLinked, bLinked);
    EXPECT_NE(b->GetResolvedTextures()[0]->GetPreShuffleUID(), 10u) << "b's copy of output 10 was renamed";
    EXPECT_NE(a->GetInputs()[0].internalIndex, b->GetInputs()[0].internalIndex);
    a->ReleaseProcKitHandle();
    EXPECT_EQ(b->GetLinkedSubstance()->referenceCount, 1);
    EXPECT_NE(a->GetInputs()[0].flags & ProcKitInput::kResend, 0u);
}

// Identifiers of zero are fetched from a one-off link of the package first.
TEST_F(ProceduralMaterialTest, MissingIdentifiersAreFetched)
{
    ProceduralMaterial* material = MakeMaterial();
    for (ProcKitInput& input : material->GetInputs())
        input.internalIdentifier = 0;
    Link({material});
    ASSERT_TRUE(material->HasKitHandle()) << log.Console();
    EXPECT_EQ(material->GetInputs()[0].internalIdentifier, 1u);
    EXPECT_EQ(material->GetInputs()[1].internalIdentifier, 2u);
}

// Fixed size inputs may be missing from the handle; any other missing input breaks the material. Changing a
// fixed input re-links the material on the spot.
TEST_F(ProceduralMaterialTest, ConstifiedInputsAndRelinking)
{
    ProceduralMaterial* material = MakeMaterial(ProceduralMaterial::kLoadingGenerate, ProceduralMaterial::kConstified);
    Link({material});
    ASSERT_TRUE(material->HasKitHandle()) << log.Console();
    EXPECT_EQ(material->GetInputs()[1].internalIndex, ProcKitInput::kIndexNotFound);
    LinkedSubstance* before = material->GetLinkedSubstance();
    material->ApplyInputValue("$outputsize", Value(1, 1));
    EXPECT_EQ(material->GetFlags() & ProceduralMaterial::kConstified, 0u);
    ASSERT_TRUE(material->HasKitHandle());
    EXPECT_EQ(material->GetInputs()[1].internalIndex, 1u);
    (void)before;

    ProceduralMaterial* stray = MakeMaterial();
    stray->GetInputs().push_back(MakeInput("ghost", 0, 999, 0));
    Link({stray});
    EXPECT_TRUE(stray->IsBroken());
    EXPECT_TRUE(log.Contains("Failed to pack substances (ProcKitInputDesc)"));
}

// Outputs the kit does not have, and packages it cannot read, break the material with the kit's reason.
TEST_F(ProceduralMaterialTest, LinkFailuresAreReported)
{
    ProceduralMaterial* stray = MakeMaterial();
    stray->GetResolvedTextures()[0]->SetProcKitTextureUID(uint64_t(99) << 32 | 99);
    Link({stray});
    EXPECT_TRUE(stray->IsBroken());
    EXPECT_TRUE(log.Contains("Failed to pack substance (ShuffleOutputs, 4)")) << log.Console();

    ProcKitArchive* damaged = MakePackage();
    std::vector<uint8_t> bytes = SampleProcKitAssembly();
    bytes.resize(bytes.size() - 5);
    damaged->SetAssemblyData(bytes);
    ProceduralMaterial* material = MakeMaterial(ProceduralMaterial::kLoadingGenerate, 0, damaged);
    Link({material});
    EXPECT_TRUE(material->IsBroken());
    EXPECT_TRUE(log.Contains("Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)"));
    // Broken materials take no further part.
    log.Clear();
    Link({material});
    EXPECT_TRUE(log.Errors().empty());
}

// The channel layouts textures ask for, by lightmap format, alpha source and byte order.
TEST_F(ProceduralMaterialTest, OutputChannelLayouts)
{
    ProceduralTexture* texture = MakeTexture(10);
    texture->SetPreShuffleUID(10);
    texture->SetAlphaSourceIsGrayscale(true);
    texture->SetAlphaSource(2);
    texture->SetAlphaSourceUID(uint64_t(11) << 32);
    ProcKitChannelLayout layout = {};
    BuildOutputChannelLayout(*texture, layout);
    EXPECT_EQ(layout.levelsFlag, 0);
    EXPECT_EQ(layout.entries[3].sourceUID, 10u) << "an alpha source without a linked UID takes the own output";
    EXPECT_EQ(layout.entries[3].channel, 0);
    texture->SetAlphaSourceUID(uint64_t(11) << 32 | 21);
    texture->SetAlphaSourceIsGrayscale(false);
    BuildOutputChannelLayout(*texture, layout);
    EXPECT_EQ(layout.entries[3].sourceUID, 21u);
    EXPECT_EQ(layout.entries[3].channel, 3);

    texture->SetLightmapFormat(3);
    texture->UpdateTextureFormat();
    EXPECT_EQ(texture->GetLightmapFormat(), 4);
    BuildOutputChannelLayout(*texture, layout);
    EXPECT_EQ(layout.levelsFlag, 1);
    EXPECT_EQ(layout.entries[1].levelLow, 1.0f);
    EXPECT_EQ(layout.entries[1].levelHigh, 0.0f);

    EXPECT_EQ(KitPixelFormatForTextureFormat(TextureFormat::DXT5), 17);
    EXPECT_EQ(KitPixelFormatForTextureFormat(TextureFormat::PVRTC_RGBA4), 7);
    EXPECT_EQ(KitPixelFormatForTextureFormat(TextureFormat::ETC_RGB4), 11);
    EXPECT_EQ(KitPixelFormatForTextureFormat(TextureFormat::RGBA32), 0);
}

// The texture-quality reload re-uploads baked textures and regenerates generated ones.
TEST_F(ProceduralMaterialTest, ReloadRegeneratesGeneratedTextures)
{
    queue->PauseWorker(false);
    ProceduralMaterial* material = MakeMaterial();
    queue->WaitUntilDone(nullptr);
    ProceduralTexture* texture = material->GetResolvedTextures()[0];
    ASSERT_EQ(texture->GetContentState(), ProceduralTexture::kContentGenerated);
    const int uploads = device.CountUploadsOf(texture->GetTextureID());
    Texture::SetMasterTextureLimit(1, true);
    EXPECT_EQ(device.CountUploadsOf(texture->GetTextureID()), uploads + 1);
    const TextureTestDevice::Upload* upload = device.LastUploadOf(texture->GetTextureID());
    EXPECT_EQ(upload->flags, 1u) << "the reset image is a new device texture";
    EXPECT_EQ(upload->skipMipLevels, 1);
}
