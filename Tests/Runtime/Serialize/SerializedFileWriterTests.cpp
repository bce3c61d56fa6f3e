/*
 * Builds serialized files in memory with SerializedFileWriter and checks them from two sides: the
 * exact bytes, and what the reader gets back from them. The layout tests feed raw object data to
 * the writer and compare header, object table and externals. The round-trip tests share a fixture
 * that gives each stored object a local id and records its place in a location table. The writer
 * uses that table to turn object references into file and path ids, so every object has to be
 * stored before any file is written. The bytes then go into a TestPersistentStore, and the loaded
 * copies are compared with the originals, which stay alive until TearDown.
 */
#include "Runtime/Serialize/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Core/TimeManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/SceneTestSupport.h"
#include "Tests/Support/SampleObject.h"
#include "Tests/Runtime/Serialize/SerializedFileTestSupport.h"

using Orrin::GameObject;

namespace
{
// Little-endian bytes for an expected layout.
struct ByteList
{
    std::vector<uint8_t> bytes;
    ByteList& U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(v >> (8 * i)));
        return *this;
    }
    // Most significant byte first, as the file header is stored: BE32(152) appends 00 00 00 98.
    // The methods return the list itself so that a layout reads as one chain in file order.
    ByteList& BE32(uint32_t v)
    {
        for (int i = 3; i >= 0; --i)
            bytes.push_back(uint8_t(v >> (8 * i)));
        return *this;
    }
    ByteList& U16(uint16_t v)
    {
        bytes.push_back(uint8_t(v));
        bytes.push_back(uint8_t(v >> 8));
        return *this;
    }
    // Appends the characters and a terminating zero, so an empty text still takes one byte.
    ByteList& Text(const std::string& text)
    {
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
        return *this;
    }
    ByteList& Zeros(size_t count)
    {
        bytes.insert(bytes.end(), count, 0);
        return *this;
    }
};

// Writes the writers of one build; each file's bytes by path name.
std::map<std::string, std::vector<uint8_t>> WriteAll(std::vector<SerializedFileWriter*> writers,
                                                     const ObjectLocationTable& locations)
{
    // EXPECT is used because gtest's ASSERT macros only work in functions returning void. A writer
    // that fails therefore still leaves an entry under its path, and the remaining writers still
    // run.
    std::map<std::string, std::vector<uint8_t>> files;
    for (SerializedFileWriter* writer : writers)
        EXPECT_TRUE(writer->WriteToMemory(locations, files[writer->GetPathName()]));
    return files;
}

// Guards the exact bytes of the newest layout: header, packed metadata, the gap up to the 16-aligned data
// offset and the object's data.
TEST(SerializedFileWriterLayout, MatchesTheDocumentedLayoutByteForByte)
{
    SerializedFileWriter writer("mainData");
    std::vector<uint8_t> data(24);
    // The bytes run from 0xA0 to 0xB7, so data that is shifted or cut short cannot match by
    // chance.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(0xA0 + i);
    ASSERT_TRUE(writer.AddObjectData(1, 226, data));
    ExternalFileReference reference;
    reference.pathName = "library/orrin default resources";
    EXPECT_EQ(writer.AddExternalReference(reference), 1);
    // Adding an equal reference again hands back the index of the first one. Indices start at 1,
    // and the expected bytes below hold a single external entry.
    EXPECT_EQ(writer.AddExternalReference(reference), 1);

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(writer.WriteToMemory(ObjectLocationTable(), bytes));

    ByteList expected;
    // The 20 header bytes are big-endian even though the metadata after them is little-endian. The
    // file size 152 is the data offset 128 plus the 24 object bytes. The metadata ends at 20 + 102
    // = 122, and the next multiple of 16 is 128.
    expected.BE32(102).BE32(152).BE32(9).BE32(128).Zeros(4);
    // After the version text come the target platform 9, two zero words and the object count of 1.
    expected.Text(kEngineVersionText).U32(9).U32(0).U32(0).U32(1);
    // The object entry holds local id, start, size and the type twice, first in 32 bits and then
    // in 16. The start is 0 because it counts from the data offset, not from the beginning of the
    // file.
    expected.U32(1).U32(0).U32(24).U32(226).U16(226).U16(0);
    // One external: an empty text, 16 guid bytes, the type and the path. The last empty text
    // closes the metadata.
    expected.U32(1).Text("").Zeros(16).U32(0).Text("library/orrin default resources").Text("");
    // Fills the gap up to the data offset. The subtraction is unsigned, so what was appended
    // before must not exceed 128 bytes.
    expected.Zeros(128 - expected.bytes.size());
    expected.bytes.insert(expected.bytes.end(), data.begin(), data.end());
    EXPECT_EQ(bytes, expected.bytes);
}

// Guards the order the reader's binary search needs and the 4-byte placement of objects of odd sizes.
TEST(SerializedFileWriterLayout, SortsEntriesAndAlignsObjects)
{
    SerializedFileWriter writer("f");
    // The ids are added out of order and one is negative, so neither insertion order nor an
    // unsigned comparison would give the expected -4, 2, 9.
    writer.AddObjectData(9, 18, std::vector<uint8_t>(3, 0x11));
    writer.AddObjectData(-4, 18, std::vector<uint8_t>(5, 0x22));
    writer.AddObjectData(2, 18, {});
    {
        // The capture covers just the two refused calls. Id 2 is already taken, even though its
        // object is empty, and id 0 is never valid; both get the same message.
        LogCapture log;
        EXPECT_FALSE(writer.AddObjectData(2, 18, {}));
        EXPECT_FALSE(writer.AddObjectData(0, 18, {}));
        EXPECT_EQ(log.Errors(), (std::vector<std::string>{"'f': the local id 2 is 0 or already used",
                                                          "'f': the local id 0 is 0 or already used"}));
    }
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(writer.WriteToMemory(ObjectLocationTable(), bytes));

    MemoryFileBlocks blocks(bytes);
    SerializedFile file;
    ASSERT_TRUE(OpenSerializedFile(file, blocks));
    const auto& table = file.GetObjectTable();
    // The refused additions must leave no trace: three entries remain, and the empty object keeps
    // its own.
    ASSERT_EQ(table.size(), 3u);
    const int32_t ids[] = {-4, 2, 9};
    const int32_t sizes[] = {5, 0, 3};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(table[i].localID, ids[i]);
        EXPECT_EQ(table[i].byteSize, sizes[i]);
        // The reader's byteStart counts from the beginning of the file, which is why it can index
        // the whole buffer below. The 5-byte object forces padding, since the next multiple of 4
        // is 8.
        EXPECT_EQ(table[i].byteStart % 4, 0);
    }
    EXPECT_EQ(bytes[size_t(table[0].byteStart)], 0x22);
    EXPECT_EQ(bytes[size_t(table[2].byteStart)], 0x11);
    // Padding goes between objects only; the file ends right after the 3 bytes of the last one.
    EXPECT_EQ(uint32_t(bytes.size()), uint32_t(table[2].byteStart + 3));
}

// Every layout the writer can produce parses back to the same table and externals: the older layouts keep
// their metadata at the end, wide ids take 8 bytes, big-endian metadata is swapped.
TEST(SerializedFileWriterLayout, EveryLayoutParsesBack)
{
    struct Case
    {
        uint32_t version;
        bool bigEndian;
        bool wide;
    };
    // The versions sit on both sides of each format change checked below: 5 adds guid and type to
    // externals, 7 the version text and 8 the target platform. Wide ids and big-endian metadata
    // are mixed in separately and together.
    const Case cases[] = {{9, false, false}, {9, false, true}, {9, true, true}, {8, false, false},
                          {7, true, true},   {6, false, false}, {5, false, false}, {4, false, false},
                          {2, true, false},  {0, false, false}};
    for (const Case& c : cases)
    {
        // Names the version in every failure message of this pass. A failed ASSERT leaves the
        // whole test, so later cases do not run then.
        SCOPED_TRACE("version " + std::to_string(c.version));
        SerializedFileWriteOptions options;
        options.formatVersion = c.version;
        options.bigEndian = c.bigEndian;
        options.wideLocalIDs = c.wide;
        options.versionText = "x\n1";
        SerializedFileWriter writer("f", options);
        writer.AddObjectData(3, 18, std::vector<uint8_t>(7, 1));
        // The id 70000 does not fit in 16 bits, so a truncated id would show up in the lookups
        // below.
        writer.AddObjectData(70000, 1012, std::vector<uint8_t>(4, 2));
        ExternalFileReference reference;
        reference.pathName = "CAB-1";
        reference.type = 3;
        // All four bytes differ, so a missed or doubled byte swap would be noticed: 0x01020304
        // would come back as 0x04030201.
        reference.guid[0] = 0x01020304;
        reference.guid[3] = 0xA0B0C0D0;
        writer.AddExternalReference(reference);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(writer.WriteToMemory(ObjectLocationTable(), bytes));

        MemoryFileBlocks blocks(bytes);
        SerializedFile file;
        // Files without a version text pass only as built-in resources.
        ASSERT_TRUE(OpenSerializedFile(file, blocks, c.version < 7 ? uint32_t(kBuiltinResourcesFileOption) : 0u));
        EXPECT_EQ(file.IsBigEndian(), c.bigEndian);
        ASSERT_EQ(file.GetObjectTable().size(), 2u);
        EXPECT_EQ(file.GetObjectTable()[1].localID, 70000);
        EXPECT_EQ(file.GetClassIDOfObject(70000), 1011);
        EXPECT_EQ(file.GetObjectTable()[1].typeID, 1011);
        EXPECT_EQ(file.GetObjectTable()[0].byteSize, 7);
        EXPECT_EQ(bytes[size_t(file.GetObjectTable()[1].byteStart)], 2);
        // Layouts before version 8 do not store the platform, and the reader reports -2 for them.
        EXPECT_EQ(file.GetTargetPlatform(), c.version >= 8 ? 9 : -2);
        ASSERT_EQ(file.GetExternalCount(), 1);
        const ExternalFileReference& read = file.GetExternal(0);
        EXPECT_EQ(read.pathName, "CAB-1");
        // Before version 5 an external consists of its path alone, so type and guid are lost in
        // writing and read as zero.
        EXPECT_EQ(read.type, c.version >= 5 ? 3 : 0);
        EXPECT_EQ(read.guid[0], c.version >= 5 ? 0x01020304u : 0u);
        EXPECT_EQ(read.guid[3], c.version >= 5 ? 0xA0B0C0D0u : 0u);
    }
}

// Objects of every class built so far, written with their own transfer code and read back by the reader,
// equal field by field; references inside a file and across files come back as the read objects.
class SerializedFileRoundTrip : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The classes have to be registered before objects of them are created, here and when the
        // store loads them by class id.
        RegisterTestClasses<InputManager, TimeManager, TagManager, DelayedCallManager, SampleObject>();
        InputManager::InitializeClass();
    }
    void TearDown() override
    {
        // Only objects that are neither components nor GameObjects are destroyed here; those two
        // kinds are passed over.
        for (Object* object : m_Made)
            if (!dynamic_pptr_cast<Orrin::Component>(object) && !dynamic_pptr_cast<GameObject>(object))
                DestroyObjectNow(object);
        // Tags and layers are global, so the names a test registered or loaded must be reset
        // before the next test.
        RegisterDefaultTagsAndLayers();
        SceneTest::TearDown();
    }

    // Stores the object under the next local id of the writer.
    void Store(SerializedFileWriter& writer, Object& object)
    {
        // A new path starts at 0 in the map, so the first object gets id 1 and the invalid id 0 is
        // never used. Tests rely on this numbering, so the order of Store calls matters.
        const int32_t localID = ++m_NextLocalID[writer.GetPathName()];
        ASSERT_TRUE(writer.AddObject(localID, object));
        ASSERT_TRUE(m_Locations.Add(object.GetInstanceID(), writer.GetPathName(), localID));
        m_Made.push_back(&object);
    }
    // Finds the local id under which the original was stored and loads that object from the given
    // path. The result is null, with a failure recorded, when there is no location or nothing
    // loads; an object of another type gives null without one, so callers assert on the pointer.
    template <class T>
    T* Read(TestPersistentStore& store, const std::string& path, const Object& original)
    {
        const ObjectLocationTable::Location* location = m_Locations.Find(original.GetInstanceID());
        EXPECT_NE(location, nullptr);
        Object* object = location ? store.Load(path, location->localID) : nullptr;
        EXPECT_NE(object, nullptr);
        return dynamic_pptr_cast<T>(object);
    }

    // Filled by Store and read by the writers to resolve references, and by Read to find the copy
    // of an original.
    ObjectLocationTable m_Locations;
    std::map<std::string, int32_t> m_NextLocalID;
    std::vector<Object*> m_Made;
};

TEST_F(SerializedFileRoundTrip, GlobalManagersKeepTheirSettings)
{
    auto* input = CreateObjectFromCode<InputManager>();
    input->MakeDefaultAxes();
    input->GetAxes()[0].sensitivity = 7.5f;
    input->GetAxes()[0].descriptiveName = "Steer";
    auto* time = CreateObjectFromCode<TimeManager>();
    time->MakeDefaultSettings();
    time->SetTimeScale(0.5f);
    RegisterDefaultTagsAndLayers();
    RegisterDefaultTag(kFirstUserTag, "Hero");
    RegisterDefaultTag(kFirstUserTag + 1, "Coin");
    RegisterDefaultLayer(9, "Track");
    auto* tags = CreateObjectFromCode<TagManager>();
    tags->SetSortingLayers({{"Default", 0, 0}, {"Overlay", 4, 77}});
    auto* calls = CreateObjectFromCode<DelayedCallManager>();

    SerializedFileWriter writer("mainData");
    // The list type is spelled out because the four pointers have different types and no common
    // one would be deduced.
    for (Object* object : std::initializer_list<Object*>{input, time, tags, calls})
        Store(writer, *object);
    auto files = WriteAll({&writer}, m_Locations);
    // The stored tables must come back from the file, not from what is registered now.
    RegisterDefaultTagsAndLayers();
    // Makes sure the tag is really gone; otherwise the lookups after loading would pass without
    // the file having supplied anything.
    ASSERT_EQ(StringToTag("Hero"), -1);

    TestPersistentStore store;
    LogCapture log;
    ASSERT_TRUE(store.AddFile("mainData", files["mainData"]));
    auto* readInput = Read<InputManager>(store, "mainData", *input);
    auto* readTime = Read<TimeManager>(store, "mainData", *time);
    auto* readTags = Read<TagManager>(store, "mainData", *tags);
    auto* readCalls = Read<DelayedCallManager>(store, "mainData", *calls);
    ASSERT_TRUE(readInput && readTime && readTags && readCalls);
    // The message is only evaluated when the check fails, so the first element is not touched
    // while the log is empty.
    EXPECT_TRUE(log.All().empty()) << log.All()[0].message;

    ASSERT_EQ(readInput->GetAxes().size(), input->GetAxes().size());
    for (size_t i = 0; i < input->GetAxes().size(); ++i)
    {
        const InputAxis& a = input->GetAxes()[i];
        const InputAxis& b = readInput->GetAxes()[i];
        EXPECT_EQ(a.m_Name, b.m_Name);
        EXPECT_EQ(a.descriptiveName, b.descriptiveName);
        EXPECT_EQ(a.descriptiveNegativeName, b.descriptiveNegativeName);
        EXPECT_EQ(a.positiveButton, b.positiveButton);
        EXPECT_EQ(a.negativeButton, b.negativeButton);
        EXPECT_EQ(a.altPositiveButton, b.altPositiveButton);
        EXPECT_EQ(a.altNegativeButton, b.altNegativeButton);
        EXPECT_EQ(a.joyNum, b.joyNum);
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.axis, b.axis);
        EXPECT_EQ(a.gravity, b.gravity);
        EXPECT_EQ(a.dead, b.dead);
        EXPECT_EQ(a.sensitivity, b.sensitivity);
        EXPECT_EQ(a.snap, b.snap);
        EXPECT_EQ(a.invert, b.invert);
    }
    EXPECT_EQ(readTime->GetFixedDeltaTime(), TimeManager::kDefaultFixedTimestep);
    EXPECT_EQ(readTime->GetMaximumDeltaTime(), TimeManager::kDefaultMaximumTimestep);
    EXPECT_EQ(readTime->GetTimeScale(), 0.5f);
    // Looked up through the global functions, not through readTags: loading the TagManager must
    // also register its tags and layers again.
    EXPECT_EQ(StringToTag("Hero"), int32_t(kFirstUserTag));
    EXPECT_EQ(StringToTag("Coin"), int32_t(kFirstUserTag + 1));
    EXPECT_EQ(LayerToName(9), "Track");
    EXPECT_EQ(LayerToName(0), "Default");
    ASSERT_EQ(readTags->GetSortingLayers().size(), 2u);
    EXPECT_EQ(readTags->GetSortingLayers()[1].name, "Overlay");
    EXPECT_EQ(readTags->GetSortingLayers()[1].userID, 4u);
    EXPECT_EQ(readTags->GetSortingLayers()[1].uniqueID, 77u);
    EXPECT_TRUE(readInput->IsPersistent());
}

TEST_F(SerializedFileRoundTrip, HierarchyComesBackWithItsReferences)
{
    GameObject* root = Make("World");
    GameObject* child = Make("Track", root);
    GameObject* grandchild = Make("Piece", child);
    T(child).SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    T(grandchild).SetLocalScale(Vector3f(2.0f, 2.0f, 0.5f));
    T(grandchild).SetLocalRotation(Quaternionf(0.0f, 0.70710677f, 0.0f, 0.70710677f));
    child->SetLayer(9);
    child->SetTag(5);
    grandchild->SetActive(false);

    SerializedFileWriter writer("level0");
    // Each object is followed by its transform, giving ids 1 to 6. The root's transform refers to
    // a child stored later, which works because nothing is written until all locations are known.
    for (GameObject* gameObject : {root, child, grandchild})
    {
        Store(writer, *gameObject);
        Store(writer, T(gameObject));
    }
    auto files = WriteAll({&writer}, m_Locations);
    // Every reference stays within level0, so no external file may be listed.
    EXPECT_TRUE(writer.GetExternals().empty());

    TestPersistentStore store;
    ASSERT_TRUE(store.AddFile("level0", files["level0"]));
    LogCapture log;
    std::vector<Object*> read = store.LoadAll("level0");
    EXPECT_EQ(log.Count("Mismatched serialization"), 0);
    ASSERT_EQ(read.size(), 6u);
    auto* readRoot = Read<GameObject>(store, "level0", *root);
    auto* readChild = Read<GameObject>(store, "level0", *child);
    auto* readGrandchild = Read<GameObject>(store, "level0", *grandchild);
    ASSERT_TRUE(readRoot && readChild && readGrandchild);
    for (auto [original, copy] : {std::pair{root, readRoot}, {child, readChild}, {grandchild, readGrandchild}})
    {
        EXPECT_STREQ(copy->GetName(), original->GetName());
        EXPECT_EQ(copy->GetLayer(), original->GetLayer());
        EXPECT_EQ(copy->GetTag(), original->GetTag());
        EXPECT_EQ(copy->IsActive(), original->IsActive());
        ASSERT_EQ(copy->GetComponentCount(), 1);
        EXPECT_EQ(copy->GetComponentClassIDAtIndex(0), Transform::kClassID);
        Transform* a = original->GetTransformComponent();
        Transform* b = copy->GetTransformComponent();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetGameObjectPtr(), copy);
        EXPECT_EQ(b->GetLocalPosition(), a->GetLocalPosition());
        EXPECT_EQ(b->GetLocalScale(), a->GetLocalScale());
        EXPECT_EQ(b->GetLocalRotation(), a->GetLocalRotation());
        EXPECT_EQ(b->GetChildrenCount(), a->GetChildrenCount());
    }
    // These compare addresses, so the references must lead to the very objects that Read returned
    // and not to second copies of them.
    EXPECT_EQ(readRoot->GetTransformComponent()->GetParent(), nullptr);
    EXPECT_EQ(readChild->GetTransformComponent()->GetParent(), readRoot->GetTransformComponent());
    EXPECT_EQ(readRoot->GetTransformComponent()->GetChild(0), readChild->GetTransformComponent());
    EXPECT_EQ(readGrandchild->GetTransformComponent()->GetParent(), readChild->GetTransformComponent());
}

TEST_F(SerializedFileRoundTrip, ReferencesAcrossFilesUseFileAndPathIDs)
{
    GameObject* hero = Make("Hero");
    auto* sample = CreateObjectFromCode<SampleObject>();
    sample->m_Flag = true;
    sample->m_Count = -7;
    sample->m_Name = "coin";
    sample->m_Bytes = {1, 2, 3};
    sample->m_Values = {10, -20};
    sample->m_Point = {1.5f, -2.5f, 3.25f};
    sample->m_Target = hero;
    auto* local = CreateObjectFromCode<SampleObject>();
    // One list covers the three kinds of reference: to an object in the same file, null, and to an
    // object in another file.
    sample->m_Targets = {PPtr<EditorExtension>(local), PPtr<EditorExtension>(), PPtr<EditorExtension>(&T(hero))};
    sample->m_Table = {{3, "three"}};
    sample->m_Short = 0xBEEF;
    // 1e300 is beyond the range of a float and the next value needs more than 32 bits, so a
    // transfer that narrows either one would fail.
    sample->m_Double = 1e300;
    sample->m_Big = -(int64_t(1) << 40);
    auto* stray = CreateObjectFromCode<SampleObject>();
    local->m_Target = stray;

    SerializedFileWriter level("level0");
    SerializedFileWriter shared("sharedassets0.assets");
    Store(level, *hero);
    Store(level, T(hero));
    Store(shared, *sample);
    Store(shared, *local);
    // The stray object never goes through Store, so it has no location. It is added by hand to be
    // destroyed in TearDown.
    m_Made.push_back(stray);
    LogCapture writeLog;
    auto files = WriteAll({&level, &shared}, m_Locations);
    // The object that no file holds is stored as null, with a warning.
    EXPECT_EQ(writeLog.Count("no file of the build holds"), 1);
    // Two references lead to level0, from m_Target and from the third entry of m_Targets, yet they
    // share one external.
    ASSERT_EQ(shared.GetExternals().size(), 1u);
    EXPECT_EQ(shared.GetExternals()[0].pathName, "level0");

    TestPersistentStore store;
    ASSERT_TRUE(store.AddFile("level0", files["level0"]));
    ASSERT_TRUE(store.AddFile("sharedassets0.assets", files["sharedassets0.assets"]));
    ASSERT_EQ(store.GetFile("sharedassets0.assets")->GetExternalCount(), 1);
    auto* readSample = Read<SampleObject>(store, "sharedassets0.assets", *sample);
    auto* readLocal = Read<SampleObject>(store, "sharedassets0.assets", *local);
    ASSERT_TRUE(readSample && readLocal);
    // PlaceOf turns an instance id back into path and local id. The hero was stored first in
    // level0, its transform second, and local second in the shared file, hence 1, 2 and 2.
    EXPECT_EQ(store.PlaceOf(readSample->m_Target.GetInstanceID()), std::make_pair(std::string("level0"), 1));
    EXPECT_EQ(store.PlaceOf(readSample->m_Targets[0].GetInstanceID()),
              std::make_pair(std::string("sharedassets0.assets"), 2));
    EXPECT_EQ(readSample->m_Targets[1].GetInstanceID(), 0);
    EXPECT_EQ(store.PlaceOf(readSample->m_Targets[2].GetInstanceID()), std::make_pair(std::string("level0"), 2));
    EXPECT_EQ(readLocal->m_Target.GetInstanceID(), 0);
    EXPECT_EQ(readSample->m_Target.Get(), store.Load("level0", 1));
    EXPECT_STREQ(readSample->m_Target->GetName(), "Hero");
    EXPECT_EQ(readSample->m_Flag, sample->m_Flag);
    EXPECT_EQ(readSample->m_Count, sample->m_Count);
    EXPECT_EQ(readSample->m_Name, sample->m_Name);
    EXPECT_EQ(readSample->m_Bytes, sample->m_Bytes);
    EXPECT_EQ(readSample->m_Values, sample->m_Values);
    EXPECT_EQ(readSample->m_Point, sample->m_Point);
    EXPECT_EQ(readSample->m_Table, sample->m_Table);
    EXPECT_EQ(readSample->m_Short, sample->m_Short);
    EXPECT_EQ(readSample->m_Double, sample->m_Double);
    EXPECT_EQ(readSample->m_Big, sample->m_Big);
}
} // namespace
