#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/GameObject.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "Tests/Runtime/Serialize/SerializedFileTestSupport.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/TextureTestDevice.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"
#include "UiToolkit/UIAtlas.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UISpriteData.h"
#include "UiToolkit/UiToolkitImage.h"

namespace
{
using UiToolkit::UIAtlas;
using UiToolkit::UISprite;
using UiToolkit::UISpriteData;

// A box with a bordered outline, a bar with its default border and a padded circle; the build writes them into
// "atlas.assets".
const char kAtlas[] = "padding: 2\n"
                      "sprites:\n"
                      "  - {name: Box, shape: box, width: 18, height: 12, radius: 3, line: 1, border: [4, 3, 5, 2]}\n"
                      "  - {name: Bar, shape: bar, width: 40}\n"
                      "  - {name: Dot, shape: circle, width: 8, height: 8, padding: 1,\n"
                      "     fill: {r: 1, g: 0, b: 0, a: 0.5}}\n";

class UiAtlasContentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        m_Content.Write("Build.manifest", "globalManagers: [Settings/ScriptingManager.asset]\n"
                                          "files:\n  atlas.assets: [UI/Shapes.uiatlas]\n");
        m_Content.Write("Settings/ScriptingManager.asset",
                        "class: ScriptingManager\nfields: {m_AssemblyNames: [OrrinEngine.dll, UiToolkit.dll]}\n");
        const std::filesystem::path source = std::filesystem::path(GRUM_SOURCE_DIR) / "Content";
        for (const char* file : {"Shaders/UI/Unlit-Transparent-Colored.shader",
                                 "Shaders/UI/Unlit-Premultiplied-Colored.shader", "Scripts/UI/UIAtlas.script"})
            m_Content.Write(file, ReadWholeFile(source / file));
        m_Content.Write("UI/Shapes.uiatlas", kAtlas);
    }
    void TearDown() override
    {
        m_Store.reset();
        ScriptingSetAssemblyImages({});
    }
    ContentBuildResult Build()
    {
        ContentBuildOptions options;
        options.contentFolder = m_Content.Path();
        options.outputFolder = m_Data.Path();
        options.builderIdentity = "test";
        return BuildContent(options);
    }
    // The built atlas behaviour, its material and its texture.
    struct Built
    {
        UIAtlas* atlas = nullptr;
        UISprite* sprite = nullptr;
        Orrin::Material* material = nullptr;
        Texture2D* texture = nullptr;
    };
    // The built file in a store of the test's own, on a device that keeps textures.
    Built Load()
    {
        GetGraphicsCaps().maxTextureSize = 2048;
        m_Store = std::make_unique<TestPersistentStore>();
        TestPersistentStore& store = *m_Store;
        Built built;
        // The assemblies the built data names, where the loaded behaviour finds its class.
        ScriptingSetAssemblyImages({OrrinEngine::GetScriptImage(), UiToolkit::GetScriptImage()});
        if (!store.AddFile("atlas.assets", ReadBytes(m_Data / "atlas.assets")))
            return built;
        // Scripts first, awake, as the player loads them, so the behaviour finds its class.
        for (const SerializedObjectEntry& entry : store.GetFile("atlas.assets")->GetObjectTable())
            if (entry.classID == ScriptAsset::kClassID)
                store.Load("atlas.assets", entry.localID)->AwakeFromLoad(kDidLoadFromDisk);
        for (Object* object : store.LoadAll("atlas.assets"))
            if (auto* go = dynamic_pptr_cast<Orrin::GameObject>(object))
            {
                if (auto* behaviour = go->QueryComponent<ScriptBehaviour>())
                {
                    auto* instance = reinterpret_cast<System::Object*>(behaviour->GetInstance());
                    if (std::string(go->GetName()) == "Shapes")
                        built.atlas = static_cast<UIAtlas*>(instance);
                    else
                        built.sprite = static_cast<UISprite*>(instance);
                }
            }
            else if (auto* material = dynamic_pptr_cast<Orrin::Material>(object))
                built.material = material;
            else if (auto* texture = dynamic_pptr_cast<Texture2D>(object))
                built.texture = texture;
        return built;
    }
    // Errors with the content folder's path left out.
    std::string Errors(const ContentBuildResult& result)
    {
        std::string errors;
        for (std::string error : result.errors)
        {
            if (error.rfind(m_Content.Path() + "/", 0) == 0)
                error.erase(0, m_Content.Path().size() + 1);
            errors += error + "\n";
        }
        return errors;
    }

    TempFolder m_Content;
    TempFolder m_Data;
    TextureTestDevice m_Device;
    std::unique_ptr<TestPersistentStore> m_Store;
};

UISpriteData* Find(UIAtlas* atlas, const char* name)
{
    for (int32_t i = 0; i < atlas->mSprites->get_Count(); ++i)
        if (atlas->mSprites->get_Item(i)->name->ToUtf8() == name)
            return atlas->mSprites->get_Item(i);
    return nullptr;
}

// The name in the material's shader source (the shader is parsed only when it awakes on a device).
std::string ShaderName(Orrin::Material* material)
{
    const std::string& text = material->GetShader()->GetScriptText();
    const size_t start = text.find("Shader \"") + 8;
    return text.substr(start, text.find('"', start) - start);
}

// The texel at (x, y) counted from the texture's top, as the sprite records count.
std::vector<int> Texel(Texture2D* texture, int x, int y)
{
    const uint8_t* p = texture->GetRawImageData() +
                       (size_t(texture->GetDataHeight() - 1 - y) * size_t(texture->GetDataWidth()) + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The atlas lands as one game object named after the file: pixel records of every sprite where packing put it
// (tallest first, two texels apart), the borders given or made for the rounded ends, the paddings, and a
// material over the straight-alpha shader whose texture holds the drawn shapes at those places.
TEST_F(UiAtlasContentTest, BuildsPixelRecordsTextureAndMaterial)
{
    ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << Errors(result);
    Built built = Load();
    ASSERT_NE(built.atlas, nullptr);
    ASSERT_NE(built.material, nullptr);
    ASSERT_NE(built.texture, nullptr);
    UIAtlas* atlas = built.atlas;
    EXPECT_EQ(atlas->mCoordinates, UiToolkit::Coordinates::Pixels);
    EXPECT_FLOAT_EQ(atlas->mPixelSize, 1.0f);
    ASSERT_EQ(atlas->mSprites->get_Count(), 3);

    const struct
    {
        const char* name;
        int x, y, width, height, left, bottom, right, top, padding;
    } cases[] = {
        {"Bar", 2, 2, 40, 16, 9, 8, 9, 8, 0},
        {"Box", 44, 2, 18, 12, 4, 3, 5, 2, 0},
        {"Dot", 2, 20, 8, 8, 0, 0, 0, 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UISpriteData* s = Find(atlas, c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ((std::vector<int>{s->x, s->y, s->width, s->height}), (std::vector<int>{c.x, c.y, c.width, c.height}));
        EXPECT_EQ((std::vector<int>{s->borderLeft, s->borderBottom, s->borderRight, s->borderTop}),
                  (std::vector<int>{c.left, c.bottom, c.right, c.top}));
        EXPECT_EQ((std::vector<int>{s->paddingLeft, s->paddingBottom, s->paddingRight, s->paddingTop}),
                  (std::vector<int>(4, c.padding)));
    }

    EXPECT_EQ(built.material->GetTexture(FastPropertyName("_MainTex")), built.texture);
    EXPECT_EQ(ShaderName(built.material), "Unlit/Transparent Colored");
    Texture2D* texture = built.texture;
    EXPECT_EQ(texture->GetDataWidth(), 64);
    EXPECT_EQ(texture->GetDataHeight(), 64);
    ASSERT_NE(texture->GetRawImageData(), nullptr);
    // The dot's centre in its half-transparent red, the empty texel beside it, the box's outline and inside.
    EXPECT_EQ(Texel(texture, 6, 24), (std::vector<int>{255, 0, 0, 128}));
    EXPECT_EQ(Texel(texture, 1, 24)[3], 0);
    EXPECT_EQ(Texel(texture, 54, 2), (std::vector<int>{64, 64, 64, 255}));
    EXPECT_EQ(Texel(texture, 54, 8), (std::vector<int>{255, 255, 255, 255}));
}

// A premultiplied atlas stores colours times their alpha and draws them with the premultiplied shader, which is
// how the atlas behaviour tells; its pixel size is kept.
TEST_F(UiAtlasContentTest, PremultipliesWhenAsked)
{
    m_Content.Write("UI/Shapes.uiatlas", std::string("premultiplied: true\npixelSize: 0.5\n") + kAtlas);
    ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << Errors(result);
    Built built = Load();
    ASSERT_NE(built.atlas, nullptr);
    ASSERT_NE(built.texture, nullptr);
    ASSERT_NE(built.texture->GetRawImageData(), nullptr);
    EXPECT_EQ(Texel(built.texture, 6, 24), (std::vector<int>{128, 0, 0, 128}));
    EXPECT_EQ(ShaderName(built.material), "Unlit/Premultiplied Colored");
    EXPECT_FLOAT_EQ(built.atlas->mPixelSize, 0.5f);
}

// A sprite in a source filled before the atlas's keeps its atlas: every behaviour has its script, and so its
// instance, before any field that refers to one is read.
TEST_F(UiAtlasContentTest, SpritesFilledFirstKeepTheirAtlas)
{
    m_Content.Write("Build.manifest", "globalManagers: [Settings/ScriptingManager.asset]\n"
                                      "files:\n  atlas.assets: [Prefabs/Badge.prefab, UI/Shapes.uiatlas]\n");
    m_Content.Write("Scripts/UI/UISprite.script",
                    ReadWholeFile(std::filesystem::path(GRUM_SOURCE_DIR) / "Content/Scripts/UI/UISprite.script"));
    m_Content.Write("Prefabs/Badge.prefab",
                    "gameObjects:\n  - name: Badge\n    components:\n"
                    "      - class: ScriptBehaviour\n"
                    "        fields: {m_Script: !ref Scripts/UI/UISprite.script, "
                    "mAtlas: !ref UI/Shapes.uiatlas#Shapes:ScriptBehaviour, mSpriteName: Dot}\n");
    ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << Errors(result);
    Built built = Load();
    ASSERT_NE(built.sprite, nullptr);
    ASSERT_NE(built.atlas, nullptr);
    EXPECT_EQ(built.sprite->get_atlas(), built.atlas);
}

// A faulty source fails the build with its place and what is wrong.
TEST_F(UiAtlasContentTest, RefusesFaultySources)
{
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"sprites: [{name: A, colour: red}]\n", "UI/Shapes.uiatlas:1:21: unknown key 'colour'"},
        {"sprites: [{name: A, shape: hexagon}]\n",
         "UI/Shapes.uiatlas:1:28: unknown shape 'hexagon' (box, bar, circle, arrow, tick or icon)"},
        {"sprites: [{name: A}, {name: A}]\n", "UI/Shapes.uiatlas:1:22: a second sprite is named 'A'"},
        {"sprites: [{name: A, width: 8, border: [4, 0, 5, 0]}]\n",
         "UI/Shapes.uiatlas:1:11: the border of 'A' is wider than the sprite"},
        {"sprites: [{name: A, width: 0}]\n", "UI/Shapes.uiatlas:1:28: a number from 1 to 1024 expected"},
        {"sprites: [{name: 'A/B'}]\n",
         "UI/Shapes.uiatlas:1:11: a sprite needs a 'name' of letters, digits, spaces or '-' and '_'"},
        {"sprites: []\n", "UI/Shapes.uiatlas:1:10: 'sprites' is a list of one sprite or more"},
        {"sprites: [{name: A, width: 1024, height: 1024}, {name: B, width: 1024, height: 1024}]\n",
         "UI/Shapes.uiatlas:1:1: the sprites do not fit a texture of 2048 texels a side"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        m_Content.Write("UI/Shapes.uiatlas", c.text);
        ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded);
        EXPECT_EQ(Errors(result), std::string(c.error) + "\n");
    }
}
} // namespace
