#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Game/Screens/UI.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"

// The build refuses a front end whose controller would not find a panel or control it looks up.

namespace
{
class FrontEndNameCheckTest : public ContentFolderTest
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        m_Content.Write("Build.manifest", "globalManagers: [Settings/ScriptingManager.asset]\n"
                                          "files:\n  ui.assets: [Prefabs/Front.prefab]\n");
        m_Content.Write("Settings/ScriptingManager.asset", "class: ScriptingManager\n"
                                                           "fields: {m_AssemblyNames: [OrrinEngine.dll, "
                                                           "UiToolkit.dll, Game.dll]}\n");
        const std::filesystem::path source = std::filesystem::path(GRUM_SOURCE_DIR) / "Content";
        m_Content.Write("Scripts/Screens/UI.script", ReadWholeFile(source / "Scripts/Screens/UI.script"));
        m_Content.Write("Scripts/RunFlow/GameController.script",
                        ReadWholeFile(source / "Scripts/RunFlow/GameController.script"));
    }
    void TearDown() override { ScriptingSetAssemblyImages({}); }
    // "UI Root" holding the controller and an object for every name looked up except the one left out; a
    // "Panel/Child" name is a child of its panel. The run flow's game controller stands beside it unless left out.
    ContentBuildResult BuildWithout(const std::string& leftOut, bool runFlow = true)
    {
        std::string objects;
        int32_t count = 0;
        const char* const* names = Game::UI::RequiredNames(count);
        for (int32_t i = 0; i < count; ++i)
        {
            const std::string name = names[i];
            if (name == leftOut || name.find('/') != std::string::npos)
                continue;
            objects += "      - name: \"" + name + "\"\n        components: [{class: Transform}]\n";
            std::string children;
            for (int32_t j = 0; j < count; ++j)
            {
                const std::string child = names[j];
                if (child != leftOut && child.starts_with(name + "/"))
                    children += "          - name: \"" + child.substr(name.size() + 1) +
                                "\"\n            components: [{class: Transform}]\n";
            }
            if (!children.empty())
                objects += "        children:\n" + children;
        }
        const std::string game = runFlow ? "  - name: Game\n    components:\n      - class: Transform\n"
                                           "      - class: ScriptBehaviour\n"
                                           "        fields: {m_Script: !ref Scripts/RunFlow/GameController.script}\n"
                                         : "";
        m_Content.Write("Prefabs/Front.prefab", "gameObjects:\n" + game +
                                                "  - name: UI Root\n    components: [{class: Transform}]\n"
                                                "    children:\n"
                                                "      - name: Controller\n        components:\n"
                                                "          - class: Transform\n"
                                                "          - class: ScriptBehaviour\n"
                                                "            fields: {m_Script: !ref Scripts/Screens/UI.script}\n" +
                                                    objects);
        return Build();
    }
};

// With every name present the build succeeds; a missing panel, or a missing child below a present panel, fails
// it with the name and the controller's parent.
TEST_F(FrontEndNameCheckTest, MissingPanelsAndChildrenFailTheBuild)
{
    const ContentBuildResult good = BuildWithout("");
    EXPECT_TRUE(good.succeeded) << AllErrors(good);

    for (const char* missing : {"Flash", "Wait/BackButton", "ManagedButton Play"})
    {
        SCOPED_TRACE(missing);
        const ContentBuildResult bad = BuildWithout(missing);
        EXPECT_FALSE(bad.succeeded);
        const std::string errors = AllErrors(bad);
        EXPECT_NE(errors.find(std::string("the front end looks up '") + missing +
                              "', which the scene lacks below 'UI Root'"),
                  std::string::npos)
            << errors;
    }
}
// A developer lab's controller without the run flow shows its own panels: it needs only the fade it shows on
// waking.
TEST_F(FrontEndNameCheckTest, WithoutTheRunFlowOnlyTheFadeIsNeeded)
{
    EXPECT_TRUE(BuildWithout("Flash", false).succeeded);
    const ContentBuildResult bad = BuildWithout("Fade", false);
    EXPECT_FALSE(bad.succeeded);
    EXPECT_NE(AllErrors(bad).find("the front end looks up 'Fade', which the scene lacks below 'UI Root'"),
              std::string::npos)
        << AllErrors(bad);
}
} // namespace
