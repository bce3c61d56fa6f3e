/*
 * Builds small content folders around one prefab, Prefabs/Boxes.prefab, and checks whether the
 * build accepts it and which errors it reports. The fixture writes the manifest, the scripting
 * manager and the scripts the prefab refers to; each test then writes the prefab and builds,
 * several times over in the same folder. Every test starts from a prefab that must pass, so the
 * later failures come from the part that was changed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "Runtime/Scripting/ScriptingStartup.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"

// The build refuses a mystery-box prize table that can never give a prize: rarities, or a rarity's prizes, that
// weigh nothing together; and prize scenes that lack what the pages show by name.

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
        // The prefabs below name these scripts by the same paths in their m_Script references, so
        // the copies keep the game's folder layout.
        for (const char* script : {"MysteryBoxManager", "CharacterManager", "GrumController"})
        {
            const std::string path = std::string("Scripts/RunFlow/") + script + ".script";
            m_Content.Write(path, ReadWholeFile(source / path));
        }
    }
    // The images are set through a free function, outside the fixture, so they are emptied here
    // rather than left for the next test.
    void TearDown() override { ScriptingSetAssemblyImages({}); }
    // Takes the inside of a YAML flow list: one mapping, or several joined by commas, without the
    // outer brackets. Each call overwrites the prefab of the call before, so a result depends on
    // its own argument and the fixture's files.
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
    // Weighs 2, so a rarity holding it can give a prize; the cases below bring a total to zero
    // elsewhere.
    const std::string coins = "{m_Id: MysteryBox_Coin, probability: 2, quantityMin: 1, quantityMax: 5}";
    const ContentBuildResult good = BuildWith("{m_Id: Common, probability: 1, prizes: {Array: [" + coins + "]}}");
    EXPECT_TRUE(good.succeeded) << AllErrors(good);

    // Rare weighs 1 and can be drawn, but its prizes add up to 0. Common is in order beside it,
    // which shows that one good rarity does not excuse another.
    const ContentBuildResult weightless =
        BuildWith("{m_Id: Common, probability: 1, prizes: {Array: [" + coins + "]}}, "
                  "{m_Id: Rare, probability: 1, prizes: {Array: [{m_Id: MysteryBox_Gem, probability: 0}]}}");
    EXPECT_FALSE(weightless.succeeded);
    EXPECT_NE(AllErrors(weightless).find("the prizes of the mystery-box rarity 'Rare' weigh nothing together"),
              std::string::npos)
        << AllErrors(weightless);

    // The reverse case: the prizes weigh 2, but the rarities add up to 0, so none could be drawn.
    const ContentBuildResult nothing = BuildWith("{m_Id: Common, probability: 0, prizes: {Array: [" + coins + "]}}");
    EXPECT_FALSE(nothing.succeeded);
    EXPECT_NE(AllErrors(nothing).find("the mystery-box rarities weigh nothing together"), std::string::npos)
        << AllErrors(nothing);
}
// A token prize shows the current character's "Token_{name}", and the hunt page the scene's "Grum_Token": each
// missing one is named, with the character it lacks.
TEST_F(PrizeTableCheckTest, PrizeScenesHoldWhatThePagesShow)
{
    // Writes each name as a list entry indented by ten spaces, which fits under both "children:"
    // keys of the prefab below; a change of indentation there has to be made here too.
    auto children = [](std::initializer_list<const char*> names) {
        std::string text;
        for (const char* name : names)
            text += std::string("          - name: ") + name + "\n            components:\n"
                    "              - class: Transform\n";
        return text;
    };
    // Puts the three scripts on one object, Boxes, with two children that they refer to by path
    // within the same prefab: TokenPrize as the reward model of the token prize, and Scene as the
    // cutscene. The arguments are the children of those two. The character list holds Grum and
    // Zandor, so a complete TokenPrize needs a token for both.
    auto build = [this](const std::string& tokens, const std::string& sceneChildren) {
        m_Content.Write(
            "Prefabs/Boxes.prefab",
            "gameObjects:\n  - name: Boxes\n    components:\n      - class: Transform\n"
            "      - class: ScriptBehaviour\n        fields:\n"
            "          m_Script: !ref Scripts/RunFlow/MysteryBoxManager.script\n"
            "          mysteryBoxPrizes: {m_rarities: {Array: [{m_Id: Common, probability: 1, prizes: {Array: ["
            "{m_Id: MysteryBox_Token, probability: 1, quantityMin: 1, quantityMax: 2, "
            "m_rewardModel: !ref Prefabs/Boxes.prefab#Boxes/TokenPrize}]}}]}}\n"
            "      - class: ScriptBehaviour\n        fields:\n"
            "          m_Script: !ref Scripts/RunFlow/CharacterManager.script\n"
            "          m_CharacterList: {Array: [{m_Name: Grum}, {m_Name: Zandor}]}\n"
            "      - class: ScriptBehaviour\n        fields:\n"
            "          m_Script: !ref Scripts/RunFlow/GrumController.script\n"
            "          m_CutsceneMysteryBox: !ref Prefabs/Boxes.prefab#Boxes/Scene\n"
            "    children:\n      - name: TokenPrize\n        components:\n          - class: Transform\n"
            "        children:\n" + tokens +
            "      - name: Scene\n        components:\n          - class: Transform\n        children:\n" +
            sceneChildren);
        return Build();
    };
    const ContentBuildResult good = build(children({"Token_Grum", "Token_Zandor"}),
                                          children({"Mystery_Box", "Grum_Token", "OpenEffect"}));
    EXPECT_TRUE(good.succeeded) << AllErrors(good);

    // Leaves out one name on each side, Token_Zandor and Grum_Token. Both errors are expected from
    // this single build, so the check must go on after its first finding.
    const ContentBuildResult lacking = build(children({"Token_Grum"}), children({"Mystery_Box", "OpenEffect"}));
    EXPECT_FALSE(lacking.succeeded);
    const std::string errors = AllErrors(lacking);
    EXPECT_NE(errors.find("the token prize 'TokenPrize' has no 'Token_Zandor' for the character Zandor"), std::string::npos)
        << errors;
    // Grum's token is present, so an error naming it would mean that the check reports characters
    // that lack nothing.
    EXPECT_EQ(errors.find("'Token_Grum'"), std::string::npos) << errors;
    EXPECT_NE(errors.find("the mystery-box scene 'Scene' lacks its child 'Grum_Token'"), std::string::npos) << errors;
}
} // namespace
