/*
 * Draws textured rectangles through the device's shared dynamic vertex buffer, as one quad or as a
 * 4 by 4 grid when a border is set. A draw snaps the rectangle to whole pixels, fills and releases
 * a chunk, binds the texture to the chosen material and then draws the chunk once per usable pass.
 * The built-in material and its shader are cached in two file-level pointers that are set and
 * cleared together. The index tables and channel mask are shared with other GUI texture code.
 */
#include "Runtime/Shaders/GUITextureDrawing.h"

#include <cstring>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/GUITextureMesh.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Utilities/BitUtility.h"
#include "Runtime/Utilities/Logging.h"

// Two triangles with the same winding that share the edge from vertex 1 to vertex 2. Vertices 0
// and 1 lie on the larger y, 2 and 3 on the smaller.
const uint16_t kGUIQuadIndices[6] = {0, 2, 1, 1, 2, 3};

// Nine cells of six indices. The cell whose first vertex is v uses v, v+4, v+1 and v+1, v+4, v+5;
// the centre cell, v = 5, gives 5, 9, 6 and 6, 9, 10.
const uint16_t kGUINineSliceIndices[54] = {
    0, 4, 1,  1, 4, 5,  1, 5, 2,  2, 5, 6,  2, 6, 3,  3, 6, 7,
    4, 8, 5,  5, 8, 9,  5, 9, 6,  6, 9, 10, 6, 10, 7, 7, 10, 11,
    8, 12, 9, 9, 12, 13, 9, 13, 10, 10, 13, 14, 10, 14, 11, 11, 14, 15,
};

namespace
{
// The lightmap format of a texture whose coordinates are never rescaled.
constexpr int kUnscaledLightmapFormat = 6;

Orrin::Material* s_GUITextureMaterial = nullptr;
Shader* s_GUITextureShader = nullptr;

int MainTexName()
{
    // A function static, so the name is registered on first use and not during static
    // initialisation.
    static PersistentPropertyName s_Name("_MainTex");
    return s_Name.Index();
}
} // namespace

uint32_t GetGUITextureChannelMask()
{
    // Must name the same channels as the fields of GUITextureVertex, because the draw writes that
    // struct straight into the chunk.
    return kVertexChannelBitPosition | kVertexChannelBitColor | kVertexChannelBitUV0;
}

void LoadGUITextureMaterial()
{
    // A material set for tests also ends the search here. A failed lookup leaves the pointer null,
    // so the next draw tries again.
    if (s_GUITextureMaterial != nullptr)
        return;
    Object* object = GetBuiltinResourceManager().GetResource(Shader::kClassID, "Internal-GUITexture.shader");
    if (object == nullptr || !object->IsDerivedFrom(Shader::kClassID))
        return;
    s_GUITextureMaterial = Orrin::Material::CreateMaterial(*static_cast<Shader*>(object), kHideAndDontSave);
    s_GUITextureShader = s_GUITextureMaterial->GetShader();
}

Orrin::Material* GetGUITextureMaterial()
{
    return s_GUITextureMaterial;
}

Shader* GetGUITextureShader()
{
    return s_GUITextureShader;
}

void ForgetGUITextureMaterial()
{
    s_GUITextureMaterial = nullptr;
    s_GUITextureShader = nullptr;
}

void SetGUITextureMaterialForTests(Orrin::Material* material)
{
    s_GUITextureMaterial = material;
    s_GUITextureShader = material != nullptr ? material->GetShader() : nullptr;
}

void ApplyGUITextureProperties(Tintora::PropertySheet& sheet, Texture& texture)
{
    const int name = MainTexName();
    // Stored first, so that the lookup below finds the entry for this texture.
    sheet.SetTexture(name, &texture);
    const Tintora::TextureEntry* entry = sheet.FindTextureEntry(name);
    if (entry == nullptr || entry->scaleOffset == nullptr)
        return;
    float scaleX = texture.GetUVScaleX();
    float scaleY = texture.GetUVScaleY();
    const int dataWidth = texture.GetDataWidth();
    const int dataHeight = texture.GetDataHeight();
    const bool powerOfTwo = IsPowerOfTwoOrZero(dataWidth) && IsPowerOfTwoOrZero(dataHeight);
    if (texture.GetDimension() == kTexDim2D && !powerOfTwo && !texture.CanUseNonPowerOfTwo() &&
        texture.GetLightmapFormat() != kUnscaledLightmapFormat)
    {
        const int mip = texture.HasMipMap() ? Texture::GetMasterTextureLimit() : 0;
        // Sizes are compared at the mip level in use. A 300 by 200 texture padded to 512 by 256
        // gets scales of about 0.586 and 0.781, so coordinate 1 ends at its last texel and not in
        // the padding. A padded side shifted down to 0 leaves the scale unchanged instead of
        // dividing by zero.
        const int gw = texture.GetGLWidth() >> mip;
        const int gh = texture.GetGLHeight() >> mip;
        const int dw = dataWidth >> mip;
        const int dh = dataHeight >> mip;
        scaleX *= gw >= 1 ? float(dw) / float(gw) : 1.0f;
        scaleY *= gh >= 1 ? float(dh) / float(gh) : 1.0f;
        entry->texEnv->SetRawTexture(uint32_t(texture.GetTextureID().m_ID), scaleX, scaleY);
    }
    // The entry's coordinate scale (the texture's own, or the one just stored) multiplies the material scale in
    // what shaders see, so the material scale stays 1 and the scale counts once.
    sheet.SetTextureScale(name, 1.0f, 1.0f);
    sheet.SetTextureOffset(name, 0.0f, 0.0f);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder,
                    int rightBorder, int topBorder, int bottomBorder, ColorRGBA32 color, Orrin::Material* material)
{
    // Runs even when the caller brings a material or the texture is null, so the built-in one is
    // cached from the first draw on.
    LoadGUITextureMaterial();
    if (texture == nullptr)
    {
        ErrorString("DrawGUITexture: texture is null");
        return;
    }
    // Edges are rounded, not sizes, so rectangles sharing an edge coordinate meet without a gap.
    // With x 10.4 and width 20.3 the edges become 10 and 31.
    const float x0 = float(RoundGUICoordinate(screenRect.x));
    const float x1 = float(RoundGUICoordinate(screenRect.x + screenRect.width));
    const float y0 = float(RoundGUICoordinate(screenRect.y));
    const float y1 = float(RoundGUICoordinate(screenRect.y + screenRect.height));
    const float uMin = sourceRect.x;
    const float vMin = sourceRect.y;
    const float uMax = sourceRect.x + sourceRect.width;
    const float vMax = sourceRect.y + sourceRect.height;

    // One nonzero border is enough for the grid; the sides without a border then get cells of no
    // width or height.
    const bool sliced = leftBorder != 0 || rightBorder != 0 || topBorder != 0 || bottomBorder != 0;
    const uint32_t vertexCount = sliced ? 16 : 4;
    const uint32_t indexCount = sliced ? 54 : 6;
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* vertexData = nullptr;
    void* indexData = nullptr;
    if (!vbo.GetChunk(GetGUITextureChannelMask(), vertexCount, indexCount, DynamicVBO::kDrawIndexedTriangles,
                      &vertexData, &indexData))
        return;
    GUITextureVertex* out = static_cast<GUITextureVertex*>(vertexData);
    if (!sliced)
    {
        // The smallest v goes with the larger y, which is the lower edge in GUI space where y
        // points down.
        out[0] = {x0, y1, 0.0f, color, uMin, vMin};
        out[1] = {x1, y1, 0.0f, color, uMax, vMin};
        out[2] = {x0, y0, 0.0f, color, uMin, vMax};
        out[3] = {x1, y0, 0.0f, color, uMax, vMax};
        std::memcpy(indexData, kGUIQuadIndices, sizeof(kGUIQuadIndices));
    }
    else
    {
        const float tw = float(texture->GetDataWidth());
        const float th = float(texture->GetDataHeight());
        const float rowY[4] = {y1, y1 - float(bottomBorder), y0 + float(topBorder), y0};
        // Borders are whole units on screen but fractions of the texture here: a left border of 8
        // on a 64 texel wide texture moves x by 8 and u by 0.125. Rows run from the larger y to
        // the smaller, as in the plain quad.
        const float rowV[4] = {vMin, vMin + float(bottomBorder) / th, vMax - float(topBorder) / th, vMax};
        const float columnX[4] = {x0, x0 + float(leftBorder), x1 - float(rightBorder), x1};
        const float columnU[4] = {uMin, uMin + float(leftBorder) / tw, uMax - float(rightBorder) / tw, uMax};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                out[row * 4 + column] = {columnX[column], rowY[row], 0.0f, color, columnU[column], rowV[row]};
        std::memcpy(indexData, kGUINineSliceIndices, sizeof(kGUINineSliceIndices));
    }
    // Released before the material is checked, so a missing material does not leave the chunk
    // open. The counts are those requested and filled above.
    vbo.ReleaseChunk(vertexCount, indexCount);

    Orrin::Material* drawn = material != nullptr ? material : s_GUITextureMaterial;
    if (drawn == nullptr)
        return;
    Tintora::PropertySheet& sheet = drawn->GetWritableProperties();
    // The sheet is written directly below, so the material has to be told that its properties
    // changed.
    drawn->SetPropertiesChanged();
    ApplyGUITextureProperties(sheet, *texture);
    const int passes = drawn->GetPassCount();
    // All passes reuse the same chunk; a pass for which SetPass returns no channels is skipped.
    for (int pass = 0; pass < passes; ++pass)
        if (const VertexChannelMap* channels = drawn->SetPass(pass))
            vbo.DrawChunk(*channels);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, int leftBorder, int rightBorder, int topBorder,
                    int bottomBorder, ColorRGBA32 color, Orrin::Material* material)
{
    DrawGUITexture(screenRect, texture, Rectf(0, 0, 1, 1), leftBorder, rightBorder, topBorder, bottomBorder, color,
                   material);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Orrin::Material* material)
{
    DrawGUITexture(screenRect, texture, Rectf(0, 0, 1, 1), 0, 0, 0, 0, color, material);
}
