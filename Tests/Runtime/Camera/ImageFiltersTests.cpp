#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/RenderTargetTestDevice.h"
#include "Tests/Support/ShaderTestSupport.h"

using Orrin::GameObject;

namespace
{
// Filter callbacks record (behaviour, source, destination) by instance id (0 for the back buffer).
struct FilterCall
{
    Behaviour* behaviour;
    int source;
    int destination;
};
std::vector<FilterCall> s_FilterCalls;

int IDOf(Object* o)
{
    return o != nullptr ? o->GetInstanceID() : 0;
}

void RecordFilter(Behaviour* behaviour, Object* source, Object* destination)
{
    s_FilterCalls.push_back({behaviour, IDOf(source), IDOf(destination)});
}

// Pass i of the test shaders has stencil reference i, and a read mask of its own (by pass count and pass) so
// that each pass sets a stencil state of its own.
std::string BlitShader(int count, const std::string& properties = "")
{
    std::string source = "Shader \"Test/Blit" + std::to_string(count) + "_" + std::to_string(properties.size()) +
                         "\" { " + properties + " SubShader { ";
    for (int i = 0; i < count; ++i)
        source += ProgramPass("Stencil { Ref " + std::to_string(i) + " ReadMask " + std::to_string(count * 16 + i + 1) +
                              " }");
    return source + " } }";
}

// Image filters on a device with render surfaces, their temporaries from the render-buffer manager at the size of
// a 64 x 64 camera being rendered; materials are real ones of shaders with a given pass count.
class ImageFiltersTest : public testing::Test, protected ShaderTestEnvironment
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<GameObject, Orrin::Component, Transform, Behaviour, Skybox>();
        GameObject::CreateActiveGameObjectLists();
        Start();
        RenderTextureCameraQueries queries;
        queries.getCurrentCameraView = [](RenderingCameraView& view)
        {
            view.pixelRect = Rectf(0, 0, 64, 64);
            return true;
        };
        SetRenderTextureCameraQueries(queries);
        InitRenderBufferManager();
        material = MakeMaterial(MakeShader(BlitShader(1)));
        owner = CreateGameObjectWithTransform("camera");
        s_FilterCalls.clear();
    }
    void TearDown() override
    {
        LogCapture quiet;
        DestroyObjectImmediately(owner);
        RenderTexture::SetActive(nullptr);
        CleanupRenderBufferManager();
        SetRenderTextureCameraQueries(RenderTextureCameraQueries());
        Stop();
        GameObject::CleanupClass();
    }

    // A behaviour on the camera's object, later ones further down its component list.
    Behaviour* AddBehaviour() { return static_cast<Behaviour*>(AddComponentToGameObject(owner, Skybox::kClassID)); }

    int CountDraws() const { return device.CountCalls(NullGfxCall::Draw); }
    std::vector<int> Passes() const
    {
        std::vector<int> passes;
        for (const NullGfxCallRecord& r : device.GetCalls())
            if (r.call == NullGfxCall::SetStencilState)
                passes.push_back(r.a);
        return passes;
    }
    size_t Taken() const { return GetRenderBufferManager().GetTakenCount(); }

    RenderTargetTestDevice device;
    Orrin::Material* material = nullptr;
    GameObject* owner = nullptr;
};

// Filters run in component order whatever the order they were added in; the second gets the first one's
// output, the last writes into the target, and the run's temporaries all go back.
TEST_F(ImageFiltersTest, FinalFiltersRunInComponentOrderThroughTemporaries)
{
    Behaviour* first = AddBehaviour();
    Behaviour* second = AddBehaviour();
    ImageFilters filters;
    filters.AddImageFilter({second, &RecordFilter, false, false});
    filters.AddImageFilter({first, &RecordFilter, false, false});
    filters.Prepare(false, false, 1);
    ASSERT_EQ(Taken(), 2u);
    const int cameraImage = IDOf(reinterpret_cast<Object*>(filters.GetFirstTemporary()));
    filters.Render(nullptr, false, false, false, false);

    ASSERT_EQ(s_FilterCalls.size(), 2u);
    EXPECT_EQ(s_FilterCalls[0].behaviour, first);
    EXPECT_EQ(s_FilterCalls[0].source, cameraImage);
    EXPECT_EQ(s_FilterCalls[1].behaviour, second);
    EXPECT_EQ(s_FilterCalls[1].source, s_FilterCalls[0].destination);
    EXPECT_NE(s_FilterCalls[1].source, 0);
    EXPECT_EQ(s_FilterCalls[1].destination, 0);
    EXPECT_EQ(Taken(), 0u);
    EXPECT_EQ(filters.GetFirstTemporary(), nullptr);

    filters.RemoveImageFilter(first, &RecordFilter);
    EXPECT_EQ(filters.GetFinalFilters().size(), 1u);
}

// Without render textures the filters are skipped, with one error for the whole run.
TEST_F(ImageFiltersTest, NoRenderTexturesSkipsFiltersWithOneError)
{
    GetGraphicsCaps().hasRenderToTexture = false;
    ImageFilters filters;
    filters.AddImageFilter({AddBehaviour(), &RecordFilter, false, true});
    LogCapture log;
    filters.Prepare(false, false, 1);
    filters.Prepare(false, false, 1);
    filters.Render(nullptr, false, true, false, false);
    EXPECT_TRUE(s_FilterCalls.empty());
    EXPECT_LE(log.Count("can't use image filters (npot-RT are not supported or RT are disabled completely)"), 1);
    EXPECT_EQ(Taken(), 0u);
}

// Blits draw every pass for pass -1, one pass for a valid number, nothing (and an error) otherwise; the device's
// matrices and frame state are as before.
TEST_F(ImageFiltersTest, BlitPassesAndInvalidPassNumbers)
{
    Orrin::Material* twoPasses = MakeMaterial(MakeShader(BlitShader(2)));
    Matrix4x4f view;
    view.SetTranslate(Vector3f(1, 2, 3));
    device.SetViewMatrix(view);
    struct Case
    {
        int pass;
        std::vector<int> passes;
        bool error;
    };
    for (const Case& c : {Case{-1, {0, 1}, false}, Case{1, {1}, false}, Case{2, {}, true}, Case{-2, {}, true}})
    {
        // A pass of another stencil state in between, so that each case's first pass sets its own again.
        material->SetPass(0, 0);
        device.ClearCalls();
        LogCapture log;
        BlitMaterial(nullptr, nullptr, *twoPasses, c.pass, true);
        EXPECT_EQ(Passes(), c.passes) << c.pass;
        EXPECT_EQ(CountDraws(), int(c.passes.size())) << c.pass;
        EXPECT_EQ(log.Count("Invalid pass number for Graphics.Blit"), c.error ? 1 : 0) << c.pass;
        EXPECT_EQ(device.CountCalls(NullGfxCall::BeginFrame), 1);
        EXPECT_EQ(device.CountCalls(NullGfxCall::EndFrame), 1);
        EXPECT_EQ(device.GetViewMatrix()[12], 1.0f);
    }
}

// The source reaches "_MainTex" only when the material has the property.
TEST_F(ImageFiltersTest, BlitSetsMainTextureOnlyWhenThePropertyExists)
{
    Texture2D* source = MakeChecker();
    const FastPropertyName mainTex("_MainTex");
    BlitMaterial(source, nullptr, *material, -1, true);
    EXPECT_FALSE(material->HasProperty(mainTex));
    Orrin::Material* textured =
        MakeMaterial(MakeShader(BlitShader(1, "Properties { _MainTex (\"T\", 2D) = \"white\" {} }")));
    EXPECT_NE(textured->GetTexture(mainTex), source);
    BlitMaterial(source, nullptr, *textured, -1, true);
    EXPECT_EQ(textured->GetTexture(mainTex), source);
}

// A multi-tap blit hands the first offset and the source's orientation to "_BlurOffsets" and one texture unit
// per offset to each vertex; an empty offset list draws nothing instead of reading past it.
TEST_F(ImageFiltersTest, MultiTapOffsetsAndAnEmptyOffsetList)
{
    Texture2D* source = MakeChecker();
    // Sampled upside down, as a render texture drawn on a top-left device is.
    source->SetTexelSize(source->GetTexelSizeX(), -source->GetTexelSizeY());
    Orrin::Material* twoPasses = MakeMaterial(MakeShader(BlitShader(2)));
    const FastPropertyName blurOffsets("_BlurOffsets");
    const Vector2f offsets[2] = {Vector2f(1.5f, -2.0f), Vector2f(0, 1)};
    BlitMultiTap(source, nullptr, *twoPasses, 2, offsets);
    EXPECT_EQ(CountDraws(), 2);
    EXPECT_EQ(twoPasses->GetColor(blurOffsets), ColorRGBAf(1.5f, -2.0f, 0, 1));

    device.ClearCalls();
    twoPasses->SetColor(blurOffsets, ColorRGBAf(0, 0, 0, 0));
    LogCapture log;
    BlitMultiTap(source, nullptr, *twoPasses, 0, nullptr);
    BlitMultiTap(source, nullptr, *twoPasses, 0, offsets);
    EXPECT_EQ(CountDraws(), 0);
    EXPECT_EQ(twoPasses->GetColor(blurOffsets), ColorRGBAf(0, 0, 0, 0));
    EXPECT_EQ(log.Errors().size(), 2u);
}
} // namespace
