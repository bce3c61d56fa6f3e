// The device image tests' scenes once more, drawn through the threaded device's client over each GLES device:
// threaded (the worker draws on the context handed to it) and not threaded (calls go straight through), each
// compared with the references of the devices drawing directly.

#include <memory>
#include <string>
#include <tuple>

#include "Runtime/GLES/GLESModule.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxThreaded/GfxDeviceClient.h"
#include "Runtime/GfxThreaded/GfxDeviceWorker.h"
#include "Tests/Support/DeviceImageScenes.h"
#include "Tests/Support/GLESDeviceFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// As the device image tests: llvmpipe draws these exactly.
constexpr int kClientImageTolerance = 1;

// The GLES device of the fixture, handed to a client: the test then draws only through the client. Reading the
// target back takes the device (and its context) to this thread for the read.
class ClientImages : public GLES2DeviceTest, public testing::WithParamInterface<std::tuple<int, bool>>
{
protected:
    int DeviceVersion() const override { return std::get<0>(GetParam()); }
    bool Threaded() const { return std::get<1>(GetParam()); }

    void SetUp() override
    {
        GLES2DeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        // Programs made through the client come from the source text, as the engine's do.
        GetGLESModule().registerClasses();
        client = std::make_unique<GfxDeviceClient>(Threaded(), false, 1u << 20, nullptr);
        client->GetWorker()->StartWithDevice(device.release(), Threaded());
        client->AttachRealDevice(client->GetWorker()->GetRealDevice());
        SetGfxDevice(client.get());
        client->SetViewport(0, 0, TargetWidth(), TargetHeight());
    }
    void TearDown() override
    {
        // The worker stops, hands the context back and destroys the device before the fixture's programs go.
        SetGfxDevice(nullptr);
        client.reset();
        clientPrograms.clear();
        GLES2DeviceTest::TearDown();
    }

    struct ClientProgram
    {
        std::unique_ptr<GpuProgramParameters> params = std::make_unique<GpuProgramParameters>();
        GpuProgram* program = nullptr;
        ~ClientProgram() { delete program; }
    };
    ClientProgram& MakeClientProgram(const char* text)
    {
        clientPrograms.push_back(std::make_unique<ClientProgram>());
        ClientProgram& p = *clientPrograms.back();
        const std::string source = std::string(DeviceVersion() == 3 ? "!!GLES3" : "!!GLES") + text;
        p.program = client->CreateGpuProgram(source.c_str(), *p.params);
        return p;
    }
    ImageRGBA8 ReadBackThroughClient()
    {
        client->AcquireThreadOwnership();
        ImageRGBA8 picture = ReadBack();
        client->ReleaseThreadOwnership();
        return picture;
    }
    void ExpectClientReference(const char* name)
    {
        const ImageComparison result = CompareWithReference(ReadBackThroughClient(), name, kClientImageTolerance);
        EXPECT_TRUE(result.matches) << result.message;
    }

    std::unique_ptr<GfxDeviceClient> client;
    std::vector<std::unique_ptr<ClientProgram>> clientPrograms;
};

std::string ClientImageName(const testing::TestParamInfo<std::tuple<int, bool>>& info)
{
    return "GLES" + std::to_string(std::get<0>(info.param)) + (std::get<1>(info.param) ? "Threaded" : "Direct");
}

TEST_P(ClientImages, Clear)
{
    ClearScene(*client, 0.2f, 0.4f, 0.6f);
    ExpectClientReference("gles2-clear");
}

TEST_P(ClientImages, VertexColouredTriangle)
{
    ClientProgram& p = MakeClientProgram(kColorProgram);
    ASSERT_NE(p.program, nullptr);
    DrawTriangleScene(*client, *p.program, *p.params);
    ExpectClientReference("gles2-triangle");
}

TEST_P(ClientImages, TexturedQuadWithATintUniform)
{
    ClientProgram& p = MakeClientProgram(kTexturedProgram);
    ASSERT_NE(p.program, nullptr);
    const TextureID texture = DrawTexturedQuadScene(*client, *p.program, *p.params);
    ExpectClientReference("gles2-textured-quad");
    client->DeleteTexture(texture);
}

TEST_P(ClientImages, FogVariants)
{
    for (int mode : {int(kFogLinear), int(kFogExp), int(kFogExp2)})
    {
        ClientProgram& p = MakeClientProgram(kColorProgram);
        ASSERT_NE(p.program, nullptr);
        GpuProgramParameters fogParams;
        GpuProgramUniforms& fogUniforms = fogParams.CreateUniforms();
        LogCapture log;
        ASSERT_EQ(client->PrepareFogVariant(p.program, mode, fogUniforms, *p.params->GetChannelMap()), mode);
        EXPECT_TRUE(log.Errors().empty());
        DrawFogScene(*client, *p.program, *p.params, fogParams, mode);
        ExpectClientReference(FogSceneReference(mode));
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, ClientImages, testing::Combine(testing::Values(2, 3), testing::Bool()),
                         ClientImageName);
} // namespace
