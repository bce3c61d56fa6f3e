#include "Runtime/Serialize/SerializedFile.h"

#include <gtest/gtest.h>

#include <functional>

#include "Runtime/Core/GameManager.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/SampleObject.h"
#include "Tests/Runtime/Serialize/SerializedFileTestSupport.h"

namespace
{
// Byte offsets in the file that MakeFile writes with the default options: version 9, the 7-character
// engine version text, one entry, no externals.
constexpr size_t kMetadataSizeAt = 0;
constexpr size_t kTargetPlatformAt = 28;
constexpr size_t kTypeTreeWordAt = 32;
constexpr size_t kObjectCountAt = 40;
constexpr size_t kEntryLocalIDAt = 44;
constexpr size_t kEntryByteStartAt = 48;
constexpr size_t kEntryByteSizeAt = 52;
constexpr size_t kExternalCountAt = 64;

void PutLE32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
}

void PutBE32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(value >> (8 * (3 - i)));
}

// One object of 8 bytes under local id 1 unless told otherwise.
std::vector<uint8_t> MakeFile(SerializedFileWriteOptions options = {}, int classID = 226,
                              std::vector<uint8_t> data = std::vector<uint8_t>(8, 0x5A))
{
    SerializedFileWriter writer("f", std::move(options));
    writer.AddObjectData(1, classID, std::move(data));
    std::vector<uint8_t> bytes;
    writer.WriteToMemory(ObjectLocationTable(), bytes);
    return bytes;
}

// The bytes of a filled sample object, as its class writes them.
std::vector<uint8_t> SampleBytes()
{
    SampleObject* sample = CreateObjectFromCode<SampleObject>();
    sample->m_Count = 42;
    sample->m_Name = "stored";
    SerializedFileWriter writer("f");
    writer.AddObject(1, *sample);
    std::vector<uint8_t> bytes;
    writer.WriteToMemory(ObjectLocationTable(), bytes);
    DestroyObjectNow(sample);
    MemoryFileBlocks blocks(bytes);
    SerializedFile file;
    OpenSerializedFile(file, blocks);
    const SerializedObjectEntry& entry = file.GetObjectTable()[0];
    return std::vector<uint8_t>(bytes.begin() + entry.byteStart, bytes.begin() + entry.byteStart + entry.byteSize);
}

class SerializedFileTest : public testing::Test
{
protected:
    void SetUp() override { RegisterTestClasses<SampleObject, GlobalGameManager>(); }

    // Opens the bytes; the file stays open for the test.
    bool Open(const std::vector<uint8_t>& bytes, uint32_t options = 0, uint32_t startOffset = 0)
    {
        m_Blocks = std::make_unique<MemoryFileBlocks>(bytes);
        m_File = std::make_unique<SerializedFile>();
        return OpenSerializedFile(*m_File, *m_Blocks, options, startOffset);
    }
    Object* ReadObject(int32_t localID, ObjectCreationMode mode = kCreateObjectRegistered)
    {
        Object* object = nullptr;
        bool changed = true;
        m_File->ReadObject(localID, 0, mode, true, nullptr, &changed, object);
        if (object != nullptr)
        {
            m_Read.push_back(object);
            EXPECT_TRUE(m_File->IsBigEndian() || !changed);
        }
        return object;
    }
    void TearDown() override
    {
        for (Object* object : m_Read)
            DestroyObjectNow(object);
    }

    std::unique_ptr<MemoryFileBlocks> m_Blocks;
    std::unique_ptr<SerializedFile> m_File;
    std::vector<Object*> m_Read;
};

// Header faults are refused before anything behind the header is read, and without a message; this includes
// a start offset too close to the storage's end and a metadata size that does not fit in the file.
TEST_F(SerializedFileTest, HeaderFaultsAreRefusedQuietly)
{
    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> patch;
    };
    const Case cases[] = {
        {"storage of 19 bytes", [](std::vector<uint8_t>& b) { b.resize(19); }},
        {"version 1", [](std::vector<uint8_t>& b) { PutBE32(b, 8, 1); }},
        {"version 10", [](std::vector<uint8_t>& b) { PutBE32(b, 8, 10); }},
        {"metadata size 0xFFFFFFFF", [](std::vector<uint8_t>& b) { PutBE32(b, kMetadataSizeAt, 0xFFFFFFFF); }},
        {"endianness byte 2", [](std::vector<uint8_t>& b) { b[16] = 2; }},
        {"file size beyond the storage", [](std::vector<uint8_t>& b) { PutBE32(b, 4, uint32_t(b.size() + 1)); }},
        {"data offset beyond the file", [](std::vector<uint8_t>& b) { PutBE32(b, 12, uint32_t(b.size() + 1)); }},
        {"metadata size beyond the file", [](std::vector<uint8_t>& b) { PutBE32(b, kMetadataSizeAt, 100); }},
        {"file size wrapping around", [](std::vector<uint8_t>& b) { PutBE32(b, 4, 0xFFFFFFF0); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = MakeFile();
        c.patch(bytes);
        LogCapture log;
        EXPECT_FALSE(Open(bytes));
        EXPECT_TRUE(log.Messages().empty());
    }

    LogCapture log;
    std::vector<uint8_t> bytes = MakeFile();
    bytes.resize(30);
    EXPECT_FALSE(Open(bytes, 0, 16));
    EXPECT_TRUE(log.Messages().empty());
}

// The older layouts: metadata size 0 or larger than the file is refused; header bytes 12 to 19 mean nothing.
TEST_F(SerializedFileTest, OlderLayoutHeaderRules)
{
    SerializedFileWriteOptions options;
    options.formatVersion = 8;
    std::vector<uint8_t> bytes = MakeFile(options);
    for (size_t i = 12; i < 20; ++i)
        bytes[i] = 0xEE;
    ASSERT_TRUE(Open(bytes));
    EXPECT_EQ(m_File->GetObjectTable()[0].byteSize, 8);

    LogCapture log;
    std::vector<uint8_t> empty = bytes;
    PutBE32(empty, kMetadataSizeAt, 0);
    EXPECT_FALSE(Open(empty));
    std::vector<uint8_t> tooLarge = bytes;
    PutBE32(tooLarge, kMetadataSizeAt, uint32_t(bytes.size() + 1));
    EXPECT_FALSE(Open(tooLarge));
    EXPECT_TRUE(log.Messages().empty());
}

// Corrupt metadata fails the parse with the "corrupted" error: every field is read against the block's end,
// counts are bounded by the bytes that would hold them, and entries must lie inside the object data.
TEST_F(SerializedFileTest, CorruptMetadataIsRefused)
{
    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> patch;
    };
    const Case cases[] = {
        {"entry one byte past the data end", [](std::vector<uint8_t>& b) { PutLE32(b, kEntryByteSizeAt, 9); }},
        {"negative byte size", [](std::vector<uint8_t>& b) { PutLE32(b, kEntryByteSizeAt, uint32_t(-1)); }},
        {"position before the file", [](std::vector<uint8_t>& b) { PutLE32(b, kEntryByteStartAt, uint32_t(-100)); }},
        {"position overflowing", [](std::vector<uint8_t>& b) { PutLE32(b, kEntryByteStartAt, 0x7FFFFFF0); }},
        {"negative object count", [](std::vector<uint8_t>& b) { PutLE32(b, kObjectCountAt, uint32_t(-1)); }},
        {"object count larger than the block", [](std::vector<uint8_t>& b) { PutLE32(b, kObjectCountAt, 0x10000000); }},
        {"external count larger than the block", [](std::vector<uint8_t>& b) { PutLE32(b, kExternalCountAt, 0x7FFFFFFF); }},
        {"block too short for its table", [](std::vector<uint8_t>& b) { PutBE32(b, kMetadataSizeAt, 30); }},
        {"block ending inside the external count", [](std::vector<uint8_t>& b) { PutBE32(b, kMetadataSizeAt, 46); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = MakeFile();
        c.patch(bytes);
        LogCapture log;
        EXPECT_FALSE(Open(bytes));
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages()[0], "Failed to read file 'none' because it is corrupted.");
    }
    // The boundary itself is fine: an entry that ends exactly at the data end.
    EXPECT_TRUE(Open(MakeFile()));
}

// The table is searched by local ID, so one out of order or listed twice would hide objects without a word:
// such a table is refused as corrupted, and the cause names the entry.
TEST_F(SerializedFileTest, ObjectTableMustBeSortedAndUnique)
{
    SerializedFileWriter writer("f");
    writer.AddObjectData(1, 226, std::vector<uint8_t>(8, 1));
    writer.AddObjectData(2, 226, std::vector<uint8_t>(8, 2));
    std::vector<uint8_t> sound;
    writer.WriteToMemory(ObjectLocationTable(), sound);
    ASSERT_TRUE(Open(sound));
    EXPECT_TRUE(m_File->GetLoadError().empty());
    constexpr size_t kSecondLocalIDAt = kEntryLocalIDAt + 20;
    ASSERT_EQ(sound[kSecondLocalIDAt], 2);

    const struct
    {
        uint32_t localID;
        const char* cause;
    } cases[] = {{0, "the object table is not sorted at entry 1"},
                 {1, "the object table lists local ID 1 twice, at entry 1"}};
    for (const auto& c : cases)
    {
        std::vector<uint8_t> bytes = sound;
        PutLE32(bytes, kSecondLocalIDAt, c.localID);
        LogCapture log;
        EXPECT_FALSE(Open(bytes));
        EXPECT_EQ(m_File->GetLoadError(), c.cause);
        const std::vector<std::string> messages = log.Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("corrupted"), std::string::npos);
    }
    // Header faults stay quiet but keep their cause for whoever opened the file.
    std::vector<uint8_t> shortFile = sound;
    shortFile.resize(19);
    EXPECT_FALSE(Open(shortFile));
    EXPECT_EQ(m_File->GetLoadError(), "the file is 19 bytes long, too short for its 20-byte header");
}

// A wrong build target, type trees and a version mismatch each give their own error, then the corrupted one.
TEST_F(SerializedFileTest, RefusalsWithTheirOwnMessages)
{
    {
        std::vector<uint8_t> bytes = MakeFile();
        PutLE32(bytes, kTargetPlatformAt, 13);
        LogCapture log;
        EXPECT_FALSE(Open(bytes));
        ASSERT_EQ(log.Messages().size(), 2u);
        EXPECT_NE(log.Messages()[0].find("File's Build target is: 13\n"), std::string::npos);
        EXPECT_NE(log.Messages()[1].find("corrupted"), std::string::npos);
    }
    {
        std::vector<uint8_t> bytes = MakeFile();
        PutLE32(bytes, kTypeTreeWordAt, 1);
        LogCapture log;
        EXPECT_FALSE(Open(bytes));
        ASSERT_EQ(log.Messages().size(), 2u);
        EXPECT_NE(log.Messages()[0].find("contains typetrees"), std::string::npos);
        EXPECT_EQ(m_File->GetObjectTable().size(), 0u);
    }
    {
        SerializedFileWriteOptions options;
        options.versionText = "2.0.0f1";
        LogCapture log;
        EXPECT_FALSE(Open(MakeFile(options)));
        ASSERT_EQ(log.Messages().size(), 2u);
        EXPECT_EQ(log.Messages()[0], "Invalid serialized file version. File: \"none\". Expected version: 3.0.0f1. "
                                     "Actual version: 2.0.0f1.");
    }
}

// The version rule: the engine's own text, or any text whose part after the first line feed is "1"; it is
// not applied to an empty table or to a built-in resources file.
TEST_F(SerializedFileTest, VersionRule)
{
    struct Case
    {
        std::string text;
        bool emptyTable;
        uint32_t options;
        bool accepted;
    };
    const Case cases[] = {
        {kEngineVersionText, false, 0, true},
        {"9.9.9f9\n1", false, 0, true},
        {"\n1", false, 0, true},
        {std::string(kEngineVersionText) + "\n2", false, 0, false},
        {std::string(kEngineVersionText) + "\n1x", false, 0, false},
        {"2.0.0f1", false, 0, false},
        {"", false, 0, false},
        {"2.0.0f1", true, 0, true},
        {"2.0.0f1", false, kBuiltinResourcesFileOption, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        SerializedFileWriteOptions options;
        options.versionText = c.text;
        SerializedFileWriter writer("f", options);
        if (!c.emptyTable)
            writer.AddObjectData(1, 226, {});
        std::vector<uint8_t> bytes;
        writer.WriteToMemory(ObjectLocationTable(), bytes);
        LogCapture log;
        EXPECT_EQ(Open(bytes, c.options), c.accepted);
    }
}

// Of an 8-byte local id only the low word counts: the first four bytes little-endian, the last four big-endian.
TEST_F(SerializedFileTest, WideLocalIDsUseTheLowWord)
{
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        SerializedFileWriteOptions options;
        options.wideLocalIDs = true;
        options.bigEndian = bigEndian;
        SerializedFileWriter writer("f", options);
        writer.AddObjectData(5, 226, std::vector<uint8_t>(4));
        std::vector<uint8_t> bytes;
        writer.WriteToMemory(ObjectLocationTable(), bytes);
        // The high word becomes 1.
        bytes[kEntryLocalIDAt + (bigEndian ? 3 : 4)] = 1;
        ASSERT_TRUE(Open(bytes));
        EXPECT_EQ(m_File->GetObjectTable()[0].localID, 5);
        EXPECT_EQ(m_File->GetObjectTable()[0].byteSize, 4);
    }
}

// A file inside a container is found at its start offset, and its objects are read from there, whatever that
// offset is: alignment steps count from the object's start (they once counted from the storage's, which only
// a container that placed its files on 16-byte boundaries hid). Through memory blocks and the file cache.
TEST_F(SerializedFileTest, StartOffsetLocatesTheFileInsideItsStorage)
{
    SampleObject* written = CreateObjectFromCode<SampleObject>();
    written->m_Flag = true;
    written->m_Count = 42;
    written->m_Name = "odd";
    written->m_Values = {7, 9};
    written->m_Short = 5;
    written->m_Double = 2.5;
    written->m_Big = 77;
    SerializedFileWriter writer("f");
    writer.AddObject(1, *written);
    std::vector<uint8_t> file;
    writer.WriteToMemory(ObjectLocationTable(), file);
    DestroyObjectNow(written);
    TempFolder folder;
    for (uint32_t shift : {12u, 13u, 14u, 15u})
        for (bool onDisk : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "offset " << shift << (onDisk ? " on disk" : " in memory"));
            std::vector<uint8_t> bytes(shift, 0xCC);
            bytes.insert(bytes.end(), file.begin(), file.end());
            if (onDisk)
            {
                const std::string path = folder / "container";
                ASSERT_TRUE(WriteBytesToFile(bytes.data(), int32_t(bytes.size()), path));
                m_File = std::make_unique<SerializedFile>();
                ASSERT_TRUE(m_File->InitializeFromFile(path, ResourceImageGroup(), 7168, 2, 0, shift));
            }
            else
                ASSERT_TRUE(Open(bytes, 0, shift));
            LogCapture log;
            auto* sample = dynamic_pptr_cast<SampleObject>(ReadObject(1));
            ASSERT_NE(sample, nullptr);
            EXPECT_TRUE(sample->m_Flag);
            EXPECT_EQ(sample->m_Count, 42);
            EXPECT_EQ(sample->m_Name, "odd");
            EXPECT_EQ(sample->m_Values, (std::vector<int32_t>{7, 9}));
            EXPECT_EQ(sample->m_Short, 5);
            EXPECT_EQ(sample->m_Double, 2.5);
            EXPECT_EQ(sample->m_Big, 77);
            EXPECT_TRUE(sample->IsPersistent());
            EXPECT_TRUE(log.Messages().empty());
        }
}

// Reading through a file on disk (the block cache of serialized data files) gives the same objects, and a
// missing file is reported and refused.
TEST_F(SerializedFileTest, InitializeFromFileReadsThroughTheFileCache)
{
    TempFolder folder;
    std::vector<uint8_t> bytes = MakeFile({}, SampleObject::kClassID, SampleBytes());
    const std::string path = folder / "mainData";
    ASSERT_TRUE(WriteBytesToFile(bytes.data(), int32_t(bytes.size()), path));
    m_File = std::make_unique<SerializedFile>();
    ASSERT_TRUE(m_File->InitializeFromFile(path, ResourceImageGroup(), 7168, 2, 0));
    EXPECT_FALSE(m_File->IsMemoryBacked());
    EXPECT_EQ(m_File->GetOptions(), kSerializedFileBaseOption);
    auto* sample = dynamic_pptr_cast<SampleObject>(ReadObject(1));
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->m_Name, "stored");

    LogCapture log;
    SerializedFile missing;
    EXPECT_FALSE(missing.InitializeFromFile(folder / "nothing", ResourceImageGroup(), 7168, 2, 0));
    EXPECT_TRUE(log.ContainsPart("Could not open file"));
}

// ReadObject's quiet and reported outcomes: missing and destroyed ids make nothing, an unknown class
// is reported, a size mismatch is reported with both numbers, and the object stays as read.
TEST_F(SerializedFileTest, ReadObjectOutcomes)
{
    std::vector<uint8_t> object = SampleBytes();
    std::vector<uint8_t> longer = object;
    longer.resize(object.size() + 4);
    SerializedFileWriter writer("f");
    writer.AddObjectData(1, SampleObject::kClassID, object);
    writer.AddObjectData(2, SampleObject::kClassID, longer);
    writer.AddObjectData(3, 200, {});
    writer.AddObjectData(4, SampleObject::kClassID, std::vector<uint8_t>(6, 0x01));
    writer.AddObjectData(5, GameManager::kClassID, {});
    std::vector<uint8_t> bytes;
    writer.WriteToMemory(ObjectLocationTable(), bytes);
    ASSERT_TRUE(Open(bytes));

    LogCapture log;
    EXPECT_EQ(ReadObject(99), nullptr);
    m_File->MarkObjectDestroyed(1);
    EXPECT_EQ(ReadObject(1), nullptr);
    EXPECT_TRUE(log.Messages().empty());

    auto* sample = dynamic_pptr_cast<SampleObject>(ReadObject(2));
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->m_Name, "stored");
    const std::string expected = "Mismatched serialization in the builtin class 'SampleObject'. (Read " +
                                 std::to_string(object.size()) + " bytes but expected " +
                                 std::to_string(longer.size()) + " bytes)";
    EXPECT_TRUE(log.ContainsPart(expected));

    EXPECT_EQ(ReadObject(3), nullptr);
    EXPECT_TRUE(log.ContainsPart("Could not produce class with ID 200"));

    // Data too short for its class: the reads past its end are reported and deliver zeros.
    auto* truncated = dynamic_pptr_cast<SampleObject>(ReadObject(4));
    ASSERT_NE(truncated, nullptr);
    EXPECT_TRUE(log.ContainsPart("Position out of bounds"));
    EXPECT_EQ(truncated->m_Name, "");

    // An abstract class has no factory result.
    EXPECT_EQ(ReadObject(5), nullptr);
}

// Objects of a built-in resources file are hidden; objects of a big-endian file are created and marked
// persistent but keep their constructed values, which is reported.
TEST_F(SerializedFileTest, BuiltinAndBigEndianFiles)
{
    std::vector<uint8_t> object = SampleBytes();
    ASSERT_TRUE(Open(MakeFile({}, SampleObject::kClassID, object), kBuiltinResourcesFileOption));
    Object* hidden = ReadObject(1);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->GetHideFlags(), 15);

    SerializedFileWriteOptions options;
    options.bigEndian = true;
    ASSERT_TRUE(Open(MakeFile(options, SampleObject::kClassID, object)));
    EXPECT_TRUE(m_File->IsBigEndian());
    LogCapture log;
    auto* sample = dynamic_pptr_cast<SampleObject>(ReadObject(1));
    ASSERT_NE(sample, nullptr);
    EXPECT_TRUE(sample->IsPersistent());
    EXPECT_EQ(sample->m_Count, 0);
    EXPECT_TRUE(log.ContainsPart("big-endian"));
}

// Table queries: loadable ids skip destroyed entries and classes without a factory; marking an unknown id
// destroyed inserts it at its sorted place.
TEST_F(SerializedFileTest, TableQueriesAndDestruction)
{
    SerializedFileWriter writer("f");
    writer.AddObjectData(5, SampleObject::kClassID, {});
    writer.AddObjectData(9, SampleObject::kClassID, {});
    writer.AddObjectData(11, GameManager::kClassID, {});
    writer.AddObjectData(12, 200, {});
    std::vector<uint8_t> bytes;
    writer.WriteToMemory(ObjectLocationTable(), bytes);
    ASSERT_TRUE(Open(bytes));

    std::vector<int> ids = {-1};
    m_File->CollectLoadableObjectIDs(ids);
    EXPECT_EQ(ids, (std::vector<int>{-1, 5, 9}));
    EXPECT_EQ(m_File->GetClassIDOfObject(9), SampleObject::kClassID);
    EXPECT_EQ(m_File->GetClassIDOfObject(10), -1);

    EXPECT_FALSE(m_File->IsDirty());
    EXPECT_FALSE(m_File->MarkObjectDestroyed(7));
    EXPECT_TRUE(m_File->IsDirty());
    ASSERT_EQ(m_File->GetObjectTable().size(), 5u);
    EXPECT_EQ(m_File->GetObjectTable()[1].localID, 7);
    EXPECT_FALSE(m_File->IsObjectAvailable(7));
    EXPECT_EQ(m_File->GetHighestLocalID(), 12);
    EXPECT_TRUE(m_File->MarkObjectDestroyed(5));
    EXPECT_FALSE(m_File->IsObjectAvailable(5));
    EXPECT_TRUE(m_File->IsObjectAvailable(9));
    ids.clear();
    m_File->CollectLoadableObjectIDs(ids);
    EXPECT_EQ(ids, (std::vector<int>{9}));

    ExternalFileReference reference;
    reference.pathName = "library/orrin default resources";
    reference.type = 3;
    m_File->AddExternalReference(reference);
    const ExternalFileReference* first = &m_File->GetExternal(0);
    for (int i = 0; i < 2000; ++i)
        m_File->AddExternalReference(reference);
    EXPECT_EQ(first, &m_File->GetExternal(0));
    EXPECT_EQ(m_File->GetExternal(0).type, 3);
    EXPECT_EQ(m_File->GetExternalCount(), 2001);
}

// Externals of a downloaded file may name built-in resources and bundle files only, as plain names.
TEST(SerializedFileExternals, DownloadedFilesMayNameOnlyBuiltinsAndBundles)
{
    struct Case
    {
        const char* path;
        bool permitted;
    };
    const Case cases[] = {
        {"library/orrin default resources", true},
        {"Library/Orrin Default Resources", true},
        {"library/orrin_web_old", true},
        {"library/orrin editor resources", true},
        {"library/orrin default resources2", false},
        {"CAB-0a1b2c", true},
        {"BuildPlayer-Level1.sharedAssets", true},
        {"CustomAssetBundle-7", true},
        {"CAB-../../etc/passwd", false},
        {"CAB/../../x", false},
        {"CAB..", false},
        {"/etc/passwd", false},
        {"../mainData", false},
        {"mainData", false},
        {"sharedassets0.assets", false},
        {"", false},
        {"CAB-\n", false},
        {"cab-lower", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPermittedExternalOfOutsideFile(c.path), c.permitted) << c.path;

    SerializedFile file;
    ExternalFileReference reference;
    reference.pathName = "CAB-1";
    file.AddExternalReference(reference);
    EXPECT_TRUE(CheckExternalsOfOutsideFile(file, "CAB-2"));
    reference.pathName = "/home/user/.ssh/id_rsa";
    file.AddExternalReference(reference);
    LogCapture log;
    EXPECT_FALSE(CheckExternalsOfOutsideFile(file, "CAB-2"));
    EXPECT_TRUE(log.ContainsPart("/home/user/.ssh/id_rsa"));
}
} // namespace
