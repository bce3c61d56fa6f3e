/*
 * Builds a small content folder in a temporary place and checks what comes out: which data files
 * are written, which are left alone, and what their bytes and object tables hold. The fixture
 * writes the sources, a test changes some of them and builds again, and the list of written files
 * is compared with what the change should reach. Incremental output is held against that of a full
 * or fresh build, byte for byte. Faulty sources must give one exact message and leave the data as
 * it was. The last test needs no folder and gives colliding keys straight to the ID assignment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "Runtime/Serialize/SerializedFile.h"
#include "Tests/Runtime/Serialize/SerializedFileTestSupport.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/ToolsTestSupport.h"
#include "Tools/DataBuilder/Content/ContentBuild.h"
#include "Tools/DataBuilder/Content/LocalIDs.h"

namespace
{
// A small content folder: a level with a hierarchy and a scripted object whose script lands in the level's
// shared file, resources (a text, a prefab) listed by the resource manager, and a copied file.
const std::pair<const char*, const char*> kContent[] = {
    {"Build.manifest", "globalManagers: [Settings/ScriptingManager.asset, Settings/ResourceManager.asset]\n"
                       "levels: [Levels/Level.scene]\n"
                       "resources:\n"
                       "  Texts/Hello: Texts/Hello.txt\n"
                       "  Prefabs/Thing: Prefabs/Thing.prefab\n"
                       "copies: [Notes.txt]\n"},
    {"Settings/ScriptingManager.asset", "class: ScriptingManager\nfields: {m_AssemblyNames: [OrrinEngine.dll]}\n"},
    {"Settings/ResourceManager.asset", "class: ResourceManager\n"},
    {"Scripts/Logger.script", "class: ScriptAsset\n"
                              "fields: {m_ClassName: LifecycleLogger, m_Namespace: OrrinEngine, "
                              "m_AssemblyName: OrrinEngine.dll}\n"},
    {"Levels/Level.scene", "gameObjects:\n"
                           "  - name: Root\n"
                           "    children:\n"
                           "      - name: Child\n"
                           "        components:\n"
                           "          - class: Transform\n"
                           "            fields: {m_LocalPosition: {z: 4}}\n"
                           "  - name: Logger\n"
                           "    components:\n"
                           "      - class: ScriptBehaviour\n"
                           "        fields: {m_Script: !ref Scripts/Logger.script, framesToLog: 5}\n"},
    {"Texts/Hello.txt", "Hello"},
    {"Prefabs/Thing.prefab", "gameObjects:\n  - {name: Thing, id: 7}\n"},
    {"Notes.txt", "notes"},
};

// Takes its argument by value, so the caller's list keeps its order. Comparing sorted names keeps
// the tests independent of the order in which a build writes its files; the expected lists must
// therefore be in sorted order themselves.
std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// SetUp writes all of kContent for each test, so a test may overwrite or remove those sources
// without putting them back for the next one.
class ContentBuildTest : public ContentFolderTest
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        for (const auto& file : kContent)
            m_Content.Write(file.first, file.second);
        // The level's logger is a developer component.
        m_Developer = true;
    }
    // A built file's whole content as a string, so that two builds can be compared byte for byte
    // with a plain equality.
    std::string Data(const std::string& name) { return ReadWholeFile(m_Data / name); }
};

// A build writes every file the manifest makes, a second finds them all up to date, and a full rebuild
// writes the same bytes again.
TEST_F(ContentBuildTest, BuildsOnceAndAgainTheSameBytes)
{
    ContentBuildResult first = Build();
    ASSERT_TRUE(first.succeeded) << testing::PrintToString(first.errors);
    // The copied Notes.txt is not among the written files, which name only the three the build
    // makes itself; that is why its content is checked separately below.
    EXPECT_EQ(Sorted(first.writtenFiles),
              (std::vector<std::string>{"mainData", "resources.assets", "sharedassets0.assets"}));
    EXPECT_EQ(Data("Notes.txt"), "notes");
    std::map<std::string, std::string> bytes;
    for (const std::string& name : first.writtenFiles)
        bytes[name] = Data(name);

    // Nothing has changed since the first build, so the same three files must now be reported as
    // up to date and none as written.
    ContentBuildResult second = Build();
    ASSERT_TRUE(second.succeeded);
    EXPECT_TRUE(second.writtenFiles.empty());
    EXPECT_EQ(second.upToDateFiles.size(), 3u);

    // Passing true forces the files to be made anew. Equal bytes then show that the output depends
    // on the sources alone, not on the time or on what the folder held before.
    ASSERT_TRUE(Build(true).succeeded);
    for (const auto& file : bytes)
        EXPECT_EQ(Data(file.first), file.second) << file.first;
    EXPECT_FALSE(std::filesystem::exists(m_Data / ".staging"));

    // A file damaged since it was written is written again.
    std::filesystem::resize_file(m_Data / "resources.assets", 10);
    // No source has changed here, so the build has to notice the damage from the output file
    // itself. Only the shortened file may be written again, with the bytes of the first build.
    ContentBuildResult repaired = Build();
    EXPECT_EQ(repaired.writtenFiles, std::vector<std::string>{"resources.assets"});
    EXPECT_EQ(Data("resources.assets"), bytes["resources.assets"]);
}

// One edited source rebuilds the files that depend on it and no other: a text only its resource file, the
// scene only its level, a script its own file and the level whose behaviours read its class.
TEST_F(ContentBuildTest, RebuildsOnlyWhatAnEditReaches)
{
    // Without this first build the first edit would report all the files as written, not just
    // those it reaches.
    ASSERT_TRUE(Build().succeeded);
    const struct
    {
        const char* source;
        const char* text;
        // Names in sorted order, since they are compared with the sorted list of written files.
        std::vector<std::string> rebuilt;
    } edits[] = {
        {"Texts/Hello.txt", "Hello again", {"resources.assets"}},
        {"Levels/Level.scene",
         "gameObjects:\n  - name: Root\n  - name: Logger\n    components:\n      - class: ScriptBehaviour\n"
         "        fields: {m_Script: !ref Scripts/Logger.script, framesToLog: 6}\n",
         {"mainData"}},
        {"Scripts/Logger.script",
         "class: ScriptAsset\nfields: {m_ClassName: LifecycleLogger, m_Namespace: OrrinEngine, "
         "m_AssemblyName: OrrinEngine.dll, m_ExecutionOrder: 3}\n",
         {"mainData", "sharedassets0.assets"}},
    };
    // The edits add up: none is undone, so each build starts from the sources and data the
    // previous edit left. The script edit, for instance, runs over the scene that already has
    // framesToLog at 6.
    for (const auto& edit : edits)
    {
        // Read before the edit, so that the check below can show the file was truly left alone and
        // not merely missing from the list of written files.
        const std::string resources = Data("resources.assets");
        m_Content.Write(edit.source, edit.text);
        ContentBuildResult result = Build();
        ASSERT_TRUE(result.succeeded) << edit.source << testing::PrintToString(result.errors);
        EXPECT_EQ(Sorted(result.writtenFiles), edit.rebuilt) << edit.source;
        if (std::find(edit.rebuilt.begin(), edit.rebuilt.end(), "resources.assets") == edit.rebuilt.end())
        {
            EXPECT_EQ(Data("resources.assets"), resources);
        }
    }
    // An incremental build ends where a full one does.
    std::map<std::string, std::string> incremental;
    // The data folder now holds files from different builds: resources.assets from the first edit,
    // the other two from the last. The full rebuild must give the same bytes for all three.
    for (const char* name : {"mainData", "resources.assets", "sharedassets0.assets"})
        incremental[name] = Data(name);
    ASSERT_TRUE(Build(true).succeeded);
    for (const auto& file : incremental)
        EXPECT_EQ(Data(file.first), file.second) << file.first;
}

// Every file of a data folder but the build record, by its path in the folder.
std::map<std::string, std::string> ContentBuildFolderFiles(const std::string& folder)
{
    std::map<std::string, std::string> files;
    // The record is left out by its file name, so its content takes no part in the comparison of
    // two folders. Paths are made relative because the folders compared lie in different places.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename() != ".content-build")
            files[std::filesystem::relative(entry.path(), folder).string()] = ReadWholeFile(entry.path().string());
    return files;
}

// A build over an older data folder leaves exactly what a build into an empty folder writes: here with a
// second script that only a listed file's prefab uses, so the level's file, which holds the script manager's
// registry of every script, does not reach it.
TEST_F(ContentBuildTest, AnIncrementalBuildWritesWhatAFreshOneWrites)
{
    // Relies on the manifest being the first entry of kContent and on its text ending in a line
    // break, so that the added key starts a line of its own at the top level.
    m_Content.Write("Build.manifest", std::string(kContent[0].second) + "files:\n  extra.assets: [Prefabs/Extra.prefab]\n");
    m_Content.Write("Scripts/LoadLogger.script", "class: ScriptAsset\n"
                                                 "fields: {m_ClassName: LevelLoadLogger, m_Namespace: OrrinEngine, "
                                                 "m_AssemblyName: OrrinEngine.dll}\n");
    // The prefab without its script component. The first version appends the component to this
    // text, and a later step writes the text alone to drop the only use of the script.
    const std::string extra = "gameObjects:\n  - name: Extra\n";
    m_Content.Write("Prefabs/Extra.prefab", extra + "    components:\n      - class: ScriptBehaviour\n"
                                                    "        fields: {m_Script: !ref Scripts/LoadLogger.script}\n");
    ASSERT_TRUE(Build().succeeded);
    // Builds the current sources into an empty folder and compares the two folders in both
    // directions. A failed ASSERT in here leaves only the lambda, so the test goes on to its next
    // step.
    const auto expectFreshBytes = [&](const std::string& step) {
        TempFolder fresh;
        ContentBuildOptions options;
        options.contentFolder = m_Content.Path();
        options.outputFolder = fresh.Path();
        // Has to agree with the developer setting of the fixture's SetUp, or the two builds would
        // differ in their options and not only in their starting folder.
        options.developer = true;
        options.builderIdentity = "test";
        ASSERT_TRUE(BuildContent(options).succeeded) << step;
        const auto expected = ContentBuildFolderFiles(fresh.Path());
        const auto written = ContentBuildFolderFiles(m_Data.Path());
        std::vector<std::string> names;
        for (const auto& file : written)
            names.push_back(file.first);
        // Adds the files only the fresh build has, so names holds each file of either folder once.
        for (const auto& file : expected)
            if (written.count(file.first) == 0)
                names.push_back(file.first);
        for (const std::string& name : names)
        {
            // A file only in the older folder is not found here and is reported as left over;
            // extra.assets would be, if it outlived the last step. A file only in the fresh folder
            // is found, but its count in written is zero, which fails the next check before at()
            // could throw.
            const auto found = expected.find(name);
            ASSERT_NE(found, expected.end()) << step << ": '" << name << "' is left over";
            EXPECT_TRUE(written.count(name) != 0 && written.at(name) == found->second)
                << step << ": '" << name << "' differs from a fresh build's";
        }
    };
    // The steps run in order, each on the sources the one before left. Each change runs inside the
    // loop, while the locals it captures by reference still exist.
    const struct
    {
        const char* step;
        std::function<void()> change;
        std::vector<std::string> rebuilt;
    } steps[] = {
        {"the level edited",
         [&] {
             m_Content.Write("Levels/Level.scene", "gameObjects:\n  - name: Logger\n    components:\n"
                                                   "      - class: ScriptBehaviour\n"
                                                   "        fields: {m_Script: !ref Scripts/Logger.script, framesToLog: 6}\n");
         },
         {"mainData"}},
        {"a source touched",
         [&] {
             // Moves only the modification time, an hour ahead, and leaves the content alone. The
             // empty list expects that a newer time by itself rebuilds nothing.
             const auto path = m_Content / "Prefabs/Extra.prefab";
             std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::hours(1));
         },
         {}},
        {"a script removed with its only use",
         [&] {
             // The use goes before the script, as a reference to a missing script fails the build.
             // Besides extra.assets, mainData is rewritten because its registry of scripts loses
             // an entry, while sharedassets0.assets never held this script and stays.
             m_Content.Write("Prefabs/Extra.prefab", extra);
             std::filesystem::remove(m_Content / "Scripts/LoadLogger.script");
         },
         {"extra.assets", "mainData"}},
        {"a listed file removed",
         [&] {
             // Returns to the first manifest, which no longer lists extra.assets. The three
             // remaining files are expected to be written again although their own sources are
             // unchanged since the last step.
             m_Content.Write("Build.manifest", kContent[0].second);
             std::filesystem::remove(m_Content / "Prefabs/Extra.prefab");
         },
         {"mainData", "resources.assets", "sharedassets0.assets"}},
    };
    for (const auto& step : steps)
    {
        step.change();
        ContentBuildResult result = Build();
        // Stops the test at the first failed build, since the later steps would start from data
        // that is not up to date.
        ASSERT_TRUE(result.succeeded) << step.step << testing::PrintToString(result.errors);
        EXPECT_EQ(Sorted(result.writtenFiles), step.rebuilt) << step.step;
        expectFreshBytes(step.step);
    }
    EXPECT_FALSE(std::filesystem::exists(m_Data / "extra.assets"));
}

// Each fault of a source fails the build with its file, line, column and what is wrong, and leaves the data
// as the last good build left it.
TEST_F(ContentBuildTest, RefusesFaultySourcesWithTheirPlace)
{
    ASSERT_TRUE(Build().succeeded);
    // The good build's bytes, compared after each refused build to show that a failure replaces
    // nothing.
    const std::string mainData = Data("mainData");
    const std::string scene = "Levels/Level.scene";
    const struct
    {
        std::string source;
        std::string text;
        // Lines and columns count from 1. In the first case the third line has four spaces, then
        // "fields: {", which fills columns 5 to 13, so the unknown field starts at column 14.
        std::string error;
    } cases[] = {
        {scene, "gameObjects:\n  - name: A\n    fields: {m_Colour: 1}\n",
         "Levels/Level.scene:3:14: unknown field 'm_Colour'"},
        {scene, "gameObjects:\n  - name: A\n    components:\n      - {class: Transform, fields: {m_LocalScale: {x: big}}}\n",
         "Levels/Level.scene:4:55: 'm_LocalScale.x' needs a number, not 'big'"},
        {scene, "gameObjects:\n  - name: A\n    components:\n      - class: ScriptBehaviour\n"
                "        fields: {m_Script: !ref Scripts/Missing.script}\n",
         "Levels/Level.scene:5:28: no asset 'Scripts/Missing.script'"},
        {scene, "gameObjects:\n  - name: A\n    components:\n      - class: ScriptBehaviour\n"
                "        fields: {m_Script: !ref Prefabs/Thing.prefab#Thing:Light}\n",
         "Levels/Level.scene:5:28: 'Prefabs/Thing.prefab' has no object 'Thing:Light'"},
        {scene, "gameObjects:\n  - name: A\n    components:\n      - class: ScriptBehaviour\n"
                "        fields: {m_Script: !ref Texts/Hello.txt}\n",
         "Levels/Level.scene:5:28: 'm_Script': 'Texts/Hello.txt' is a TextAsset, not a ScriptAsset"},
        {scene, "gameObjects:\n  - {name: A, id: 9}\n  - {name: B, id: 9}\n",
         "Levels/Level.scene:3:5: the id 9 of 'Levels/Level.scene#B' is the id of 'Levels/Level.scene#A' too, in "
         "'mainData'"},
        {scene, "gameObjects:\n  - {name: A}\n  - {name: A}\n",
         "Levels/Level.scene:3:5: a second object has the path 'A'"},
        {scene, "gameObjects: [\n  {name: A\n", "Levels/Level.scene:3:1: did not find expected ',' or '}' while parsing a flow mapping"},
        {scene, "gameObjects:\n  - name: A\n    components: [{class: Lamp}]\n",
         "Levels/Level.scene:3:26: unknown class 'Lamp'"},
        {"Texts/Hello.txt.import", "{name: Hi, colour: red}\n", "Texts/Hello.txt.import:1:12: unknown key 'colour'"},
    };
    for (const auto& entry : cases)
    {
        // The import file is not part of kContent, so its text reads as empty here, and that is
        // taken below to mean it did not exist.
        const std::string original = ReadWholeFile(m_Content / entry.source);
        m_Content.Write(entry.source, entry.text);
        ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded) << entry.text;
        const std::vector<std::string> errors = Errors(result);
        // Compared as a whole list, so a fault must give exactly one message, with no further
        // errors following from it.
        EXPECT_EQ(errors, std::vector<std::string>{entry.error}) << entry.text;
        EXPECT_EQ(Data("mainData"), mainData);
        // Puts the source back so that the next case has a single fault: a file the case created
        // is removed, any other gets its text again. A case must therefore not name a source that
        // exists but is empty.
        if (original.empty())
            std::filesystem::remove(m_Content / entry.source);
        else
            m_Content.Write(entry.source, original);
    }
}

// Objects keep their local IDs whatever the order of the source: derived from their paths, or as given.
TEST_F(ContentBuildTest, LocalIDsFollowPathsNotOrder)
{
    // Replaces the whole manifest, so the level and resources of kContent are not asked for and
    // extra.assets is the file to look at.
    m_Content.Write("Build.manifest", "files:\n  extra.assets: [Texts/Pair.asset]\n");
    // One object of each kind: First has no id and gets one derived from its path, Second is given
    // 12.
    const std::string pair = "objects:\n"
                             "  - {class: TextAsset, name: First, fields: {m_Script: one}}\n"
                             "  - {class: TextAsset, name: Second, id: 12, fields: {m_Script: two}}\n";
    m_Content.Write("Texts/Pair.asset", pair);
    ASSERT_TRUE(Build().succeeded);
    const std::string bytes = Data("extra.assets");
    m_Content.Write("Texts/Pair.asset", "objects:\n"
                                        "  - {class: TextAsset, name: Second, id: 12, fields: {m_Script: two}}\n"
                                        "  - {class: TextAsset, name: First, fields: {m_Script: one}}\n");
    ASSERT_TRUE(Build().succeeded);
    // Equal bytes say more than equal IDs: the order of the objects within the file does not
    // follow the source either.
    EXPECT_EQ(Data("extra.assets"), bytes);

    TestPersistentStore store;
    ASSERT_TRUE(store.AddFile("extra.assets", std::vector<uint8_t>(bytes.begin(), bytes.end())));
    std::set<int32_t> ids;
    for (const SerializedObjectEntry& entry : store.GetFile("extra.assets")->GetObjectTable())
        ids.insert(entry.localID);
    // The key of a derived ID is the source's path, a '#' and the object's name. The cast brings
    // the derived value to the signed type in which the object table holds it.
    EXPECT_EQ(ids, (std::set<int32_t>{12, int32_t(DeriveLocalID("Texts/Pair.asset#First"))}));
}

// A rect transform listed among a game object's components is its transform, in place of the plain one, and the
// components that need it go in after it.
TEST_F(ContentBuildTest, RectTransformTakesTheTransformsPlace)
{
    // Canvas is listed before the rect transform on purpose, so the build has to put the transform
    // in first whatever the order of the list. The child covers a rect transform with no fields of
    // its own.
    m_Content.Write("Levels/Level.scene", "gameObjects:\n"
                                          "  - name: Canvas\n"
                                          "    components:\n"
                                          "      - class: Canvas\n"
                                          "      - class: RectTransform\n"
                                          "        fields: {m_SizeDelta: {x: 200, y: 100}}\n"
                                          "      - class: CanvasGroup\n"
                                          "    children:\n"
                                          "      - name: Panel\n"
                                          "        components: [{class: RectTransform}, {class: CanvasRenderer}]\n");
    ContentBuildResult built = Build();
    ASSERT_TRUE(built.succeeded) << testing::PrintToString(built.errors);
    const std::string bytes = Data("mainData");
    TestPersistentStore store;
    ASSERT_TRUE(store.AddFile("mainData", std::vector<uint8_t>(bytes.begin(), bytes.end())));
    // A multiset, because the checks are about how many objects of a class there are, not just
    // whether one exists.
    std::multiset<int> classes;
    for (const SerializedObjectEntry& entry : store.GetFile("mainData")->GetObjectTable())
        classes.insert(entry.classID);
    // Two game objects, so two rect transforms and no plain transform beside them. The three IDs
    // counted once below belong to the canvas, its group and the panel's renderer, each listed
    // once in the scene.
    EXPECT_EQ(classes.count(4), 0u);
    EXPECT_EQ(classes.count(224), 2u);
    for (int classID : {222, 223, 225})
        EXPECT_EQ(classes.count(classID), 1u) << classID;
}

// Two keys that derive one ID get distinct IDs, the same whichever comes first.
TEST(LocalIDs, CollisionsResolveTheSameInAnyOrder)
{
    // Maps each derived ID to the key that gave it, to search for a real collision instead of
    // relying on a fixed pair that a change of the derivation would spoil.
    std::map<uint32_t, std::string> seen;
    std::string first;
    std::string second;
    // Ends at the first ID met twice. If the IDs spread evenly over 32 bits, that takes some tens
    // of thousands of keys, far fewer than the number of possible IDs.
    for (int i = 0; first.empty(); ++i)
    {
        const std::string key = "Level.scene#Piece " + std::to_string(i);
        auto inserted = seen.emplace(DeriveLocalID(key), key);
        if (!inserted.second)
        {
            // The failed emplace returns the entry already there, so first is the earlier key and
            // second the one just made. They differ in their number, so these are two keys and not
            // one key twice.
            first = inserted.first->second;
            second = key;
        }
    }
    std::vector<std::string> errors;
    // Neither entry is given an ID, so both start from the same derived one and the assignment has
    // to separate them.
    std::vector<LocalIDEntry> forward = {{.key = first, .where = {}}, {.key = second, .where = {}}};
    std::vector<LocalIDEntry> backward = {{.key = second, .where = {}}, {.key = first, .where = {}}};
    ASSERT_TRUE(AssignLocalIDs("level", forward, errors));
    ASSERT_TRUE(AssignLocalIDs("level", backward, errors));
    EXPECT_NE(forward[0].localID, forward[1].localID);
    // The indices cross because the lists are in opposite order: forward[0] and backward[1] are
    // both the first key. This relies on the assignment filling in the IDs without reordering the
    // entries.
    EXPECT_EQ(forward[0].localID, backward[1].localID);
    EXPECT_EQ(forward[1].localID, backward[0].localID);
}
} // namespace
