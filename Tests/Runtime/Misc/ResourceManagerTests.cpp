#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Tests/Runtime/Serialize/Persistent/PersistentTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class ResourceManagerTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        RegisterTestClasses<ResourceManager, TextAsset>();
        m_Manager = CreateObjectFromCode<ResourceManager>();
    }
    void TearDown() override
    {
        DestroyObjectNow(m_Manager);
        PersistentManagerTest::TearDown();
    }
    // Samples stored in "assets" under local IDs 1, 2, ...; answers their instance IDs.
    std::vector<int> WriteSamples(int count)
    {
        DataFileSet builder;
        for (int i = 0; i < count; ++i)
            builder.Add("assets", *Sample(i + 1));
        WriteFiles(builder);
        std::vector<int> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(PM().LookupInstanceID("assets", i + 1));
        return ids;
    }
    std::vector<int> IDsAt(const std::string& path) const
    {
        std::vector<int> ids;
        const ResourceManager::Range range = m_Manager->FindPathRange(path);
        for (auto it = range.first; it != range.second; ++it)
            ids.push_back(it->second.GetInstanceID());
        return ids;
    }

    ResourceManager* m_Manager = nullptr;
};
} // namespace

// The stored form is the container (count, padded keys, references) then the dependency records; reading it
// back keeps entries of one key in stored order and sorts the records by the asset's ID.
TEST_F(ResourceManagerTest, BinaryLayoutAndRoundTrip)
{
    m_Manager->AddResource("ab", 40);
    m_Manager->AddResource("ab", 20);
    m_Manager->AddDependencies(60, {8, 6});
    m_Manager->AddDependencies(50, {});
    std::vector<uint8_t> bytes;
    WriteObjectToBuffer(*m_Manager, bytes, 0);
    const int32_t expected[] = {2, 2, 0x6261, 40, 0, 2, 0x6261, 20, 0, 2, 50, 0, 0, 60, 0, 2, 8, 0, 6, 0};
    ASSERT_EQ(bytes.size(), sizeof(expected));
    EXPECT_EQ(std::memcmp(bytes.data(), expected, sizeof(expected)), 0);

    // Stored unsorted, as a file written elsewhere may be.
    const int32_t unsorted[] = {1, 1, 0x78, 4, 0, 2, 90, 0, 1, 2, 0, 30, 0, 0};
    auto* read = CreateObjectFromCode<ResourceManager>();
    ReadObjectFromBuffer(*read, std::vector<uint8_t>((const uint8_t*)unsorted, (const uint8_t*)unsorted + sizeof(unsorted)), 0);
    ResourceManager* saved = m_Manager;
    m_Manager = read;
    EXPECT_EQ(IDsAt("x"), std::vector<int>{4});
    m_Manager = saved;
    std::vector<uint8_t> again;
    WriteObjectToBuffer(*read, again, 0);
    const int32_t sorted[] = {1, 1, 0x78, 4, 0, 2, 30, 0, 0, 90, 0, 1, 2, 0};
    ASSERT_EQ(again.size(), sizeof(sorted));
    EXPECT_EQ(std::memcmp(again.data(), sorted, sizeof(sorted)), 0);
    DestroyObjectNow(read);

    ReadObjectFromBuffer(*m_Manager, bytes, 0);
    EXPECT_EQ(IDsAt("AB"), (std::vector<int>{40, 20}));
}

// Lookups fold the asked path to lower case; keys are never folded, so one stored with capitals is unreachable.
TEST_F(ResourceManagerTest, PathLookupFoldsOnlyTheQuery)
{
    m_Manager->AddResource("levels/track", 2);
    m_Manager->AddResource("Levels/Hero", 4);
    m_Manager->AddResource("levels/track", 6);
    EXPECT_EQ(IDsAt("Levels/TRACK"), (std::vector<int>{2, 6}));
    EXPECT_EQ(IDsAt("levels/track"), (std::vector<int>{2, 6}));
    EXPECT_TRUE(IDsAt("Levels/Hero").empty());
    EXPECT_TRUE(IDsAt("levels").empty());
    EXPECT_TRUE(IDsAt("").empty());
}

// Dependencies load depth first and each once: a cycle stops, and a dependency that cannot load is skipped while
// its own dependencies are still loaded.
TEST_F(ResourceManagerTest, PreloadDependenciesFollowsCyclesOnce)
{
    const std::vector<int> ids = WriteSamples(4);
    const int missing = PM().LookupInstanceID("assets", 99);
    m_Manager->AddDependencies(ids[0], {ids[1], missing});
    m_Manager->AddDependencies(ids[1], {ids[0]});
    m_Manager->AddDependencies(missing, {ids[2]});
    m_Manager->PreloadDependencies(ids[0]);
    EXPECT_NE(FindLoadedObject(ids[0]), nullptr);
    EXPECT_NE(FindLoadedObject(ids[1]), nullptr);
    EXPECT_NE(FindLoadedObject(ids[2]), nullptr);
    EXPECT_EQ(FindLoadedObject(ids[3]), nullptr);
    // An asset without a record loads nothing.
    m_Manager->PreloadDependencies(ids[3]);
    EXPECT_EQ(FindLoadedObject(ids[3]), nullptr);
}

namespace
{
class BuiltinResourcesTest : public ResourceManagerTest
{
protected:
    void WriteBuiltinFile()
    {
        std::filesystem::create_directories(m_Folder / "Library");
        DataFileSet builder;
        builder.Add(kBuiltinResourcePath, *Sample(1), 10);
        builder.Add(kBuiltinResourcePath, *Sample(2), 11);
        builder.Add(kBuiltinResourcePath, *Sample(3), 12);
        WriteFiles(builder);
    }
};
} // namespace

// One name under several classes gives one object per class; the class is an exact key, an unregistered pair
// answers null silently, and a registered one that does not load as its class is reported. An entry's ID is
// known before its object is read.
TEST_F(BuiltinResourcesTest, LookupByExactNameAndClass)
{
    WriteBuiltinFile();
    BuiltinResourceManager manager;
    EXPECT_EQ(manager.GetResource(SampleObject::kClassID, "Internal-Halo.shader"), nullptr);
    manager.InitializeResources();
    EXPECT_EQ(manager.GetResourcePath(), "Library/orrin default resources");
    manager.RegisterResource(11, "Shared.asset", "SampleObject");
    manager.RegisterResource(10, "Shared.asset", "EditorExtension");
    manager.RegisterResource(12, "Wrong.asset", "TextAsset");
    manager.SortResources();

    // The ID alone is answered without reading the object.
    const int sampleID = manager.GetResourceInstanceID(SampleObject::kClassID, "Shared.asset");
    EXPECT_NE(sampleID, 0);
    EXPECT_EQ(FindLoadedObject(sampleID), nullptr);
    EXPECT_EQ(manager.GetResourceInstanceID(Object::kClassID, "Shared.asset"), 0);

    LogCapture log;
    Object* sample = manager.GetResource(SampleObject::kClassID, "Shared.asset");
    Object* base = manager.GetResource(EditorExtension::kClassID, "Shared.asset");
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->GetInstanceID(), sampleID);
    ASSERT_NE(base, nullptr);
    EXPECT_NE(sample, base);
    EXPECT_EQ(static_cast<SampleObject*>(sample)->m_Count, 2);
    EXPECT_EQ(manager.GetResource(Object::kClassID, "Shared.asset"), nullptr);
    EXPECT_EQ(manager.GetResource(SampleObject::kClassID, "shared.asset"), nullptr);
    EXPECT_TRUE(log.All().empty());
    EXPECT_EQ(manager.GetResource(TextAsset::kClassID, "Wrong.asset"), nullptr);
    ASSERT_EQ(log.All().size(), 1u);
    EXPECT_EQ(log.All()[0].message, "The resource Wrong.asset could not be loaded from the resource file!");
}

// Before the table is complete only the five early names are looked up; any other name is not even searched.
TEST_F(BuiltinResourcesTest, IncompleteTableAnswersOnlyEarlyNames)
{
    WriteBuiltinFile();
    BuiltinResourceManager manager;
    manager.RegisterResource(10, "Internal-Halo.shader", "SampleObject");
    manager.RegisterResource(11, "Other.asset", "SampleObject");
    manager.SortResources();
    EXPECT_FALSE(manager.IsComplete());
    // Registered before the path was set: the entries name another file, whose objects do not exist.
    LogCapture log;
    EXPECT_EQ(manager.GetResource(SampleObject::kClassID, "Other.asset"), nullptr);
    EXPECT_TRUE(log.All().empty());
    EXPECT_EQ(manager.GetResource(SampleObject::kClassID, "Internal-Halo.shader"), nullptr);
    EXPECT_EQ(log.All().size(), 1u);
}
