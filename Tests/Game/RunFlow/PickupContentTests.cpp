#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The shipped content's tags as the hero reads them: a pickup model placed on the track carries the tag its
// record is found by, and every trigger tag the hero tells apart exists. Tags are numbered by their place in the
// list, so a tag added in the middle renumbers every one after it.

namespace PickupContentTestsLocal
{
namespace fs = std::filesystem;

const fs::path kContent = fs::path(GRUM_SOURCE_DIR) / "Content";
constexpr int kFirstGameTag = 20000;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game's own tags in their order: the entries of the list under "tags:", comments skipped.
std::vector<std::string> GameTags()
{
    std::istringstream in(ReadText(kContent / "Settings/TagManager.asset"));
    std::vector<std::string> tags;
    bool inTags = false;
    const std::regex entry(R"(^    - (\S+)\s*$)");
    for (std::string line; std::getline(in, line);)
    {
        if (line == "  tags:")
        {
            inTags = true;
            continue;
        }
        std::smatch match;
        if (inTags && std::regex_match(line, match, entry))
            tags.push_back(match[1]);
        else if (inTags && line.rfind("    #", 0) != 0)
            break;
    }
    return tags;
}

TEST(PickupContentTest, PlacedPickupModelsCarryTheirRecordsTag)
{
    const std::vector<std::string> tags = GameTags();
    ASSERT_FALSE(tags.empty());
    // The level's pickup records: each placed one names the model the track's slots show.
    const std::string level = ReadText(kContent / "Levels/FirstLevel.scene");
    const std::regex record(R"(\{m_Name: (Pickup_\w+),[^\n]*\n[^\n]*modelPath: (Pickups/[\w.]+))");
    std::map<std::string, std::string> recordOfModel;
    for (std::sregex_iterator it(level.begin(), level.end(), record), end; it != end; ++it)
        recordOfModel[(*it)[2]] = (*it)[1];
    ASSERT_TRUE(recordOfModel.count("Pickups/MysteryBox.model.prefab"));
    for (const auto& [model, name] : recordOfModel)
    {
        SCOPED_TRACE(model);
        std::smatch match;
        const std::string text = ReadText(kContent / "Resources/Core" / model);
        ASSERT_TRUE(std::regex_search(text, match, std::regex(R"(m_Tag: (\d+))")));
        const int index = std::stoi(match[1]) - kFirstGameTag;
        ASSERT_GE(index, 0);
        ASSERT_LT(index, int(tags.size()));
        EXPECT_EQ(tags[size_t(index)], name);
    }
}

TEST(PickupContentTest, EveryTriggerTagTheHeroKnowsExists)
{
    const std::vector<std::string> tags = GameTags();
    for (const char* trigger :
         {"Trigger_RunningMode", "Trigger_Wholepipe", "Trigger_Halfpipe", "Trigger_Knocker", "Trigger_DuckDetection",
          "Trigger_JumpDetection", "Trigger_Boss", "Trigger_SideView", "Trigger_GrindRail", "Trigger_Tutorial",
          "Trigger_EffectsManager", "Trigger_ThemeChange", "Trigger_Tunnel", "Trigger_Duck", "Trigger_Action_Jump"})
        EXPECT_NE(std::find(tags.begin(), tags.end(), trigger), tags.end()) << trigger;
}

}
