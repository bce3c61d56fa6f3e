/*
 * Builds a one-prefab content folder twice, first with names that exist and then with misspelt
 * ones, and looks for the errors in the result. The fixture writes the parts that stay the same,
 * while its build helper puts the method and member names under test into the prefab's text. Both
 * builds share the same content and output folders, so the second prefab replaces the first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Runtime/Scripting/ScriptingStartup.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"

// The build looks up the names that UI delegates and property references in the data reach.

namespace
{
class UiNameCheckTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        m_Content.Write("Build.manifest", "globalManagers: [Settings/ScriptingManager.asset]\n"
                                          "files:\n  ui.assets: [Prefabs/Button.prefab]\n");
        m_Content.Write("Settings/ScriptingManager.asset",
                        "class: ScriptingManager\nfields: {m_AssemblyNames: [OrrinEngine.dll, UiToolkit.dll]}\n");
        const std::filesystem::path source = std::filesystem::path(GRUM_SOURCE_DIR) / "Content";
        // These are the four scripts that the prefab's behaviours refer to, so a behaviour added
        // there needs its script copied here too.
        for (const char* file : {"Scripts/UI/UIButton.script", "Scripts/UI/TweenScale.script",
                                 "Scripts/UI/UIWidget.script", "Scripts/UI/PropertyBinding.script"})
            m_Content.Write(file, ReadWholeFile(source / file));
    }
    void TearDown() override { ScriptingSetAssemblyImages({}); }
    // The order of the components matters, because references pick a behaviour by its index:
    // without an index they reach the first, UIWidget, and [1] reaches TweenScale. The method name
    // goes into the first delegate only. The member name goes into two places, the parameter of
    // the second delegate and the source of the binding, while 'Play' and 'height' stay fixed as
    // names that exist.
    ContentBuildResult Build(const std::string& method, const std::string& member)
    {
        m_Content.Write("Prefabs/Button.prefab",
                        "gameObjects:\n  - name: Button\n    components:\n"
                        "      - class: ScriptBehaviour\n"
                        "        fields: {m_Script: !ref Scripts/UI/UIWidget.script}\n"
                        "      - class: ScriptBehaviour\n"
                        "        fields: {m_Script: !ref Scripts/UI/TweenScale.script}\n"
                        "      - class: ScriptBehaviour\n"
                        "        fields:\n"
                        "          m_Script: !ref Scripts/UI/UIButton.script\n"
                        "          onClick: {Array: [{mTarget: !ref \"#Button:ScriptBehaviour[1]\", mMethodName: " +
                            method +
                        "}, {mTarget: !ref \"#Button:ScriptBehaviour[1]\", mMethodName: Play, mParameters: {Array: [{obj: "
                        "!ref \"#Button:ScriptBehaviour\", field: " + member + "}]}}]}\n"
                        "      - class: ScriptBehaviour\n"
                        "        fields:\n"
                        "          m_Script: !ref Scripts/UI/PropertyBinding.script\n"
                        "          source: {mTarget: !ref \"#Button:ScriptBehaviour\", mName: " + member + "}\n"
                        "          target: {mTarget: !ref \"#Button:ScriptBehaviour\", mName: height}\n");
        ContentBuildOptions options;
        options.contentFolder = m_Content.Path();
        options.outputFolder = m_Data.Path();
        options.builderIdentity = "test";
        return BuildContent(options);
    }
    // Puts each error on its own line in one string, so a test can search for a message whatever
    // its position in the list.
    static std::string Joined(const ContentBuildResult& result)
    {
        std::string all;
        for (const std::string& error : result.errors)
            all += error + "\n";
        return all;
    }

    TempFolder m_Content;
    TempFolder m_Data;
};

// Names the classes expose build; a method the delegate's target does not declare, and a member that its
// reference's target or its parameter's source does not expose, fail the build, each with the behaviour's class
// and field.
TEST_F(UiNameCheckTest, DelegatesAndReferencesReachExistingNames)
{
    const ContentBuildResult good = Build("PlayForward", "width");
    EXPECT_TRUE(good.succeeded) << Joined(good);

    // Two misspellings give three messages: 'PlayFarward' fails in the first delegate, and 'widht'
    // fails both as the binding's source and as the parameter passed to 'Play'.
    const ContentBuildResult bad = Build("PlayFarward", "widht");
    EXPECT_FALSE(bad.succeeded);
    const std::string errors = Joined(bad);
    EXPECT_NE(errors.find("'UIButton.onClick' calls 'PlayFarward', which TweenScale does not declare"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("'PropertyBinding.source' names 'widht', no public field or property of UIWidget"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("'UIButton.onClick' reads 'widht' for 'Play', no public field or property of UIWidget"),
              std::string::npos)
        << errors;
    // The messages are matched without their place, so this checks separately that the prefab's
    // path is reported.
    EXPECT_NE(errors.find("Prefabs/Button.prefab:"), std::string::npos) << errors;
}
} // namespace
