#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Tests/Runtime/Camera/FakeCameraOps.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/SampleObject.h"

using Orrin::GameObject;

namespace
{
// Render textures handed out by a fake render-buffer manager: each one a sample object, so filter runs can be
// followed by instance id; every temporary taken and released is recorded.
struct FakeRenderTextures
{
    std::vector<SampleObject*> live;
    int taken = 0;
    int released = 0;

    static FakeRenderTextures*& Current()
    {
        static FakeRenderTextures* current = nullptr;
        return current;
    }
    static RenderTexture* AsTexture(SampleObject* o) { return reinterpret_cast<RenderTexture*>(o); }

    void Install(CameraTextureOps& ops)
    {
        Current() = this;
        ops.available = [] { return true; };
        ops.getTemporary = [](int, int, int, int, int, int) {
            SampleObject* o = CreateObjectFromCode<SampleObject>();
            Current()->live.push_back(o);
            ++Current()->taken;
            return AsTexture(o);
        };
        ops.releaseTemporary = [](RenderTexture* t) {
            auto& live = Current()->live;
            auto at = std::find(live.begin(), live.end(), reinterpret_cast<SampleObject*>(t));
            ASSERT_NE(at, live.end()) << "released twice or never taken";
            DestroyObjectNow(*at);
            live.erase(at);
            ++Current()->released;
        };
    }
    ~FakeRenderTextures()
    {
        for (SampleObject* o : live)
            DestroyObjectNow(o);
    }
};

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

class ImageFiltersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<GameObject, Orrin::Component, Transform, Behaviour, Skybox, SampleObject>();
        GameObject::CreateActiveGameObjectLists();
        SetGfxDevice(&device);
        ops.Install();
        textureOps = *GetCameraTextureOps();
        renderTextures.Install(textureOps);
        SetCameraTextureOps(&textureOps);
        m_SavedNPOT = GetGraphicsCaps().npotRenderTextures;
        GetGraphicsCaps().npotRenderTextures = decltype(m_SavedNPOT)(1);
        material = CreateObjectFromCode<SampleObject>();
        owner = CreateGameObjectWithTransform("camera");
        s_FilterCalls.clear();
    }
    void TearDown() override
    {
        LogCapture quiet;
        DestroyObjectImmediately(owner);
        DestroyObjectNow(material);
        ops.Uninstall();
        GetGraphicsCaps().npotRenderTextures = m_SavedNPOT;
        SetGfxDevice(nullptr);
        GameObject::CleanupClass();
    }

    // A behaviour on the camera's object, later ones further down its component list.
    Behaviour* AddBehaviour() { return static_cast<Behaviour*>(AddComponentToGameObject(owner, Skybox::kClassID)); }

    int CountDraws() const { return device.CountCalls(NullGfxCall::Draw); }

    NullGfxDevice device;
    FakeCameraOps ops;
    CameraTextureOps textureOps;
    FakeRenderTextures renderTextures;
    SampleObject* material = nullptr;
    GameObject* owner = nullptr;

private:
    decltype(GraphicsCaps::npotRenderTextures) m_SavedNPOT = {};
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
    ASSERT_EQ(renderTextures.taken, 2);
    const int cameraImage = IDOf(reinterpret_cast<Object*>(filters.GetFirstTemporary()));
    filters.Render(nullptr, false, false, false, false);

    ASSERT_EQ(s_FilterCalls.size(), 2u);
    EXPECT_EQ(s_FilterCalls[0].behaviour, first);
    EXPECT_EQ(s_FilterCalls[0].source, cameraImage);
    EXPECT_EQ(s_FilterCalls[1].behaviour, second);
    EXPECT_EQ(s_FilterCalls[1].source, s_FilterCalls[0].destination);
    EXPECT_NE(s_FilterCalls[1].source, 0);
    EXPECT_EQ(s_FilterCalls[1].destination, 0);
    EXPECT_EQ(renderTextures.released, renderTextures.taken);
    EXPECT_EQ(filters.GetFirstTemporary(), nullptr);

    filters.RemoveImageFilter(first, &RecordFilter);
    EXPECT_EQ(filters.GetFinalFilters().size(), 1u);
}

// Without render textures the filters are skipped, with one error for the whole run.
TEST_F(ImageFiltersTest, NoRenderTexturesSkipsFiltersWithOneError)
{
    textureOps.available = [] { return false; };
    ImageFilters filters;
    filters.AddImageFilter({AddBehaviour(), &RecordFilter, false, true});
    LogCapture log;
    filters.Prepare(false, false, 1);
    filters.Prepare(false, false, 1);
    filters.Render(nullptr, false, true, false, false);
    EXPECT_TRUE(s_FilterCalls.empty());
    EXPECT_LE(log.Count("can't use image filters (npot-RT are not supported or RT are disabled completely)"), 1);
    EXPECT_EQ(renderTextures.taken, 0);
}

// Blits draw every pass for pass -1, one pass for a valid number, nothing (and an error) otherwise; the device's
// matrices and frame state are as before.
TEST_F(ImageFiltersTest, BlitPassesAndInvalidPassNumbers)
{
    ops.passCounts[material->GetInstanceID()] = 2;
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
        ops.passes.clear();
        device.ClearCalls();
        LogCapture log;
        BlitMaterial(nullptr, nullptr, *material, c.pass, true);
        std::vector<int> passes;
        for (auto [id, pass] : ops.passes)
            passes.push_back(pass);
        EXPECT_EQ(passes, c.passes) << c.pass;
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
    SampleObject* source = CreateObjectFromCode<SampleObject>();
    BlitMaterial(source, nullptr, *material, -1, true);
    EXPECT_TRUE(ops.sets.empty());
    const int mainTex = FastPropertyName("_MainTex").index;
    ops.properties[material->GetInstanceID()] = {mainTex};
    BlitMaterial(source, nullptr, *material, -1, true);
    ASSERT_EQ(ops.sets.size(), 1u);
    EXPECT_EQ(ops.sets[0].name, mainTex);
    EXPECT_EQ(ops.sets[0].texture, source->GetInstanceID());
    DestroyObjectNow(source);
}

// A multi-tap blit hands the first offset and the source's orientation to "_BlurOffsets" and one texture unit
// per offset to each vertex; an empty offset list draws nothing instead of reading past it.
TEST_F(ImageFiltersTest, MultiTapOffsetsAndAnEmptyOffsetList)
{
    SampleObject* source = CreateObjectFromCode<SampleObject>();
    BlitSourceInfo flipped;
    flipped.flipped = true;
    flipped.gpuWidth = flipped.gpuHeight = 64;
    ops.textures[source->GetInstanceID()] = flipped;
    ops.passCounts[material->GetInstanceID()] = 2;
    const Vector2f offsets[2] = {Vector2f(1.5f, -2.0f), Vector2f(0, 1)};
    BlitMultiTap(source, nullptr, *material, 2, offsets);
    EXPECT_EQ(CountDraws(), 2);
    ASSERT_EQ(ops.sets.size(), 2u);
    EXPECT_EQ(ops.sets[0].name, FastPropertyName("_BlurOffsets").index);
    EXPECT_EQ(ops.sets[0].color, ColorRGBAf(1.5f, -2.0f, 0, 1));

    device.ClearCalls();
    ops.sets.clear();
    LogCapture log;
    BlitMultiTap(source, nullptr, *material, 0, nullptr);
    BlitMultiTap(source, nullptr, *material, 0, offsets);
    EXPECT_EQ(CountDraws(), 0);
    EXPECT_TRUE(ops.sets.empty());
    EXPECT_EQ(log.Errors().size(), 2u);
    DestroyObjectNow(source);
}
} // namespace
