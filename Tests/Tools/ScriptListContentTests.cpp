/*
 * Builds a prefab with two scripted components whose lists leave out some fields, and looks at the
 * script objects once the build has filled them. The setup writes the sources, BuildLists runs the
 * build with a callback that copies the values into the fixture, and the test compares the copies.
 * They are taken during the build, so no built file is read back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "Game/RunFlow/PickupManager.h"
#include "Game/Shared/AnimationManager.h"
#include "Game/Shared/AudioPoolClip.h"
#include "Game/Track/Objects/PlaceholderPickupMgr.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"

// The elements a source's list makes keep what their class gives a new object for every field the text leaves
// out, as the component's own fields do; zeros there left a clip entry without a speed standing still.

namespace
{
// Starts at -1, which no expected value equals, so an entry that was never filled in cannot pass
// for a default.
struct ScriptListItem
{
    float speed = -1, blendTime = -1, weighting = -1;
    int32_t loop = -1;
};

// The volumes start at -1 as above, but the appearances start at 0, because there -1 is the
// expected default.
struct ScriptListPickup
{
    float onPickedUpVolume = -1, loopVolume = -1;
    int32_t appearancesPerRunMin = 0;
};

class ScriptListContentTest : public ContentFolderTest
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        m_Content.Write("Build.manifest",
                        "globalManagers: [Settings/ScriptingManager.asset, Settings/ResourceManager.asset]\n"
                        "resources:\n  Prefabs/Lists: Prefabs/Lists.prefab\n");
        m_Content.Write(
            "Settings/ScriptingManager.asset",
            "class: ScriptingManager\nfields: {m_AssemblyNames: [OrrinEngine.dll, UiToolkit.dll, Game.dll]}\n");
        m_Content.Write("Settings/ResourceManager.asset", "class: ResourceManager\n");
        const std::filesystem::path game = std::filesystem::path(GRUM_SOURCE_DIR) / "Content";
        for (const char* script : {"Scripts/Shared/AnimationManager.script", "Scripts/RunFlow/PickupManager.script"})
            m_Content.Write(script, ReadWholeFile((game / script).string()));
        // OnFoot_Cycle leaves out speed, blend time and weighting; OnFoot_Duck leaves out the loop
        // and gives a blend time of 0, which must not be taken for a missing value. The pickup
        // gives one volume and leaves out its loop clip and placing rule entirely, so those must
        // come from the class.
        m_Content.Write("Prefabs/Lists.prefab",
                        "gameObjects:\n  - name: Lists\n    components:\n"
                        "      - class: ScriptBehaviour\n        fields:\n"
                        "          m_Script: !ref Scripts/Shared/AnimationManager.script\n"
                        "          m_AnimationList:\n            Array:\n"
                        "              - {m_Name: OnFoot_Cycle, m_Loop: 2}\n"
                        "              - {m_Name: OnFoot_Duck, m_Speed: 0.5, m_BlendTime: 0, m_variantWeighting: 3}\n"
                        "      - class: ScriptBehaviour\n        fields:\n"
                        "          m_Script: !ref Scripts/RunFlow/PickupManager.script\n"
                        "          m_Pickups:\n            Array:\n"
                        "              - {m_Name: Pickup_Magnet, m_AudioOnPickedUp: {m_Volume: 0.6}}\n");
    }

    // Fills items and magnet as a side effect of the build, so it has to run before they are read.
    // A failed build is reported but does not end the test here.
    void BuildLists()
    {
        ContentBuildOptions options;
        options.contentFolder = m_Content.Path();
        options.outputFolder = m_Data.Path();
        options.builderIdentity = "test";
        // Called for the build's filled objects, of which just the script behaviours of the list
        // prefab matter. The lambda captures by reference, which holds because BuildContent runs
        // before this function returns.
        options.inspectFilled = [&](const std::string& asset, const std::string&, Object& object)
        {
            auto* behaviour = dynamic_cast<ScriptBehaviour*>(&object);
            if (behaviour == nullptr || asset != "Prefabs/Lists.prefab")
                return;
            auto* instance = reinterpret_cast<System::Object*>(behaviour->GetInstance());
            // The prefab's two behaviours both come through here; the cast gives null for an
            // instance of another class, so each one takes its own branch.
            if (auto* manager = ScriptRuntime::As<Game::AnimationManager>(instance);
                manager && manager->m_AnimationList)
                for (int32_t i = 0; i < manager->m_AnimationList->get_Count(); ++i)
                {
                    Game::AnimationItem* item = (*manager->m_AnimationList)[i];
                    // Keyed by name, so two entries with the same name would leave one, and the
                    // count checked in the test would show it.
                    items[ScriptRuntime::ToUtf8(item->m_Name)] = {item->m_Speed, item->m_BlendTime,
                                                                  item->m_variantWeighting, int32_t(item->m_Loop)};
                }
            // Each pickup overwrites magnet, which is enough for a list of one. A nested object
            // that was not made gives -1 for a volume and 0 for the appearances, values the test
            // does not accept.
            if (auto* pickups = ScriptRuntime::As<Game::PickupManager>(instance); pickups && pickups->m_Pickups)
                for (Game::Pickup* pickup : *pickups->m_Pickups)
                    magnet = {pickup->m_AudioOnPickedUp ? pickup->m_AudioOnPickedUp->m_Volume : -1.0f,
                              pickup->m_AudioLoop ? pickup->m_AudioLoop->m_Volume : -1.0f,
                              pickup->m_PlaceholderPickupData ? pickup->m_PlaceholderPickupData->appearancesPerRunMin
                                                              : 0};
        };
        const ContentBuildResult result = BuildContent(options);
        EXPECT_TRUE(result.succeeded) << testing::PrintToString(Errors(result));
    }

    std::map<std::string, ScriptListItem> items;
    ScriptListPickup magnet;
};
} // namespace

// Omitted fields of a list element take the class's defaults (speed 1, blend 0.1 s, weight 1), given ones what the
// text says, also 0; the classes held inside a new element get theirs too (a clip entry's volume 0.5, a placing
// rule's appearances -1 for none).
TEST_F(ScriptListContentTest, NewElementsKeepTheirClassDefaults)
{
    BuildLists();
    // Must stop the test on a wrong count: operator[] on the map would otherwise add a missing
    // name with its -1 values.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items["OnFoot_Cycle"].speed, 1.0f);
    EXPECT_EQ(items["OnFoot_Cycle"].blendTime, 0.1f);
    EXPECT_EQ(items["OnFoot_Cycle"].weighting, 1.0f);
    EXPECT_EQ(items["OnFoot_Cycle"].loop, 2);
    EXPECT_EQ(items["OnFoot_Duck"].speed, 0.5f);
    EXPECT_EQ(items["OnFoot_Duck"].blendTime, 0.0f);
    EXPECT_EQ(items["OnFoot_Duck"].weighting, 3.0f);
    // The loop left out of the text comes out as 0, while the other entry's 2 was given.
    EXPECT_EQ(items["OnFoot_Duck"].loop, 0);
    // This volume is parsed from text, so it is compared with a small tolerance; the loop volume
    // comes from the class and is compared exactly.
    EXPECT_FLOAT_EQ(magnet.onPickedUpVolume, 0.6f);
    EXPECT_EQ(magnet.loopVolume, 0.5f);
    EXPECT_EQ(magnet.appearancesPerRunMin, -1);
}
