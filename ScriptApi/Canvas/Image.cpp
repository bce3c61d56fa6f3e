/*
 * Turns a sprite into the vertices of a UI image, and answers layout and hit-test questions from
 * the same sprite geometry. The setters store a value and mark the graphic dirty when it changed;
 * OnFillVBO then picks a generator by m_Type, and the generators append groups of four vertices to
 * the list. An override sprite is shown in place of the assigned one, and sprite pixels become
 * local units by division by get_pixelsPerUnit. The generators share file-level scratch arrays
 * that are overwritten from one mesh to the next, so nothing in them may be kept between calls.
 * The hit test runs the layout backwards, from a point on the rect to a pixel of the texture. The
 * tables at the end register the enums, fields and methods with the script runtime.
 */
#include "ScriptApi/Canvas/Image.h"

#include <cmath>

#include "ScriptApi/Rendering/Camera.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/Object.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/Canvas/SetPropertyUtility.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/OrrinException.h"
#include "ScriptApi/Rendering/Sprite.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Text/TextGenerator.h"

namespace OrrinEngine::UI
{
namespace
{
// Shared by every image: meshes are built on the main thread only.
Vector2 s_VertScratch[4];
// These two arrays hold the grid lines of a sliced sprite, not corner points: entry i carries the
// x of the i-th vertical line and the y of the i-th horizontal line, counted from the lower left.
Vector2 s_UVScratch[4];
// Corners of the quad being filled, in the order lower left, upper left, upper right, lower right.
// RadialCut takes its corner index in this order, so it must match what GenerateFilledSprite
// writes.
Vector2 s_Xy[4];
Vector2 s_Uv[4];

// Lets loops over the two axes share code: index i is the low side of an axis and i + 2 its high
// side, so x pairs with z and y with w.
float& ImageComponent(Vector4& v, int32_t i)
{
    return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w;
}
float& ImageComponent(Vector2& v, int32_t i)
{
    return i == 0 ? v.x : v.y;
}

// Uses the engine's own object conversion in place of a pointer comparison, so that the sprite
// checks in this file agree on what counts as set.
bool ImageSpriteSet(Sprite* sprite)
{
    return OrrinEngine::Object::op_Implicit(sprite);
}

// The color is converted once per mesh here; the quad helpers then change just position and uv0
// and leave the other vertex fields at the values of simpleVert.
UIVertex ImageVertexTemplate(Color color)
{
    UIVertex vertex = UIVertex::simpleVert;
    vertex.color = Color32(color);
    return vertex;
}

// Appends four vertices, clockwise from the lower left when min is below max. No indices are
// written, so the order and the group of four are what define the quad. The vertex comes in by
// value, so the caller's template stays unchanged.
void AddQuad(VertexList* vbo, UIVertex v, Vector2 posMin, Vector2 posMax, Vector2 uvMin, Vector2 uvMax)
{
    const float corners[4][4] = {{posMin.x, posMin.y, uvMin.x, uvMin.y},
                                 {posMin.x, posMax.y, uvMin.x, uvMax.y},
                                 {posMax.x, posMax.y, uvMax.x, uvMax.y},
                                 {posMax.x, posMin.y, uvMax.x, uvMin.y}};
    for (const auto& corner : corners)
    {
        v.position = Vector3(corner[0], corner[1], 0);
        v.uv0 = Vector2(corner[2], corner[3]);
        vbo->Add(v);
    }
}

// Same vertex order as AddQuad, but the corners come from s_Xy and s_Uv, so the shape may be a cut
// quad, or a triangle with two corners in one place.
void AddCorners(VertexList* vbo, UIVertex v)
{
    for (int32_t i = 0; i < 4; ++i)
    {
        v.position = Vector3(s_Xy[i].x, s_Xy[i].y, 0);
        v.uv0 = s_Uv[i];
        vbo->Add(v);
    }
}

// Whether a fill origin names an edge or corner of the method (on load, out-of-range values fall back to 0).
bool ImageFillOriginValid(FillMethod method, int32_t origin)
{
    if (origin < 0)
        return false;
    // A straight fill starts from one of two edges, so origin 2 passes for a radial method but
    // fails for Horizontal.
    if ((method == FillMethod::Horizontal || method == FillMethod::Vertical) && origin > 1)
        return false;
    return origin <= 3;
}

Vector4 ImageDivided(Vector4 v, float by)
{
    return Vector4(v.x / by, v.y / by, v.z / by, v.w / by);
}
} // namespace

// A new sprite can bring another texture and another preferred size besides new vertices, so
// everything is marked dirty, where the shape setters below mark the vertices alone.
void Image::set_sprite(Sprite* value)
{
    if (SetPropertyUtility::SetClass(m_Sprite, value))
        ScriptRuntime::CallVirtual<&Graphic::SetAllDirty>(this);
}

// The result can still be unset when neither sprite is, so callers test it again before use.
Sprite* Image::get_overrideSprite()
{
    return ImageSpriteSet(m_OverrideSprite) ? m_OverrideSprite : m_Sprite;
}

// Setting null ends the override: get_overrideSprite then falls back to the assigned sprite.
void Image::set_overrideSprite(Sprite* value)
{
    if (SetPropertyUtility::SetClass(m_OverrideSprite, value))
        ScriptRuntime::CallVirtual<&Graphic::SetAllDirty>(this);
}

void Image::set_type(ImageType value)
{
    if (SetPropertyUtility::SetStruct(m_Type, value))
        ScriptRuntime::CallVirtual<&Graphic::SetVerticesDirty>(this);
}

void Image::set_preserveAspect(bool value)
{
    if (SetPropertyUtility::SetStruct(m_PreserveAspect, value))
        ScriptRuntime::CallVirtual<&Graphic::SetVerticesDirty>(this);
}

void Image::set_fillCenter(bool value)
{
    if (SetPropertyUtility::SetStruct(m_FillCenter, value))
        ScriptRuntime::CallVirtual<&Graphic::SetVerticesDirty>(this);
}

void Image::set_fillMethod(FillMethod value)
{
    if (SetPropertyUtility::SetStruct(m_FillMethod, value))
    {
        ScriptRuntime::CallVirtual<&Graphic::SetVerticesDirty>(this);
        // Origins mean different edges or corners from one method to the next, so a changed method
        // starts again at 0. Callers that set both must set the method first, or their origin is
        // lost; setting the same method again keeps it.
        m_FillOrigin = 0;
    }
}

void Image::set_fillAmount(float value)
{
    // Clamping comes before the comparison, so setting 1.5 on an image already at 1 counts as no
    // change and marks nothing dirty.
    if (SetPropertyUtility::SetStruct(m_FillAmount, Mathf::Clamp01(value)))
        ScriptRuntime::CallVirtual<&Graphic::SetVerticesDirty>(this);
}

void Image::set_fillClockwise(bool value)
{
    if (SetPropertyUtility::SetStruct(m_FillClockwise, value))
        ScriptRuntime::CallVirtual<&Graphic::SetVerticesDirty>(this);
}

// The radial fills index their corner arrays by the origin, so an origin that is no corner (outside 0 to 3) is
// refused; the straight fills take any other origin as their first edge.
void Image::set_fillOrigin(int32_t value)
{
    if (value < 0 || value > 3)
    {
        Debug::LogWarning(System::String::Format(ScriptRuntime::Str("Fill origin {0} is not an origin of the fill "
                                                                    "methods; the image keeps origin {1}."),
                                                 ScriptRuntime::Box(value), ScriptRuntime::Box(m_FillOrigin)),
                          reinterpret_cast<System::Object*>(this));
        return;
    }
    if (SetPropertyUtility::SetStruct(m_FillOrigin, value))
        ScriptRuntime::CallVirtual<&Graphic::SetVerticesDirty>(this);
}

// Loaded values go straight into the fields and skip the setters, so the ranges are enforced again
// here. The origin check also looks at the method: Horizontal with origin 2 becomes origin 0,
// which draws the same, since the straight fills treat any origin but 1 as the first edge.
void Image::OnAfterDeserialize()
{
    if (!ImageFillOriginValid(m_FillMethod, m_FillOrigin))
        m_FillOrigin = 0;
    m_FillAmount = Mathf::Clamp01(m_FillAmount);
}

bool Image::get_hasBorder()
{
    Sprite* sprite = get_overrideSprite();
    if (!ImageSpriteSet(sprite))
        return false;
    const Vector4 border = sprite->get_border();
    // A sum of squares is positive as soon as one side is nonzero, so a border on a single side is
    // enough for the sliced and tiled layouts to draw their frame.
    return border.x * border.x + border.y * border.y + border.z * border.z + border.w * border.w > 0;
}

// Gives sprite pixels per local unit, with 100 standing in on either side when there is no sprite
// or canvas. A sprite of 200 on a canvas of 100 gives 2, so 64 sprite pixels span 32 units. The
// density is read from the assigned sprite, also while an override is shown.
float Image::get_pixelsPerUnit()
{
    const float spritePixelsPerUnit = ImageSpriteSet(m_Sprite) ? m_Sprite->get_pixelsPerUnit() : 100.0f;
    Canvas* canvas = get_canvas();
    const float referencePixelsPerUnit = OrrinEngine::Object::op_Implicit(canvas) ? canvas->get_referencePixelsPerUnit() : 100.0f;
    return spritePixelsPerUnit / referencePixelsPerUnit;
}

// Without a sprite the white texture is used, matching OnFillVBO, which then leaves the mesh to
// the base graphic.
Texture* Image::get_mainTexture()
{
    Sprite* sprite = get_overrideSprite();
    if (!ImageSpriteSet(sprite))
        return reinterpret_cast<Texture*>(s_WhiteTexture);
    return reinterpret_cast<Texture*>(sprite->get_texture());
}

void Image::SetNativeSize()
{
    Sprite* sprite = get_overrideSprite();
    if (!ImageSpriteSet(sprite))
        return;
    const Rect spriteRect = sprite->get_rect();
    const float w = spriteRect.m_Width / get_pixelsPerUnit();
    const float h = spriteRect.m_Height / get_pixelsPerUnit();
    RectTransform* rect = get_rectTransform();
    // Anchors are brought together first because sizeDelta is measured against the span between
    // them; it equals the size of the rect just when that span is zero.
    rect->set_anchorMax(rect->get_anchorMin());
    rect->set_sizeDelta(Vector2(w, h));
    ScriptRuntime::CallVirtual<&Graphic::SetAllDirty>(this);
}

void Image::OnFillVBO(VertexList* vbo)
{
    if (!ImageSpriteSet(get_overrideSprite()))
    {
        Graphic::OnFillVBO(vbo);
        return;
    }
    // Preserving the aspect applies to Simple and Filled alone. A value outside the four cases
    // adds no vertices.
    switch (m_Type)
    {
    case ImageType::Simple:
        GenerateSimpleSprite(vbo, m_PreserveAspect);
        break;
    case ImageType::Sliced:
        GenerateSlicedSprite(vbo);
        break;
    case ImageType::Tiled:
        GenerateTiledSprite(vbo);
        break;
    case ImageType::Filled:
        GenerateFilledSprite(vbo, m_PreserveAspect);
        break;
    }
}

// Returns left, bottom, right and top of the visible sprite in local units: the rect inset by the
// sprite's padding, taken as a fraction of its size. A sprite 100 wide with padding 10 left and 20
// right gives 0.1 and 0.8, so a rect from 0 to 200 is drawn from 20 to 160. The rounded sprite
// size is the divisor and must not be zero; OnFillVBO checks for a sprite before coming here.
Vector4 Image::GetDrawingDimensions(bool shouldPreserveAspect)
{
    Sprite* sprite = get_overrideSprite();
    const bool hasSprite = ImageSpriteSet(sprite);
    const Vector4 padding = hasSprite ? Sprites::DataUtility::GetPadding(sprite) : Vector4();
    const Vector2 size = hasSprite ? Vector2(sprite->get_rect().m_Width, sprite->get_rect().m_Height) : Vector2();
    Rect r = GetPixelAdjustedRect();
    const int32_t spriteW = Mathf::RoundToInt(size.x);
    const int32_t spriteH = Mathf::RoundToInt(size.y);
    const Vector4 v(padding.x / float(spriteW), padding.y / float(spriteH), float(spriteW - padding.z) / float(spriteW),
                    float(spriteH - padding.w) / float(spriteH));
    if (shouldPreserveAspect && size.get_sqrMagnitude() > 0.0f)
    {
        // Shrinks the rect along one axis until it has the sprite's ratio, and shares the freed
        // space out by the pivot. A 200 by 100 sprite in a 100 by 100 rect gets height 50; with
        // pivot.y 0.5 the bottom moves up by 25, and with pivot.y 0 it stays.
        const float spriteRatio = size.x / size.y;
        const float rectRatio = r.m_Width / r.m_Height;
        const Vector2 pivot = get_rectTransform()->get_pivot();
        if (spriteRatio > rectRatio)
        {
            const float oldHeight = r.m_Height;
            r.m_Height = r.m_Width * (1.0f / spriteRatio);
            r.m_YMin += (oldHeight - r.m_Height) * pivot.y;
        }
        else
        {
            const float oldWidth = r.m_Width;
            r.m_Width = r.m_Height * spriteRatio;
            r.m_XMin += (oldWidth - r.m_Width) * pivot.x;
        }
    }
    return Vector4(r.m_XMin + r.m_Width * v.x, r.m_YMin + r.m_Height * v.y, r.m_XMin + r.m_Width * v.z,
                   r.m_YMin + r.m_Height * v.w);
}

// Borders that do not fit are scaled down together until they meet: 20 and 40 on a side of 30 get
// the ratio 0.5 and become 10 and 20. The axes are handled apart, so a corner can be squeezed in
// one direction. Border and rect must be in the same unit.
Vector4 Image::GetAdjustedBorders(Vector4 border, Rect rect)
{
    for (int32_t axis = 0; axis <= 1; ++axis)
    {
        const float size = axis == 0 ? rect.m_Width : rect.m_Height;
        const float combined = ImageComponent(border, axis) + ImageComponent(border, axis + 2);
        // The zero test matters for a rect of negative size without borders, which would otherwise
        // divide by zero.
        if (size < combined && combined != 0)
        {
            const float ratio = size / combined;
            ImageComponent(border, axis) *= ratio;
            ImageComponent(border, axis + 2) *= ratio;
        }
    }
    return border;
}

// Draws one quad. Both the dimensions and the UV rectangle carry their minimum corner in x and y
// and their maximum corner in z and w. Sliced sprites without a border end up here too, stretched
// over the rect.
void Image::GenerateSimpleSprite(VertexList* vbo, bool preserveAspect)
{
    const UIVertex vert = ImageVertexTemplate(get_color());
    const Vector4 v = GetDrawingDimensions(preserveAspect);
    Sprite* sprite = get_overrideSprite();
    const Vector4 uv = ImageSpriteSet(sprite) ? Sprites::DataUtility::GetOuterUV(sprite) : Vector4();
    AddQuad(vbo, vert, Vector2(v.x, v.y), Vector2(v.z, v.w), Vector2(uv.x, uv.y), Vector2(uv.z, uv.w));
}

// Cuts the rect into a three by three grid: corners keep their border size, edge cells stretch
// along one axis and the middle along both.
void Image::GenerateSlicedSprite(VertexList* vbo)
{
    if (!get_hasBorder())
    {
        GenerateSimpleSprite(vbo, false);
        return;
    }
    Sprite* sprite = get_overrideSprite();
    const bool hasSprite = ImageSpriteSet(sprite);
    const Vector4 outer = hasSprite ? Sprites::DataUtility::GetOuterUV(sprite) : Vector4();
    const Vector4 inner = hasSprite ? Sprites::DataUtility::GetInnerUV(sprite) : Vector4();
    Vector4 padding = hasSprite ? Sprites::DataUtility::GetPadding(sprite) : Vector4();
    Vector4 border = hasSprite ? sprite->get_border() : Vector4();
    const Rect rect = GetPixelAdjustedRect();
    // The border is in sprite pixels and the rect in local units, so the division has to come
    // before the fit.
    border = GetAdjustedBorders(ImageDivided(border, get_pixelsPerUnit()), rect);
    padding = ImageDivided(padding, get_pixelsPerUnit());

    s_VertScratch[0] = Vector2(padding.x, padding.y);
    s_VertScratch[3] = Vector2(rect.m_Width - padding.z, rect.m_Height - padding.w);
    s_VertScratch[1] = Vector2(border.x, border.y);
    s_VertScratch[2] = Vector2(rect.m_Width - border.z, rect.m_Height - border.w);
    for (Vector2& line : s_VertScratch)
        line = Vector2(line.x + rect.m_XMin, line.y + rect.m_YMin);
    // Must stay in the same order as the position lines, since a grid cell reads both arrays with
    // the same indices.
    s_UVScratch[0] = Vector2(outer.x, outer.y);
    s_UVScratch[1] = Vector2(inner.x, inner.y);
    s_UVScratch[2] = Vector2(inner.z, inner.w);
    s_UVScratch[3] = Vector2(outer.z, outer.w);

    const UIVertex vert = ImageVertexTemplate(get_color());
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t y = 0; y < 3; ++y)
        {
            // Leaving out the middle cell gives a hollow frame of eight quads.
            if (!m_FillCenter && x == 1 && y == 1)
                continue;
            AddQuad(vbo, vert, Vector2(s_VertScratch[x].x, s_VertScratch[y].y),
                    Vector2(s_VertScratch[x + 1].x, s_VertScratch[y + 1].y), Vector2(s_UVScratch[x].x, s_UVScratch[y].y),
                    Vector2(s_UVScratch[x + 1].x, s_UVScratch[y + 1].y));
        }
}

// Works in three steps: tiles for the inner area, strips along the four sides, then the four
// corners. All positions are measured from the rect's lower-left corner, and the quad lambda adds
// the rect's own position at the end.
void Image::GenerateTiledSprite(VertexList* vbo)
{
    Sprite* sprite = get_overrideSprite();
    const bool hasSprite = ImageSpriteSet(sprite);
    const Vector4 outer = hasSprite ? Sprites::DataUtility::GetOuterUV(sprite) : Vector4();
    const Vector4 inner = hasSprite ? Sprites::DataUtility::GetInnerUV(sprite) : Vector4();
    const Vector4 border = hasSprite ? sprite->get_border() : Vector4();
    const Vector2 spriteSize =
        hasSprite ? Vector2(sprite->get_rect().m_Width, sprite->get_rect().m_Height) : Vector2(100, 100);
    const Rect rect = GetPixelAdjustedRect();
    const float ppu = get_pixelsPerUnit();
    const Vector4 adjusted = GetAdjustedBorders(ImageDivided(border, ppu), rect);
    const Vector2 uvMin(inner.x, inner.y);
    const Vector2 uvMax(inner.z, inner.w);
    const UIVertex v = ImageVertexTemplate(get_color());

    const float xMin = adjusted.x;
    const float yMin = adjusted.y;
    const float xMax = rect.m_Width - adjusted.z;
    const float yMax = rect.m_Height - adjusted.w;
    // One tile is the sprite without its borders, in local units: 64 pixels with borders of 8 on
    // both sides at a ratio of 2 gives 24. The sprite's full border is subtracted here, not the
    // one shrunk to fit the rect.
    float tileWidth = (spriteSize.x - border.x - border.z) / ppu;
    float tileHeight = (spriteSize.y - border.y - border.w) / ppu;
    // About 100 tiles a side at most; both sizes change together.
    if (xMax - xMin > tileWidth * 100 || yMax - yMin > tileHeight * 100)
    {
        // An inner width of 5000 with tiles of 24 exceeds 2400, so tiles become 50 wide. A tile
        // size of zero or less, from borders that take up the whole sprite, lands here as well on
        // a side with room to fill, which gives the loops below a positive step.
        tileWidth = (xMax - xMin) / 100;
        tileHeight = (yMax - yMin) / 100;
    }
    const Vector2 offset(rect.m_XMin, rect.m_YMin);
    auto quad = [&](float x1, float y1, float x2, float y2, Vector2 uv1, Vector2 uv2) {
        AddQuad(vbo, v, Vector2(x1 + offset.x, y1 + offset.y), Vector2(x2 + offset.x, y2 + offset.y), uv1, uv2);
    };

    // Tiles start at the inner area's lower-left corner; a partial last tile shows the left or bottom part of the
    // tile image at its native scale.
    if (m_FillCenter && yMin < yMax)
    {
        // May sit outside the loop because just the last row can be clipped: once y2 is cut to
        // yMax, the loop ends.
        float clippedV = uvMax.y;
        for (float y1 = yMin, y2 = 0; y1 < yMax; y1 = y2)
        {
            y2 = y1 + tileHeight;
            if (y2 > yMax)
            {
                // Has to run before y2 is cut, since y2 - y1 must still be the full tile height.
                // With tiles of 24 and 6 left, the top V lies a quarter of the way from uvMin.y to
                // uvMax.y.
                clippedV = uvMin.y + ((yMax - y1) * (uvMax.y - uvMin.y)) / (y2 - y1);
                y2 = yMax;
            }
            if (!(xMin < xMax))
                continue;
            // Reset for every row, because the last tile of the row before may have clipped it.
            float clippedU = uvMax.x;
            for (float x1 = xMin, x2 = 0; x1 < xMax; x1 = x2)
            {
                x2 = x1 + tileWidth;
                if (x2 > xMax)
                {
                    clippedU = uvMin.x + ((xMax - x1) * (uvMax.x - uvMin.x)) / (x2 - x1);
                    x2 = xMax;
                }
                quad(x1, y1, x2, y2, uvMin, Vector2(clippedU, clippedV));
            }
        }
    }
    // Without a border the strips and corners below would have no area. With one they are drawn
    // even if m_FillCenter is off.
    if (!get_hasBorder())
        return;
    if (yMin < yMax)
    {
        float clippedV = uvMax.y;
        for (float y1 = yMin, y2 = 0; y1 < yMax; y1 = y2)
        {
            y2 = y1 + tileHeight;
            if (y2 > yMax)
            {
                clippedV = uvMin.y + ((yMax - y1) * (uvMax.y - uvMin.y)) / (y2 - y1);
                y2 = yMax;
            }
            // The side strips step by the same tile height as the center, so their seams line up
            // with its rows. U runs between the outer and inner edge of the sprite while V repeats
            // the tile range.
            quad(0, y1, xMin, y2, Vector2(outer.x, uvMin.y), Vector2(uvMin.x, clippedV));
            quad(xMax, y1, rect.m_Width, y2, Vector2(uvMax.x, uvMin.y), Vector2(outer.z, clippedV));
        }
    }
    if (xMin < xMax)
    {
        float clippedU = uvMax.x;
        for (float x1 = xMin, x2 = 0; x1 < xMax; x1 = x2)
        {
            x2 = x1 + tileWidth;
            if (x2 > xMax)
            {
                clippedU = uvMin.x + ((xMax - x1) * (uvMax.x - uvMin.x)) / (x2 - x1);
                x2 = xMax;
            }
            // Bottom and top strips follow the same scheme with the axes swapped: U repeats with
            // the columns, V covers the border.
            quad(x1, 0, x2, yMin, Vector2(uvMin.x, outer.y), Vector2(clippedU, uvMin.y));
            quad(x1, yMax, x2, rect.m_Height, Vector2(uvMin.x, uvMax.y), Vector2(clippedU, outer.w));
        }
    }
    // Corners are drawn once and not repeated, at the border size after fitting.
    quad(0, 0, xMin, yMin, Vector2(outer.x, outer.y), Vector2(uvMin.x, uvMin.y));
    quad(xMax, 0, rect.m_Width, yMin, Vector2(uvMax.x, outer.y), Vector2(outer.z, uvMin.y));
    quad(0, yMax, xMin, rect.m_Height, Vector2(outer.x, uvMax.y), Vector2(uvMin.x, outer.w));
    quad(xMax, yMax, rect.m_Width, rect.m_Height, Vector2(uvMax.x, uvMax.y), Vector2(outer.z, outer.w));
}

// Straight fills trim the rectangle along one axis and add it as a single quad. Radial fills split
// it into one, two or four parts, and RadialCut sweeps each part through at most a quarter turn.
void Image::GenerateFilledSprite(VertexList* vbo, bool preserveAspect)
{
    // Written as a negated comparison so that a NaN amount also draws nothing.
    if (!(m_FillAmount >= 0.001f))
        return;
    Vector4 v = GetDrawingDimensions(preserveAspect);
    Sprite* sprite = get_overrideSprite();
    const Vector4 outer = ImageSpriteSet(sprite) ? Sprites::DataUtility::GetOuterUV(sprite) : Vector4();
    const UIVertex vert = ImageVertexTemplate(get_color());
    float tx0 = outer.x, ty0 = outer.y, tx1 = outer.z, ty1 = outer.w;

    if (m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical)
    {
        if (m_FillMethod == FillMethod::Horizontal)
        {
            // Position and UV are trimmed by the same share, so the sprite is uncovered and not
            // squeezed. From 0 to 200 at amount 0.25, origin 0 leaves 0 to 50 and origin 1 leaves
            // 150 to 200.
            const float uvCut = (tx1 - tx0) * m_FillAmount;
            const float posCut = (v.z - v.x) * m_FillAmount;
            if (m_FillOrigin == 1)
            {
                v.x = v.z - posCut;
                tx0 = tx1 - uvCut;
            }
            else
            {
                v.z = v.x + posCut;
                tx1 = tx0 + uvCut;
            }
        }
        else
        {
            const float uvCut = (ty1 - ty0) * m_FillAmount;
            const float posCut = (v.w - v.y) * m_FillAmount;
            if (m_FillOrigin == 1)
            {
                v.y = v.w - posCut;
                ty0 = ty1 - uvCut;
            }
            else
            {
                v.w = v.y + posCut;
                ty1 = ty0 + uvCut;
            }
        }
    }
    s_Xy[0] = Vector2(v.x, v.y);
    s_Xy[1] = Vector2(v.x, v.w);
    s_Xy[2] = Vector2(v.z, v.w);
    s_Xy[3] = Vector2(v.z, v.y);
    s_Uv[0] = Vector2(tx0, ty0);
    s_Uv[1] = Vector2(tx0, ty1);
    s_Uv[2] = Vector2(tx1, ty1);
    s_Uv[3] = Vector2(tx1, ty0);

    const bool radial = m_FillMethod == FillMethod::Radial90 || m_FillMethod == FillMethod::Radial180 ||
                        m_FillMethod == FillMethod::Radial360;
    // A full radial fill needs no cutting and goes out as the plain quad, as do the straight fills
    // trimmed above.
    if (m_FillAmount >= 1.0f || !radial)
    {
        AddCorners(vbo, vert);
        return;
    }
    // Loaded and set origins are validated; the remainder keeps a bad one from indexing past the arrays all the same.
    const int32_t origin = ((m_FillOrigin % 4) + 4) % 4;
    // Loads the scratch corners with a part of the rectangle, given as fractions from 0 to 1 along
    // both axes. It has to run again before each cut of a split fill, because RadialCut moves the
    // corners in place; v and the UV limits stay whole for the radial methods.
    auto setQuarter = [&](float fx0, float fx1, float fy0, float fy1) {
        const float x0 = Mathf::Lerp(v.x, v.z, fx0), x1 = Mathf::Lerp(v.x, v.z, fx1);
        const float y0 = Mathf::Lerp(v.y, v.w, fy0), y1 = Mathf::Lerp(v.y, v.w, fy1);
        s_Xy[0] = Vector2(x0, y0);
        s_Xy[1] = Vector2(x0, y1);
        s_Xy[2] = Vector2(x1, y1);
        s_Xy[3] = Vector2(x1, y0);
        const float u0 = Mathf::Lerp(tx0, tx1, fx0), u1 = Mathf::Lerp(tx0, tx1, fx1);
        const float w0 = Mathf::Lerp(ty0, ty1, fy0), w1 = Mathf::Lerp(ty0, ty1, fy1);
        s_Uv[0] = Vector2(u0, w0);
        s_Uv[1] = Vector2(u0, w1);
        s_Uv[2] = Vector2(u1, w1);
        s_Uv[3] = Vector2(u1, w0);
    };
    if (m_FillMethod == FillMethod::Radial90)
    {
        // The scratch corners still hold the whole rectangle here, and the origin is directly the
        // corner that the sweep turns around.
        if (RadialCut(s_Xy, s_Uv, m_FillAmount, m_FillClockwise, origin))
            AddCorners(vbo, vert);
        return;
    }
    if (m_FillMethod == FillMethod::Radial180)
    {
        for (int32_t side = 0; side < 2; ++side)
        {
            // Origins 0 to 3 are the middles of the bottom, left, top and right edges. Side 0 must
            // be the half that a clockwise sweep reaches first: the left half for origin 0, the
            // right half for origin 2, where this swap puts side 1 on the left.
            const int32_t even = origin > 1 ? 1 : 0;
            float fx0, fx1, fy0, fy1;
            if (origin == 0 || origin == 2)
            {
                fy0 = 0;
                fy1 = 1;
                fx0 = side == even ? 0.0f : 0.5f;
                fx1 = side == even ? 0.5f : 1.0f;
            }
            else
            {
                fx0 = 0;
                fx1 = 1;
                fy0 = side == even ? 0.5f : 0.0f;
                fy1 = side == even ? 1.0f : 0.5f;
            }
            setQuarter(fx0, fx1, fy0, fy1);
            // Spreads the amount over the two halves. At 0.75 clockwise, side 0 gets 1.5 clamped
            // to 1 and side 1 gets 0.5; counterclockwise the two trade places.
            const float value = Mathf::Clamp01(m_FillAmount * 2 - float(m_FillClockwise ? side : 1 - side));
            // The corner passed is the one of this half that touches the origin: for origin 0 it
            // is 3, lower right, on the left half and 0, lower left, on the right half.
            if (RadialCut(s_Xy, s_Uv, value, m_FillClockwise, (side + origin + 3) % 4))
                AddCorners(vbo, vert);
        }
        return;
    }
    for (int32_t corner = 0; corner < 4; ++corner)
    {
        // Quarters are numbered like the quad corners: lower left, upper left, upper right, lower
        // right.
        const float fx0 = corner < 2 ? 0.0f : 0.5f;
        const float fx1 = corner < 2 ? 0.5f : 1.0f;
        const float fy0 = corner == 0 || corner == 3 ? 0.0f : 0.5f;
        const float fy1 = corner == 0 || corner == 3 ? 0.5f : 1.0f;
        setQuarter(fx0, fx1, fy0, fy1);
        // k is the quarter's place in a clockwise sweep. With origin 0 and amount 0.6, the values
        // for k from 0 to 3 are 1, 1, 0.4 and 0, and RadialCut drops the last. With origin 1 the
        // sweep begins at corner 3, as (1 + 3) % 4 is 0.
        const int32_t k = (origin + corner) % 4;
        const float value = Mathf::Clamp01(m_FillAmount * 4 - float(m_FillClockwise ? k : 3 - k));
        // Corner + 2 is the opposite corner of the quarter, which is the center of the whole
        // rectangle.
        if (RadialCut(s_Xy, s_Uv, value, m_FillClockwise, (corner + 2) % 4))
            AddCorners(vbo, vert);
    }
}

// Cuts a quad in place to the part swept by a quarter turn around one corner, where fill 1 is the
// full quarter. Returns false when there is nothing to draw, and the caller must then skip the
// quad, whose corners are untouched. Positions and UVs get the same cut, so the image does not
// shift.
bool Image::RadialCut(Vector2* xy, Vector2* uv, float fill, bool invert, int32_t corner)
{
    if (!(fill >= 0.001f))
        return false;
    // The helper measures its angle from the horizontal edge at the corner. Clockwise starts at
    // the vertical edge on corners 0 and 2 but at the horizontal one on corners 1 and 3, so the
    // flag flips there.
    if ((corner & 1) == 1)
        invert = !invert;
    // The whole quad stays as it is. An inverted full sweep goes on with angle 0, which leaves the
    // corners in place as well.
    if (!invert && fill > 0.999f)
        return true;
    float angle = Mathf::Clamp01(fill);
    // An inverted sweep starts at the vertical edge, so the cutting ray stands at the rest of the
    // quarter: fill 0.25 puts it at 67.5 degrees, leaving a wedge of 22.5.
    if (invert)
        angle = 1.0f - angle;
    angle *= 1.5707964f;
    const float cos = std::cos(angle);
    const float sin = std::sin(angle);
    RadialCut(xy, cos, sin, invert, corner);
    RadialCut(uv, cos, sin, invert, corner);
    return true;
}

// Moves corners onto the ray that leaves corner i0. Dividing by the larger of cos and sin gives
// the point where the ray leaves the quad, as fractions of its width and height; the angle is thus
// relative to the quad's shape, and half a fill hits the opposite corner i2 at any aspect ratio.
void Image::RadialCut(Vector2* xy, float cos, float sin, bool invert, int32_t corner)
{
    const int32_t i0 = corner;
    const int32_t i1 = (corner + 1) % 4;
    const int32_t i2 = (corner + 2) % 4;
    const int32_t i3 = (corner + 3) % 4;
    // On odd corners the neighbour i1 lies along the horizontal edge and on even ones along the
    // vertical edge, so the two halves of this method do the same with i1 and i3 exchanged.
    if ((corner & 1) == 1)
    {
        if (sin > cos)
        {
            cos /= sin;
            sin = 1;
            if (invert)
            {
                xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
                xy[i2].x = xy[i1].x;
            }
        }
        else if (cos > sin)
        {
            sin /= cos;
            cos = 1;
            if (!invert)
            {
                xy[i2].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
                xy[i3].y = xy[i2].y;
            }
        }
        else
        {
            // Equal values mean that the ray runs through the opposite corner, so that corner
            // stays and a neighbour is moved onto it.
            cos = 1;
            sin = 1;
        }
        // This last step reads the coordinate of xy[i2] that the branches above left alone, so
        // their order does no harm to it.
        if (invert)
            xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
        else
            xy[i3].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
        return;
    }
    if (cos > sin)
    {
        sin /= cos;
        cos = 1;
        if (!invert)
        {
            // The ray leaves through the far vertical side, so i1 and i2 meet there and the quad
            // becomes a triangle. On a unit quad with corner 0 and fill 0.25, both end at about
            // (1, 0.41).
            xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
            xy[i2].y = xy[i1].y;
        }
    }
    else if (sin > cos)
    {
        cos /= sin;
        sin = 1;
        if (invert)
        {
            xy[i2].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
            xy[i3].x = xy[i2].x;
        }
    }
    else
    {
        cos = 1;
        sin = 1;
    }
    // When the ray leaves through the other far side, this is the one corner that moves and i2
    // stays: corner 0 with fill 0.75, not inverted, puts i1 at about (0.41, 1) and keeps four
    // distinct corners.
    if (invert)
        xy[i3].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
    else
        xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
}

// Sliced and tiled sprites can grow to any size, so they ask for the sprite's minimum size, while
// the other types ask for its native size. Both are converted from pixels to local units, and no
// sprite means 0.
float Image::get_preferredWidth()
{
    Sprite* sprite = get_overrideSprite();
    if (!ImageSpriteSet(sprite))
        return 0;
    if (m_Type == ImageType::Sliced || m_Type == ImageType::Tiled)
        return Sprites::DataUtility::GetMinSize(sprite).x / get_pixelsPerUnit();
    return sprite->get_rect().m_Width / get_pixelsPerUnit();
}

float Image::get_preferredHeight()
{
    Sprite* sprite = get_overrideSprite();
    if (!ImageSpriteSet(sprite))
        return 0;
    if (m_Type == ImageType::Sliced || m_Type == ImageType::Tiled)
        return Sprites::DataUtility::GetMinSize(sprite).y / get_pixelsPerUnit();
    return sprite->get_rect().m_Height / get_pixelsPerUnit();
}

// Accepts a point when the texture's alpha there reaches the threshold. Wherever there is nothing
// to sample, the point is accepted, so the image behaves as a plain rectangle.
bool Image::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera)
{
    // A threshold of 1 or more turns the alpha test off before any texture is touched.
    if (m_EventAlphaThreshold >= 1)
        return true;
    Sprite* sprite = get_overrideSprite();
    if (!ImageSpriteSet(sprite))
        return true;
    // The mapping reads the assigned sprite's geometry: an override shown without one has none to map by, so the
    // point counts as valid, as it does without any sprite.
    if (!ImageSpriteSet(m_Sprite))
        return true;
    Texture2D* texture = sprite->get_texture();
    if (!OrrinEngine::Object::op_Implicit(reinterpret_cast<Object*>(texture)))
        return true;
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(get_rectTransform(), screenPoint, eventCamera, local);
    const Rect rect = GetPixelAdjustedRect();
    const Vector2 pivot = get_rectTransform()->get_pivot();
    // The local point is relative to the pivot; this makes it relative to the rect's lower-left
    // corner, as MapCoordinate expects. On a rect 200 wide with pivot 0.5, -100 to 100 becomes 0
    // to 200.
    local.x += pivot.x * rect.m_Width;
    local.y += pivot.y * rect.m_Height;
    local = MapCoordinate(local, rect);
    // Takes a sprite pixel to a UV of the whole texture, where the sprite may fill just a part.
    // Pixel 16 of a sprite area 64 wide that starts at 128 in a texture 256 wide gives 0.25, then
    // 144, then u 0.5625.
    const Rect textureRect = sprite->get_textureRect();
    const Vector2 normalized(local.x / textureRect.m_Width, local.y / textureRect.m_Height);
    const float u = Mathf::Lerp(textureRect.m_XMin, textureRect.m_XMin + textureRect.m_Width, normalized.x) /
                    float(texture->get_width());
    const float v = Mathf::Lerp(textureRect.m_YMin, textureRect.m_YMin + textureRect.m_Height, normalized.y) /
                    float(texture->get_height());
    try
    {
        return texture->GetPixelBilinear(u, v).a >= m_EventAlphaThreshold;
    }
    catch (const ScriptRuntime::ScriptException& thrown)
    {
        // An OrrinException from the pixel read is logged and the point counts as hit, so the
        // image stays clickable. Any other script exception goes on to the caller.
        auto* exception = thrown.As<OrrinException>();
        if (!exception)
            throw;
        Debug::LogError(System::String::Concat(
                            ScriptRuntime::Str("Using clickAlphaThreshold lower than 1 on Image whose sprite texture "
                                               "cannot be read. "),
                            exception->get_Message(),
                            ScriptRuntime::Str(" Also make sure to disable sprite packing for this sprite.")),
                        reinterpret_cast<System::Object*>(this));
        return true;
    }
}

// Maps a point measured from the rect's lower-left corner to sprite pixels by undoing the layout
// of the image type. m_Sprite is read without a check, so the caller has to make sure that it is
// set.
Vector2 Image::MapCoordinate(Vector2 local, Rect rect)
{
    const Rect spriteRect = m_Sprite->get_rect();
    // One quad stretches the sprite evenly, so a plain proportion is enough: 50 on a rect 200 wide
    // is pixel 16 of a sprite 64 wide.
    if (m_Type == ImageType::Simple || m_Type == ImageType::Filled)
        return Vector2(local.x * spriteRect.m_Width / rect.m_Width, local.y * spriteRect.m_Height / rect.m_Height);
    Vector4 border = m_Sprite->get_border();
    Vector4 adjusted = GetAdjustedBorders(ImageDivided(border, get_pixelsPerUnit()), rect);
    for (int32_t i = 0; i < 2; ++i)
    {
        const float size = i == 0 ? rect.m_Width : rect.m_Height;
        const float spriteSize = i == 0 ? spriteRect.m_Width : spriteRect.m_Height;
        float& value = ImageComponent(local, i);
        if (value <= ImageComponent(adjusted, i))
            continue;
        if (size - value <= ImageComponent(adjusted, i + 2))
        {
            // Inside the far border the distance to the far edge is kept: 195 on a side of 200
            // becomes 59 of 64, both 5 from the end.
            value -= size - spriteSize;
            continue;
        }
        if (m_Type == ImageType::Sliced)
        {
            // The stretched middle maps linearly between the borders. With a side of 200, a sprite
            // of 64, borders of 8 and a ratio of 1, 100 is halfway and becomes pixel 32.
            const float t = Mathf::InverseLerp(ImageComponent(adjusted, i),
                                               size - ImageComponent(adjusted, i + 2), value);
            value = Mathf::Lerp(ImageComponent(border, i), spriteSize - ImageComponent(border, i + 2), t);
        }
        else
        {
            // The tiled middle wraps at the sprite's inner size. With the same numbers, 100 is 92
            // past the border, 92 wraps at 48 to 44, and adding the border gives pixel 52.
            value = Mathf::Repeat(value - ImageComponent(adjusted, i),
                                  spriteSize - ImageComponent(border, i) - ImageComponent(border, i + 2)) +
                    ImageComponent(border, i);
        }
    }
    return local;
}
} // namespace OrrinEngine::UI

// The enum tables give the runtime the script-side names and the entry list of each enum; the part
// before the slash is the Image class they belong to.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, ImageType, "OrrinEngine.UI", "Image/Type", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_ImageType)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, FillMethod, "OrrinEngine.UI", "Image/FillMethod", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_FillMethod)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, OriginHorizontal, "OrrinEngine.UI", "Image/OriginHorizontal",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_OriginHorizontal)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, OriginVertical, "OrrinEngine.UI", "Image/OriginVertical",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_OriginVertical)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, Origin90, "OrrinEngine.UI", "Image/Origin90", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_Origin90)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, Origin180, "OrrinEngine.UI", "Image/Origin180", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_Origin180)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, Origin360, "OrrinEngine.UI", "Image/Origin360", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_Origin360)

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::Image, OrrinEngine::UI::MaskableGraphic, "OrrinEngine.UI", "Image",
                    OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::Image;
    builder.Implements<OrrinEngine::ISerializationCallbackReceiver>();
    builder.Implements<OrrinEngine::UI::ILayoutElement>();
    builder.Implements<OrrinEngine::ICanvasRaycastFilter>();
    // SerializeField has these fields saved although they are private to scripts. Loading fills
    // them directly, which is why OnAfterDeserialize checks the origin and the amount.
    builder.Field<&Image::m_Sprite>("m_Sprite", kFieldPrivate).Attribute<SerializeField>();
    // Kept out of the saved data, so an override has to be set again after loading; until then the
    // assigned sprite shows.
    builder.Field<&Image::m_OverrideSprite>("m_OverrideSprite", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Image::m_Type>("m_Type", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&Image::m_PreserveAspect>("m_PreserveAspect", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&Image::m_FillCenter>("m_FillCenter", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&Image::m_FillMethod>("m_FillMethod", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&Image::m_FillAmount>("m_FillAmount", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&Image::m_FillClockwise>("m_FillClockwise", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&Image::m_FillOrigin>("m_FillOrigin", kFieldPrivate).Attribute<SerializeField>();
    builder.Field<&Image::m_EventAlphaThreshold>("m_EventAlphaThreshold", kFieldPrivate).Attribute<SerializeField>();
    SCRIPT_METHOD(get_sprite);
    SCRIPT_METHOD(set_sprite);
    SCRIPT_METHOD(get_overrideSprite);
    SCRIPT_METHOD(set_overrideSprite);
    SCRIPT_METHOD(get_type);
    SCRIPT_METHOD(set_type);
    SCRIPT_METHOD(get_preserveAspect);
    SCRIPT_METHOD(set_preserveAspect);
    SCRIPT_METHOD(get_fillCenter);
    SCRIPT_METHOD(set_fillCenter);
    SCRIPT_METHOD(get_fillMethod);
    SCRIPT_METHOD(set_fillMethod);
    SCRIPT_METHOD(get_fillAmount);
    SCRIPT_METHOD(set_fillAmount);
    SCRIPT_METHOD(get_fillClockwise);
    SCRIPT_METHOD(set_fillClockwise);
    SCRIPT_METHOD(get_fillOrigin);
    SCRIPT_METHOD(set_fillOrigin);
    SCRIPT_METHOD(get_eventAlphaThreshold);
    SCRIPT_METHOD(set_eventAlphaThreshold);
    SCRIPT_METHOD(get_hasBorder);
    SCRIPT_METHOD(get_pixelsPerUnit);
    // Override replaces a method inherited from the graphic base classes, so that calls made
    // through the base reach Image. The Virtual entries below are methods that Image brings in
    // itself, among them those that serve the three interfaces named above.
    builder.Override<&Image::get_mainTexture>("get_mainTexture");
    builder.Override<&Image::OnFillVBO>("OnFillVBO", kMethodFamily);
    builder.Override<&Image::SetNativeSize>("SetNativeSize");
    builder.Virtual<&Image::OnBeforeSerialize>("OnBeforeSerialize");
    builder.Virtual<&Image::OnAfterDeserialize>("OnAfterDeserialize");
    builder.Virtual<&Image::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal");
    builder.Virtual<&Image::CalculateLayoutInputVertical>("CalculateLayoutInputVertical");
    builder.Virtual<&Image::get_minWidth>("get_minWidth");
    builder.Virtual<&Image::get_preferredWidth>("get_preferredWidth");
    builder.Virtual<&Image::get_flexibleWidth>("get_flexibleWidth");
    builder.Virtual<&Image::get_minHeight>("get_minHeight");
    builder.Virtual<&Image::get_preferredHeight>("get_preferredHeight");
    builder.Virtual<&Image::get_flexibleHeight>("get_flexibleHeight");
    builder.Virtual<&Image::get_layoutPriority>("get_layoutPriority");
    builder.Virtual<&Image::IsRaycastLocationValid>("IsRaycastLocationValid");
    builder.Method<&Image::GetDrawingDimensions>("GetDrawingDimensions", kMethodPrivate);
}
