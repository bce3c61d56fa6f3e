#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/PersistentObjectStore.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/SampleObject.h"
#include "Tests/Runtime/Serialize/TransferTestSupport.h"

namespace
{
class BinaryTransferTest : public testing::Test
{
protected:
    void SetUp() override { RegisterTestClasses<SampleObject, GlobalGameManager>(); }
    void TearDown() override { SetPersistentObjectStore(nullptr); }
};

SampleObject* MakeFilledSample(EditorExtension* target)
{
    SampleObject* s = CreateObjectFromCode<SampleObject>();
    s->m_Flag = true;
    s->m_Count = -7;
    s->m_Name = "hello";
    s->m_Bytes = {1, 2, 3};
    s->m_Values = {10, -20, 30, 40};
    s->m_Point = {1.5f, -2.5f, 3.25f};
    s->m_Target = target;
    s->m_Targets = {PPtr<EditorExtension>(target), PPtr<EditorExtension>()};
    s->m_Table = {{3, "three"}, {-1, ""}};
    s->m_Short = 0xBEEF;
    s->m_Double = 1e300;
    s->m_Big = -(int64_t(1) << 40);
    return s;
}

void ExpectSameFields(const SampleObject& a, const SampleObject& b)
{
    EXPECT_EQ(a.m_Flag, b.m_Flag);
    EXPECT_EQ(a.m_Count, b.m_Count);
    EXPECT_EQ(a.m_Name, b.m_Name);
    EXPECT_EQ(a.m_Bytes, b.m_Bytes);
    EXPECT_EQ(a.m_Values, b.m_Values);
    EXPECT_EQ(a.m_Point, b.m_Point);
    EXPECT_EQ(a.m_Target.GetInstanceID(), b.m_Target.GetInstanceID());
    EXPECT_EQ(a.m_Targets, b.m_Targets);
    EXPECT_EQ(a.m_Table, b.m_Table);
    EXPECT_EQ(a.m_Short, b.m_Short);
    EXPECT_EQ(a.m_Double, b.m_Double);
    EXPECT_EQ(a.m_Big, b.m_Big);
}

// Records the persistent identifiers asked for, as a data file's numbering would give them.
class FileNumbering : public PersistentObjectStore
{
public:
    Object* LoadObjectByInstanceID(int) override { return nullptr; }
    Object* ReadObjectThreaded(int) override { return nullptr; }
    void DetachObjectFromFile(int, bool) override {}
    bool IsInstanceIDLoadable(int) override { return false; }
    bool InstanceIDToFileReference(int instanceID, int& fileID, int& localID) override
    {
        if (instanceID != knownID)
            return false;
        fileID = 2;
        localID = 77;
        return true;
    }
    int FileReferenceToInstanceID(int fileID, int localID) override { return fileID * 1000 + localID * 2; }
    int knownID = 0;
};
} // namespace

// Every field written through the binary transfer reads back equal, and the reader consumes exactly
// what the writer produced.
TEST_F(BinaryTransferTest, SampleObjectRoundTrips)
{
    EditorExtension* target = CreateObjectFromCode<EditorExtension>();
    SampleObject* source = MakeFilledSample(target);
    std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& t) { source->WriteBinary(t); });
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.size() % 4, 0u);

    SampleObject* copy = CreateObjectFromCode<SampleObject>();
    const uint32_t end = ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { copy->ReadBinary(t); });
    EXPECT_EQ(end, bytes.size());
    ExpectSameFields(*source, *copy);
    EXPECT_EQ(copy->m_Target.Get(), target);

    // Small blocks push the same data through every block-switch path.
    SampleObject* smallBlocks = CreateObjectFromCode<SampleObject>();
    ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { smallBlocks->ReadBinary(t); }, -1, 8);
    ExpectSameFields(*source, *smallBlocks);
    for (Object* o : {static_cast<Object*>(source), static_cast<Object*>(copy), static_cast<Object*>(smallBlocks),
                      static_cast<Object*>(target)})
        DestroyObjectNow(o);
}

// The engine's field-less classes write nothing and read nothing.
TEST_F(BinaryTransferTest, FieldlessClassesTransferNoBytes)
{
    EditorExtension* object = CreateObjectFromCode<EditorExtension>();
    EXPECT_TRUE(WriteBytes(0, [&](BinaryWriteTransfer& t) { object->WriteBinary(t); }).empty());
    EXPECT_EQ(ReadBytes({}, 0, [&](BinaryReadTransfer& t) { object->ReadBinary(t); }), 0u);
    DestroyObjectNow(object);
}

// The exact layout: little-endian values, explicit alignment only, strings padded, references as
// (instance ID, 0) in memory mode.
TEST_F(BinaryTransferTest, GoldenByteLayout)
{
    bool flag = true;
    int32_t value = 0x01020304;
    std::string text = "abcde";
    PPtr<EditorExtension> reference = PPtr<EditorExtension>::FromInstanceID(-12);
    std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& t) {
        t.Transfer(flag, "flag");
        t.Transfer(value, "value");
        t.Transfer(text, "text");
        t.Transfer(reference, "reference");
    });
    const std::vector<uint8_t> expected = {1,    4,    3,    2,    1,    5,    0,    0,    0,    'a', 'b', 'c',
                                           'd',  'e',  0,    0,    0xF4, 0xFF, 0xFF, 0xFF, 0,   0,   0,   0};
    EXPECT_EQ(bytes, expected);

    // The reader never aligns by itself: the int is read at the odd position it was written to.
    bool flagBack = false;
    int32_t valueBack = 0;
    const uint32_t end = ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) {
        t.Transfer(flagBack, "flag");
        t.Transfer(valueBack, "value");
    });
    EXPECT_TRUE(flagBack);
    EXPECT_EQ(valueBack, 0x01020304);
    EXPECT_EQ(end, 5u);
}

// A stored bool byte other than 0 or 1 (a damaged file) reads as a valid bool, never as an invalid value.
TEST_F(BinaryTransferTest, BoolBytesReadAsZeroOrOne)
{
    for (const uint8_t stored : {uint8_t(0), uint8_t(1), uint8_t(2), uint8_t(37), uint8_t(0xFF)})
    {
        bool flag = stored == 0;
        ReadBytes({stored}, 0, [&](BinaryReadTransfer& t) { t.Transfer(flag, "flag"); });
        uint8_t raw = 0;
        std::memcpy(&raw, &flag, 1);
        EXPECT_EQ(raw, stored != 0 ? 1 : 0) << int(stored);
    }
}

// Strings: the length, the bytes, then padding to 4; the reader ends where the writer did.
TEST_F(BinaryTransferTest, StringLengthsAndPadding)
{
    const struct
    {
        const char* text;
        size_t bytes;
    } cases[] = {{"", 4}, {"a", 8}, {"abcd", 8}, {"abcde", 12}, {"12345678", 12}};
    for (const auto& c : cases)
    {
        std::string text = c.text;
        std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& t) { t.Transfer(text, "s"); });
        EXPECT_EQ(bytes.size(), c.bytes) << c.text;
        for (size_t i = 4 + text.size(); i < bytes.size(); ++i)
            EXPECT_EQ(bytes[i], 0) << c.text;
        std::string back = "junk";
        EXPECT_EQ(ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { t.Transfer(back, "s"); }), c.bytes);
        EXPECT_EQ(back, text);
    }
}

// Typeless data: header, bytes, alignment; length 0 leaves the read position after the header.
TEST_F(BinaryTransferTest, TypelessData)
{
    const uint8_t payload[5] = {9, 8, 7, 6, 5};
    std::vector<uint8_t> bytes = WriteBytes(0, [&](BinaryWriteTransfer& t) {
        int32_t length = 5;
        t.TransferTypelessDataHeader(length, "image data");
        t.TransferTypelessData(5, payload);
    });
    EXPECT_EQ(bytes.size(), 12u);
    uint8_t back[5] = {};
    EXPECT_EQ(ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) {
        int32_t length = 0;
        t.TransferTypelessDataHeader(length, "image data");
        EXPECT_EQ(length, 5);
        t.TransferTypelessData(uint32_t(length), back);
    }),
              12u);
    EXPECT_EQ(std::memcmp(back, payload, 5), 0);
    EXPECT_EQ(ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) {
        int32_t length = 0;
        t.TransferTypelessDataHeader(length, "image data");
        t.TransferTypelessData(uint32_t(length), nullptr);
    }),
              12u);

    std::vector<uint8_t> empty = WriteBytes(0, [&](BinaryWriteTransfer& t) {
        int32_t length = 0;
        t.TransferTypelessDataHeader(length, "image data");
        t.TransferTypelessData(0, nullptr);
    });
    EXPECT_EQ(empty.size(), 4u);
    std::vector<uint8_t> odd = {0, 0, 0, 0, 0, 0};
    EXPECT_EQ(ReadBytes(odd, 0, [&](BinaryReadTransfer& t) {
        bool b;
        t.Transfer(b, "b");
        int32_t length = -1;
        t.TransferTypelessDataHeader(length, "image data");
        t.TransferTypelessData(0, nullptr);
    }),
              5u);
}

// References: memory mode stores (instance ID, 0) whatever form the word has, and ignores the second
// int on read; file mode goes through the persistent numbering, and (x, 0) reads back as the null word.
TEST_F(BinaryTransferTest, ReferenceForms)
{
    EditorExtension* target = CreateObjectFromCode<EditorExtension>();
    PPtr<EditorExtension> resolved(target);
    PPtr<EditorExtension> unresolved = PPtr<EditorExtension>::FromInstanceID(target->GetInstanceID());
    auto write = [](uint32_t flags, PPtr<EditorExtension>& p) {
        return WriteBytes(flags, [&](BinaryWriteTransfer& t) { t.Transfer(p, "p"); });
    };
    EXPECT_EQ(write(0, resolved), write(0, unresolved));

    std::vector<uint8_t> memory = {0xEC, 0xFF, 0xFF, 0xFF, 0x55, 0x55, 0x55, 0x55};
    PPtr<EditorExtension> read;
    ReadBytes(memory, 0, [&](BinaryReadTransfer& t) { t.Transfer(read, "p"); });
    EXPECT_EQ(read.GetInstanceID(), -20);
    EXPECT_FALSE(read.IsResolved());

    FileNumbering numbering;
    numbering.knownID = target->GetInstanceID();
    SetPersistentObjectStore(&numbering);
    EXPECT_EQ(write(kSerializedFileReferences, resolved),
              (std::vector<uint8_t>{2, 0, 0, 0, 77, 0, 0, 0}));
    PPtr<EditorExtension> runtimeOnly(CreateObjectFromCode<EditorExtension>());
    EXPECT_EQ(write(kSerializedFileReferences, runtimeOnly), std::vector<uint8_t>(8, 0));

    std::vector<uint8_t> fileForm = {2, 0, 0, 0, 5, 0, 0, 0};
    ReadBytes(fileForm, kSerializedFileReferences, [&](BinaryReadTransfer& t) { t.Transfer(read, "p"); });
    EXPECT_EQ(read.GetInstanceID(), 2010);
    std::vector<uint8_t> nullPath = {3, 0, 0, 0, 0, 0, 0, 0};
    ReadBytes(nullPath, kSerializedFileReferences, [&](BinaryReadTransfer& t) { t.Transfer(read, "p"); });
    EXPECT_FALSE(read.IsResolved());
    EXPECT_EQ(read.GetInstanceID(), 0);
    EXPECT_EQ(read.Get(), nullptr);
    DestroyObjectNow(runtimeOnly.Get());
    DestroyObjectNow(target);
}

// Reading past the object's range: one corruption report, zeros from then on, and the end position
// tells the driver the read went wrong.
TEST_F(BinaryTransferTest, OverrunReportsOnceAndYieldsZeros)
{
    std::vector<uint8_t> bytes = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
    LogCapture log;
    int32_t a = -1, b = -1, c = -1;
    const uint32_t end = ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) {
        t.Transfer(a, "a");
        t.Transfer(b, "b");
        t.Transfer(c, "c");
        EXPECT_TRUE(t.GetCachedReader().HasError());
    }, 6);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(end, 4u);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_NE(log.Messages()[0].find("is corrupted! Remove it and launch orrin again!"), std::string::npos);
    EXPECT_NE(log.Messages()[0].find("[Position out of bounds! 8 > 6]"), std::string::npos);
}

// A container count that cannot fit in the rest of the object is refused as empty instead of making
// the reader allocate for it.
TEST_F(BinaryTransferTest, ImpossibleElementCountIsRefused)
{
    LogCapture log;
    for (int32_t count : {-5, 1000000000, 9})
    {
        std::vector<uint8_t> bytes(12, 0);
        std::memcpy(bytes.data(), &count, 4);
        std::vector<int32_t> values = {1, 2};
        std::string text = "x";
        ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { t.Transfer(values, "v"); });
        ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) { t.Transfer(text, "t"); });
        EXPECT_TRUE(values.empty()) << count;
        EXPECT_TRUE(text.empty()) << count;
    }
    EXPECT_FALSE(log.Messages().empty());
}

// Block edges: a write ending exactly at a block's end moves on to the next block, a value split over
// two blocks reads back whole, and large reads bypass the cache without losing their place.
TEST_F(BinaryTransferTest, BlockBoundaries)
{
    BlockMemoryCacheWriter cache(kMemDefault);
    CachedStreamWriter writer;
    writer.InitWrite(cache);
    std::vector<uint8_t> filler(252, 0xAB);
    writer.Write(filler.data(), 252);
    const uint32_t word = 0x11223344;
    writer.WriteValue(word);
    EXPECT_EQ(writer.GetPosition(), 256u);
    EXPECT_EQ(cache.GetBlockCount(), 2);
    EXPECT_TRUE(writer.CompleteWriting());
    EXPECT_EQ(cache.GetFileLength(), 256);

    std::vector<uint8_t> bytes(40);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i);
    ReadBytes(bytes, 0, [&](BinaryReadTransfer& t) {
        CachedStreamReader& r = t.GetCachedReader();
        r.Skip(6);
        uint32_t split = 0;
        r.ReadValue(split);
        EXPECT_EQ(split, 0x09080706u);
        EXPECT_EQ(r.GetPosition(), 10u);
        r.SetPosition(2);
        uint8_t large[3 * 8 + 10];
        r.Read(large, sizeof large);
        for (size_t i = 0; i < sizeof large; ++i)
            ASSERT_EQ(large[i], uint8_t(i + 2));
        EXPECT_EQ(r.GetPosition(), 2u + sizeof large);
        r.Align();
        EXPECT_EQ(r.GetPosition(), 36u);
        r.Align();
        EXPECT_EQ(r.GetPosition(), 36u);
    }, -1, 8);
}

// The block writer keeps the blocks that hold the data plus the one the cursor stands in.
TEST_F(BinaryTransferTest, BlockWriterKeepsBlocksForItsSize)
{
    for (auto [size, blocks] : {std::pair{512u, 3}, std::pair{300u, 2}, std::pair{0u, 1}})
    {
        BlockMemoryCacheWriter cache(kMemDefault);
        uint8_t* begin;
        uint8_t* end;
        cache.LockCacheBlock(2, &begin, &end);
        cache.UnlockCacheBlock(2);
        EXPECT_TRUE(cache.CompleteWriting(size));
        EXPECT_EQ(cache.GetBlockCount(), blocks) << size;
        EXPECT_EQ(cache.GetFileLength(), int(size));
        EXPECT_EQ(cache.GetPathName(), "MemoryStream");
    }
}
