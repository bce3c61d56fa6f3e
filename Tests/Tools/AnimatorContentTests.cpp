/*
 * Builds animator assets into a resources file with the data builder, then loads that file back
 * and checks what arrived. Two suites share the same path: a static step runs the build once per
 * suite, and each test then loads the built file into a fresh store and looks objects up by name.
 * The first suite compares raw file bytes with objects written back from memory, and derives fuzz
 * seeds from the same bytes. The second builds the human lab's assets from a content folder it
 * assembles itself, and checks the human, root-motion and muscle clip data by value. The static
 * build result must exist before a test's SetUp, which stops the test if the build failed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/ClipEvaluation.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/ControllerConstant.h"
#include "Runtime/Animation/HumanTables.h"
#include "Runtime/Animation/SkeletonPoseOps.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Tests/Runtime/Animation/AnimatorAssetTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Runtime/Serialize/SerializedFileTestSupport.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"

namespace
{
using Bytes = std::vector<uint8_t>;
using namespace kinemo;

// Ends in a slash because the seed test appends the target name directly to make the folder.
const std::string kAnimatorCorpus = std::string(GRUM_SOURCE_DIR) + "/Tests/Fuzz/corpus/";

// A content folder of animator assets built into the output folder by the data builder.
ContentBuildResult BuildAnimatorAssets(const std::string& content, const std::string& output)
{
    // Class registration runs ahead of BuildContent here, so both suites get it without calling it
    // themselves.
    RegisterPlayerClasses();
    ContentBuildOptions options;
    options.contentFolder = content;
    options.outputFolder = output;
    options.builderIdentity = "test";
    return BuildContent(options);
}

// The built resources file loaded into the store, its avatars, controllers and clips by name.
struct BuiltAnimatorAssets
{
    // Returns false when the store refuses the file, leaving the maps empty. Otherwise each object
    // goes into the map of its type under its name. A second object of the same type and name
    // would replace the first, so assets in one build need distinct names.
    bool Load(const std::string& file)
    {
        // The raw bytes stay in a member because Stored later cuts single objects out of them.
        bytes = ReadBytes(file);
        if (!store.AddFile("resources.assets", bytes))
            return false;
        // Objects of other classes, such as managers or textures, match none of the casts and are
        // passed over.
        for (Object* object : store.LoadAll("resources.assets"))
        {
            if (auto* avatar = dynamic_pptr_cast<Avatar>(object))
                avatars[avatar->GetName()] = avatar;
            if (auto* controller = dynamic_pptr_cast<AnimatorController>(object))
                controllers[controller->GetName()] = controller;
            if (auto* clip = dynamic_pptr_cast<AnimationClip>(object))
                clips[clip->GetName()] = clip;
        }
        return true;
    }
    Bytes bytes;
    TestPersistentStore store;
    std::map<std::string, Avatar*> avatars;
    std::map<std::string, AnimatorController*> controllers;
    std::map<std::string, AnimationClip*> clips;
};

// The animator fixture built once, its avatars and controllers loaded from the resources file.
class AnimatorContentTest : public testing::Test
{
protected:
    // Runs once for the suite, so the tests share one build. The folder comes first because its
    // path is the build's output.
    static void SetUpTestSuite()
    {
        s_Data = new TempFolder();
        s_Result = new ContentBuildResult(BuildAnimatorAssets(std::string(GRUM_TEST_FIXTURES) + "/animator", s_Data->Path()));
    }
    static void TearDownTestSuite()
    {
        delete s_Result;
        delete s_Data;
    }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests may take a
        // finished build and a loaded file for granted. The build's errors are printed before a
        // load of its output is tried.
        ASSERT_TRUE(s_Result->succeeded) << testing::PrintToString(s_Result->errors);
        ASSERT_TRUE(m_Built.Load(*s_Data / "resources.assets"));
    }
    // Gives the object's bytes exactly as they lie in the file. The store turns the instance ID
    // into the local ID, and the file's object table turns that into a start and a size. An object
    // missing from the table records a failure and gives an empty array.
    Bytes Stored(Object& object)
    {
        const int32_t localID = m_Store.PlaceOf(object.GetInstanceID()).second;
        for (const SerializedObjectEntry& entry : m_Store.GetFile("resources.assets")->GetObjectTable())
            if (entry.localID == localID)
                return Bytes(m_File.begin() + entry.byteStart, m_File.begin() + entry.byteStart + entry.byteSize);
        ADD_FAILURE() << "not in the file";
        return {};
    }
    // Serializes the loaded object again from memory, for comparison with Stored.
    static Bytes Written(Object& object)
    {
        Bytes bytes;
        WriteObjectToBuffer(object, bytes, 0);
        return bytes;
    }
    // Offset of the constant inside a stored object: a 4-byte length, the name padded up to a
    // multiple of four, and one more 4-byte word. "Bare" gives 4 + 4 + 4 = 12; "Spine" has five
    // letters, padded to eight, and gives 4 + 8 + 4 = 16.
    static size_t ConstantStart(const std::string& name) { return 4 + (name.size() + 3) / 4 * 4 + 4; }

    static TempFolder* s_Data;
    static ContentBuildResult* s_Result;
    BuiltAnimatorAssets m_Built;
    // These references are shorthand for members of m_Built, so they must stay declared after it:
    // members are initialized in order of declaration.
    Bytes& m_File = m_Built.bytes;
    TestPersistentStore& m_Store = m_Built.store;
    std::map<std::string, Avatar*>& m_Avatars = m_Built.avatars;
    std::map<std::string, AnimatorController*>& m_Controllers = m_Built.controllers;
};

TempFolder* AnimatorContentTest::s_Data = nullptr;
ContentBuildResult* AnimatorContentTest::s_Result = nullptr;

TEST_F(AnimatorContentTest, BuiltAvatarsRoundTripByteForByte)
{
    ASSERT_EQ(m_Avatars.size(), 2u);
    for (const auto& [name, avatar] : m_Avatars)
        EXPECT_EQ(Written(*avatar), Stored(*avatar)) << name;

    // An avatar that is not human still carries a Human with both hands, and -1 marks each hand
    // bone as unassigned.
    Avatar& empty = *m_Avatars["Empty"];
    EXPECT_FALSE(empty.IsHuman());
    const Human& human = *empty.GetAvatarConstant()->m_Human.Get();
    for (const Hand* hand : {human.m_LeftHand.Get(), human.m_RightHand.Get()})
        for (int32_t index : hand->m_HandBoneIndex)
            EXPECT_EQ(index, -1);

    // Parents first, the node count before the nodes and again before the ids.
    Avatar& spine = *m_Avatars["Spine"];
    // With the start at 16, the node count is at 16 and three nodes of 8 bytes follow. The id
    // count is then at 44, the first id at 48 and the second, which must be Hips, at 52.
    const Bytes bytes = Stored(spine);
    const size_t start = ConstantStart("Spine");
    EXPECT_EQ(StoredWord(bytes, start), 3u);
    EXPECT_EQ(StoredWord(bytes, start + 4 + 24), 3u);
    EXPECT_EQ(StoredWord(bytes, start + 4 + 24 + 4 + 4), StringToHash("Hips"));
    const Skeleton& skeleton = *spine.GetAvatarConstant()->m_AvatarSkeleton.Get();
    // Nodes, name ids and default pose share one index: 1 is Hips, 2 is Spine, and so Spine's
    // parent is 1.
    EXPECT_EQ(skeleton.m_Node.Get()[2].m_ParentId, 1);
    EXPECT_EQ(spine.GetAvatarConstant()->m_SkeletonNameIDArray[2], StringToHash("Spine"));
    // 0.7071068 is the sine of 45 degrees, the y part of a quaternion that turns 90 degrees about
    // the y axis.
    EXPECT_NEAR(spine.GetAvatarConstant()->m_DefaultPose->m_X[1].q.y, 0.7071068f, 1e-6f);
    // The names come out by ascending id.
    uint32_t previous = 0;
    for (const auto& [id, text] : spine.GetTOS())
    {
        EXPECT_GE(id, previous) << text;
        previous = id;
    }
}

TEST_F(AnimatorContentTest, BuiltControllersRoundTripAndBind)
{
    ASSERT_EQ(m_Controllers.size(), 2u);
    // Up to the clip references, which a write from memory gives as instance IDs, not the file's identifiers.
    for (const auto& [name, controller] : m_Controllers)
    {
        const Bytes written = Written(*controller);
        const Bytes stored = Stored(*controller);
        // Each clip reference takes 8 bytes and they close the object, so this many bytes are left
        // off both ends below. The sizes are compared first, since the cut only lines up when both
        // arrays are equally long.
        const size_t references = controller->GetAnimationClips().size() * 8;
        ASSERT_EQ(written.size(), stored.size()) << name;
        EXPECT_EQ(Bytes(written.begin(), written.end() - long(references)), Bytes(stored.begin(), stored.end() - long(references)))
            << name;
    }

    AnimatorController& bare = *m_Controllers["Bare"];
    EXPECT_EQ(bare.GetControllerConstant()->m_LayerArray.count, 0u);
    const Bytes bytes = Stored(bare);
    // No layers or machines, five values of 16 bytes, then the five bools padded to eight bytes.
    const size_t bools = ConstantStart("Bare") + 8 + 4 + 5 * 16;
    // For "Bare" the offset is 12 + 8 + 4 + 80 = 104: two empty array counts, the value count,
    // then the values. The word there counts the bools, and their bytes run from 108 to 116, the
    // last three being padding.
    EXPECT_EQ(StoredWord(bytes, bools), 5u);
    EXPECT_EQ(Bytes(bytes.begin() + long(bools + 4), bytes.begin() + long(bools + 12)),
              (Bytes{1, 0, 0, 1, 0, 0, 0, 0}));

    AnimatorController& runner = *m_Controllers["Runner"];
    const ControllerConstant& c = *runner.GetControllerConstant();
    ASSERT_EQ(c.m_LayerArray.count, 2u);
    for (uint32_t l = 0; l < 2; ++l)
        EXPECT_FALSE(c.m_LayerArray[l]->m_SkeletonMask.IsNull());
    const StateMachineConstant& base = *c.m_StateMachineArray[0].Get();
    // The default state is an index into the state array, so this and the next line together say
    // that Run is the default. Path ids are hashes of the layer name, a dot and the state name.
    EXPECT_EQ(base.m_DefaultState, 1u);
    EXPECT_EQ(base.m_StateConstantArray[1]->m_PathID, StringToHash("Base Layer.Run"));
    // Goes the other way, from the stored id back to text through the controller's own string
    // table.
    EXPECT_EQ(runner.StringFromID(base.m_StateConstantArray[2]->m_PathID), "Base Layer.Steer");
    const BlendTreeConstant& steer = *base.m_StateConstantArray[2]->m_BlendTreeConstantArray[0].Get();
    const Blend2dDataConstant& blend = *steer.m_NodeArray[0]->m_Blend2dData.Get();
    // The count is asserted before the elements are read, as indexes 0 and 1 below rely on it.
    ASSERT_EQ(blend.m_ChildNeighborListArray.count, 3u);
    EXPECT_EQ(blend.m_ChildNeighborListArray[0].m_NeighborArray.count, 2u);
    EXPECT_EQ(blend.m_ChildMagnitudeArray[1], 1.0f);
    // Every node must have its 1D data object, including node 0, which blends in 2D.
    for (uint32_t n = 0; n < steer.m_NodeArray.count; ++n)
        EXPECT_FALSE(steer.m_NodeArray[n]->m_Blend1dData.IsNull());

    // The bindings are looked at only after this call, and the null check comes before they are
    // dereferenced.
    runner.AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_NE(runner.GetAnimationSetBindings(), nullptr);
    EXPECT_EQ(runner.GetAnimationSetBindings()->m_EvaluationSet->m_ClipCount, 3u);
    EXPECT_EQ(runner.GetAnimationSetBindings()->m_EvaluationSet->m_BlendStateCapacity, 6u);
}

// The fuzz targets' seeds are the built assets (a flag byte first), each also cut short, with a count past its
// data, and with an index out of range. GRUM_WRITE_FUZZ_SEEDS=1 writes them; otherwise they must match.
TEST_F(AnimatorContentTest, TheFuzzSeedsAreTheBuiltAssets)
{
    // Keyed by fuzz target and then by seed name; these become the folder and the file name in the
    // corpus.
    std::map<std::string, std::map<std::string, Bytes>> seeds;
    // Makes three seeds from one object, or four when an index offset is given. The name must be
    // the asset's own name, because ConstantStart works out the layout from its length.
    const auto add = [&](const std::string& target, const std::string& name, Object& object, size_t indexOffset) {
        Bytes bytes = Stored(object);
        bytes.insert(bytes.begin(), uint8_t(0));
        auto& set = seeds[target];
        set[name] = bytes;
        // Half the size, rounded down and counted with the flag byte, so the data ends partway
        // through the object.
        set[name + "-cut"] = Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() / 2));
        Bytes counted = bytes;
        // The extra 1 steps over the flag byte. The first word of the constant is a count (nodes
        // in an avatar, layers in a controller) and becomes 0xEEEEEEEE, far more than the data
        // holds.
        std::memset(counted.data() + 1 + ConstantStart(name), 0xEE, 4);
        set[name + "-counted"] = counted;
        // Zero can stand for "no index to spoil" because offset 0 is the count itself.
        if (indexOffset != 0)
        {
            Bytes indexed = bytes;
            // Four bytes of 0x77 make 0x77777777, which is positive even as a signed number, so it
            // reads as an index far past the end and not as a negative "none". For Spine it lands
            // at 1 + 16 + 12 = 29.
            std::memset(indexed.data() + 1 + ConstantStart(name) + indexOffset, 0x77, 4);
            set[name + "-indexed"] = indexed;
        }
    };
    // The second node's parent; the first layer's state machine.
    add("Avatar", "Empty", *m_Avatars["Empty"], 0);
    // 4 bytes of node count and 8 of the first node lead to the second node's parent, its first
    // word.
    add("Avatar", "Spine", *m_Avatars["Spine"], 4 + 8);
    add("AnimatorController", "Bare", *m_Controllers["Bare"], 0);
    // Only the layer count's 4 bytes come before the first layer's state machine index.
    add("AnimatorController", "Runner", *m_Controllers["Runner"], 4);
    const char* write = std::getenv("GRUM_WRITE_FUZZ_SEEDS");
    for (const auto& [target, set] : seeds)
    {
        const std::string folder = kAnimatorCorpus + target;
        // The null check must come first, as a std::string cannot be made from a null pointer. Any
        // value other than 1 leaves the corpus untouched.
        if (write != nullptr && std::string(write) == "1")
        {
            std::filesystem::create_directories(folder);
            for (const auto& [name, bytes] : set)
                std::ofstream(folder + "/" + name, std::ios::binary)
                    .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        // Runs after writing too, so a seed that did not reach the disk still fails. The temporary
        // stream above closes at the end of its statement, so the files are complete by now. Files
        // in the folder that are not among the seeds are not looked at.
        for (const auto& [name, bytes] : set)
            EXPECT_EQ(ReadBytes(folder + "/" + name), bytes)
                << target << "/" << name << " differs from the built asset: run tools_tests with GRUM_WRITE_FUZZ_SEEDS=1";
    }
}
} // namespace

namespace
{
using namespace kinemo;

// The human lab's assets built as resources of their own (the animator fixture's settings beside them): the
// humanoid, its muscle clip and the generic cart with a root-motion bone, loaded back from the built file.
class HumanLabContentTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        namespace fs = std::filesystem;
        s_Data = new TempFolder();
        const fs::path content = fs::path(s_Data->Path()) / "content";
        // The folder has to exist before the copies, because fs::copy creates the last folder of
        // its target but not missing parents. Developer is made below for the same reason.
        fs::create_directories(content);
        fs::copy(fs::path(GRUM_TEST_FIXTURES) / "animator" / "Settings", content / "Settings", fs::copy_options::recursive);
        fs::create_directories(content / "Developer");
        fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content" / "Developer" / "HumanLab", content / "Developer" / "HumanLab",
                 fs::copy_options::recursive);
        // The manifest's paths are relative to the content folder, so they must match where the
        // two copies were placed. The stream is a temporary, closed at the end of the statement
        // and therefore before the build reads the file.
        std::ofstream(content / "Build.manifest")
            << "globalManagers: [Settings/ResourceManager.asset]\nresources:\n"
               "  Lab/Runner: Developer/HumanLab/Runner.asset\n  Lab/Stride: Developer/HumanLab/Stride.asset\n"
               "  Lab/Cart: Developer/HumanLab/Cart.asset\n  Lab/Roll: Developer/HumanLab/Roll.asset\n";
        // The output goes to Data, beside the content folder and not inside it.
        s_Result = new ContentBuildResult(
            BuildAnimatorAssets(content.string(), (fs::path(s_Data->Path()) / "Data").string()));
    }
    static void TearDownTestSuite()
    {
        delete s_Result;
        delete s_Data;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Result->succeeded) << testing::PrintToString(s_Result->errors);
        ASSERT_TRUE(m_Built.Load((std::filesystem::path(s_Data->Path()) / "Data" / "resources.assets").string()));
    }

    static TempFolder* s_Data;
    static ContentBuildResult* s_Result;
    BuiltAnimatorAssets m_Built;
    std::map<std::string, Avatar*>& m_Avatars = m_Built.avatars;
    std::map<std::string, AnimationClip*>& m_Clips = m_Built.clips;
};

TempFolder* HumanLabContentTest::s_Data = nullptr;
ContentBuildResult* HumanLabContentTest::s_Result = nullptr;

// The runner loads as a complete human: all 24 bones on its human skeleton (rooted at the hips' parent), masses
// summing to 1, three phalanges of two fingers on each hand, axes with radian limits; the cart has its body as
// root-motion bone with the chain from the root.
TEST_F(HumanLabContentTest, AvatarsLoadAsAHumanAndARootMotionRig)
{
    // Asserted before the lookup, since operator[] on a map would add a null pointer for a missing
    // name and the next lines would dereference it.
    ASSERT_EQ(m_Avatars.count("Runner"), 1u);
    Avatar& runner = *m_Avatars["Runner"];
    ASSERT_TRUE(runner.IsHuman());
    const AvatarConstant& c = *runner.GetAvatarConstant();
    const Human& human = *c.m_Human.Get();
    float mass = 0;
    for (int b = 0; b < kHumanBoneCount; ++b)
    {
        // Index 0 is the hips' parent at the root of the human skeleton, so a mapped bone has
        // index 1 or more.
        EXPECT_GE(human.m_HumanBoneIndex[b], 1) << HumanBoneName(b);
        mass += human.m_HumanBoneMass[b];
    }
    EXPECT_NEAR(mass, 1.0f, 1e-5f);
    EXPECT_EQ(c.m_HumanSkeletonIndexArray[0], 0);
    // One entry for each human skeleton node, giving its place in the avatar's skeleton; the entry
    // above ties root to root.
    EXPECT_EQ(c.m_HumanSkeletonIndexArray.count, human.m_Skeleton->m_Count);
    int phalanges = 0;
    for (const Hand* hand : {human.m_LeftHand.Get(), human.m_RightHand.Get()})
        for (int32_t index : hand->m_HandBoneIndex)
            phalanges += index >= 0 ? 1 : 0;
    // Three phalanges on two fingers of two hands: 3 * 2 * 2 = 12. Unassigned entries are negative
    // and add nothing.
    EXPECT_EQ(phalanges, 12);
    EXPECT_TRUE(human.m_HasLeftHand && human.m_HasRightHand);
    const Skeleton& skeleton = *human.m_Skeleton.Get();
    // Follows the chain from human bone 1 to its skeleton node and from the node's axes id to the
    // axes, which are stored in an array of their own.
    const Axes& leg = skeleton.m_AxesArray[uint32_t(skeleton.m_Node.Get()[human.m_HumanBoneIndex[1]].m_AxesId)];
    // 1.0471976 radians is 60 degrees.
    EXPECT_NEAR(leg.m_Limit.m_Max.x, 1.0471976f, 1e-6f);
    EXPECT_NEAR(leg.m_Length, 0.45f, 1e-6f);
    EXPECT_NEAR(human.m_FeetSpacing, 0.02f, 1e-6f);

    ASSERT_EQ(m_Avatars.count("Cart"), 1u);
    const AvatarConstant& cart = *m_Avatars["Cart"]->GetAvatarConstant();
    EXPECT_FALSE(m_Avatars["Cart"]->IsHuman());
    // The expected index is looked up by the hash of the bone's name, so the check holds even if
    // the cart's node order changes.
    EXPECT_EQ(cart.m_RootMotionBoneIndex, SkeletonFindNode(*cart.m_AvatarSkeleton.Get(), StringToHash("Body")));
    ASSERT_EQ(cart.m_RootMotionSkeleton->m_Count, 2u);
    // The root-motion skeleton is the chain from the root to the bone, here two nodes, so its last
    // entry must lead back to Body.
    EXPECT_EQ(cart.m_RootMotionSkeletonIndexArray[1], cart.m_RootMotionBoneIndex);
    EXPECT_NEAR(cart.m_RootMotionBoneX.t.y, 0.25f, 1e-6f);
}

// The stride's muscle record: motion, root, goal, body and finger curves found by position, the settings kept,
// and the references taken at its ends.
TEST_F(HumanLabContentTest, TheMuscleClipIndexesItsCurvesByPosition)
{
    ASSERT_EQ(m_Clips.count("Stride"), 1u);
    AnimationClip& stride = *m_Clips["Stride"];
    EXPECT_EQ(stride.GetAnimationType(), AnimationClip::kHumanoid);
    const ClipMuscleConstant& muscle = *stride.GetMuscleClip();
    // m_IndexArray is addressed by a curve's fixed position and gives the clip's curve for it, or
    // -1 when the clip does not animate it, as with MotionT.x below.
    for (const char* attribute : {"MotionT.z", "RootT.y", "LeftFootT.z", "Left Upper Leg Front-Back",
                                  "LeftHand.Index.1 Stretched"})
        EXPECT_GE(muscle.m_IndexArray[FindMuscleCurvePosition(attribute)], 0) << attribute;
    EXPECT_EQ(muscle.m_IndexArray[FindMuscleCurvePosition("MotionT.x")], -1);
    EXPECT_TRUE(HasMotionCurves(muscle));
    EXPECT_TRUE(muscle.m_LoopTime && muscle.m_LoopBlend);
    // The stop reference is taken at the clip's end, so its z is where the motion has arrived: 1.2
    // here and 1.0 for Roll below.
    EXPECT_NEAR(muscle.m_MotionStopX.t.z, 1.2f, 1e-5f);
    EXPECT_NEAR(muscle.m_StartX.t.y, 1.0737f, 1e-5f);
    EXPECT_NEAR(muscle.m_DeltaPose.m_DoFArray[18], 0.0f, 1e-6f);
    // Pins the position table from name to number and then from number to name. A shift in the
    // order would make built clips read the wrong curves.
    EXPECT_EQ(FindMuscleCurvePosition("Spine Front-Back"), 42);
    EXPECT_EQ(MuscleCurveName(133), "RightHand.Little.3 Stretched");
    EXPECT_EQ(MuscleCurveName(20), "LeftFootQ.w");

    ASSERT_EQ(m_Clips.count("Roll"), 1u);
    const ClipMuscleConstant& roll = *m_Clips["Roll"]->GetMuscleClip();
    // Roll is checked through the bare position 0, without going through a curve name.
    EXPECT_GE(roll.m_IndexArray[0], 0);
    EXPECT_NEAR(roll.m_MotionStopX.t.z, 1.0f, 1e-5f);
}
} // namespace
