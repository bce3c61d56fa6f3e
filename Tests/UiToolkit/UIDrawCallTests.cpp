#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Shaders/Material.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/UiToolkit/UiToolkitDrawTest.h"
#include "UiToolkit/UIDrawCall.h"
#include "UiToolkit/UIPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Draw calls: the mesh built from a run's quads, the shared index buffers, the clipping shader chosen for the
// panels above, the clip parameters set before rendering, and the pool they live in.

namespace UIDrawCallTestsLocal
{
using OrrinEngine::Color32;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;
using UiToolkit::Clipping;
using UiToolkit::UIDrawCall;
using UiToolkit::UIPanel;

class UIDrawCallTest : public UiToolkitDrawTest
{
protected:
    UIDrawCall* NewDrawCall(UIPanel* panel, OrrinEngine::Material* material)
    {
        UIDrawCall* dc = UIDrawCall::Create(panel, material, nullptr, nullptr);
        dc->panel = panel;
        return dc;
    }
    static void Fill(UIDrawCall* dc, int vertices, int colours)
    {
        for (int i = 0; i < vertices; ++i)
        {
            dc->verts->Add(Vector3(float(i), 0, 0));
            dc->uvs->Add(Vector2());
        }
        for (int i = 0; i < colours; ++i)
            dc->cols->Add(Color32(255, 255, 255, 255));
    }
    static std::vector<int> Indices(UIDrawCall* dc)
    {
        ScriptRuntime::ArrayOf<int32_t>* indices = dc->mMesh->get_triangles();
        return std::vector<int>(indices->Data(), indices->Data() + indices->get_Length());
    }
    static int CountObjects(int classID, const char* prefix)
    {
        std::vector<Object*> objects;
        Object::CollectObjectsOfClass(classID, &objects, false);
        int count = 0;
        for (Object* object : objects)
            count += std::string(object->GetName()).rfind(prefix, 0) == 0;
        return count;
    }
};

// Quads become two triangles each; counts that disagree or reach 65000 vertices are refused with their number,
// and the lists are emptied either way.
TEST_F(UIDrawCallTest, GeometryOfQuads)
{
    UIPanel* panel = AddPanel("Panel");
    UIDrawCall* dc = NewDrawCall(panel, NewMaterial());
    Fill(dc, 8, 8);
    dc->UpdateGeometry(2);
    EXPECT_EQ(Indices(dc), (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    EXPECT_EQ(dc->get_triangles(), 4);
    EXPECT_EQ(dc->verts->size, 0);
    EXPECT_EQ(dc->cols->size, 0);
    EXPECT_EQ(dc->mMesh->get_name()->ToUtf8(), "[DORU] Mat");

    const struct
    {
        int vertices, colours;
        const char* error;
        int triangles;
    } cases[] = {
        {7, 7, "UIWidgets must fill the buffer with 4 vertices per quad. Found 7", 4},
        {8, 7, "UIWidgets must fill the buffer with 4 vertices per quad. Found 8", 4},
        {0, 0, "UIWidgets must fill the buffer with 4 vertices per quad. Found 0", 4},
        {65000, 65000, "Too many vertices on one panel: 65000", 0},
        {64996, 64996, nullptr, 32498},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        Fill(dc, c.vertices, c.colours);
        dc->UpdateGeometry(1);
        if (c.error != nullptr)
        {
            EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error});
            EXPECT_EQ(dc->mMesh->get_vertexCount(), 0) << c.error;
        }
        else
        {
            EXPECT_TRUE(log.Errors().empty());
            EXPECT_EQ(dc->mMesh->get_vertexCount(), c.vertices);
            EXPECT_EQ(Indices(dc).size(), size_t(c.vertices / 2 * 3));
        }
        EXPECT_EQ(dc->get_triangles(), c.triangles) << c.vertices;
        EXPECT_EQ(dc->verts->size, 0);
        EXPECT_EQ(dc->uvs->size, 0);
        EXPECT_EQ(dc->cols->size, 0);
    }
}

// Index buffers are shared by length; the cache keeps eleven lengths and drops the oldest for the twelfth.
TEST_F(UIDrawCallTest, IndexBufferCache)
{
    // Lengths no other test uses, so the cache holds nothing else once twelve went in.
    std::vector<ScriptRuntime::ArrayOf<int32_t>*> buffers;
    for (int quads = 1001; quads <= 1012; ++quads)
        buffers.push_back(UIDrawCall::GenerateCachedIndexBuffer(quads * 4, quads * 6));
    EXPECT_EQ(UIDrawCall::GenerateCachedIndexBuffer(1002 * 4, 1002 * 6), buffers[1]);
    EXPECT_EQ(UIDrawCall::GenerateCachedIndexBuffer(1012 * 4, 1012 * 6), buffers[11]);
    ScriptRuntime::ArrayOf<int32_t>* again = UIDrawCall::GenerateCachedIndexBuffer(1001 * 4, 1001 * 6);
    EXPECT_NE(again, buffers[0]);
    EXPECT_EQ(std::vector<int>(again->Data() + 6, again->Data() + 12), (std::vector<int>{4, 5, 6, 6, 7, 4}));
    EXPECT_EQ(again->Data()[1001 * 6 - 1], 1000 * 4);
}

// The material a draw call renders with carries the shader of its clip state: the number of soft-clipping
// panels from its own up, a mask, or the plain base when there are more regions than any variant reads.
TEST_F(UIDrawCallTest, ClippingShaderFollowsThePanelsAbove)
{
    const struct
    {
        const char* baseShader;
        std::vector<Clipping> panels;
        const char* shader;
    } cases[] = {
        {"Unlit/Transparent Colored", {Clipping::None}, "Unlit/Transparent Colored"},
        {"Unlit/Transparent Colored", {Clipping::SoftClip}, "Hidden/Unlit/Transparent Colored 1"},
        {"Unlit/Transparent Colored", {Clipping::SoftClip, Clipping::None, Clipping::SoftClip},
         "Hidden/Unlit/Transparent Colored 2"},
        {"Unlit/Transparent Colored", {Clipping::SoftClip, Clipping::SoftClip, Clipping::SoftClip},
         "Hidden/Unlit/Transparent Colored 3"},
        {"Unlit/Transparent Colored", {Clipping::ConstrainButDontClip}, "Unlit/Transparent Colored"},
        {"Unlit/Transparent Colored", {Clipping::TextureMask}, "Hidden/Unlit/Transparent Colored (TextureClip)"},
        {"Hidden/Unlit/Transparent Colored 2", {Clipping::SoftClip}, "Hidden/Unlit/Transparent Colored 1"},
        {"Unlit/Premultiplied Colored (SoftClip)", {Clipping::None}, "Unlit/Premultiplied Colored"},
        {"Unlit/Text", {Clipping::SoftClip, Clipping::SoftClip}, "Hidden/Unlit/Text 2"},
        {"Unlit/Text", {Clipping::SoftClip, Clipping::SoftClip, Clipping::SoftClip, Clipping::SoftClip},
         "Unlit/Transparent Colored"},
    };
    for (const auto& c : cases)
    {
        OrrinEngine::Transform* parent = nullptr;
        UIPanel* panel = nullptr;
        UIPanel* top = nullptr;
        for (Clipping clipping : c.panels)
        {
            panel = AddPanel("Panel", parent);
            top = top != nullptr ? top : panel;
            panel->set_clipping(clipping);
            parent = panel->get_transform().Get();
        }
        Step();
        UIDrawCall* dc = NewDrawCall(panel, NewMaterial(c.baseShader));
        Fill(dc, 4, 4);
        dc->UpdateGeometry(1);
        ASSERT_NE(dc->get_dynamicMaterial(), nullptr);
        EXPECT_EQ(dc->get_dynamicMaterial()->get_shader()->get_name()->ToUtf8(), c.shader) << c.baseShader;
        EXPECT_EQ(dc->get_dynamicMaterial()->get_name()->ToUtf8(), "[DORU] Mat");
        UIDrawCall::Destroy(dc);
        OrrinEngine::Object::DestroyImmediate(top->get_gameObject().Get());
    }
}

// Before it renders, the draw call hands every clipping panel's region to its material, nearest first: the
// region in the panel's space, the sharpness (1000 on an axis without softness) and the turn of the panel; the
// fourth region's range is named "_ClipRange4".
TEST_F(UIDrawCallTest, ClipRegionsReachTheMaterial)
{
    OrrinEngine::Transform* parent = nullptr;
    std::vector<UIPanel*> panels;
    for (int i = 0; i < 4; ++i)
    {
        UIPanel* panel = AddPanel("Panel", parent);
        panel->set_clipping(Clipping::SoftClip);
        panel->set_baseClipRegion(Vector4(0, 0, 200.0f - 20.0f * float(i), 100));
        panel->set_clipSoftness(Vector2(i == 0 ? 0.0f : 10.0f, 5));
        parent = panel->get_transform().Get();
        panels.push_back(panel);
    }
    panels[1]->get_transform()->set_localPosition(Vector3(30, 0, 0));
    panels[3]->get_transform()->set_localRotation(OrrinEngine::Quaternion::Euler(0, 0, 90));
    Step();
    UIDrawCall* dc = NewDrawCall(panels[3], NewMaterial());
    Fill(dc, 4, 4);
    dc->UpdateGeometry(1);
    dc->OnWillRenderObject();
    OrrinEngine::Material* m = dc->get_dynamicMaterial();
    auto vector = [m](const char* name) { return m->GetVector(System::String::New(name)); };
    // Nearest first: the turned innermost panel (140 wide), then its parents out to the outermost (200 wide, no
    // softness in x), whose centre lies 30 to the left of the innermost panel's origin and which is turned -90
    // degrees from it.
    EXPECT_EQ(vector("_ClipRange0"), Vector4(0, 0, 1.0f / 70.0f, 1.0f / 50.0f));
    EXPECT_EQ(vector("_ClipArgs0"), Vector4(7, 10, 0, 1));
    const Vector4 outer = vector("_ClipRange4");
    EXPECT_NEAR(outer.x, 0.3f, 1e-5f);
    EXPECT_NEAR(outer.y, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(outer.z, 1.0f / 100.0f);
    EXPECT_FLOAT_EQ(outer.w, 1.0f / 50.0f);
    const Vector4 args = vector("_ClipArgs3");
    EXPECT_EQ(args.x, 1000.0f);
    EXPECT_EQ(args.y, 10.0f);
    EXPECT_NEAR(args.z, 1.0f, 1e-6f);
    EXPECT_NEAR(args.w, 0.0f, 1e-6f);
    EXPECT_FALSE(m->HasProperty(System::String::New("_ClipRange3")));
    UIDrawCall::Destroy(dc);
}

// Draw calls go back to the pool with their meshes; the last panel to go takes every draw call, mesh and material
// the toolkit made with it, pooled ones included.
TEST_F(UIDrawCallTest, NothingOutlivesTheLastPanel)
{
    std::vector<Object*> before;
    Object::CollectObjectsOfClass(Orrin::GameObject::kClassID, &before, false);
    // The test's own five objects stay.
    const int objectsAfter = int(before.size()) + 5;
    UIPanel* first = AddPanel("First");
    UIPanel* second = AddPanel("Second");
    OrrinEngine::Material* m = NewMaterial();
    OrrinEngine::Material* n = NewMaterial();
    AddTexture("A", first->get_transform().Get(), m, 0);
    AddTexture("B", first->get_transform().Get(), n, 1);
    AddTexture("C", second->get_transform().Get(), m, 0);
    Step();
    EXPECT_EQ(UIDrawCall::get_activeList()->size, 3);
    EXPECT_EQ(CountObjects(Orrin::Material::kClassID, "[DORU] "), 3);

    // What the toolkit destroys goes at the end of the frame.
    first->set_enabled(false);
    EXPECT_EQ(UIDrawCall::get_activeList()->size, 1);
    EXPECT_EQ(UIDrawCall::get_inactiveList()->size, 2);
    Step();
    EXPECT_EQ(CountObjects(Orrin::Material::kClassID, "[DORU] "), 1);
    EXPECT_EQ(CountObjects(Mesh::kClassID, "[DORU] "), 3);

    first->set_enabled(true);
    Step();
    EXPECT_EQ(UIDrawCall::get_inactiveList()->size, 0);
    EXPECT_EQ(CountObjects(Mesh::kClassID, "[DORU] "), 3);

    first->set_enabled(false);
    second->set_enabled(false);
    EXPECT_EQ(UIDrawCall::get_activeList()->size, 0);
    EXPECT_EQ(UIDrawCall::get_inactiveList()->size, 0);
    Step();
    EXPECT_EQ(CountObjects(Mesh::kClassID, "[DORU] "), 0);
    EXPECT_EQ(CountObjects(Orrin::Material::kClassID, "[DORU] "), 0);
    std::vector<Object*> drawCalls;
    Object::CollectObjectsOfClass(Orrin::GameObject::kClassID, &drawCalls, false);
    EXPECT_EQ(int(drawCalls.size()), objectsAfter);
}

}
