// Materials record their passes as display lists while the threaded client writes commands, and play them with
// the values their properties have at each call.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/EngineModule.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"
#include "Runtime/GfxThreaded/GfxDeviceWorker.h"
#include "Runtime/GfxThreaded/GfxThreadedModule.h"
#include "Runtime/GfxThreaded/ThreadedDisplayList.h"
#include "Runtime/Shaders/PassDisplayLists.h"
#include "Runtime/Threads/CommandStreamBuffer.h"
#include "Tests/Runtime/GfxThreaded/GfxThreadedTestSupport.h"
#include "Tests/Support/ShaderTestSupport.h"

namespace
{
// Notes the vertex stage's _Color and _Gloss, and the texture the fragment stage binds.
class PassValuesDevice : public RecordingGfxDevice
{
public:
    class StageProgram : public GpuProgram
    {
    public:
        explicit StageProgram(int kind) { m_Kind = kind; }
        void Apply() override {}
    };
    // A program of the vertex or the fragment kind, as its text says.
    GpuProgram* CreateGpuProgram(const char* source, GpuProgramParameters& output) override
    {
        output.CreateUniforms();
        return new StageProgram(std::strstr(source, "fp") != nullptr ? kShaderFragment : kShaderVertex);
    }
    void SetShaders(GpuProgram* const programs[kShaderTypeCount],
                    const GpuProgramParameters* const params[kShaderTypeCount],
                    const uint8_t* const buffers[kShaderTypeCount]) override
    {
        float color = -1, gloss = -1;
        if (buffers[kShaderVertex] != nullptr && params[kShaderVertex] != nullptr)
        {
            // Every value of these programs is a vector or a float: 16 bytes each.
            size_t at = 0;
            for (const GpuProgramValueParam& param : params[kShaderVertex]->GetUniforms()->GetValueParams())
            {
                if (param.name == FastPropertyName("_Color").index)
                    std::memcpy(&color, buffers[kShaderVertex] + at, 4);
                if (param.name == FastPropertyName("_Gloss").index)
                    std::memcpy(&gloss, buffers[kShaderVertex] + at, 4);
                at += 16;
            }
        }
        TexEnvBindingRecord binding;
        if (buffers[kShaderFragment] != nullptr)
            std::memcpy(&binding, buffers[kShaderFragment], sizeof binding);
        Note(RecordedCallText("values(%.2f %.2f)", double(color), double(gloss)));
        Note(RecordedCallText("bound(%d)", binding.textureID));
        NullGfxDevice::SetShaders(programs, params, buffers);
    }
};

class PassDisplayListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GetGfxThreadedModule().registerClasses();
        SetGfxDevice(&rig.client);
        env.Start();
        shader = env.MakeShader("Shader \"Listed\" { Properties { _Color (\"c\", Color) = (1,1,1,1) "
                                "_MainTex (\"t\", 2D) = \"white\" {} } SubShader { " +
                                ProgramPass() + " } }");
        material = env.MakeMaterial(shader);
        // Default textures and programs are made by the first pass applied.
        material->SetPass(0);
        rig.Sync();
        rig.device->Forget();
    }
    void TearDown() override
    {
        rig.Sync();
        env.Stop();
        SetGfxDevice(nullptr);
    }
    uint32_t Calls() const { return rig.client.GetWorker()->GetCommandCount(int32_t(GfxCommand::CallDisplayList)); }
    // The notes that start with the word.
    std::vector<std::string> Notes(const char* word)
    {
        rig.Sync();
        std::vector<std::string> notes;
        for (const std::string& text : rig.device->Texts())
            if (text.rfind(word, 0) == 0)
                notes.push_back(text);
        return notes;
    }

    ThreadedClientRig rig{1u << 20, new PassValuesDevice};
    ShaderTestEnvironment env;
    Shader* shader = nullptr;
    Orrin::Material* material = nullptr;
};

// | step                                        | the worker runs | _Color.r _Gloss |
// |---------------------------------------------|-----------------|-----------------|
// | SetPass (recorded, played once)             | a list          | 0.25 0.10       |
// | global _Gloss set (the material is as it was) | the list again  | 0.25 0.30       |
// | SetColor (drops the list), SetPass          | a new list      | 0.50 0.30       |
TEST_F(PassDisplayListTest, APassPlaysItsListWithTheCurrentValues)
{
    const int gloss = FastPropertyName("_Gloss").index;
    material->SetColor(FastPropertyName("_Color"), ColorRGBAf(0.25f, 0, 0, 1));
    Tintora::GetGlobalProperties()->SetFloat(gloss, 0.1f);
    const uint32_t before = Calls();
    material->SetPass(0);
    Tintora::GetGlobalProperties()->SetFloat(gloss, 0.3f);
    material->SetPass(0);
    material->SetColor(FastPropertyName("_Color"), ColorRGBAf(0.5f, 0, 0, 1));
    material->SetPass(0);
    EXPECT_EQ(Notes("values"),
              (std::vector<std::string>{"values(0.25 0.10)", "values(0.25 0.30)", "values(0.50 0.30)"}));
    EXPECT_EQ(Calls(), before + 3);
}

// A texture found only in the global sheet is bound again at each call: a later global texture reaches the list.
TEST_F(PassDisplayListTest, AGlobalTextureSetAfterTheRecordingIsBound)
{
    const int name = FastPropertyName("_ListedGlobalTex").index;
    Shader* globalShader = env.MakeShader(
        "Shader \"ListedGlobal\" { SubShader { Pass { Program \"vp\" { SubProgram \"gles \" { \"!!GLES vp\" "
        "Vector 0 [_Color] } } Program \"fp\" { SubProgram \"gles \" { \"!!GLES fp\" SetTexture 0 "
        "[_ListedGlobalTex] 2D } } } } }");
    Orrin::Material* user = env.MakeMaterial(globalShader);
    user->SetPass(0);
    user->SetPass(0);
    rig.Sync();
    rig.device->Forget();
    Texture2D* checker = env.MakeChecker();
    Tintora::SetGlobalTexture(name, checker);
    const uint32_t before = Calls();
    user->SetPass(0);
    EXPECT_EQ(Notes("bound"), (std::vector<std::string>{RecordedCallText("bound(%d)", checker->GetTextureID().m_ID)}));
    EXPECT_EQ(Calls(), before + 1);
}
// The list itself, called twice: each call takes the global value as it is then, without recording again.
TEST_F(PassDisplayListTest, ARecordedPassReadsTheGlobalValueAtEachCall)
{
    const int gloss = FastPropertyName("_Gloss").index;
    Tintora::GetGlobalProperties()->SetFloat(gloss, 0.1f);
    ASSERT_TRUE(rig.client.BeginRecording());
    shader->ApplyPass(shader->GetActiveSubShaderIndex(), 0, 0, *material->GetProperties());
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(rig.client.EndRecording(&list));
    ASSERT_NE(list, nullptr);
    Tintora::GetGlobalProperties()->SetFloat(gloss, 0.6f);
    list->Call();
    Tintora::GetGlobalProperties()->SetFloat(gloss, 0.8f);
    list->Call();
    EXPECT_EQ(Notes("values"),
              (std::vector<std::string>{"values(1.00 0.10)", "values(1.00 0.60)", "values(1.00 0.80)"}));
    list->Release();
}
// A call's patch values cross the ring as the items the worker reads back, wherever the ring's end falls: the
// pass's texture binding (80 bytes) meets the end at some of these starts, and is read whole after the wrap.
TEST_F(PassDisplayListTest, PatchValuesSurviveTheRingsEndAtEveryOffset)
{
    material->SetColor(FastPropertyName("_Color"), ColorRGBAf(0.25f, 0.5f, 0.75f, 1));
    Tintora::GetGlobalProperties()->SetFloat(FastPropertyName("_Gloss").index, 0.3f);
    ASSERT_TRUE(rig.client.BeginRecording());
    shader->ApplyPass(shader->GetActiveSubShaderIndex(), 0, 0, *material->GetProperties());
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(rig.client.EndRecording(&list));
    const DisplayListPatches& patches = list->GetPatches();
    ASSERT_EQ(patches.textures.size(), 1u);
    std::vector<uint8_t> expected(list->GetCommands(), list->GetCommands() + list->GetCommandSize());
    patches.ApplyValues(expected.data());
    constexpr uint32_t kRing = 1024;
    constexpr uint32_t kSentinel = 0x5eed1e55;
    for (uint32_t lead = kRing - 160; lead < kRing; lead += 4)
    {
        CommandStreamBuffer ring;
        ASSERT_TRUE(ring.Create(CommandStreamMode::ThreadedRing, kRing));
        ASSERT_NE(ring.GetWriteDataPointer(lead, 4), nullptr);
        ring.PublishWrittenData();
        ASSERT_NE(ring.GetReadDataPointer(lead, 4), nullptr);
        ring.ReleaseReadData();
        patches.WriteValues(ring);
        ring.WriteValueType(kSentinel, 4);
        ring.PublishWrittenData();
        std::vector<uint8_t> block(list->GetCommandSize(), 0);
        std::memcpy(block.data(), list->GetCommands(), block.size());
        patches.ReadValues(block.data(), ring);
        EXPECT_EQ(block, expected) << "lead " << lead;
        EXPECT_EQ(ring.ReadValueType<uint32_t>(4), kSentinel) << "lead " << lead;
    }
    list->Release();
}
// While this thread owns the device the pass goes straight to it, its values prepared here, and nothing is
// recorded.
TEST_F(PassDisplayListTest, APassWhileOwningTheDeviceReachesItDirectly)
{
    Tintora::GetGlobalProperties()->SetFloat(FastPropertyName("_Gloss").index, 0.4f);
    const uint32_t before = Calls();
    rig.client.AcquireThreadOwnership();
    material->SetPass(0);
    rig.client.ReleaseThreadOwnership();
    rig.Sync();
    bool onThisThread = false;
    for (const RecordingGfxDevice::Call& call : rig.device->Calls())
        if (call.text == "values(1.00 0.40)")
            onThisThread = call.thread == std::this_thread::get_id();
    EXPECT_TRUE(onThisThread);
    EXPECT_EQ(Calls(), before);
}
} // namespace
