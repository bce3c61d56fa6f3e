/*
 * Builds the world that procedural material tests run in and tears it down again. The factory
 * methods create package, texture and material objects, link them by instance ID rather than by
 * pointer, and hand each one to Own. A material awakes only after its inputs and texture
 * references are in place. FirstTexel closes the loop by reading back what reached the recording
 * device.
 */
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Platform/ProceduralTextures/ProcKit.h"
#include "Runtime/ProceduralMaterial/ProcKitArchive.h"
#include "Runtime/ProceduralMaterial/ProceduralMaterial.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/ProceduralMaterial/ProceduralMaterialQueue.h"
#include "Runtime/ProceduralMaterial/ProceduralModule.h"
#include "Runtime/ProceduralMaterial/ProceduralTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ProcKitSample.h"
#include "Tests/Support/ShaderTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

// Procedural materials on the recording texture device with a running queue and worker; what a test makes is
// destroyed after it, before the queue.
class ProceduralTest : public testing::Test, protected ShaderTestEnvironment
{
protected:
    void SetUp() override
    {
        Start();
        Texture::ResetGlobalTextureState();
        StartEngineModule(GetProceduralModule());
        // Fetched after the module has started. The fixture only borrows this pointer; TearDown
        // destroys the queue through its own function.
        queue = GetProceduralMaterialQueue();
        // Cleared last, so messages logged during startup cannot satisfy a test's log checks.
        log.Clear();
    }
    void TearDown() override
    {
        // Lifts a pause a test may have left, as ProceduralTextureTest does by pausing in its
        // SetUp, before anything is shut down.
        queue->PauseWorker(false);
        Stop();
        StopEngineModule(GetProceduralModule());
        // The world's teardown releases the queue in the game.
        DestroyProceduralMaterialQueue();
        Texture::ResetGlobalTextureState();
    }

    ProcKitArchive* MakePackage()
    {
        ProcKitArchive* package = CreateObjectFromCode<ProcKitArchive>();
        package->Reset();
        package->SetAssemblyData(SampleProcKitAssembly());
        Own(package);
        return package;
    }
    ProceduralTexture* MakeTexture(uint32_t packageUID, int32_t format = 1)
    {
        ProceduralTexture* texture = CreateObjectFromCode<ProceduralTexture>();
        texture->Reset();
        // The UID fills both halves: 10 becomes 0x0000000A0000000A. The cast comes before the
        // shift because shifting a 32-bit value by 32 is undefined.
        texture->SetProcKitTextureUID(uint64_t(packageUID) << 32 | packageUID);
        texture->SetOutputFormat(format);
        // Alpha from the output's own alpha channel, not its red one.
        texture->SetAlphaSourceIsGrayscale(false);
        Own(texture);
        return texture;
    }
    static ProcKitInput MakeInput(const char* name, int32_t internalType, uint32_t identifier, uint32_t index)
    {
        ProcKitInput input;
        input.name = name;
        input.internalType = internalType;
        input.internalIdentifier = identifier;
        input.internalIndex = index;
        return input;
    }
    // A material over the sample package with the tint and size inputs and textures of outputs 10 and 11 in the
    // output format given, awoken as after a load.
    ProceduralMaterial* MakeMaterial(int32_t behavior = ProceduralMaterial::kLoadingGenerate, uint32_t flags = 0,
                                     ProcKitArchive* package = nullptr, int32_t outputFormat = 1)
    {
        // Each call without a package gets its own; pass one in to let several materials share it.
        if (package == nullptr)
            package = MakePackage();
        ProceduralMaterial* material = CreateObjectFromCode<ProceduralMaterial>();
        material->Reset();
        material->SetName("Sample");
        material->SetPrototypeName("Sample");
        material->SetPackageReference(package->GetInstanceID());
        material->SetLoadingBehavior(behavior);
        material->SetFlags(flags);
        // This assignment creates the two entries indexed below, so it has to precede the value
        // writes. The last argument of each input matches its position in the list.
        material->GetInputs() = {MakeInput("tint", 3, 1, 0), MakeInput("$outputsize", 8, 2, 1)};
        material->GetInputs()[0].value.scalar[1] = 1.0f;
        material->GetInputs()[0].value.scalar[3] = 1.0f;
        material->GetInputs()[1].value.scalar[0] = 2.0f;
        material->GetInputs()[1].value.scalar[1] = 2.0f;
        for (uint32_t uid : {10u, 11u})
            material->GetTextureReferences().push_back(PPtr<ProceduralTexture>::FromInstanceID(MakeTexture(uid, outputFormat)->GetInstanceID()));
        Own(material);
        // Runs last, so that loading sees the complete package reference, flags, inputs and
        // textures.
        material->AwakeFromLoad(kDefaultAwakeFromLoad);
        return material;
    }
    // Omitted components are zero: Value(2) gives (2, 0, 0, 0).
    static ProcKitValue Value(float a, float b = 0, float c = 0, float d = 0)
    {
        ProcKitValue value;
        value.scalar[0] = a;
        value.scalar[1] = b;
        value.scalar[2] = c;
        value.scalar[3] = d;
        return value;
    }
    // The first four bytes of the texture's last upload.
    std::vector<uint8_t> FirstTexel(const Texture& texture) const
    {
        // A texture with no upload, or one under four bytes, yields an empty vector, so a
        // comparison with an expected texel fails instead of reading out of bounds.
        const TextureTestDevice::Upload* upload = device.LastUploadOf(texture.GetTextureID());
        if (upload == nullptr || upload->data.size() < 4)
            return {};
        return std::vector<uint8_t>(upload->data.begin(), upload->data.begin() + 4);
    }

    // As a member it exists before SetUp and outlives TearDown, so both texture state resets run
    // within its lifetime.
    TextureTestDevice device;
    LogCapture log;
    ProceduralMaterialQueue* queue = nullptr;
};
