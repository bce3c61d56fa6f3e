#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Tests/Support/BuiltPrograms.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"

// Developer data: the manifest's developer section joins only a developer build, and release data refuses the
// overlay and the other developer components wherever they stand.

namespace
{
namespace fs = std::filesystem;

const char* const kDeveloperManifest = "globalManagers: [Settings/ScriptingManager.asset]\n"
                                       "levels: [Levels/Run.scene]\n"
                                       "developer:\n"
                                       "  additions:\n"
                                       "    Levels/Run.scene: Developer/Tools.scene\n"
                                       "  levels: [Developer/Lab.scene]\n";

class DeveloperDataTest : public ContentFolderTest
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        m_Content.Write("Settings/ScriptingManager.asset",
                        "class: ScriptingManager\nfields: {m_AssemblyNames: [OrrinEngine.dll, Vorrel.dll, Game.dll]}\n");
        for (const auto& [name, assembly] : {std::pair{"Vorrel", "Vorrel.dll"}, {"ParticleSpawner", "Game.dll"}})
            m_Content.Write(std::string("Scripts/") + name + ".script",
                            std::string("class: ScriptAsset\nfields: {m_ClassName: ") + name +
                                ", m_Namespace: \"\", m_AssemblyName: " + assembly + "}\n");
        m_Content.Write("Levels/Run.scene", "gameObjects:\n  - name: Hero Stand-in\n");
        m_Content.Write("Developer/Tools.scene", Scene("Overlay Object", "Vorrel"));
        m_Content.Write("Developer/Lab.scene", Scene("Lab Spawner", "ParticleSpawner"));
        m_Content.Write("Build.manifest", kDeveloperManifest);
    }
    void TearDown() override { ScriptingSetAssemblyImages({}); }

    static std::string Scene(const std::string& object, const std::string& script)
    {
        return "gameObjects:\n  - name: " + object + "\n    components:\n      - class: ScriptBehaviour\n" +
               "        fields: {m_Script: !ref Scripts/" + script + ".script}\n";
    }
    ContentBuildResult BuildAs(bool developer)
    {
        ContentBuildOptions options;
        options.contentFolder = m_Content.Path();
        options.outputFolder = developer ? m_DeveloperData.Path() : m_Data.Path();
        options.developer = developer;
        options.builderIdentity = "test";
        return BuildContent(options);
    }
    static std::string Joined(const std::vector<std::string>& lines)
    {
        std::string all;
        for (const std::string& line : lines)
            all += line + "\n";
        return all;
    }

    TempFolder m_DeveloperData;
};

// The release build leaves the developer section out; the developer build loads the tools with the run's level
// (in its file, "mainData") and adds the lab as a level of its own.
TEST_F(DeveloperDataTest, OnlyADeveloperBuildTakesTheDeveloperSection)
{
    const ContentBuildResult release = BuildAs(false);
    ASSERT_TRUE(release.succeeded) << Joined(Errors(release));
    EXPECT_FALSE(FileExists(m_Data / "level0"));
    EXPECT_EQ(ReadWholeFile(m_Data / "mainData").find("Overlay Object"), std::string::npos);

    const ContentBuildResult developer = BuildAs(true);
    ASSERT_TRUE(developer.succeeded) << Joined(developer.errors);
    const std::string mainData = ReadWholeFile(m_DeveloperData / "mainData");
    EXPECT_NE(mainData.find("Hero Stand-in"), std::string::npos);
    EXPECT_NE(mainData.find("Overlay Object"), std::string::npos);
    EXPECT_NE(ReadWholeFile(m_DeveloperData / "level0").find("Lab Spawner"), std::string::npos);
}

// A developer component in release data fails the build at its place, whether the level or a resource holds
// it; a developer build takes it.
TEST_F(DeveloperDataTest, ReleaseDataRefusesDeveloperComponents)
{
    m_Content.Write("Levels/Run.scene", Scene("Stray Overlay", "Vorrel"));
    m_Content.Write("Prefabs/Lab.prefab", Scene("Stray Spawner", "ParticleSpawner"));
    m_Content.Write("Build.manifest", std::string(kDeveloperManifest).append("resources:\n  Lab: Prefabs/Lab.prefab\n"));
    const ContentBuildResult release = BuildAs(false);
    EXPECT_FALSE(release.succeeded);
    const std::string errors = Joined(Errors(release));
    for (const char* expected : {"Levels/Run.scene:4:", "Prefabs/Lab.prefab:4:"})
        EXPECT_NE(errors.find(expected), std::string::npos) << errors;
    for (const char* name : {"'Vorrel'", "'ParticleSpawner'"})
        EXPECT_NE(errors.find(std::string(name) + " is a developer component: release data cannot hold it"),
                  std::string::npos)
            << errors;

    const ContentBuildResult developer = BuildAs(true);
    EXPECT_TRUE(developer.succeeded) << Joined(developer.errors);
}

// The developer section is checked as the rest of the manifest is: an addition to a level the build does not
// have and an unknown key are errors of the manifest.
TEST_F(DeveloperDataTest, ManifestMistakesInTheDeveloperSection)
{
    struct
    {
        const char* section;
        const char* error;
    } const cases[] = {
        {"developer:\n  additions:\n    Levels/Other.scene: Developer/Tools.scene\n",
         "the developer addition to 'Levels/Other.scene' names no level"},
        {"developer:\n  extras: [Developer/Tools.scene]\n", "unknown key 'extras'"},
        {"developer:\n  additions:\n    ../Run.scene: Developer/Tools.scene\n",
         "'../Run.scene' is no path inside the content folder"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.section);
        m_Content.Write("Build.manifest", std::string("globalManagers: [Settings/ScriptingManager.asset]\n"
                                                      "levels: [Levels/Run.scene]\n") +
                                              c.section);
        const ContentBuildResult developer = BuildAs(true);
        EXPECT_FALSE(developer.succeeded);
        const std::string errors = Joined(developer.errors);
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    }
}

// The game's own content: its release data holds no overlay (the build's check passes), and in its developer
// data three touches in the side and top strips open the overlay over the run.
TEST(DeveloperRunTest, ThreeTouchesOpenTheOverlayInADeveloperRun)
{
    if (!FileExists(kGrumProgram) || !FileExists(kDataBuilderProgram))
        GTEST_SKIP() << "grum or the data builder is not built in " << GRUM_BUILD_DIR;
    TempFolder folder;
    const RunResult built = RunCommand(kDataBuilderCommand + " --developer --out '" + (folder / "Data") + "'");
    ASSERT_EQ(built.status, 0) << built.output;
    folder.Write("gesture.input", "3.0 tap 5 333 0.3\n3.0 tap 370 333 0.3\n3.0 tap 187 5 0.3\n");
    const RunResult run =
        RunCommand("XDG_CONFIG_HOME='" + folder / "config" + "' XDG_DATA_HOME='" + folder / "saves" +
                   "' XDG_CACHE_HOME='" + folder / "cache" + "' " + kGrumProgram + " --null-gfx --frames 120 --data '" +
                   folder / "Data" + "' --input '" + folder / "gesture.input" + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t opened = run.output.find("[Vorrel] Opened");
    ASSERT_NE(opened, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[Vorrel] Opened", opened + 1), std::string::npos) << "opened once";
}
} // namespace

// The engine's test loggers are developer components too: a release level that holds one fails its build, so
// their lines never reach a player's run.
TEST_F(DeveloperDataTest, ReleaseDataRefusesTheTestLoggers)
{
    std::string level = "gameObjects:\n";
    for (const char* name : {"LifecycleLogger", "ResourceLoadLogger", "LevelLoadLogger", "ClothTearLogger",
                             "Contact2DLogger", "PluginMessageLogger", "AnimatedBindingLogger",
                             "ParticleCollisionLogger"})
    {
        m_Content.Write(std::string("Scripts/") + name + ".script",
                        std::string("class: ScriptAsset\nfields: {m_ClassName: ") + name +
                            ", m_Namespace: OrrinEngine, m_AssemblyName: OrrinEngine.dll}\n");
        level += std::string("  - name: ") + name + "\n    components:\n      - class: ScriptBehaviour\n" +
                 "        fields: {m_Script: !ref Scripts/" + name + ".script}\n";
    }
    m_Content.Write("Levels/Run.scene", level);
    const ContentBuildResult release = BuildAs(false);
    EXPECT_FALSE(release.succeeded);
    const std::string errors = Joined(Errors(release));
    for (const char* name : {"'LifecycleLogger'", "'ResourceLoadLogger'", "'LevelLoadLogger'", "'ClothTearLogger'",
                             "'Contact2DLogger'", "'PluginMessageLogger'", "'AnimatedBindingLogger'",
                             "'ParticleCollisionLogger'"})
        EXPECT_NE(errors.find(std::string(name) + " is a developer component: release data cannot hold it"),
                  std::string::npos)
            << errors;
    const ContentBuildResult developer = BuildAs(true);
    EXPECT_TRUE(developer.succeeded) << Joined(developer.errors);
}
