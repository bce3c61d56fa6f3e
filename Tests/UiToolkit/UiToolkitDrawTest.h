#pragma once

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "Tests/Support/ShaderTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"
#include "UiToolkit/UIDrawCall.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UITexture.h"

#include <filesystem>
#include <string>
#include <vector>

// Panels, widgets and draw calls on the toolkit's own shaders from the game's content, on a null device that
// keeps textures.
class UiToolkitDrawTest : public UiToolkitSceneTest, protected ShaderTestEnvironment
{
protected:
    void SetUp() override
    {
        UiToolkitSceneTest::SetUp();
        Start();
        const std::filesystem::path folder = std::filesystem::path(GRUM_SOURCE_DIR) / "Content/Shaders/UI";
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".shader")
                MakeShader(ContentSource(("Shaders/UI/" + entry.path().filename().string()).c_str()));
    }
    // The toolkit destroys at the end of a frame: the panels go first and two frames take their draw calls,
    // meshes and materials, so that no test sees those of another.
    void TearDown() override
    {
        // Widgets that have not started yet join (or make) their panels first; made roots go with their widgets.
        Step();
        DestroyMadeRoots();
        std::vector<UiToolkit::UIPanel*> panels;
        for (int32_t i = 0; i < UiToolkit::UIPanel::get_list()->size; ++i)
            panels.push_back((*UiToolkit::UIPanel::get_list())[i]);
        for (UiToolkit::UIPanel* panel : panels)
            panel->set_enabled(false);
        // Draw calls of panels that never started.
        UiToolkit::UIDrawCall::ReleaseAll();
        Step(2);
        UiToolkitSceneTest::TearDown();
        Stop();
    }

    static OrrinEngine::Shader* FindShader(const char* name)
    {
        return OrrinEngine::Shader::Find(System::String::New(name));
    }
    OrrinEngine::Material* NewMaterial(const char* shader = "Unlit/Transparent Colored", const char* name = "Mat")
    {
        auto* material = ScriptRuntime::New<OrrinEngine::Material>(FindShader(shader));
        material->set_name(System::String::New(name));
        // A texture widget without a texture draws nothing.
        material->set_mainTexture(NewTexture(4, 4));
        Own(ScriptingObjectToNative<Orrin::Material>(reinterpret_cast<ScriptingObjectPtr>(material)));
        return material;
    }
    OrrinEngine::Texture* NewTexture(int width, int height)
    {
        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        Own(texture);
        EXPECT_TRUE(texture->InitTexture(width, height, TextureFormat::RGBA32));
        return reinterpret_cast<OrrinEngine::Texture*>(GetOrCreateScriptingWrapper(texture));
    }
    UiToolkit::UIPanel* AddPanel(const char* name, OrrinEngine::Transform* parent = nullptr, int depth = 0)
    {
        UiToolkit::UIPanel* panel = AddComponentOn<UiToolkit::UIPanel>(name, parent);
        panel->set_depth(depth);
        return panel;
    }
    // A texture widget drawn with the material (and its texture), or without one with the default shader over the
    // texture.
    UiToolkit::UITexture* AddTexture(const char* name, OrrinEngine::Transform* parent, OrrinEngine::Material* material,
                                     int depth = 0, OrrinEngine::Texture* texture = nullptr)
    {
        UiToolkit::UITexture* w = AddComponentOn<UiToolkit::UITexture>(name, parent);
        w->mWidth = 20;
        w->mHeight = 20;
        w->mDepth = depth;
        w->mMat = material;
        w->mTexture = texture;
        return w;
    }
    static std::vector<UiToolkit::UIDrawCall*> DrawCalls(UiToolkit::UIPanel* panel)
    {
        std::vector<UiToolkit::UIDrawCall*> calls;
        for (int32_t i = 0; i < panel->drawCalls->size; ++i)
            calls.push_back((*panel->drawCalls)[i]);
        return calls;
    }
    static std::vector<int> Queues(UiToolkit::UIPanel* panel)
    {
        std::vector<int> queues;
        for (UiToolkit::UIDrawCall* dc : DrawCalls(panel))
            queues.push_back(dc->get_renderQueue());
        return queues;
    }

    TextureTestDevice device;
};
