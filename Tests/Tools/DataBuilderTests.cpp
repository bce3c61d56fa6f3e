#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Renderer/MeshFilter.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Player/EngineModules.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/PreloadData.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/UI/RectTransform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Runtime/Serialize/SerializedFileTestSupport.h"
#include "Tests/Tools/ToolsTestSupport.h"

using Orrin::GameObject;

namespace
{

// Runs the builder with the arguments (already quoted where needed).
RunResult RunBuilder(const std::string& arguments)
{
    return RunCommand(kDataBuilderCommand + " " + arguments);
}

class DataBuilderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!FileExists(kDataBuilderProgram))
            GTEST_SKIP() << "the data builder is not built at " << kDataBuilderProgram;
        RegisterPlayerClasses();
    }
};

// The command line: help, a bad option and a missing output folder, with their statuses.
TEST_F(DataBuilderTest, CommandLine)
{
    RunResult help = RunBuilder("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("Usage: DataBuilder --out DIR [--content DIR] [--cache DIR] [--rebuild] [--developer]\n", 0),
              0u)
        << help.output;
    EXPECT_NE(help.output.find("--help"), std::string::npos);

    RunResult bad = RunBuilder("--frobnicate");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("unknown option '--frobnicate'"), std::string::npos) << bad.output;
    EXPECT_EQ(RunBuilder("").status, 2);
    EXPECT_EQ(RunBuilder("--out").status, 2);
    EXPECT_EQ(RunBuilder("--out=").status, 2);
    EXPECT_EQ(RunBuilder("stray").status, 2);
    EXPECT_EQ(RunBuilder("--out x --content").status, 2);
    EXPECT_EQ(RunBuilder("--out x --rebuild=yes").status, 2);
    RunResult valued = RunBuilder("--out x --developer=1");
    EXPECT_EQ(valued.status, 2);
    EXPECT_NE(valued.output.find("--developer takes no value"), std::string::npos) << valued.output;

    TempFolder folder;
    folder.Write("file", "x");
    EXPECT_EQ(RunBuilder("--out " + (folder / "file") + "/Data").status, 1);
    // A content folder without a manifest is refused with the path it looked for.
    RunResult empty = RunBuilder("--content " + folder.Path() + " --out " + (folder / "Data"));
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.output.find(folder / "Build.manifest"), std::string::npos) << empty.output;
}

// The data built once from the tree's content for the tests below, each reading it back as the player does.
class BuiltDataTest : public DataBuilderTest
{
protected:
    static void SetUpTestSuite()
    {
        if (!FileExists(kDataBuilderProgram))
            return;
        s_Folder = new TempFolder;
        s_Build = RunBuilder("--out=" + (*s_Folder / "Data"));
        s_MainData = ReadBytes(*s_Folder / "Data/mainData");
    }
    static void TearDownTestSuite()
    {
        delete s_Folder;
        s_Folder = nullptr;
        s_MainData.clear();
    }

    void SetUp() override
    {
        DataBuilderTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(s_Build.status, 0) << s_Build.output;
        ASSERT_FALSE(s_MainData.empty());
        m_Log.emplace();
        m_Store.emplace();
        ASSERT_TRUE(m_Store->AddFile("mainData", s_MainData));
        ASSERT_TRUE(m_Store->AddFile("sharedassets0.assets", ReadBytes(Built("sharedassets0.assets"))));
        ASSERT_TRUE(m_Store->AddFile("resources.assets", ReadBytes(Built("resources.assets"))));
        ASSERT_TRUE(m_Store->AddFile(kFirstLevelFile, ReadBytes(Built(kFirstLevelFile))));
        ASSERT_TRUE(m_Store->AddFile(kFirstLevelAssets, ReadBytes(Built(kFirstLevelAssets))));
        ASSERT_TRUE(m_Store->AddFile("orrin default resources", ReadBytes(Built("orrin default resources"))));
    }

    static std::string Built(const std::string& name) { return *s_Folder / ("Data/" + name); }
    std::set<std::string> ExternalsOf(const std::string& name)
    {
        std::set<std::string> names;
        const SerializedFile& file = *m_Store->GetFile(name);
        for (int i = 0; i < file.GetExternalCount(); ++i)
            names.insert(file.GetExternal(i).pathName);
        return names;
    }

    // Every object of "mainData" (the managers and the start scene) and of the first level, and their game objects
    // by name. This store does not awake what it reads, so behaviours find no script class; anything else logged
    // while reading is a fault of the data. (The builder's own check loads them as the player does.)
    void LoadMainData()
    {
        m_Objects = m_Store->LoadAll("mainData");
        for (Object* object : m_Store->LoadAll(kFirstLevelFile))
            m_Objects.push_back(object);
        for (const std::string& message : m_Log->Messages())
            EXPECT_NE(message.find("script"), std::string::npos) << message;
        for (Object* object : m_Objects)
        {
            ASSERT_NE(object, nullptr);
            if (auto* gameObject = dynamic_pptr_cast<GameObject>(object))
                m_ByName[gameObject->GetName()] = gameObject;
        }
    }

    // The last loaded object of the class (the managers are one each).
    template <class T>
    T* Loaded() const
    {
        T* found = nullptr;
        for (Object* object : m_Objects)
            if (auto* cast = dynamic_pptr_cast<T>(object))
                found = cast;
        return found;
    }

    // The text asset the resources' path table gives for the path, which names exactly one.
    template <class T>
    T* LoadedResource(ResourceManager& resources, const char* path)
    {
        ResourceManager::Range range = resources.FindPathRange(path);
        EXPECT_EQ(std::distance(range.first, range.second), 1) << path;
        if (range.first == range.second)
            return nullptr;
        return dynamic_pptr_cast<T>(ResolveObjectPPtr(range.first->second.GetInstanceID()));
    }

    static TempFolder* s_Folder;
    static RunResult s_Build;
    static std::vector<uint8_t> s_MainData;
    // Made after the fixture's set-up, so that only reading the data is watched.
    std::optional<LogCapture> m_Log;
    std::optional<TestPersistentStore> m_Store;
    std::vector<Object*> m_Objects;
    std::map<std::string, GameObject*> m_ByName;
};

TempFolder* BuiltDataTest::s_Folder = nullptr;
RunResult BuiltDataTest::s_Build;
std::vector<uint8_t> BuiltDataTest::s_MainData;

// Every object of "mainData" reads back through the engine's own transfer code with exactly its stored size, and
// the managers are there, one each.
TEST_F(BuiltDataTest, WritesTheObjectsThePlayerReads)
{
    EXPECT_TRUE(FileExists(Built("sharedassets0.assets")));
    EXPECT_FALSE(FileExists(Built("mainData.tmp")));
    EXPECT_TRUE(FileExists(Built("orrin default resources")));
    EXPECT_TRUE(FileExists(Built("Resources/orrin_builtin_extra")));
    // The resource manager's path table names the resources file, the script mapper the built-in shaders and the
    // content's, which the first level's assets hold, and the start scene's script lies with the managers' assets;
    // the first level's track and hero use the built-in primitive meshes.
    EXPECT_EQ(ExternalsOf("mainData"), (std::set<std::string>{"sharedassets0.assets", "resources.assets",
                                                                kFirstLevelAssets, "orrin default resources"}));
    std::multiset<int> classes;
    for (const char* name : {"mainData", kFirstLevelFile})
    {
        SerializedFile& file = *m_Store->GetFile(name);
        std::vector<int> loadable;
        file.CollectLoadableObjectIDs(loadable);
        EXPECT_EQ(loadable.size(), file.GetObjectTable().size()) << name;
        for (const SerializedObjectEntry& entry : file.GetObjectTable())
        {
            classes.insert(entry.classID);
            EXPECT_EQ(entry.byteStart % 4, 0) << name;
        }
    }
    EXPECT_TRUE(ExternalsOf(kFirstLevelFile).count("orrin default resources"));
    for (int manager : {InputManager::kClassID, TagManager::kClassID, TimeManager::kClassID, 98, 129, 141, 30, 47,
                        ResourceManager::kClassID, ScriptMapper::kClassID})
        EXPECT_EQ(classes.count(manager), 1u) << manager;
    // Other subsystems add their own game objects beside the level's skeleton of five.
    EXPECT_GE(classes.count(GameObject::kClassID), 5u);
    // Each has one transform: a plain one, or a rect transform under a canvas, which only a developer build's
    // additions to the level hold.
    EXPECT_EQ(classes.count(UI::RectTransform::kClassID), 0u);
    EXPECT_EQ(classes.count(Transform::kClassID) + classes.count(UI::RectTransform::kClassID),
              classes.count(GameObject::kClassID));
}

// The level's hierarchy comes back linked, with the time manager's settings.
TEST_F(BuiltDataTest, TheLevelsHierarchyReadsBackLinked)
{
    ASSERT_NO_FATAL_FAILURE(LoadMainData());
    for (const char* name : {"World", "Endless Track", "Builder Data", "Hero", "Coin"})
        ASSERT_EQ(m_ByName.count(name), 1u) << name;
    auto transformOf = [&](const char* name) { return m_ByName.at(name)->GetTransformComponent(); };
    EXPECT_EQ(transformOf("World")->GetParent(), nullptr);
    // The track's template, the hero, the camera rig, the track particles, the hero's collision object, the coin
    // and what the floating origin must move with them: the coin sparkle, the coin's ring burst and its sparks, the
    // start dust, the heel dust, the follow trail, the fire wall and the chase's props.
    EXPECT_EQ(transformOf("World")->GetChildrenCount(), 14);
    EXPECT_EQ(transformOf("Endless Track")->GetParent(), transformOf("World"));
    EXPECT_EQ(transformOf("Hero")->GetParent(), transformOf("World"));
    // The track is streamed while playing: the level holds only its controller and the builder's data.
    EXPECT_EQ(transformOf("Builder Data")->GetParent(), transformOf("Endless Track"));
    EXPECT_TRUE(m_ByName.at("Hero")->IsActive());
    // The coin shows the content mesh through its filter and renderer.
    const auto* coinFilter = m_ByName.at("Coin")->QueryComponent<MeshFilter>();
    ASSERT_NE(coinFilter, nullptr);
    EXPECT_NE(coinFilter->GetSharedMeshID(), 0);
    EXPECT_NE(m_ByName.at("Coin")->QueryComponent<MeshRenderer>(), nullptr);

    TimeManager* time = Loaded<TimeManager>();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->GetFixedDeltaTime(), TimeManager::kDefaultFixedTimestep);
}

// Sources write rotations to a few decimals (the first level's token: {0, 0.38, 0, 0.92}); the built level and
// prefabs store unit quaternions.
TEST_F(BuiltDataTest, StoredRotationsAreUnitQuaternions)
{
    ASSERT_NO_FATAL_FAILURE(LoadMainData());
    std::vector<Object*> objects = m_Objects;
    for (Object* object : m_Store->LoadAll("resources.assets"))
        objects.push_back(object);
    int transforms = 0;
    for (Object* object : objects)
        if (auto* transform = dynamic_pptr_cast<Transform>(object))
        {
            ++transforms;
            EXPECT_NEAR(Magnitude(transform->GetLocalRotation()), 1.0f, 1e-6f)
                << transform->GetGameObject().GetName();
        }
    EXPECT_GT(transforms, 100);
}

// The sample resources load through the path table: the text with its bytes past the zero, the prefab with the
// text it depends on, and the English text table by its language code, for the level's text manager.
TEST_F(BuiltDataTest, ResourcesLoadThroughThePathTable)
{
    ASSERT_NO_FATAL_FAILURE(LoadMainData());
    ResourceManager* resources = Loaded<ResourceManager>();
    ASSERT_NE(resources, nullptr);
    auto* text = LoadedResource<TextAsset>(*resources, "Config/Greeting");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetScriptText(), std::string("Hello from the resources!\0\x01\x02", 28));
    auto* prefab = LoadedResource<GameObject>(*resources, "prefabs/pickup");
    ASSERT_NE(prefab, nullptr);
    EXPECT_STREQ(prefab->GetName(), "Pickup");
    EXPECT_NE(prefab->GetTransformComponent(), nullptr);
    auto* table = LoadedResource<TextAsset>(*resources, "en");
    ASSERT_NE(table, nullptr);
    EXPECT_NE(table->GetScriptText().find("\"Yes\": \"Yes\""), std::string::npos);
    EXPECT_EQ(m_ByName.count("Localisation"), 1u);
}

// Shader.Find finds every built-in shader by its name, and the sprite renderers' default material is under the
// local id the built-in table looks it up by.
TEST_F(BuiltDataTest, BuiltInShadersAreFoundByName)
{
    ASSERT_NO_FATAL_FAILURE(LoadMainData());
    ScriptMapper* mapper = Loaded<ScriptMapper>();
    ASSERT_NE(mapper, nullptr);
    for (const char* name :
         {"Hidden/Internal-ErrorShader", "Hidden/BlitCopy", "Hidden/Internal-Clear", "Sprites/Default",
          "Hidden/Camera-DepthTexture", "Hidden/Camera-DepthNormalTexture"})
    {
        Shader* shader = mapper->FindShaderByName(name);
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_NE(shader->GetScriptText().find(std::string("Shader \"") + name + "\""), std::string::npos) << name;
    }
    EXPECT_EQ(mapper->FindShaderByName("Hidden/Missing"), nullptr);
    auto* spriteMaterial = dynamic_pptr_cast<Orrin::Material>(m_Store->Load("orrin default resources", 10754));
    ASSERT_NE(spriteMaterial, nullptr);
    EXPECT_STREQ(spriteMaterial->GetName(), "Sprites-Default.mat");
    EXPECT_EQ(spriteMaterial->GetShaderInstanceID(), mapper->FindShaderByName("Sprites/Default")->GetInstanceID());
}

// The level's materials lie in its shared-assets file: the surfaces' use the content's lit shader with their colour,
// the particles' the particle shaders with their tint, the sky's its gradient shader; the label fonts' and the front
// end's atlas their own, and the magazine's the UI shader.
TEST_F(BuiltDataTest, TheLevelsMaterialsUseTheContentsShaders)
{
    ASSERT_NO_FATAL_FAILURE(LoadMainData());
    ScriptMapper* mapper = Loaded<ScriptMapper>();
    ASSERT_NE(mapper, nullptr);
    Shader* tinted = mapper->FindShaderByName("Grum/Lit");
    ASSERT_NE(tinted, nullptr);
    Shader* additive = mapper->FindShaderByName("Grum/Particles Additive");
    Shader* blended = mapper->FindShaderByName("Grum/Particles Alpha Blended");
    ASSERT_NE(additive, nullptr);
    ASSERT_NE(blended, nullptr);
    const std::map<std::string, Shader*> particleMaterials = {
        {"Sparkle", additive}, {"RingSheet", additive}, {"Flames", additive},
        {"Dust", blended},    {"Splinter", blended}};
    int materials = 0;
    int surfaces = 0;
    int segments = 0;
    std::vector<std::string> fontMaterials;
    for (Object* object : m_Store->LoadAll(kFirstLevelAssets))
        if (auto* material = dynamic_pptr_cast<Orrin::Material>(object))
        {
            ++materials;
            const std::string name = material->GetName();
            if (name == "DroidSansFallback" || name == "Material")
            {
                fontMaterials.push_back(name);
                continue;
            }
            // The magazine's cover, its panels' backdrop and the photo on it draw captures through the UI shader.
            if (name == "MagazineCover" || name == "MagazineBackground" || name == "MagazinePhoto")
            {
                EXPECT_EQ(material->GetShaderInstanceID(), mapper->FindShaderByName("Unlit/Transparent Colored")->GetInstanceID())
                    << name;
                continue;
            }
            // The pause page's backdrop draws its capture whatever alpha the scene left in it.
            if (name == "BlurredBackground")
            {
                EXPECT_EQ(material->GetShaderInstanceID(), mapper->FindShaderByName("Unlit/Opaque Colored")->GetInstanceID());
                continue;
            }
            // The characters' slot pictures, drawn unlit by the avatar camera into the composed skin.
            if (name.rfind("Segment", 0) == 0)
            {
                EXPECT_EQ(material->GetShaderInstanceID(), mapper->FindShaderByName("Grum/Unlit Tinted")->GetInstanceID())
                    << name;
                ++segments;
                continue;
            }
            // The sky's gradients with their far layers (the day's and the night zone's), drawn unlit under the world.
            if (name == "Sky" || name == "SkyNight")
            {
                EXPECT_EQ(material->GetShaderInstanceID(), mapper->FindShaderByName("Grum/Sky")->GetInstanceID()) << name;
                EXPECT_EQ(material->GetSavedProperties().m_Colors.count(FastPropertyName("_HorizonColor")), 1u) << name;
                EXPECT_EQ(material->GetSavedProperties().m_Colors.count(FastPropertyName("_SkylineColor")), 1u) << name;
                continue;
            }
            // The front end's best-score board fades by its colour's alpha.
            if (name == "BestScoreSign")
            {
                EXPECT_EQ(material->GetShaderInstanceID(), mapper->FindShaderByName("Grum/Unlit Fade")->GetInstanceID());
                EXPECT_EQ(material->GetSavedProperties().m_Colors.count(FastPropertyName("_Color")), 1u);
                continue;
            }
            // The cull controller's probe adds nothing to the picture.
            if (name == "CullProbe")
            {
                EXPECT_EQ(material->GetShaderInstanceID(), mapper->FindShaderByName("Grum/Particles Additive")->GetInstanceID());
                EXPECT_EQ(material->GetSavedProperties().m_Colors.count(FastPropertyName("_TintColor")), 1u);
                continue;
            }
            const auto particle = particleMaterials.find(name);
            if (particle == particleMaterials.end())
            {
                ++surfaces;
                EXPECT_EQ(material->GetShaderInstanceID(), tinted->GetInstanceID()) << name;
                EXPECT_EQ(material->GetSavedProperties().m_Colors.count(FastPropertyName("_Color")), 1u);
                // Those without a texture skip the read of the white one; the characters' skin and boards are
                // given theirs by the game, so they keep it.
                const bool textured = material->GetSavedProperties().m_TexEnvs.count(FastPropertyName("_MainTex")) != 0 ||
                                      name == "AvatarSkin" || name == "Skateboard";
                const std::vector<std::string>& keywords = material->GetShaderKeywords();
                EXPECT_EQ(std::count(keywords.begin(), keywords.end(), "GRUM_UNTEXTURED"), textured ? 0 : 1) << name;
                // Those that mirror nothing skip the sky cube's read while the image-based light is on.
                const bool mirrors = material->GetSavedProperties().m_Floats.count(FastPropertyName("_Reflectivity")) != 0;
                EXPECT_EQ(std::count(keywords.begin(), keywords.end(), "GRUM_MATTE"), mirrors ? 0 : 1) << name;
                continue;
            }
            EXPECT_EQ(material->GetShaderInstanceID(), particle->second->GetInstanceID()) << name;
            EXPECT_EQ(material->GetSavedProperties().m_Colors.count(FastPropertyName("_TintColor")), 1u);
        }
    // The characters' skin and their boards', the coin's, the six of the mystery box's scene and prizes and the four
    // of the chase's boss and props and the street end's roofs, beside the ten slot pictures, the pause page's
    // backdrop, the best-score board and the cull controller's probe: the track's pieces and obstacles are resources,
    // loaded as the track streams.
    EXPECT_EQ(segments, 10);
    EXPECT_EQ(surfaces, 14);
    EXPECT_EQ(materials, 40);
    std::sort(fontMaterials.begin(), fontMaterials.end());
    EXPECT_EQ(fontMaterials, (std::vector<std::string>{"DroidSansFallback", "Material", "Material"}));
}

// The build settings list the scenes by content path, stamp the engine's version and hash every native class,
// sorted by class ID; the player settings keep the hardware statistics off and name the game's own bundle (not the
// engine's placeholder, which analytics would report). The level's shared assets begin with
// its preload data, which lists what the level uses from other files.
TEST_F(BuiltDataTest, SettingsListTheLevelsAndPreloadDataWhatTheyUse)
{
    ASSERT_NO_FATAL_FAILURE(LoadMainData());
    BuildSettings* build = Loaded<BuildSettings>();
    PlayerSettings* player = Loaded<PlayerSettings>();
    ASSERT_NE(build, nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(build->levels, (std::vector<std::string>{"Levels/Landing.scene", "Levels/FirstLevel.scene"}));
    EXPECT_EQ(build->version, kEngineVersion);
    ASSERT_FALSE(build->runtimeClassHashes.empty());
    EXPECT_TRUE(std::is_sorted(build->runtimeClassHashes.begin(), build->runtimeClassHashes.end()));
    build->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_NE(build->GetRuntimeClassHash(BuildSettings::kClassID), 0u);
    EXPECT_NE(build->GetRuntimeClassHash(Transform::kClassID), build->GetRuntimeClassHash(GameObject::kClassID));
    EXPECT_EQ(build->GetRuntimeClassHash(ScriptBehaviour::kClassID), 0u);
    // The start scene, then the run's level; the annex that the engine's level-load logger adds is developer data.
    EXPECT_EQ(build->GetLevelName(0), "Landing");
    EXPECT_EQ(build->GetLevelName(1), "FirstLevel");
    EXPECT_EQ(build->GetLevelFileName(1), kFirstLevelFile);
    EXPECT_EQ(build->GetLevelFileName(2), "");
    EXPECT_FALSE(FileExists(Built("level1")));
    EXPECT_FALSE(FileExists(Built("sharedassets2.assets")));
    EXPECT_FALSE(player->enableHWStatistics);
    EXPECT_EQ(player->defaultScreenOrientation, 4);
    EXPECT_EQ(player->iPhoneBundleIdentifier, "com.orringames.grum");
    auto* preload = dynamic_pptr_cast<PreloadData>(m_Store->Load(kFirstLevelAssets, kPreloadDataLocalID));
    ASSERT_NE(preload, nullptr);
    EXPECT_FALSE(preload->m_Assets.empty());
    for (const PPtr<Object>& asset : preload->m_Assets)
        EXPECT_NE(m_Store->PlaceOf(asset.GetInstanceID()).first, kFirstLevelAssets);
}

// A second build finds everything up to date; a full rebuild gives the same bytes.
TEST_F(BuiltDataTest, ASecondBuildIsUpToDateAndARebuildTheSame)
{
    RunResult again = RunBuilder("--out " + (*s_Folder / "Data"));
    ASSERT_EQ(again.status, 0);
    EXPECT_NE(again.output.find("wrote 0 files"), std::string::npos) << again.output;
    ASSERT_EQ(RunBuilder("--rebuild --out " + (*s_Folder / "Data")).status, 0);
    EXPECT_EQ(ReadBytes(Built("mainData")), s_MainData);
    EXPECT_EQ(ReadWholeFile(Built("Info.txt")), ReadWholeFile(std::string(GRUM_SOURCE_DIR) + "/Content/Info.txt"));
}

// Converted shader programs kept in a cache folder make the same data as converting them: a first build fills the
// cache, a second one into another folder reads it back and writes the same bytes, and a damaged or foreign entry is
// converted again rather than trusted.
TEST_F(DataBuilderTest, ConvertedProgramsFromTheCacheMakeTheSameData)
{
    namespace fs = std::filesystem;
    TempFolder folder;
    const std::string cache = folder / "cache";
    const auto build = [&](const std::string& out) {
        return RunCommand(kDataBuilderProgram + " --cache '" + cache + "' --out '" + (folder / out) + "'");
    };
    const RunResult first = build("first");
    ASSERT_EQ(first.status, 0) << first.output;
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(cache))
        entries.push_back(entry.path());
    ASSERT_FALSE(entries.empty());
    const RunResult second = build("second");
    ASSERT_EQ(second.status, 0) << second.output;
    for (const char* file : {"mainData", "sharedassets0.assets", "resources.assets"})
        EXPECT_EQ(ReadBytes(folder / (std::string("second/") + file)), ReadBytes(folder / (std::string("first/") + file)))
            << file;

    // Every entry cut short, and one replaced by another's bytes under its name: each is read as missing.
    std::sort(entries.begin(), entries.end());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        std::string bytes = ReadWholeFile(entries[i].string());
        if (i == 0 && entries.size() > 1)
            bytes = ReadWholeFile(entries[1].string()) + "x";
        else
            bytes.resize(bytes.size() / 2);
        folder.Write(fs::relative(entries[i], folder.Path()).string(), bytes);
    }
    const RunResult damaged = build("third");
    ASSERT_EQ(damaged.status, 0) << damaged.output;
    for (const char* file : {"mainData", "sharedassets0.assets", "resources.assets"})
        EXPECT_EQ(ReadBytes(folder / (std::string("third/") + file)), ReadBytes(folder / (std::string("first/") + file)))
            << file;
}
} // namespace
