// The threaded device's stream format: what a call of the client writes, word by word, and what the worker then
// calls on a recording device after reading it back.

#include <functional>
#include <new>
#include <numeric>

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxThreaded/ThreadedVBO.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Utilities/VertexChannels.h"
#include "Runtime/GfxThreaded/GfxClientRecords.h"
#include "Runtime/GfxThreaded/GfxCommand.h"
#include "Runtime/GfxThreaded/GfxCommandBlocks.h"
#include "Tests/Runtime/GfxThreaded/GfxThreadedTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class StreamFormatProgram : public GpuProgram
{
public:
    void Apply() override {}
};

// Bytes that say where they came from: value i of a block is first + i.
std::vector<uint8_t> CountingBytes(size_t size, uint8_t first)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(first + i);
    return bytes;
}

uint64_t StreamByteSum(const std::vector<uint8_t>& bytes)
{
    return std::accumulate(bytes.begin(), bytes.end(), uint64_t(0));
}

std::string UploadCall(int texture, size_t size, int width, int height, const std::vector<uint8_t>& data)
{
    return RecordedUploadText(texture, int(size), width, height, StreamByteSum(data));
}

void UploadStreamTexture(GfxDeviceClient& client, int texture, const std::vector<uint8_t>& data, int width, int height)
{
    client.UploadTexture2D(TextureID(texture), kTexDim2D, data.data(), int(data.size()), width, height,
                           TextureFormat::RGBA32, 1, 0, 0, 0, 0);
}

// An empty name: n = 1 and its terminating zero byte; the next command starts at the next multiple of 4.
//
// | offset | bytes               |
// |--------|---------------------|
// | 0      | 10034               |
// | 4      | texture 7           |
// | 8      | n = 1               |
// | 12     | 0 (the name's end)  |
// | 13-15  | padding             |
// | 16     | 10027 (next command)|
TEST(GfxCommandStream, TextureNameEmptyIsOneZeroBytePaddedToFour)
{
    ThreadedClientRig rig;
    const std::vector<uint8_t> bytes = rig.BytesOf([&] {
        rig.client.SetTextureName(TextureID(7), "");
        rig.client.DisableScissor();
    });
    ASSERT_EQ(bytes.size(), 20u);
    const std::vector<int32_t> words = StreamWords(bytes);
    EXPECT_EQ(words[0], 10034);
    EXPECT_EQ(words[1], 7);
    EXPECT_EQ(words[2], 1);
    EXPECT_EQ(bytes[12], 0);
    EXPECT_EQ(words[4], 10027);
    rig.Sync();
    EXPECT_EQ(rig.device->Texts(), (std::vector<std::string>{"SetTextureName(7, \"\")"}));
}

// Value sizes 6, 0, 10, 0, 0, 0: stage 0's 6 bytes directly after the block, stage 2's 10 directly after them.
//
// | offset              | bytes                                    |
// |---------------------|------------------------------------------|
// | 0                   | 10037                                    |
// | 4                   | the block: programs, parameters, sizes   |
// | 4 + block           | stage 0: 1 2 3 4 5 6                     |
// | 4 + block + 6       | stage 2: 11 12 ... 20                    |
// | 4 + block + 16      | end                                      |
TEST(GfxCommandStream, ShaderValueBlocksFollowTheBlockUnpadded)
{
    ThreadedClientRig rig;
    StreamFormatProgram vertex, fragment;
    GpuProgramParameters vertexParams, fragmentParams;
    vertexParams.CreateUniforms().AddRawValueBytes(6);
    fragmentParams.CreateUniforms().AddRawValueBytes(10);
    const std::vector<uint8_t> vertexValues = CountingBytes(6, 1);
    const std::vector<uint8_t> fragmentValues = CountingBytes(10, 11);
    GpuProgram* programs[kShaderTypeCount] = {&vertex, nullptr, &fragment};
    const GpuProgramParameters* params[kShaderTypeCount] = {&vertexParams, nullptr, &fragmentParams};
    const uint8_t* buffers[kShaderTypeCount] = {vertexValues.data(), nullptr, fragmentValues.data()};
    const std::vector<uint8_t> bytes = rig.BytesOf([&] { rig.client.SetShaders(programs, params, buffers); });

    constexpr size_t kBlock = sizeof(GfxShadersBlock);
    ASSERT_EQ(bytes.size(), 4 + kBlock + 16);
    EXPECT_EQ(StreamWords(bytes)[0], 10037);
    GfxShadersBlock block;
    std::memcpy(&block, bytes.data() + 4, kBlock);
    EXPECT_EQ(std::vector<int32_t>(block.sizes, block.sizes + kShaderTypeCount),
              (std::vector<int32_t>{6, 0, 10, 0, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4 + kBlock, bytes.begin() + 4 + kBlock + 6), vertexValues);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4 + kBlock + 6, bytes.end()), fragmentValues);
    rig.Sync();
    EXPECT_EQ(rig.device->Texts(), (std::vector<std::string>{"SetShaders(1 - 11 - - -)"}));
}

// The second and third values change places: (1, 2, 3) is written 1, 3, 2; the call waits for the worker.
TEST(GfxCommandStream, BufferOperationBSwapsItsLastTwoValues)
{
    ThreadedClientRig rig;
    int32_t result = -1;
    const std::vector<uint8_t> bytes = rig.BytesOf([&] { result = rig.client.BufferOperationB(1, 2, 3); });
    EXPECT_EQ(StreamWords(bytes), (std::vector<int32_t>{10139, 1, 3, 2}));
    EXPECT_EQ(result, 0);
}

// A capacity of 16384: the worker answers the device information, 288 bytes, in the one exchange.
TEST(GfxCommandStream, DeviceInformationComesBackInOneExchange)
{
    ThreadedClientRig rig;
    const std::vector<uint8_t> bytes = rig.BytesOf([&] { rig.client.QueryDeviceInfo(0x4000); });
    // One command: the id, the capacity, the answer's length word and its room.
    ASSERT_EQ(bytes.size(), 4u + 4u + 4u + 0x4000u);
    const std::vector<int32_t> words = StreamWords(bytes);
    EXPECT_EQ(words[0], 10155);
    EXPECT_EQ(words[1], 0x4000);
    EXPECT_EQ(words[2], kGfxDeviceInfoSize);
    EXPECT_EQ(rig.client.GetDeviceInfo().size(), size_t(kGfxDeviceInfoSize));
    EXPECT_EQ(std::memcmp(rig.client.GetDeviceInfo().data(), GfxDeviceWorker::GetDeviceInfoBlock(), kGfxDeviceInfoSize),
              0);
}

// Without a present record the record flag is 0 and no 40-byte record follows.
//
// | offset | bytes                                   |
// |--------|-----------------------------------------|
// | 0      | 10075                                   |
// | 4      | flags: signal 1, record 0, 0, 0         |
// | 8      | the present's number                    |
TEST(GfxCommandStream, PresentWithoutARecordIsEightBytes)
{
    ThreadedClientRig rig;
    const std::vector<uint8_t> bytes = rig.BytesOf([&] { rig.client.PresentFrame(nullptr); });
    ASSERT_EQ(bytes.size(), 12u);
    EXPECT_EQ(StreamWords(bytes)[0], 10075);
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(bytes[5], 0);
    EXPECT_EQ(StreamWords(bytes)[2], 1);
    rig.client.BeginFrame();
    rig.Sync();
    EXPECT_EQ(rig.device->Texts(), (std::vector<std::string>{"PresentToScreen"}));
}

// A 2D upload above half the ring: a length word, then 4096-byte chunks each followed by the marker 1234.
//
// | bytes                     | what                         |
// |---------------------------|------------------------------|
// | 10066, the 44-byte block  | the command                  |
// | 40000                     | the data's length            |
// | 4096 bytes, 1234          | chunk 1 and its marker       |
// | ...                       | chunks 2 to 9                |
// | 3136 bytes, 1234          | chunk 10 and its marker      |
TEST(GfxCommandStream, UploadAboveHalfTheRingTravelsInChunks)
{
    ThreadedClientRig rig(64 * 1024);
    const std::vector<uint8_t> data = CountingBytes(40000, 3);
    const std::vector<uint8_t> bytes = rig.BytesOf([&] { UploadStreamTexture(rig.client, 5, data, 100, 100); });
    constexpr size_t kHead = 4 + sizeof(GfxUpload2DBlock);
    ASSERT_EQ(bytes.size(), kHead + 4 + 9 * (4096 + 4) + (3136 + 4));
    EXPECT_EQ(StreamWords(bytes)[0], 10066);
    uint32_t length = 0;
    std::memcpy(&length, &bytes[kHead], 4);
    EXPECT_EQ(length, 40000u);
    size_t at = kHead + 4;
    std::vector<uint8_t> arrived;
    for (int chunk = 0; chunk < 10; ++chunk)
    {
        const size_t size = chunk < 9 ? 4096 : 3136;
        arrived.insert(arrived.end(), bytes.begin() + at, bytes.begin() + at + size);
        uint32_t marker = 0;
        std::memcpy(&marker, &bytes[at + size], 4);
        EXPECT_EQ(marker, 1234u) << "after chunk " << chunk + 1;
        at += size + 4;
    }
    EXPECT_EQ(arrived, data);
    rig.Sync();
    EXPECT_EQ(rig.device->Texts(), (std::vector<std::string>{UploadCall(5, 40000, 100, 100, data)}));
}

// Exactly half the ring: the data directly after the block, no length word and no markers.
TEST(GfxCommandStream, UploadOfExactlyHalfTheRingTravelsInline)
{
    ThreadedClientRig rig(64 * 1024);
    const std::vector<uint8_t> data = CountingBytes(32 * 1024, 9);
    const std::vector<uint8_t> bytes = rig.BytesOf([&] { UploadStreamTexture(rig.client, 6, data, 128, 64); });
    constexpr size_t kHead = 4 + sizeof(GfxUpload2DBlock);
    ASSERT_EQ(bytes.size(), kHead + data.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + kHead, bytes.end()), data);
    rig.Sync();
    EXPECT_EQ(rig.device->Texts(), (std::vector<std::string>{UploadCall(6, 32768, 128, 64, data)}));
}

// Recorded, the same upload is inline whatever its size, and the recording fails: no list, one upload.
TEST(GfxCommandStream, RecordedUploadIsInlineAndFailsTheRecording)
{
    ThreadedClientRig rig(64 * 1024);
    SetGfxDevice(&rig.client);
    const std::vector<uint8_t> data = CountingBytes(40000, 5);
    ASSERT_TRUE(rig.client.BeginRecording());
    UploadStreamTexture(rig.client, 8, data, 100, 100);
    CommandStreamBuffer& recording = rig.client.GetCurrentStream();
    const auto* recorded = static_cast<const uint8_t*>(recording.GetBuffer());
    constexpr size_t kHead = 4 + sizeof(GfxUpload2DBlock);
    ASSERT_EQ(recording.GetCurrentSize(), kHead + data.size());
    EXPECT_EQ(std::vector<uint8_t>(recorded + kHead, recorded + kHead + data.size()), data);
    EXPECT_TRUE(rig.client.GetCurrentContext().failed);
    ThreadedDisplayList* list = nullptr;
    EXPECT_FALSE(rig.client.EndRecording(&list));
    EXPECT_EQ(list, nullptr);
    rig.Sync();
    EXPECT_EQ(rig.device->Texts(), (std::vector<std::string>{UploadCall(8, 40000, 100, 100, data)}));
    SetGfxDevice(nullptr);
}

// The ring of the 8 MiB default: 5 MiB travels in chunks, 4 MiB (half) inline, and both arrive whole.
TEST(GfxCommandStream, FiveMebibytesChunkedFourInlineInTheDefaultRing)
{
    ThreadedClientRig rig(GfxDeviceClient::kDefaultStreamSize);
    const std::vector<uint8_t> four = CountingBytes(4u << 20, 1);
    std::vector<uint8_t> bytes = rig.BytesOf([&] { UploadStreamTexture(rig.client, 1, four, 1024, 1024); });
    EXPECT_EQ(bytes.size(), 4 + sizeof(GfxUpload2DBlock) + four.size());
    rig.Sync();
    const std::vector<uint8_t> five = CountingBytes(5u << 20, 2);
    const uint32_t chunks = (5u << 20) / 4096;
    // The chunked block wraps the ring: what it wrote is counted, not read back.
    const uint32_t before = rig.WritePosition();
    const uint32_t wrapsBefore = rig.client.GetMainStream().GetWriterState().wrapCount;
    UploadStreamTexture(rig.client, 2, five, 1280, 1024);
    rig.client.Publish();
    const uint64_t ring = rig.client.GetMainStream().GetBufferSize();
    const uint64_t written =
        (rig.client.GetMainStream().GetWriterState().wrapCount - wrapsBefore) * ring + rig.WritePosition() - before;
    EXPECT_GE(written, 4 + sizeof(GfxUpload2DBlock) + 4 + uint64_t(chunks) * (4096 + 4));
    rig.Sync();
    EXPECT_EQ(rig.device->Texts(), (std::vector<std::string>{UploadCall(1, four.size(), 1024, 1024, four),
                                                             UploadCall(2, five.size(), 1280, 1024, five)}));
}

// A command's expected bytes, field by field in the order it lays them out. Pointers are machine words (8 bytes
// here); a block keeps its own alignment for them from where it starts, with zero words where it pads.
class ExpectedCommand
{
public:
    explicit ExpectedCommand(int32_t command) { Word(uint32_t(command)); }
    ExpectedCommand& Word(uint32_t value) { return Raw(&value, 4); }
    ExpectedCommand& Pointer(const void* pointer) { return Raw(&pointer, sizeof pointer); }
    ExpectedCommand& Matrix(const Matrix4x4f& matrix) { return Raw(matrix.GetPtr(), 64); }
    ExpectedCommand& Raw(const void* data, size_t size)
    {
        const auto* from = static_cast<const uint8_t*>(data);
        // g++ 12 takes the insertion's move of the bytes already there for a write past the vector's end (a false
        // positive inside the standard headers, once a command's fields are inlined): silenced for this statement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
        bytes.insert(bytes.end(), from, from + size);
#pragma GCC diagnostic pop
        return *this;
    }
    std::vector<uint8_t> bytes;
};

Matrix4x4f CountingMatrix(float first)
{
    Matrix4x4f matrix;
    for (int i = 0; i < 16; ++i)
        matrix.m_Data[i] = first + float(i);
    return matrix;
}

// The batching and skinning commands, each call's bytes against its layout, in the order a frame writes them; the
// worker then reads each once (the pointers are real: its device batches and skins with them).
//
// | command                    | payload after the number                                                   |
// |----------------------------|----------------------------------------------------------------------------|
// | 10046 BeginSkinning        | the job count                                                              |
// | 10047 SkinMesh             | the skin record, the destination buffer's handle                          |
// | 10048 EndSkinning          | none                                                                       |
// | 10049 BeginStaticBatching  | the 40-byte channel map, the topology                                      |
// | 10050 StaticBatchMesh      | first vertex, vertex count, index base, first index byte, index count     |
// | 10051 EndStaticBatching    | the buffer's handle, the matrix, the transform type, a zero word           |
// | 10052 BeginDynamicBatching | the channel map, channel mask, most vertices, most indices, topology       |
// | 10053 DynamicBatchMesh     | the matrix, the vertex data (24 bytes of channels, 48 of streams, data,    |
// |                            | size, count), first vertex, vertex count, index base, first index byte,    |
// |                            | index count: 176 bytes                                                     |
// | 10054 DynamicBatchGeometry | the matrix, vertices, vertex count, a zero word, indices, index count,     |
// |                            | colour                                                                     |
// | 10055 EndDynamicBatching   | the transform type                                                         |
// | 10056 AddBatchingStats     | triangles, vertices, calls                                                 |
TEST(GfxCommandStream, BatchingAndSkinningFieldByField)
{
    ThreadedClientRig rig;
    VBO* buffer = rig.client.CreateVBO();
    const ClientHandleCell* handle = static_cast<ThreadedVBO*>(buffer)->GetHandle();
    // Zeroed first: the channel map's padding is part of the bytes.
    alignas(VertexChannelMap) uint8_t channelStorage[sizeof(VertexChannelMap)] = {};
    const VertexChannelMap& channels = *new (channelStorage) VertexChannelMap();
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    const float positions[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    VertexBufferData vertices;
    vertices.channels[kVertexChannelVertex] = ChannelInfo{0, 0, uint8_t(kChannelFormatFloat), 3};
    vertices.streams[0] = StreamInfo{1, 0, 12, 0, 0};
    vertices.buffer = reinterpret_cast<const uint8_t*>(positions);
    vertices.bufferSize = sizeof positions;
    vertices.vertexCount = 4;
    const float sprite[20] = {};
    SkinMeshInfo skin;
    skin.boneCount = 1;
    skin.vertexCount = 4;
    skin.AllocateBuffer();
    const Matrix4x4f world = CountingMatrix(1), batch = CountingMatrix(20);

    struct Case
    {
        const char* name;
        std::function<void()> call;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"BeginSkinning", [&] { rig.client.BeginSkinning(3); }, ExpectedCommand(10046).Word(3).bytes},
        {"SkinMesh", [&] { rig.client.SkinMesh(skin, buffer); },
         ExpectedCommand(10047).Raw(&skin, sizeof skin).Pointer(handle).bytes},
        {"EndSkinning", [&] { rig.client.EndSkinning(); }, ExpectedCommand(10048).bytes},
        {"BeginStaticBatching", [&] { rig.client.BeginStaticBatching(channels, kPrimitiveTriangles); },
         ExpectedCommand(10049).Raw(&channels, 40).Word(kPrimitiveTriangles).bytes},
        {"StaticBatchMesh", [&] { rig.client.StaticBatchMesh(4, 6, indices, 2, 5); },
         ExpectedCommand(10050).Word(4).Word(6).Pointer(indices).Word(2).Word(5).bytes},
        {"EndStaticBatching", [&] { rig.client.EndStaticBatching(*buffer, batch, 2); },
         ExpectedCommand(10051).Pointer(handle).Matrix(batch).Word(2).Word(0).bytes},
        {"BeginDynamicBatching", [&] { rig.client.BeginDynamicBatching(channels, 1, 300, 900, kPrimitiveTriangles); },
         ExpectedCommand(10052).Raw(&channels, 40).Word(1).Word(300).Word(900).Word(kPrimitiveTriangles).bytes},
        {"DynamicBatchMesh", [&] { rig.client.DynamicBatchMesh(world, vertices, 0, 4, indices, 0, 6); },
         ExpectedCommand(10053)
             .Matrix(world)
             .Raw(vertices.channels, 24)
             .Raw(vertices.streams, 48)
             .Pointer(positions)
             .Word(sizeof positions)
             .Word(4)
             .Word(0)
             .Word(4)
             .Pointer(indices)
             .Word(0)
             .Word(6)
             .bytes},
        {"DynamicBatchGeometry",
         [&] { rig.client.DynamicBatchGeometry(world, sprite, 4, indices, 6, ColorRGBA32(1, 2, 3, 4)); },
         ExpectedCommand(10054)
             .Matrix(world)
             .Pointer(sprite)
             .Word(4)
             .Word(0)
             .Pointer(indices)
             .Word(6)
             .Word(ColorRGBA32(1, 2, 3, 4).GetUInt32())
             .bytes},
        {"EndDynamicBatching", [&] { rig.client.EndDynamicBatching(1); }, ExpectedCommand(10055).Word(1).bytes},
        {"AddBatchingStats", [&] { rig.client.AddBatchingStats(10, 20, 2); },
         ExpectedCommand(10056).Word(10).Word(20).Word(2).bytes},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rig.BytesOf(c.call), c.expected) << c.name;
    EXPECT_EQ(cases[7].expected.size(), 4u + 176u);
    // The worker freed the skin record's buffer; the caller's copy no longer owns it.
    EXPECT_EQ(skin.allocatedBuffer, nullptr);
    rig.Sync();
    for (int32_t id = 10046; id <= 10056; ++id)
        EXPECT_EQ(rig.client.GetWorker()->GetCommandCount(id), 1u) << id;
    rig.client.DeleteVBO(buffer);
}

// A ring in an external block without a worker here: its reader is in another process, which cannot follow a
// pointer. Commands of values are written; a command with a pointer field is dropped with its payload, said once.
//
// | call                          | written                                   |
// |-------------------------------|-------------------------------------------|
// | SetWorldMatrix (x 3)          | 10017 and the 64-byte matrix              |
// | CreateBlendState (twice)      | nothing; one message for 10008            |
// | SetTextureName(2, "ab")       | 10034, 2, n = 3, 'a' 'b' 0                |
TEST(GfxCommandStream, ExternalBlockReaderGetsValuesOnly)
{
    constexpr uint32_t kBlockSize = 64 * 1024;
    std::vector<uint64_t> block(kBlockSize / 8);
    GfxDeviceClient client(true, true, kBlockSize, block.data());
    EXPECT_TRUE(client.WritesValuesOnly());
    CommandStreamBuffer& ring = client.GetMainStream();
    const uint32_t from = ring.GetWriterState().position;
    LogCapture log;
    Matrix4x4f world = Matrix4x4f::identity;
    world.Get(0, 3) = 3;
    client.SetWorldMatrix(world);
    BlendStateDesc first;
    BlendStateDesc second;
    second.srcBlend = kBlendSrcAlpha;
    EXPECT_NE(client.CreateBlendState(first), nullptr);
    EXPECT_NE(client.CreateBlendState(second), nullptr);
    client.SetTextureName(TextureID(2), "ab");
    client.Publish();
    const auto* base = static_cast<const uint8_t*>(ring.GetBuffer());
    const std::vector<uint8_t> bytes(base + from, base + ring.GetWriterState().position);
    ASSERT_EQ(bytes.size(), 4u + 64u + 12u + 3u);
    const std::vector<int32_t> words = StreamWords(bytes);
    EXPECT_EQ(words[0], 10017);
    EXPECT_EQ(std::memcmp(&bytes[4], world.GetPtr(), 64), 0);
    EXPECT_EQ(words[17], 10034);
    EXPECT_EQ(words[18], 2);
    EXPECT_EQ(words[19], 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[80])), "ab");
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"GfxDevice: command 10008 carries pointers; a reader in another "
                                                      "process gets values only, so it is not written"}));
}
} // namespace
