#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Tests/Runtime/Serialize/SerializedFileTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Tools/ToolsTestSupport.h"

// Terrain sources built by the data builder and read back as the player reads them.

namespace
{
using Bytes = std::vector<uint8_t>;

const std::string kTerrainLab = std::string(GRUM_SOURCE_DIR) + "/Content/Developer/TerrainLab";
const std::string kTerrainCorpus = std::string(GRUM_SOURCE_DIR) + "/Tests/Fuzz/corpus/TerrainData";

void TerrainContentChunk(std::string& png, const char* type, const std::string& body)
{
    const uint32_t length = uint32_t(body.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        png += char((length >> shift) & 0xFF);
    const std::string typed = type + body;
    png += typed;
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size())));
    for (int shift = 24; shift >= 0; shift -= 8)
        png += char((crc >> shift) & 0xFF);
}

// A 16-bit grey PNG, rows top first.
std::string TerrainContentGreyPng(int width, int height, const std::vector<uint16_t>& samples)
{
    std::string rows;
    for (int y = 0; y < height; ++y)
    {
        rows += '\0';
        for (int x = 0; x < width; ++x)
        {
            const uint16_t sample = samples[size_t(y) * size_t(width) + size_t(x)];
            rows += char(sample >> 8);
            rows += char(sample & 0xFF);
        }
    }
    uLongf packedSize = compressBound(uLong(rows.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
             uLong(rows.size()));
    packed.resize(packedSize);
    std::string header;
    for (int value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            header += char((value >> shift) & 0xFF);
    header += std::string("\x10\x00\x00\x00\x00", 5); // 16 bits, grey, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    TerrainContentChunk(png, "IHDR", header);
    TerrainContentChunk(png, "IDAT", packed);
    TerrainContentChunk(png, "IEND", "");
    return png;
}

class TerrainContentTest : public ContentFolderTest
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        m_Content.Write("Build.manifest", "levels: [Levels/Level.scene]\n");
        m_Content.Write("Levels/Level.scene", R"(gameObjects:
  - name: Land
    components:
      - class: Transform
      - class: TerrainCollider
        fields: {m_TerrainData: !ref Terrain/Land.terrain}
)");
    }
    // The built terrain asset, loaded as the player loads it.
    TerrainData* Load(TestPersistentStore& store)
    {
        EXPECT_TRUE(store.AddFile("sharedassets0.assets", ReadBytes(m_Data / "sharedassets0.assets")));
        for (Object* object : store.LoadAll("sharedassets0.assets"))
            if (auto* data = dynamic_pptr_cast<TerrainData>(object))
                return data;
        ADD_FAILURE() << "no terrain asset built";
        return nullptr;
    }
};

// A 17-sample picture with a different value at every sample: the picture's bottom row is the z = 0 edge, columns
// run along x, 65535 is the full height of 32766; the size spreads over the samples and y is the full height.
TEST_F(TerrainContentTest, HeightsComeFromThePictureBottomRowFirst)
{
    std::vector<uint16_t> samples(17 * 17);
    for (int row = 0; row < 17; ++row)
        for (int x = 0; x < 17; ++x)
            samples[size_t(row * 17 + x)] = uint16_t(row * 3000 + x * 7);
    samples[0] = 65535; // top left: x = 0 on the far edge
    m_Content.Write("Terrain/Land.heights.png", TerrainContentGreyPng(17, 17, samples));
    m_Content.Write("Terrain/Land.terrain", "heights: Land.heights.png\nsize: {x: 64, y: 30, z: 32}\n");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << testing::PrintToString(Errors(result));
    TestPersistentStore store;
    TerrainData* data = Load(store);
    ASSERT_NE(data, nullptr);
    const Heightmap& heightmap = data->GetHeightmap();
    ASSERT_EQ(heightmap.GetWidth(), 17);
    ASSERT_EQ(heightmap.GetHeight(), 17);
    EXPECT_EQ(heightmap.GetLevels(), 0);
    EXPECT_EQ(heightmap.GetScale(), Vector3f(4, 30, 2));
    const std::vector<int16_t>& heights = heightmap.GetHeights();
    EXPECT_EQ(heights[0 * 17 + 16], 32766);
    EXPECT_EQ(heights[0 * 17 + 0], int16_t((16 * 3000 * 32766 + 32767) / 65535));
    EXPECT_EQ(heights[5 * 17 + 3], int16_t(((13 * 3000 + 35) * 32766 + 32767) / 65535));
    EXPECT_TRUE(heightmap.IsConsistent());
}

// What a terrain source refuses, one case each, with the builder's message.
TEST_F(TerrainContentTest, BadSourcesAreRefused)
{
    struct Case
    {
        const char* source;
        int side;
        const char* message;
    };
    const Case cases[] = {
        {"size: {x: 1, y: 1, z: 1}\n", 17, "a terrain source names its 'heights' picture"},
        {"heights: Land.heights.png\nsize: {x: 1, y: 0, z: 1}\n", 17, "a terrain's size is above 0 along x, y and z"},
        {"heights: ../Land.heights.png\n", 17, "'heights' is a path beside the source, inside the content folder"},
        {"heights: Land.heights.png\nslope: 3\n", 17, "unknown key 'slope'"},
        {"heights: Missing.png\n", 17, "Terrain/Missing.png'"},
        {"heights: Land.heights.png\n", 20, "is 20 x 20: a terrain is square, 16 x 2^L + 1 samples a side"},
        {"heights: Land.heights.png\n", 0, "is not a grey PNG"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.source);
        if (c.side > 0)
            m_Content.Write("Terrain/Land.heights.png",
                            TerrainContentGreyPng(c.side, c.side, std::vector<uint16_t>(size_t(c.side * c.side))));
        else
            m_Content.Write("Terrain/Land.heights.png", ReadWholeFile(kTerrainLab + "/Grass.png"));
        m_Content.Write("Terrain/Land.terrain", c.source);
        LogCapture log;
        const ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded);
        EXPECT_NE(testing::PrintToString(Errors(result)).find(c.message), std::string::npos)
            << testing::PrintToString(Errors(result));
    }
}

// The lab's western terrain: 257 samples a side in five levels, its splats and alphamaps, and written again it
// reads back to the same bytes. Those bytes (a flag byte first), also cut short, are the terrain fuzz target's
// seeds: GRUM_WRITE_FUZZ_SEEDS=1 writes them; otherwise they must match what the builder makes.
TEST_F(TerrainContentTest, LabTerrainAndTheFuzzSeeds)
{
    namespace fs = std::filesystem;
    // The lab's files under this content's "Terrain" folder, their references following them, so the built bytes
    // (and the seeds) do not depend on where the lab keeps them.
    for (const fs::directory_entry& entry : fs::directory_iterator(kTerrainLab))
    {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || entry.path().extension() == ".scene")
            continue;
        std::string text = ReadWholeFile(entry.path().string());
        if (entry.path().extension() == ".terrain")
            for (size_t at = 0; (at = text.find("!ref Developer/TerrainLab/", at)) != std::string::npos;)
                text.replace(at, std::strlen("!ref Developer/TerrainLab/"), "!ref Terrain/");
        m_Content.Write("Terrain/" + (name == "LabWest.terrain" ? std::string("Land.terrain") : name), text);
    }
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << testing::PrintToString(Errors(result));
    TestPersistentStore store;
    TerrainData* data = Load(store);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetHeightmap().GetWidth(), 257);
    EXPECT_EQ(data->GetHeightmap().GetLevels(), 4);
    EXPECT_EQ(data->GetSplatDatabase().GetSplatPrototypes().size(), 5u);
    ASSERT_EQ(data->GetSplatDatabase().GetAlphaTextures().size(), 2u);
    EXPECT_NE(data->GetSplatDatabase().GetAlphaTextures()[1].Get(), nullptr);

    Bytes first, second;
    WriteObjectToBuffer(*data, first, 0);
    auto* copy = CreateObjectFromCode<TerrainData>();
    ReadObjectFromBuffer(*copy, first, 0);
    WriteObjectToBuffer(*copy, second, 0);
    DestroyObjectNow(copy);
    EXPECT_EQ(first, second);

    first.insert(first.begin(), uint8_t(0));
    const std::vector<std::pair<std::string, Bytes>> seeds = {
        {"lab-west", first}, {"lab-west-cut", Bytes(first.begin(), first.begin() + std::ptrdiff_t(first.size() / 2))}};
    const char* write = std::getenv("GRUM_WRITE_FUZZ_SEEDS");
    if (write != nullptr && std::string(write) == "1")
    {
        fs::create_directories(kTerrainCorpus);
        for (const auto& [name, bytes] : seeds)
            std::ofstream(kTerrainCorpus + "/" + name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    for (const auto& [name, bytes] : seeds)
        EXPECT_EQ(ReadBytes(kTerrainCorpus + "/" + name), bytes)
            << name << " differs from the built terrain: run tools_tests with GRUM_WRITE_FUZZ_SEEDS=1";
}
} // namespace
