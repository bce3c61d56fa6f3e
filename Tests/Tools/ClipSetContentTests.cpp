#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Quaternion.h"
#include "Tests/Runtime/Serialize/SerializedFileTestSupport.h"
#include "Tests/Tools/ToolsTestSupport.h"

// Clip sets: one legacy clip per set and move, every rest bone keyed at every key (the key's pose, else the set's,
// else the rest); swatches: plain pictures with a band of rows. Sources they cannot stand for fail the build at
// their place.

namespace
{
const char kClipSetSource[] = R"(sampleRate: 20
rest:
  Root: {position: {y: 1}}
  Root/Arm: {position: {x: 0.5}}
poses:
  Up: {Root/Arm: {rotation: {x: 90}}}
  Low: {Root: {position: {y: 0.5}}}
moves:
  Wave: {wrap: Loop, keys: [[0, rest], [0.5, Up], [1, rest]]}
  Drop: {keys: [[0, Low]]}
sets:
  Board: {pose: Low, moves: [Wave]}
  OnFoot: {moves: [Wave, {Cycle: Drop}]}
)";

class ClipSetContentTest : public ContentFolderTest
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        m_Content.Write("Settings/ResourceManager.asset", "class: ResourceManager\n");
        m_Content.Write("Faces/Eyes.swatch", "width: 4\nheight: 6\ncolour: {r: 1, g: 0.5, b: 0}\n"
                                             "band: {from: 2, to: 3, colour: {r: 0, g: 0, b: 1, a: 0.5}}\n");
    }

    std::vector<std::string> BuildWith(const std::string& clipSet)
    {
        m_Content.Write("Rig/Moves.clipset", clipSet);
        m_Content.Write("Build.manifest", "globalManagers: [Settings/ResourceManager.asset]\n"
                                          "resources:\n  Moves: Rig/Moves.clipset\n  Eyes: Faces/Eyes.swatch\n");
        const ContentBuildResult result = Build();
        if (!result.succeeded)
            return Errors(result);
        m_File = ReadBytes(m_Data.Path() + "/resources.assets");
        EXPECT_TRUE(m_Store.AddFile("resources.assets", m_File));
        for (Object* object : m_Store.LoadAll("resources.assets"))
        {
            m_Loaded.push_back(object->GetName());
            if (auto* clip = dynamic_pptr_cast<AnimationClip>(object))
                m_Clips[clip->GetName()] = clip;
            if (auto* texture = dynamic_pptr_cast<Texture2D>(object))
                m_Texture = texture;
        }
        return {};
    }

    std::vector<uint8_t> m_File;
    TestPersistentStore m_Store;
    std::map<std::string, AnimationClip*> m_Clips;
    std::vector<std::string> m_Loaded;
    Texture2D* m_Texture = nullptr;
};

// Each set's clips under "{set}_{clip}", legacy, with the move's wrap; a bone the key leaves alone takes the set's
// pose, else its rest; rotations from degrees, and a renamed move under its set's clip name.
TEST_F(ClipSetContentTest, EverySetAndMoveBecomesAKeyedLegacyClip)
{
    ASSERT_EQ(BuildWith(kClipSetSource), std::vector<std::string>());
    ASSERT_EQ(m_Clips.size(), 3u) << testing::PrintToString(m_Loaded);
    for (const char* name : {"Board_Wave", "OnFoot_Wave", "OnFoot_Cycle"})
        ASSERT_EQ(m_Clips.count(name), 1u) << name;
    AnimationClip& board = *m_Clips["Board_Wave"];
    EXPECT_EQ(board.GetAnimationType(), AnimationClip::kLegacy);
    EXPECT_EQ(board.GetWrapMode(), 2);
    EXPECT_EQ(m_Clips["OnFoot_Cycle"]->GetWrapMode(), 1);
    ASSERT_EQ(board.GetPositionCurves().size(), 2u);
    ASSERT_EQ(board.GetRotationCurves().size(), 2u);
    const auto& root = board.GetPositionCurves()[0];
    EXPECT_EQ(root.path, "Root");
    ASSERT_EQ(root.curve.GetKeyCount(), 3);
    // The set's pose lowers the root at every key of the board's wave; on foot it stands at its rest.
    EXPECT_FLOAT_EQ(root.curve.GetKey(1).value.y, 0.5f);
    EXPECT_FLOAT_EQ(m_Clips["OnFoot_Wave"]->GetPositionCurves()[0].curve.GetKey(1).value.y, 1.0f);
    EXPECT_FLOAT_EQ(board.GetPositionCurves()[1].curve.GetKey(2).value.x, 0.5f);
    const auto& arm = board.GetRotationCurves()[1];
    EXPECT_EQ(arm.path, "Root/Arm");
    EXPECT_FLOAT_EQ(arm.curve.GetKey(1).time, 0.5f);
    EXPECT_NEAR(arm.curve.GetKey(1).value.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(arm.curve.GetKey(1).value.w, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(arm.curve.GetKey(0).value.w, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(m_Clips["OnFoot_Cycle"]->GetPositionCurves()[0].curve.GetKey(0).value.y, 0.5f);
}

// The swatch: its size, its colour and the band's rows in the second colour.
TEST_F(ClipSetContentTest, SwatchesArePlainPicturesWithABand)
{
    ASSERT_EQ(BuildWith(kClipSetSource), std::vector<std::string>());
    ASSERT_NE(m_Texture, nullptr);
    ASSERT_EQ(m_Texture->GetDataWidth(), 4);
    std::vector<ColorRGBA32> texels(24);
    ASSERT_TRUE(m_Texture->GetPixels32(0, texels.data()));
    for (int y : {0, 1, 4, 5})
        EXPECT_EQ(texels[size_t(y * 4)], ColorRGBA32(255, 128, 0, 255)) << y;
    for (int y : {2, 3})
        EXPECT_EQ(texels[size_t(y * 4 + 3)], ColorRGBA32(0, 0, 255, 128)) << y;
}

// What a clip set gets wrong is refused with a message at its place.
TEST_F(ClipSetContentTest, BadSourcesFailAtTheirPlace)
{
    const struct
    {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"  Up: {Root/Arm:", "  Up: {Root/Leg:", "Rig/Moves.clipset:6:8: 'Root/Leg' is not a bone of the rest pose"},
        {"[0.5, Up]", "[0.5, Side]", "Rig/Moves.clipset:9:46: no pose named 'Side'"},
        {"[1, rest]", "[0.5, rest]", "Rig/Moves.clipset:9:51: key times rise"},
        {"wrap: Loop", "wrap: Often", "Rig/Moves.clipset:9:16: the wrap is Once, Loop, PingPong or ClampForever"},
        {"moves: [Wave, {Cycle", "moves: [Run, {Cycle", "Rig/Moves.clipset:13:20: no move named 'Run'"},
        {"{Cycle: Drop}", "{Wave: Drop}", "Rig/Moves.clipset:1:1: the clip 'OnFoot_Wave' is asked for twice"},
        {"{y: 0.5}}}", "{y: half}}}", "Rig/Moves.clipset:7:30: 'half' is not a number"},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.to);
        std::string source = kClipSetSource;
        source.replace(source.find(entry.from), std::string(entry.from).size(), entry.to);
        const std::vector<std::string> errors = BuildWith(source);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front(), entry.message);
    }
}
// The board and the rail do not follow the hips: every key of every move on them keeps both soles where the
// set's stance puts them, on the deck, whatever the legs and hips do.
TEST_F(ClipSetContentTest, OnTheBoardTheSolesStayOnTheDeck)
{
    std::ifstream file(std::string(GRUM_SOURCE_DIR) + "/Content/Characters/Moves.clipset");
    std::stringstream source;
    source << file.rdbuf();
    ASSERT_EQ(BuildWith(source.str()), std::vector<std::string>());
    const std::string hips = "SquashStretchRoot/Hips";
    // The sole's height under the root at a key: hips, then the leg, then the foot below it.
    auto soleAt = [&](AnimationClip& clip, int key, const std::string& side) {
        std::map<std::string, Vector3f> positions;
        std::map<std::string, Quaternionf> rotations;
        for (const auto& curve : clip.GetPositionCurves())
            positions[curve.path] = curve.curve.GetKey(key).value;
        for (const auto& curve : clip.GetRotationCurves())
            rotations[curve.path] = curve.curve.GetKey(key).value;
        const std::string leg = hips + "/" + side + "Leg", foot = leg + "/" + side + "Foot";
        const Vector3f inHips = positions[leg] + rotations[leg] * positions[foot];
        return (positions["SquashStretchRoot"] + positions[hips] + rotations[hips] * inHips).y;
    };
    int checked = 0;
    for (const char* set : {"Board_", "Grind_"})
    {
        AnimationClip& cycle = *m_Clips[std::string(set) + "Cycle"];
        const float deck[2] = {soleAt(cycle, 0, "Left"), soleAt(cycle, 0, "Right")};
        for (auto& [name, clip] : m_Clips)
        {
            if (name.rfind(set, 0) != 0)
                continue;
            for (int key = 0; key < clip->GetPositionCurves()[0].curve.GetKeyCount(); ++key, ++checked)
            {
                EXPECT_NEAR(soleAt(*clip, key, "Left"), deck[0], 0.03f) << name << " key " << key;
                EXPECT_NEAR(soleAt(*clip, key, "Right"), deck[1], 0.03f) << name << " key " << key;
            }
        }
    }
    EXPECT_GT(checked, 40);
}
}
