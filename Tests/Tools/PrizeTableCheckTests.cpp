#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Runtime/Scripting/ScriptingStartup.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"

// The build refuses a mystery-box prize table that can never give a prize: rarities, or a rarity's prizes, that
// weigh nothing together.

namespace
{
class PrizeTableCheckTest : public ContentFolderTest
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        m_Content.Write("Build.manifest", "globalManagers: [Settings/ScriptingManager.asset]\n"
                                          "files:\n  boxes.assets: [Prefabs/Boxes.prefab]\n");
        m_Content.Write("Settings/ScriptingManager.asset", "class: ScriptingManager\n"
                                                           "fields: {m_AssemblyNames: [OrrinEngine.dll, "
                                                           "UiToolkit.dll, Game.dll]}\n");
        const std::filesystem::path source = std::filesystem::path(GRUM_SOURCE_DIR) / "Content";
        m_Content.Write("Scripts/RunFlow/MysteryBoxManager.script",
                        ReadWholeFile(source / "Scripts/RunFlow/MysteryBoxManager.script"));
    }
    void TearDown() override { ScriptingSetAssemblyImages({}); }
    ContentBuildResult BuildWith(const std::string& rarities)
    {
        m_Content.Write("Prefabs/Boxes.prefab",
                        "gameObjects:\n  - name: Boxes\n    components:\n      - class: ScriptBehaviour\n"
                        "        fields:\n          m_Script: !ref Scripts/RunFlow/MysteryBoxManager.script\n"
                        "          mysteryBoxPrizes: {m_rarities: {Array: [" + rarities + "]}}\n");
        return Build();
    }
};

TEST_F(PrizeTableCheckTest, WeightlessRaritiesAndPrizesFailTheBuild)
{
    const std::string coins = "{m_Id: MysteryBox_Coin, probability: 2, quantityMin: 1, quantityMax: 5}";
    const ContentBuildResult good = BuildWith("{m_Id: Common, probability: 1, prizes: {Array: [" + coins + "]}}");
    EXPECT_TRUE(good.succeeded) << AllErrors(good);

    const ContentBuildResult weightless =
        BuildWith("{m_Id: Common, probability: 1, prizes: {Array: [" + coins + "]}}, "
                  "{m_Id: Rare, probability: 1, prizes: {Array: [{m_Id: MysteryBox_Gem, probability: 0}]}}");
    EXPECT_FALSE(weightless.succeeded);
    EXPECT_NE(AllErrors(weightless).find("the prizes of the mystery-box rarity 'Rare' weigh nothing together"),
              std::string::npos)
        << AllErrors(weightless);

    const ContentBuildResult nothing = BuildWith("{m_Id: Common, probability: 0, prizes: {Array: [" + coins + "]}}");
    EXPECT_FALSE(nothing.succeeded);
    EXPECT_NE(AllErrors(nothing).find("the mystery-box rarities weigh nothing together"), std::string::npos)
        << AllErrors(nothing);
}
} // namespace
