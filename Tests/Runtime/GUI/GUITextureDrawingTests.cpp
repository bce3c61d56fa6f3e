#include <cmath>

#include "Runtime/Tintora/FastPropertyName.h"
#include "Tests/Runtime/GUI/GUITestFixture.h"

namespace
{
using GUITextureDrawingTest = GUIDrawingTest;

Vector4f MainTexScaleOffset(Orrin::Material& material)
{
    const Tintora::TextureEntry* entry =
        material.GetProperties()->FindTextureEntry(FastPropertyName("_MainTex").index);
    return entry != nullptr && entry->scaleOffset != nullptr ? *entry->scaleOffset : Vector4f(-1, -1, -1, -1);
}
} // namespace

// Halves round up, towards positive infinity, also below zero; a truncating or a symmetric rounding would move
// rectangles left of the origin by a pixel.
TEST(GUITextureRounding, HalvesRoundUp)
{
    const struct
    {
        float value;
        int rounded;
    } cases[] = {{2.5f, 3}, {-2.5f, -2}, {-2.6f, -3}, {2.49f, 2}, {-0.5f, 0}, {-0.51f, -1}, {0.0f, 0}, {7.0f, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundGUICoordinate(c.value), c.rounded) << c.value;
}

// Without borders the rectangle is one quad: corners at the rounded edges, the source rect's low v along the
// rectangle's larger y, the colour on every vertex and the quad index table.
TEST_F(GUITextureDrawingTest, PlainRectangleIsOneQuad)
{
    Texture2D* texture = MakeTexture(64, 32);
    const ColorRGBA32 color(10, 20, 30, 40);
    DrawGUITexture(Rectf(10.4f, 20.5f, 50.2f, 30.0f), texture, Rectf(0.25f, 0.5f, 0.5f, 0.25f), 0, 0, 0, 0, color,
                   nullptr);
    const std::vector<GUITextureVertex> v = DrawnVertices();
    ASSERT_EQ(v.size(), 4u);
    const std::vector<uint16_t> expectedIndices(kGUIQuadIndices, kGUIQuadIndices + 6);
    EXPECT_EQ(vbo().GetLastDrawnIndices(), expectedIndices);
    const float expected[4][4] = {{10, 51, 0.25f, 0.5f}, {61, 51, 0.75f, 0.5f}, {10, 21, 0.25f, 0.75f},
                                  {61, 21, 0.75f, 0.75f}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_EQ(v[i].y, expected[i][1]) << i;
        EXPECT_EQ(v[i].z, 0.0f);
        EXPECT_FLOAT_EQ(v[i].u, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(v[i].v, expected[i][3]) << i;
        EXPECT_EQ(v[i].color, color);
    }
    EXPECT_EQ(CountDraws(), 1);
}

// Any border makes the nine slices: 16 vertices row by row from the larger y, borders in pixels at the edges and
// in texels of the texture's data size within the source rect, and the nine-slice index table.
TEST_F(GUITextureDrawingTest, AnyBorderMakesNineSlices)
{
    Texture2D* texture = MakeTexture(64, 32);
    const int borders[][4] = {{10, 0, 0, 0}, {0, 10, 0, 0}, {0, 0, 4, 0}, {0, 0, 0, 4}, {10, 6, 4, 2}};
    for (const auto& b : borders)
    {
        DrawGUITexture(Rectf(0, 0, 100, 50), texture, b[0], b[1], b[2], b[3], ColorRGBA32(255, 255, 255, 255),
                       nullptr);
        const std::vector<GUITextureVertex> v = DrawnVertices();
        ASSERT_EQ(v.size(), 16u);
        ASSERT_EQ(vbo().GetLastDrawnIndices().size(), 54u);
        EXPECT_TRUE(std::equal(kGUINineSliceIndices, kGUINineSliceIndices + 54, vbo().GetLastDrawnIndices().begin()));
        const float rows[4] = {50, 50.0f - float(b[3]), float(b[2]), 0};
        const float rowV[4] = {0, float(b[3]) / 32, 1 - float(b[2]) / 32, 1};
        const float columns[4] = {0, float(b[0]), 100.0f - float(b[1]), 100};
        const float columnU[4] = {0, float(b[0]) / 64, 1 - float(b[1]) / 64, 1};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
            {
                const GUITextureVertex& vertex = v[size_t(row * 4 + column)];
                EXPECT_EQ(vertex.x, columns[column]);
                EXPECT_EQ(vertex.y, rows[row]);
                EXPECT_FLOAT_EQ(vertex.u, columnU[column]);
                EXPECT_FLOAT_EQ(vertex.v, rowV[row]);
            }
    }
}

// The nine-slice table covers the 4 by 4 grid with two triangles a cell, each cell once.
TEST(GUITextureTables, NineSlicesCoverEveryCellOnce)
{
    int row = 0;
    for (int a : {0, 1, 2, 4, 5, 6, 8, 9, 10})
    {
        const uint16_t* cell = kGUINineSliceIndices + row * 6;
        const int expected[6] = {a, a + 4, a + 1, a + 1, a + 4, a + 5};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(cell[i], expected[i]) << "cell from vertex " << a;
        ++row;
    }
}

// A null texture is reported and nothing is drawn (no chunk is taken, so none is left lent out).
TEST_F(GUITextureDrawingTest, NullTextureIsReported)
{
    DrawGUITexture(Rectf(0, 0, 10, 10), nullptr, ColorRGBA32(255, 255, 255, 255), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"DrawGUITexture: texture is null"});
    EXPECT_EQ(CountDraws(), 0);
    EXPECT_FALSE(vbo().IsChunkLent());
}

// Every pass of the caller's material draws the chunk once, and the texture goes into the caller's material,
// not the built-in one.
TEST_F(GUITextureDrawingTest, CallerMaterialDrawsEveryPass)
{
    Shader* twoPasses = MakeShader("Shader \"Test/TwoPasses\" { SubShader { " + ProgramPass() + ProgramPass() +
                                   " } }");
    Orrin::Material* material = MakeMaterial(twoPasses);
    Texture2D* texture = MakeTexture(16, 16);
    DrawGUITexture(Rectf(0, 0, 10, 10), texture, ColorRGBA32(255, 255, 255, 255), material);
    EXPECT_EQ(CountDraws(), 2);
    const int mainTex = FastPropertyName("_MainTex").index;
    EXPECT_EQ(material->GetProperties()->FindTexEnv(mainTex)->textureID, uint32_t(texture->GetTextureID().m_ID));
    const Tintora::TexEnv* builtin = guiMaterial->GetWritableProperties().FindTexEnv(mainTex);
    EXPECT_TRUE(builtin == nullptr || builtin->textureID != uint32_t(texture->GetTextureID().m_ID));
}

// A device that pads a non-power-of-two texture gets the scale that keeps 0 to 1 on the texture's own texels; a
// power-of-two texture keeps its own coordinate scale.
TEST_F(GUITextureDrawingTest, PaddedTextureScalesCoordinates)
{
    GetGraphicsCaps().npotSupport = kNPOTNone;
    Texture2D* padded = MakeTexture(100, 50);
    ASSERT_EQ(padded->GetGLWidth(), 128);
    DrawGUITexture(Rectf(0, 0, 10, 10), padded, ColorRGBA32(255, 255, 255, 255), nullptr);
    Vector4f st = MainTexScaleOffset(*guiMaterial);
    EXPECT_FLOAT_EQ(st.x, 100.0f / 128.0f);
    EXPECT_FLOAT_EQ(st.y, 50.0f / 64.0f);
    EXPECT_EQ(st.z, 0.0f);
    EXPECT_EQ(st.w, 0.0f);

    Texture2D* exact = MakeTexture(128, 64);
    exact->SetUVScale(0.5f, 0.25f);
    DrawGUITexture(Rectf(0, 0, 10, 10), exact, ColorRGBA32(255, 255, 255, 255), nullptr);
    st = MainTexScaleOffset(*guiMaterial);
    EXPECT_FLOAT_EQ(st.x, 0.5f);
    EXPECT_FLOAT_EQ(st.y, 0.25f);
}
