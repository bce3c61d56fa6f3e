#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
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

// The data built from the tree's content is what the player reads: every object of "mainData" reads back
// through the engine's own transfer code with exactly its stored size, the managers are there, and the level's
// hierarchy comes back linked. A second build finds everything up to date; a full rebuild gives the same bytes.
TEST_F(DataBuilderTest, WritesTheDataThePlayerReads)
{
    TempFolder folder;
    RunResult run = RunBuilder("--out=" + (folder / "Data"));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<uint8_t> mainData = ReadBytes(folder / "Data/mainData");
    ASSERT_FALSE(mainData.empty());
    EXPECT_TRUE(FileExists(folder / "Data/sharedassets0.assets"));
    EXPECT_FALSE(FileExists(folder / "Data/mainData.tmp"));
    EXPECT_TRUE(FileExists(folder / "Data/orrin default resources"));
    EXPECT_TRUE(FileExists(folder / "Data/Resources/orrin_builtin_extra"));

    LogCapture log;
    TestPersistentStore store;
    ASSERT_TRUE(store.AddFile("mainData", mainData));
    ASSERT_TRUE(store.AddFile("sharedassets0.assets", ReadBytes(folder / "Data/sharedassets0.assets")));
    SerializedFile& file = *store.GetFile("mainData");
    // The resource manager's path table names the resources file, the script mapper the built-in shaders, and
    // the level's track and hero use the built-in primitive meshes.
    EXPECT_EQ(file.GetExternalCount(), 3);
    ASSERT_TRUE(store.AddFile("resources.assets", ReadBytes(folder / "Data/resources.assets")));
    ASSERT_TRUE(store.AddFile("orrin default resources", ReadBytes(folder / "Data/orrin default resources")));
    std::vector<int> loadable;
    file.CollectLoadableObjectIDs(loadable);
    EXPECT_EQ(loadable.size(), file.GetObjectTable().size());
    std::multiset<int> classes;
    for (const SerializedObjectEntry& entry : file.GetObjectTable())
    {
        classes.insert(entry.classID);
        EXPECT_EQ(entry.byteStart % 4, 0);
    }
    for (int manager : {InputManager::kClassID, TagManager::kClassID, TimeManager::kClassID, 98, 129, 141, 30, 47,
                        ResourceManager::kClassID, ScriptMapper::kClassID})
        EXPECT_EQ(classes.count(manager), 1u) << manager;
    // Other subsystems add their own game objects beside the level's skeleton of five.
    EXPECT_GE(classes.count(GameObject::kClassID), 5u);
    // Each has one transform: a plain one, or a rect transform under the level's canvases.
    EXPECT_GE(classes.count(UI::RectTransform::kClassID), 1u);
    EXPECT_EQ(classes.count(Transform::kClassID) + classes.count(UI::RectTransform::kClassID),
              classes.count(GameObject::kClassID));

    std::vector<Object*> objects = store.LoadAll("mainData");
    // This store does not awake what it reads, so behaviours find no script class; anything else logged
    // while reading is a fault of the data. (The builder's own check loads them as the player does.)
    for (const std::string& message : log.Messages())
        EXPECT_NE(message.find("script"), std::string::npos) << message;
    std::map<std::string, GameObject*> byName;
    for (Object* object : objects)
    {
        ASSERT_NE(object, nullptr);
        if (auto* gameObject = dynamic_pptr_cast<GameObject>(object))
            byName[gameObject->GetName()] = gameObject;
    }
    for (const char* name : {"World", "Endless Track", "Builder Data", "Hero", "Coin"})
        ASSERT_EQ(byName.count(name), 1u) << name;
    auto transformOf = [&](const char* name) { return byName.at(name)->GetTransformComponent(); };
    EXPECT_EQ(transformOf("World")->GetParent(), nullptr);
    // The track's template, the hero, the camera rig, the hero's collision object, the coin and the track
    // particles.
    EXPECT_EQ(transformOf("World")->GetChildrenCount(), 6);
    EXPECT_EQ(transformOf("Endless Track")->GetParent(), transformOf("World"));
    EXPECT_EQ(transformOf("Hero")->GetParent(), transformOf("World"));
    // The track is streamed while playing: the level holds only its controller and the builder's data.
    EXPECT_EQ(transformOf("Builder Data")->GetParent(), transformOf("Endless Track"));
    EXPECT_TRUE(byName.at("Hero")->IsActive());
    // The coin shows the content mesh through its filter and renderer.
    const auto* coinFilter = byName.at("Coin")->QueryComponent<MeshFilter>();
    ASSERT_NE(coinFilter, nullptr);
    EXPECT_NE(coinFilter->GetSharedMeshID(), 0);
    EXPECT_NE(byName.at("Coin")->QueryComponent<MeshRenderer>(), nullptr);

    TimeManager* time = nullptr;
    for (Object* object : objects)
        if (auto* manager = dynamic_pptr_cast<TimeManager>(object))
            time = manager;
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->GetFixedDeltaTime(), TimeManager::kDefaultFixedTimestep);

    // The sample resources load through the path table: the text with its bytes past the zero, the prefab
    // with the text it depends on.
    ResourceManager* resources = nullptr;
    for (Object* object : objects)
        if (auto* manager = dynamic_pptr_cast<ResourceManager>(object))
            resources = manager;
    ASSERT_NE(resources, nullptr);
    ResourceManager::Range greeting = resources->FindPathRange("Config/Greeting");
    ASSERT_EQ(std::distance(greeting.first, greeting.second), 1);
    auto* text = dynamic_pptr_cast<TextAsset>(ResolveObjectPPtr(greeting.first->second.GetInstanceID()));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetScriptText(), std::string("Hello from the resources!\0\x01\x02", 28));
    ResourceManager::Range pickup = resources->FindPathRange("prefabs/pickup");
    ASSERT_EQ(std::distance(pickup.first, pickup.second), 1);
    auto* prefab = dynamic_pptr_cast<GameObject>(ResolveObjectPPtr(pickup.first->second.GetInstanceID()));
    ASSERT_NE(prefab, nullptr);
    EXPECT_STREQ(prefab->GetName(), "Pickup");
    EXPECT_NE(prefab->GetTransformComponent(), nullptr);
    // The English text table loads by its language code, for the level's text manager.
    ResourceManager::Range english = resources->FindPathRange("en");
    ASSERT_EQ(std::distance(english.first, english.second), 1);
    auto* table = dynamic_pptr_cast<TextAsset>(ResolveObjectPPtr(english.first->second.GetInstanceID()));
    ASSERT_NE(table, nullptr);
    EXPECT_NE(table->GetScriptText().find("\"Yes\": \"Yes\""), std::string::npos);
    EXPECT_EQ(byName.count("Localisation"), 1u);

    // Shader.Find finds every built-in shader by its name.
    ScriptMapper* mapper = nullptr;
    for (Object* object : objects)
        if (auto* found = dynamic_pptr_cast<ScriptMapper>(object))
            mapper = found;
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
    // The sprite renderers' default material, under the local id the built-in table looks it up by.
    auto* spriteMaterial = dynamic_pptr_cast<Orrin::Material>(store.Load("orrin default resources", 10754));
    ASSERT_NE(spriteMaterial, nullptr);
    EXPECT_STREQ(spriteMaterial->GetName(), "Sprites-Default.mat");
    EXPECT_EQ(spriteMaterial->GetShaderInstanceID(), mapper->FindShaderByName("Sprites/Default")->GetInstanceID());
    // So does the content's shader, which the first level's materials use with their saved values.
    Shader* tinted = mapper->FindShaderByName("Grum/Lit");
    ASSERT_NE(tinted, nullptr);
    // The level's materials lie in its shared-assets file: the surfaces' use the lit shader with their colour,
    // the particles' and the trail's the particle shaders with their tint; the label fonts' and the front end's
    // atlas their own, and the magazine's the UI shader.
    Shader* additive = mapper->FindShaderByName("Grum/Particles Additive");
    Shader* blended = mapper->FindShaderByName("Grum/Particles Alpha Blended");
    ASSERT_NE(additive, nullptr);
    ASSERT_NE(blended, nullptr);
    const std::map<std::string, Shader*> particleMaterials = {
        {"Sparkle", additive}, {"RingSheet", additive}, {"Trail", additive}, {"Flames", additive},
        {"Dust", blended},    {"Splinter", blended}};
    int materials = 0;
    int surfaces = 0;
    std::vector<std::string> fontMaterials;
    for (Object* object : store.LoadAll("sharedassets0.assets"))
        if (auto* material = dynamic_pptr_cast<Orrin::Material>(object))
        {
            ++materials;
            const std::string name = material->GetName();
            if (name == "DroidSansFallback" || name == "Material")
            {
                fontMaterials.push_back(name);
                continue;
            }
            // The magazine's cover, its panels' backdrop, the photo on it and the avatar portrait draw captures through
            // the UI shader.
            if (name == "MagazineCover" || name == "MagazineBackground" || name == "MagazinePhoto" ||
                name == "AvatarPortrait")
            {
                EXPECT_EQ(material->GetShaderInstanceID(), mapper->FindShaderByName("Unlit/Transparent Colored")->GetInstanceID())
                    << name;
                continue;
            }
            const auto particle = particleMaterials.find(name);
            if (particle == particleMaterials.end())
            {
                ++surfaces;
                EXPECT_EQ(material->GetShaderInstanceID(), tinted->GetInstanceID()) << name;
                EXPECT_EQ(material->GetSavedProperties().m_Colors.count(FastPropertyName("_Color")), 1u);
                continue;
            }
            EXPECT_EQ(material->GetShaderInstanceID(), particle->second->GetInstanceID()) << name;
            EXPECT_EQ(material->GetSavedProperties().m_Colors.count(FastPropertyName("_TintColor")), 1u);
        }
    // The characters' ten slot materials and their boards', the coin's, the six of the mystery box's scene and
    // prizes and the four of the chase's boss and props: the track's pieces and obstacles are resources, loaded as
    // the track streams.
    EXPECT_EQ(surfaces, 22);
    EXPECT_EQ(materials, 35);
    std::sort(fontMaterials.begin(), fontMaterials.end());
    EXPECT_EQ(fontMaterials, (std::vector<std::string>{"DroidSansFallback", "Material", "Material"}));

    // The build settings list the scenes by content path, stamp the engine's version and hash every native
    // class, sorted by class ID; the player settings keep the hardware statistics off. The level's shared
    // assets begin with its preload data, which lists what the level uses from other files.
    BuildSettings* build = nullptr;
    PlayerSettings* player = nullptr;
    for (Object* object : objects)
    {
        if (auto* found = dynamic_pptr_cast<BuildSettings>(object))
            build = found;
        if (auto* found = dynamic_pptr_cast<PlayerSettings>(object))
            player = found;
    }
    ASSERT_NE(build, nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(build->levels, (std::vector<std::string>{"Levels/FirstLevel.scene", "Levels/LightmappedAnnex.scene"}));
    EXPECT_EQ(build->version, kEngineVersion);
    ASSERT_FALSE(build->runtimeClassHashes.empty());
    EXPECT_TRUE(std::is_sorted(build->runtimeClassHashes.begin(), build->runtimeClassHashes.end()));
    build->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_NE(build->GetRuntimeClassHash(BuildSettings::kClassID), 0u);
    EXPECT_NE(build->GetRuntimeClassHash(Transform::kClassID), build->GetRuntimeClassHash(GameObject::kClassID));
    EXPECT_EQ(build->GetRuntimeClassHash(ScriptBehaviour::kClassID), 0u);
    EXPECT_EQ(build->GetLevelName(0), "FirstLevel");
    EXPECT_EQ(build->GetLevelFileName(1), "level0");
    EXPECT_TRUE(FileExists(folder / "Data/level0"));
    EXPECT_TRUE(FileExists(folder / "Data/sharedassets1.assets"));
    EXPECT_FALSE(player->enableHWStatistics);
    EXPECT_EQ(player->defaultScreenOrientation, 4);
    auto* preload = dynamic_pptr_cast<PreloadData>(store.Load("sharedassets0.assets", kPreloadDataLocalID));
    ASSERT_NE(preload, nullptr);
    EXPECT_FALSE(preload->m_Assets.empty());
    for (const PPtr<Object>& asset : preload->m_Assets)
        EXPECT_NE(store.PlaceOf(asset.GetInstanceID()).first, "sharedassets0.assets");

    RunResult again = RunBuilder("--out " + (folder / "Data"));
    ASSERT_EQ(again.status, 0);
    EXPECT_NE(again.output.find("wrote 0 files"), std::string::npos) << again.output;
    ASSERT_EQ(RunBuilder("--rebuild --out " + (folder / "Data")).status, 0);
    EXPECT_EQ(ReadBytes(folder / "Data/mainData"), mainData);
    EXPECT_EQ(ReadWholeFile(folder / "Data/Info.txt"), ReadWholeFile(std::string(GRUM_SOURCE_DIR) + "/Content/Info.txt"));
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
    for (const char* file : {"mainData", "sharedassets0.assets", "resources.assets", "level0"})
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
