/*
 * Builds the animation fixture with the data builder once, then compares the loaded clips and
 * players with the bytes in the resulting resources file. The build result and its folder are
 * shared by the suite, while each test loads the file into a store of its own. Stored cuts an
 * object's bytes out of the file and Written serialises the loaded object again; the tests compare
 * the two or read fields at fixed offsets. The last test derives the fuzz seeds from the same
 * stored bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Serialize/SerializedFileTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"

namespace
{
using Bytes = std::vector<uint8_t>;

const std::string kCorpus = std::string(GRUM_SOURCE_DIR) + "/Tests/Fuzz/corpus/AnimationClip";

// Copies instead of casting, because the offset need not be aligned for a uint32_t. There is no
// bounds check: offset + 4 must not exceed the size.
uint32_t U32(const Bytes& bytes, size_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// The animation fixture built once: its clips and players loaded from the resources file, with the bytes the
// file stores for each.
class AnimationContentTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterPlayerClasses();
        s_Data = new TempFolder();
        ContentBuildOptions options;
        options.contentFolder = std::string(GRUM_TEST_FIXTURES) + "/animation";
        options.outputFolder = s_Data->Path();
        options.builderIdentity = "test";
        // The capture begins right before the build and ends with this function, so the count is
        // kept in a static for the test of the packed clip.
        LogCapture log;
        s_Result = new ContentBuildResult(BuildContent(options));
        s_NegativeKeyReports = log.Count("Animation Clip Packed contains negative time keys. This may cause your "
                                         "animation to look wrong, as negative time keys are not supported in "
                                         "compressed animation clips!");
    }
    static void TearDownTestSuite()
    {
        delete s_Result;
        delete s_Data;
    }
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to look at
        // data from a failed build.
        ASSERT_TRUE(s_Result->succeeded) << testing::PrintToString(s_Result->errors);
        m_File = ReadBytes(*s_Data / "resources.assets");
        ASSERT_TRUE(m_Store.AddFile("resources.assets", m_File));
        // The map is keyed by name, so of two clips with one name only the later would remain; the
        // count of five in the first test would show that.
        for (Object* object : m_Store.LoadAll("resources.assets"))
            if (auto* clip = dynamic_pptr_cast<AnimationClip>(object))
                m_Clips[clip->GetName()] = clip;
    }

    // What the data file holds for the object.
    Bytes Stored(Object& object)
    {
        // The store knows objects by instance ID and the file by local ID, so the ID is translated
        // before the table is searched. An entry's byteStart counts from the start of the file:
        // 4096 with a size of 100 gives bytes 4096 to 4195.
        const int32_t localID = m_Store.PlaceOf(object.GetInstanceID()).second;
        for (const SerializedObjectEntry& entry : m_Store.GetFile("resources.assets")->GetObjectTable())
            if (entry.localID == localID)
                return Bytes(m_File.begin() + entry.byteStart, m_File.begin() + entry.byteStart + entry.byteSize);
        // Fatal gtest assertions need a function that returns void, so this one records the
        // failure and answers with no bytes.
        ADD_FAILURE() << "not in the file";
        return {};
    }
    static Bytes Written(Object& object)
    {
        Bytes bytes;
        WriteObjectToBuffer(object, bytes, 0);
        return bytes;
    }
    AnimationClip& Clip(const char* name)
    {
        // Indexing inserts a null for an unknown name. The exception below then fails the test
        // with that name instead of letting it dereference null.
        AnimationClip* clip = m_Clips[name];
        if (clip == nullptr)
            throw std::runtime_error(std::string("no clip ") + name);
        return *clip;
    }
    std::vector<Animation*> Players()
    {
        std::vector<Animation*> players;
        for (Object* object : m_Store.LoadAll("resources.assets"))
            if (auto* player = dynamic_pptr_cast<Animation>(object))
                players.push_back(player);
        return players;
    }

    // gtest constructs a new fixture object for each test, so what the suite shares has to be
    // static; the file bytes, store and clip map below are made anew each time.
    static TempFolder* s_Data;
    static ContentBuildResult* s_Result;
    static int s_NegativeKeyReports;
    Bytes m_File;
    TestPersistentStore m_Store;
    std::map<std::string, AnimationClip*> m_Clips;
};

TempFolder* AnimationContentTest::s_Data = nullptr;
ContentBuildResult* AnimationContentTest::s_Result = nullptr;
int AnimationContentTest::s_NegativeKeyReports = 0;

TEST_F(AnimationContentTest, BuiltClipsWriteBackTheirStoredBytesExactly)
{
    // Without this check the loop would pass on an empty map.
    ASSERT_EQ(m_Clips.size(), 5u);
    for (const auto& [name, clip] : m_Clips)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(Written(*clip), Stored(*clip));
    }
    // The empty source (named after its file) stores what a clip made in code stores.
    auto* fresh = CreateObjectFromCode<AnimationClip>();
    // The name is part of the stored bytes, so the new clip needs the same one before the two can
    // be equal.
    fresh->SetName("Empty");
    EXPECT_EQ(Written(*fresh), Stored(Clip("Empty")));
    DestroyObjectNow(fresh);
    // Names of three and four characters: the animation type follows at the next multiple of four.
    EXPECT_EQ(U32(Stored(Clip("Rot")), 0), 3u);
    // The name takes 4 bytes of length and its characters, padded: 4 + 3 is 7, rounded up to 8 for
    // Rot, and 4 + 4 is 8 with no padding for Spin. Both types therefore lie at offset 8.
    EXPECT_EQ(U32(Stored(Clip("Rot")), 8), 1u);
    EXPECT_EQ(U32(Stored(Clip("Spin")), 8), 1u);
}

TEST_F(AnimationContentTest, TheBuilderSortsKeysAndEvents)
{
    AnimationClip& rot = Clip("Rot");
    ASSERT_EQ(rot.GetRotationCurves().size(), 1u);
    EXPECT_EQ(rot.GetRotationCurves()[0].curve.GetKey(0).time, 0.0f);
    EXPECT_EQ(rot.GetAnimationType(), AnimationClip::kLegacy);
    AnimationClip& wave = Clip("Wave");
    // Fatal, because the lines below index both events. The order is checked by position: the
    // event with the function Step must come first and the one with the int parameter 2 second.
    ASSERT_EQ(wave.GetEvents().size(), 2u);
    EXPECT_EQ(wave.GetEvents()[0].functionName, "Step");
    EXPECT_EQ(wave.GetEvents()[0].data, "left");
    EXPECT_EQ(wave.GetEvents()[1].intParameter, 2);
    EXPECT_EQ(wave.GetScaleCurves()[0].curve.GetKey(1).time, 0.5f);
    EXPECT_EQ(wave.GetFloatCurves()[0].attribute, "_Color.r");
    EXPECT_EQ(wave.GetFloatCurves()[0].classID, 21);
    EXPECT_EQ(wave.GetSampleRate(), 30.0f);
    EXPECT_EQ(wave.GetRange(), std::make_pair(0.0f, 1.0f));
}

TEST_F(AnimationContentTest, CompressedRotationsLoadFromTheirPackedForm)
{
    AnimationClip& packed = Clip("Packed");
    EXPECT_TRUE(packed.GetCompressed());
    // Its second curve starts before 0: the build said so once.
    EXPECT_EQ(s_NegativeKeyReports, 1);
    const Bytes stored = Stored(packed);
    // After the name ("Packed", 4 + 8 bytes), the type and the flags: no plain rotation curves, two packed ones.
    EXPECT_EQ(stored[16], 1);
    // The type fills bytes 12 to 15 and the flags start at 16, padded to 20. A count of 0 has no
    // elements after it, so the packed count follows directly at 24.
    EXPECT_EQ(U32(stored, 20), 0u);
    EXPECT_EQ(U32(stored, 24), 2u);
    // The file holds no plain curves, so these two can only come from unpacking the compressed
    // ones.
    ASSERT_EQ(packed.GetRotationCurves().size(), 2u);
    EXPECT_EQ(packed.GetRotationCurves()[1].path, "Body/Arm");
    const auto& curve = packed.GetRotationCurves()[0].curve;
    // Packing loses precision, so the value is compared within a tolerance.
    EXPECT_NEAR(curve.GetKey(curve.GetKeyCount() - 1).value.x, 0.6f, 0.01f);
}

TEST_F(AnimationContentTest, PlayersTakeTheOldFieldNames)
{
    std::vector<Animation*> players = Players();
    ASSERT_EQ(players.size(), 2u);
    for (Animation* player : players)
    {
        const std::string name = player->GetGameObjectPtr()->GetName();
        SCOPED_TRACE(name);
        EXPECT_EQ(player->GetCullingType(), Animation::kBasedOnRenderers);
        EXPECT_EQ(player->GetAnimatePhysics(), name == "Hero");
        EXPECT_EQ(player->GetClips().size(), name == "Hero" ? 2u : 1u);
        // The file stores its references file-relative; the fields after them are the same bytes.
        const Bytes stored = Stored(*player);
        const Bytes written = Written(*player);
        // The comparison below counts from the end of both buffers, so their sizes must agree
        // first.
        ASSERT_EQ(stored.size(), written.size());
        EXPECT_TRUE(std::equal(stored.end() - 12, stored.end(), written.end() - 12));
        // The culling type is the last field, in the last four bytes. The older data below is made
        // by overwriting those same bytes with 2, which must load as the same culling type as this
        // 1.
        EXPECT_EQ(U32(stored, stored.size() - 4), 1u);

        // Stored data of older builds may hold culling type 2 or 3.
        Bytes older = written;
        const uint32_t two = 2;
        std::memcpy(older.data() + older.size() - 4, &two, 4);
        auto* read = CreateObjectFromCode<Animation>();
        ReadObjectFromBuffer(*read, older, 0);
        EXPECT_EQ(read->GetCullingType(), Animation::kBasedOnRenderers);
        DestroyObjectNow(read);
    }
}

TEST_F(AnimationContentTest, TheTypeTreeDescribesTheStoredFields)
{
    TypeTree tree;
    BuildObjectTypeTree(Clip("Wave"), tree, 0);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    // Compares the top-level fields in order, so one that is added, renamed or moved fails here.
    // The fixed offsets in the other tests and in the seeds depend on this order.
    EXPECT_EQ(names, (std::vector<std::string>{"m_Name", "m_AnimationType", "m_Compressed", "m_UseHighQualityCurve",
                                               "m_RotationCurves", "m_CompressedRotationCurves", "m_PositionCurves",
                                               "m_ScaleCurves", "m_FloatCurves", "m_PPtrCurves", "m_SampleRate",
                                               "m_WrapMode", "m_Bounds", "m_MuscleClipSize", "m_MuscleClip",
                                               "m_ClipBindingConstant", "m_Events"}));
    EXPECT_EQ(tree.m_Version, 4);
    EXPECT_EQ(tree.m_Type, "AnimationClip");
}

// The clip fuzz target's seeds are the builder's clips (a flag byte first), each also cut short and with a
// count past its data. GRUM_WRITE_FUZZ_SEEDS=1 writes them; otherwise they must match what the builder makes.
TEST_F(AnimationContentTest, TheFuzzSeedsAreTheBuiltClips)
{
    std::map<std::string, Bytes> seeds;
    for (const auto& [name, clip] : m_Clips)
    {
        Bytes bytes = Stored(*clip);
        const std::string& stem = name;
        // Put in front before the variants are made, so the cut and counted seeds carry the flag
        // byte too.
        bytes.insert(bytes.begin(), uint8_t(0));
        seeds[stem] = bytes;
        // Keeps the first half, rounded down: 101 bytes become 50.
        seeds[stem + "-cut"] = Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() / 2));
        Bytes counted = bytes;
        // Skips the flag byte (1), the name's length, the type and the flags (4 each), and the
        // name padded to four. For Packed that is 1 + 12 + 8 = 21, which is offset 20 in the
        // stored bytes, the count of plain rotation curves. It becomes 0xEEEEEEEE, far more than
        // the data could hold.
        std::memset(counted.data() + 1 + 12 + (name.size() + 3) / 4 * 4, 0xEE, 4);
        seeds[stem + "-counted"] = counted;
    }
    const char* write = std::getenv("GRUM_WRITE_FUZZ_SEEDS");
    // A writing run still goes through the comparison below, so it also checks that the files read
    // back as written. Files under other names in the folder are left alone.
    if (write != nullptr && std::string(write) == "1")
    {
        std::filesystem::create_directories(kCorpus);
        // Each stream is a temporary that closes at the end of its statement, so the file is
        // complete before it is read below.
        for (const auto& [name, bytes] : seeds)
            std::ofstream(kCorpus + "/" + name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    for (const auto& [name, bytes] : seeds)
        EXPECT_EQ(ReadBytes(kCorpus + "/" + name), bytes)
            << name << " differs from the built clip: run tools_tests with GRUM_WRITE_FUZZ_SEEDS=1";
}

} // namespace
