/*
 * Each case writes a small content folder, runs the real data build over it and looks at the
 * outcome and the text of the errors. The fixture's set-up writes what all cases share, and
 * BuildWith then writes the one prefab that varies and builds, so a single test can build several
 * times in the same folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Runtime/Scripting/ScriptingStartup.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"

// The build refuses mission sets that the levels past the hero's maximum score multiplier cannot cycle through,
// and sets without their three missions.

namespace
{
class MissionSetCheckTest : public ContentFolderTest
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        m_Content.Write("Build.manifest", "globalManagers: [Settings/ScriptingManager.asset]\n"
                                          "files:\n  missions.assets: [Prefabs/Missions.prefab]\n");
        m_Content.Write("Settings/ScriptingManager.asset", "class: ScriptingManager\n"
                                                           "fields: {m_AssemblyNames: [OrrinEngine.dll, "
                                                           "UiToolkit.dll, Game.dll]}\n");
        // The two scripts are copied from the project's own content, so the prefab's field names
        // have to match what those scripts declare.
        const std::filesystem::path source = std::filesystem::path(GRUM_SOURCE_DIR) / "Content";
        for (const char* script : {"Scripts/MetaGame/MissionManager.script", "Scripts/RunFlow/GrumController.script"})
            m_Content.Write(script, ReadWholeFile(source / script));
    }
    // Leaves scripting without assembly images for whichever test runs next in the process.
    void TearDown() override { ScriptingSetAssemblyImages({}); }
    // Only the last set takes lastMissions; those before it get three missions each. With sets = 4
    // and two missions passed in, sets 1 to 3 are complete and the fourth is short. With sets = 1
    // the only set is the last one.
    ContentBuildResult BuildWith(int maxMultiplier, int sets, const std::string& lastMissions)
    {
        std::string groups;
        for (int i = 0; i < sets; ++i)
            groups += std::string(i == 0 ? "" : ", ") + "{m_debugName: S, m_missions: {Array: [" +
                      (i == sets - 1 ? lastMissions : "{m_param1: 1}, {m_param1: 2}, {m_param1: 3}") + "]}}";
        m_Content.Write("Prefabs/Missions.prefab",
                        "gameObjects:\n  - name: Missions\n    components:\n"
                        "      - class: ScriptBehaviour\n        fields:\n"
                        "          m_Script: !ref Scripts/RunFlow/GrumController.script\n"
                        "          m_maxScoreMultiplier: " + std::to_string(maxMultiplier) + "\n"
                        "      - class: ScriptBehaviour\n        fields:\n"
                        "          m_Script: !ref Scripts/MetaGame/MissionManager.script\n"
                        "          m_missionGroups: {Array: [" + groups + "]}\n");
        return Build();
    }
};

TEST_F(MissionSetCheckTest, TooFewSetsOrMissionsFailTheBuild)
{
    const std::string three = "{m_param1: 1}, {m_param1: 2}, {m_param1: 3}";
    const ContentBuildResult good = BuildWith(2, 3, three);
    EXPECT_TRUE(good.succeeded) << AllErrors(good);

    // Three sets pass with a multiplier of 2, so the case of two sets pins the boundary: as many
    // sets as the multiplier is still too few.
    for (int sets : {2, 1})
    {
        const ContentBuildResult few = BuildWith(2, sets, three);
        EXPECT_FALSE(few.succeeded);
        EXPECT_NE(AllErrors(few).find("there are " + std::to_string(sets) +
                                      " mission sets, but past the maximum score multiplier 2"),
                  std::string::npos)
            << AllErrors(few);
    }

    // Four sets are enough for the multiplier, which leaves the short last set as the reason to
    // fail. The message counts sets from 1.
    const ContentBuildResult short_ = BuildWith(2, 4, "{m_param1: 1}, {m_param1: 2}");
    EXPECT_FALSE(short_.succeeded);
    EXPECT_NE(AllErrors(short_).find("the mission set 4 holds 2 missions instead of 3"), std::string::npos)
        << AllErrors(short_);
}
} // namespace
