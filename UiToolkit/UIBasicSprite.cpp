/*
 * Turns a sprite's texture rectangles into quads for the simple, sliced and tiled layouts, and
 * registers the class and its enums with the script runtime. Work enters through Fill, directly or
 * by way of FillFromPixels; Fill stores the outer and inner rectangles in the sprite and hands
 * over to the layout that get_type names. The layouts append to three parallel lists of vertices,
 * texture coordinates and colours, and share the helpers for flip and colour. The sliced grid
 * passes through two static scratch arrays common to all sprites, so their contents hold only
 * until the next fill.
 */
#include "UiToolkit/UIBasicSprite.h"

#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Rendering/RenderSettings.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace UiToolkit
{

// Both stay null until TempPos and TempUVs first run, so code that reads the pointers directly
// must come after those calls.
ScriptRuntime::ArrayOf<OrrinEngine::Vector2>* UIBasicSprite::mTempPos = nullptr;
ScriptRuntime::ArrayOf<OrrinEngine::Vector2>* UIBasicSprite::mTempUVs = nullptr;

namespace
{
using OrrinEngine::Color32;
using OrrinEngine::Rect;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;

bool FlipsX(Flip f)
{
    return f == Flip::Horizontally || f == Flip::Both;
}

bool FlipsY(Flip f)
{
    return f == Flip::Vertically || f == Flip::Both;
}

// Rounds the border sum, lifts an odd result to the next even number and never goes below base:
// 31.2 gives 31, then 32, while a base of 40 would win over both.
int32_t EvenMinimum(float sum, int32_t base)
{
    int32_t n = OrrinEngine::Mathf::RoundToInt(sum);
    if ((n & 1) != 0)
        ++n;
    return std::max(base, n);
}
}

ScriptRuntime::ArrayOf<Vector2>* UIBasicSprite::TempPos()
{
    if (mTempPos == nullptr)
        mTempPos = ScriptRuntime::ArrayOf<Vector2>::New(4);
    return mTempPos;
}

ScriptRuntime::ArrayOf<Vector2>* UIBasicSprite::TempUVs()
{
    if (mTempUVs == nullptr)
        mTempUVs = ScriptRuntime::ArrayOf<Vector2>::New(4);
    return mTempUVs;
}

// This accessor and the three below dispatch through the script runtime, so an override in a
// subclass takes effect even when called from this class. The Base methods hold the defaults.
SpriteType UIBasicSprite::get_type()
{
    return ScriptRuntime::CallVirtual<&UIBasicSprite::BaseGetType>(AsObject(this));
}

void UIBasicSprite::set_type(Type value)
{
    ScriptRuntime::CallVirtual<&UIBasicSprite::BaseSetType>(AsObject(this), value);
}

bool UIBasicSprite::get_premultipliedAlpha()
{
    return ScriptRuntime::CallVirtual<&UIBasicSprite::BaseGetPremultipliedAlpha>(AsObject(this));
}

float UIBasicSprite::get_pixelSize()
{
    return ScriptRuntime::CallVirtual<&UIBasicSprite::BaseGetPixelSize>(AsObject(this));
}

void UIBasicSprite::BaseSetType(Type value)
{
    // An equal value returns before MarkAsChanged, so only a real change marks the widget.
    if (mType == value)
        return;
    mType = value;
    MarkAsChanged();
}

void UIBasicSprite::set_flip(Flip value)
{
    if (mFlip == value)
        return;
    mFlip = value;
    MarkAsChanged();
}

void UIBasicSprite::set_fillDirection(FillDirection value)
{
    if (mFillDirection == value)
        return;
    mFillDirection = value;
    // The fill settings raise mChanged alone, whereas type and flip go through MarkAsChanged.
    mChanged = true;
}

void UIBasicSprite::set_fillAmount(float value)
{
    // Clamped before the comparison, so setting 1.5 on a sprite already at 1 counts as no change.
    const float amount = OrrinEngine::Mathf::Clamp01(value);
    if (mFillAmount == amount)
        return;
    mFillAmount = amount;
    mChanged = true;
}

void UIBasicSprite::set_invert(bool value)
{
    if (mInvert == value)
        return;
    mInvert = value;
    mChanged = true;
}

bool UIBasicSprite::get_hasBorder()
{
    const Vector4 br = get_border();
    return br.x != 0.0f || br.y != 0.0f || br.z != 0.0f || br.w != 0.0f;
}

// Sliced and advanced sprites need room for the left and right borders side by side, scaled by the
// pixel size; borders of 10 and 15 at size 1 ask for 26. Other types keep the widget's own
// minimum.
int32_t UIBasicSprite::SpriteMinWidth()
{
    const Type t = get_type();
    if (t != Type::Sliced && t != Type::Advanced)
        return UIWidget::BaseMinWidth();
    const Vector4 b = get_border() * get_pixelSize();
    return EvenMinimum(b.x + b.z, UIWidget::BaseMinWidth());
}

int32_t UIBasicSprite::SpriteMinHeight()
{
    const Type t = get_type();
    if (t != Type::Sliced && t != Type::Advanced)
        return UIWidget::BaseMinHeight();
    const Vector4 b = get_border() * get_pixelSize();
    return EvenMinimum(b.y + b.w, UIWidget::BaseMinHeight());
}

// Returns left, bottom, right, top as they are to be drawn. A flip swaps the two ends of an axis,
// so x may exceed z or y exceed w; callers must not treat the result as a minimum and maximum.
Vector4 UIBasicSprite::get_drawingUVs()
{
    const Rect& o = mOuterUV;
    switch (mFlip)
    {
    case Flip::Horizontally:
        return Vector4(o.get_xMax(), o.get_yMin(), o.get_xMin(), o.get_yMax());
    case Flip::Vertically:
        return Vector4(o.get_xMin(), o.get_yMax(), o.get_xMax(), o.get_yMin());
    case Flip::Both:
        return Vector4(o.get_xMax(), o.get_yMax(), o.get_xMin(), o.get_yMin());
    default:
        return Vector4(o.get_xMin(), o.get_yMin(), o.get_xMax(), o.get_yMax());
    }
}

Color32 UIBasicSprite::get_drawingColor()
{
    OrrinEngine::Color colF = mColor;
    // The final alpha replaces the colour's own alpha and is also the factor for premultiplying.
    colF.a = finalAlpha;
    if (colF.a != 1.0f && get_premultipliedAlpha())
    {
        colF.r *= colF.a;
        colF.g *= colF.a;
        colF.b *= colF.a;
    }
    // Comes after premultiplying, and the order shows in the result: red 1 at alpha 0.5 becomes
    // 0.5 and then about 0.218, where the reverse order would give 0.5. Alpha itself is not
    // converted.
    if (OrrinEngine::QualitySettings::get_activeColorSpace() == OrrinEngine::ColorSpace::Linear)
    {
        colF.r = std::pow(colF.r, 2.2f);
        colF.g = std::pow(colF.g, 2.2f);
        colF.b = std::pow(colF.b, 2.2f);
    }
    return Color32(colF);
}

// Each list grows by the same four entries, which keeps vertex, texture coordinate and colour at
// matching indices. The ends of an axis may come in either order, which is how flipped coordinates
// pass through.
void UIBasicSprite::AddQuad(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols, float x0,
                            float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color32 c)
{
    Vector3* v = ScriptRuntime::NullCheck(verts)->AddSpace(4);
    v[0] = Vector3(x0, y0, 0.0f);
    v[1] = Vector3(x0, y1, 0.0f);
    v[2] = Vector3(x1, y1, 0.0f);
    v[3] = Vector3(x1, y0, 0.0f);
    Vector2* u = ScriptRuntime::NullCheck(uvs)->AddSpace(4);
    u[0] = Vector2(u0, v0);
    u[1] = Vector2(u0, v1);
    u[2] = Vector2(u1, v1);
    u[3] = Vector2(u1, v0);
    Color32* k = ScriptRuntime::NullCheck(cols)->AddSpace(4);
    k[0] = c;
    k[1] = c;
    k[2] = c;
    k[3] = c;
}

void UIBasicSprite::FillFromPixels(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols,
                                   Rect outer, Vector4 border, float tw, float th)
{
    Rect inner = outer;
    inner.set_xMin(inner.get_xMin() + border.x);
    inner.set_yMin(inner.get_yMin() + border.y);
    inner.set_xMax(inner.get_xMax() - border.z);
    inner.set_yMax(inner.get_yMax() - border.w);
    const float w = 1.0f / tw;
    const float h = 1.0f / th;
    // Loops over pointers so that the local rectangles themselves are scaled, not copies of them.
    for (Rect* r : {&outer, &inner})
    {
        r->set_xMin(r->get_xMin() * w);
        r->set_xMax(r->get_xMax() * w);
        r->set_yMin(r->get_yMin() * h);
        r->set_yMax(r->get_yMax() * h);
    }
    // Taken before Fill appends anything, so the callback can tell where this sprite's vertices
    // begin. If the layout adds none, the callback still runs, with offset equal to the list size.
    const int32_t offset = verts->size;
    Fill(verts, uvs, cols, outer, inner);
    if (onPostFill != nullptr)
        onPostFill->Invoke(this, offset, verts, uvs, cols);
}

// Compares the two ratios to find which axis has space left over and splits that space evenly. An
// image of ratio 1 in a 200 x 100 widget leaves (200 - 100) / 200 * 0.5 = 0.25 on each side, so
// the region runs from 0.25 to 0.75 across and in full upwards. Width and height must not be 0.
void UIBasicSprite::FitDrawRegion(float imageAspect)
{
    const float widgetAspect = float(mWidth) / float(mHeight);
    if (imageAspect < widgetAspect)
    {
        const float x = (float(mWidth) - float(mHeight) * imageAspect) / float(mWidth) * 0.5f;
        set_drawRegion(Vector4(x, 0.0f, 1.0f - x, 1.0f));
    }
    else
    {
        // Also taken when the ratios are equal; y is then 0, up to rounding, and the region covers
        // the widget.
        const float y = (float(mHeight) - float(mWidth) / imageAspect) / float(mHeight) * 0.5f;
        set_drawRegion(Vector4(0.0f, y, 1.0f, 1.0f - y));
    }
}

bool UIBasicSprite::IsPremultiplied(OrrinEngine::Shader* shader)
{
    // A case-sensitive search for the word anywhere in the name; a missing shader gives false.
    return Exists(shader) && ScriptRuntime::ToUtf8(shader->get_name()).find("Premultiplied") != std::string::npos;
}

void UIBasicSprite::Fill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols, Rect outer,
                         Rect inner)
{
    // Must be stored before the switch, since the layouts read the rectangles from these members
    // and not from parameters.
    mOuterUV = outer;
    mInnerUV = inner;
    // Asks get_type instead of reading mType, so a subclass that overrides the type also decides
    // the layout.
    switch (get_type())
    {
    case Type::Simple:
        SimpleFill(verts, uvs, cols);
        break;
    case Type::Sliced:
        SlicedFill(verts, uvs, cols);
        break;
    case Type::Tiled:
        TiledFill(verts, uvs, cols);
        break;
    case Type::Filled:
        FilledFill(verts, uvs, cols);
        break;
    case Type::Advanced:
        AdvancedFill(verts, uvs, cols);
        break;
    }
}

void UIBasicSprite::SimpleFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    const Vector4 v = get_drawingDimensions();
    const Vector4 u = get_drawingUVs();
    AddQuad(verts, uvs, cols, v.x, v.y, v.z, v.w, u.x, u.y, u.z, u.w, get_drawingColor());
}

// Only the x of p[column] and the y of p[row] are combined later, so four points describe all
// sixteen grid crossings. A flip mirrors the image, so the border widths change sides along with
// the coordinates: from 0 to 100 with a left border of 10 and a right one of 20, the x values are
// 0, 10, 80, 100, or 0, 20, 90, 100 when flipped.
void UIBasicSprite::LoadSlices(Vector4 v, Vector4 br)
{
    Vector2* p = TempPos()->Data();
    Vector2* t = TempUVs()->Data();
    const Rect& o = mOuterUV;
    const Rect& i = mInnerUV;
    p[0] = Vector2(v.x, v.y);
    p[3] = Vector2(v.z, v.w);
    if (FlipsX(mFlip))
    {
        p[1].x = v.x + br.z;
        p[2].x = v.z - br.x;
        t[0].x = o.get_xMax();
        t[1].x = i.get_xMax();
        t[2].x = i.get_xMin();
        t[3].x = o.get_xMin();
    }
    else
    {
        p[1].x = v.x + br.x;
        p[2].x = v.z - br.z;
        t[0].x = o.get_xMin();
        t[1].x = i.get_xMin();
        t[2].x = i.get_xMax();
        t[3].x = o.get_xMax();
    }
    if (FlipsY(mFlip))
    {
        p[1].y = v.y + br.w;
        p[2].y = v.w - br.y;
        t[0].y = o.get_yMax();
        t[1].y = i.get_yMax();
        t[2].y = i.get_yMin();
        t[3].y = o.get_yMin();
    }
    else
    {
        p[1].y = v.y + br.y;
        p[2].y = v.w - br.w;
        t[0].y = o.get_yMin();
        t[1].y = i.get_yMin();
        t[2].y = i.get_yMax();
        t[3].y = o.get_yMax();
    }
}

void UIBasicSprite::SlicedFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    const Vector4 br = get_border() * get_pixelSize();
    // Without a border there is nothing to slice, and one quad over the outer rectangle does the
    // job.
    if (br.x == 0.0f && br.y == 0.0f && br.z == 0.0f && br.w == 0.0f)
    {
        SimpleFill(verts, uvs, cols);
        return;
    }
    const Color32 c = get_drawingColor();
    LoadSlices(get_drawingDimensions(), br);
    // Valid here because LoadSlices has just created and filled both arrays.
    const Vector2* p = mTempPos->Data();
    const Vector2* t = mTempUVs->Data();
    for (int32_t x = 0; x < 3; ++x)
    {
        const int32_t x2 = x + 1;
        for (int32_t y = 0; y < 3; ++y)
        {
            // The centre is dropped only for Invisible; any other centre type is stretched here.
            // That makes eight quads instead of nine.
            if (centerType == AdvancedType::Invisible && x == 1 && y == 1)
                continue;
            const int32_t y2 = y + 1;
            AddQuad(verts, uvs, cols, p[x].x, p[y].y, p[x2].x, p[y2].y, t[x].x, t[y].y, t[x2].x, t[y2].y, c);
        }
    }
}

// The counter belongs to one fill and starts at 0. Tiles are granted up to maxTiles; the next
// request logs the warning and pushes the counter one past the limit, so later requests in the
// same fill are refused silently.
bool UIBasicSprite::TakeTile(int32_t& laid)
{
    if (laid < maxTiles)
    {
        ++laid;
        return true;
    }
    if (laid == maxTiles)
    {
        ++laid;
        OrrinEngine::Debug::LogWarning(
            ScriptRuntime::Literal<"A tiled sprite needs more tiles than one widget may draw; the rest is left out">(),
            AsObject(this));
    }
    return false;
}

void UIBasicSprite::TiledFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<Color32>* cols)
{
    OrrinEngine::Texture* tex = get_mainTexture();
    if (!OrrinEngine::Object::op_Implicit(tex))
        return;
    const float ps = get_pixelSize();
    // Tile size in widget units, from the inner rectangle: a width of 0.25 on a 256 pixel texture
    // at pixel size 1 gives 64.
    const Vector2 size(mInnerUV.get_width() * float(tex->get_width()) * ps,
                       mInnerUV.get_height() * float(tex->get_height()) * ps);
    // Tiles under 2 units on either axis draw nothing at all, which also keeps the loops below
    // from running with a zero step.
    if (size.x < 2.0f || size.y < 2.0f)
        return;
    const Color32 c = get_drawingColor();
    const Vector4 v = get_drawingDimensions();
    Vector4 u;
    // A flip mirrors each tile, but laying still starts at the left bottom corner.
    if (FlipsX(mFlip))
    {
        u.x = mInnerUV.get_xMax();
        u.z = mInnerUV.get_xMin();
    }
    else
    {
        u.x = mInnerUV.get_xMin();
        u.z = mInnerUV.get_xMax();
    }
    if (FlipsY(mFlip))
    {
        u.y = mInnerUV.get_yMax();
        u.w = mInnerUV.get_yMin();
    }
    else
    {
        u.y = mInnerUV.get_yMin();
        u.w = mInnerUV.get_yMax();
    }
    int32_t laid = 0;
    for (float y = v.y; y < v.w; y += size.y)
    {
        float yTop = y + size.y;
        float vTop = u.w;
        // A tile that crosses the edge is cut in position and in texture alike, so the image is
        // not squeezed. With 64 unit tiles over 150 units, the third starts at 128, keeps 22 units
        // and shows 22 / 64 = 0.34375 of the image.
        if (yTop > v.w)
        {
            vTop = OrrinEngine::Mathf::Lerp(u.y, u.w, (v.w - y) / size.y);
            yTop = v.w;
        }
        for (float x = v.x; x < v.z; x += size.x)
        {
            float xRight = x + size.x;
            float uRight = u.z;
            if (xRight > v.z)
            {
                uRight = OrrinEngine::Mathf::Lerp(u.x, u.z, (v.z - x) / size.x);
                xRight = v.z;
            }
            // Leaves both loops at once, so the rows above stay empty too.
            if (!TakeTile(laid))
                return;
            AddQuad(verts, uvs, cols, x, y, xRight, yTop, u.x, u.y, uRight, vTop, c);
        }
    }
}

}

// The entry lists are the macros that also declare the enums in the header, so names and values
// cannot drift apart. SpriteType is registered under the name Type.
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, SpriteType, "", "Type", UiToolkit::GetScriptImage, GRUM_ENUM_SpriteType)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, FillDirection, "", "FillDirection", UiToolkit::GetScriptImage,
                         GRUM_ENUM_FillDirection)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, AdvancedType, "", "AdvancedType", UiToolkit::GetScriptImage, GRUM_ENUM_AdvancedType)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, Flip, "", "Flip", UiToolkit::GetScriptImage, GRUM_ENUM_Flip)

SCRIPT_DEFINE_ABSTRACT_CLASS(UiToolkit::UIBasicSprite, UiToolkit::UIWidget, "", "UIBasicSprite",
                             UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIBasicSprite;
    SCRIPT_FIELD(mType, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mFillDirection, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mFillAmount, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mInvert, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mFlip, kFieldFamily).Attribute<OrrinEngine::SerializeField>();
    // Both rectangles are written anew by every Fill, so they are kept out of the saved data.
    SCRIPT_FIELD(mInnerUV, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mOuterUV, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(centerType);
    SCRIPT_FIELD(leftType);
    SCRIPT_FIELD(rightType);
    SCRIPT_FIELD(bottomType);
    SCRIPT_FIELD(topType);
    builder.StaticField<&Self::mTempPos>("mTempPos", kFieldFamily);
    builder.StaticField<&Self::mTempUVs>("mTempUVs", kFieldFamily);
    SCRIPT_METHOD(get_flip);
    SCRIPT_METHOD(set_flip);
    SCRIPT_METHOD(get_fillDirection);
    SCRIPT_METHOD(set_fillDirection);
    SCRIPT_METHOD(get_fillAmount);
    SCRIPT_METHOD(set_fillAmount);
    SCRIPT_METHOD(get_invert);
    SCRIPT_METHOD(set_invert);
    SCRIPT_METHOD(get_hasBorder);
    SCRIPT_METHOD(get_drawingUVs);
    SCRIPT_METHOD(get_drawingColor);
    // The cast picks the overload that takes rectangles; the static Fill that takes separate
    // floats is not registered.
    builder.Method<static_cast<void (Self::*)(UiToolkit::BetterList<OrrinEngine::Vector3>*,
                                              UiToolkit::BetterList<OrrinEngine::Vector2>*,
                                              UiToolkit::BetterList<OrrinEngine::Color32>*, OrrinEngine::Rect,
                                              OrrinEngine::Rect)>(&Self::Fill)>("Fill", kMethodFamily);
    builder.Method<static_cast<bool (*)(ArrayOf<OrrinEngine::Vector2>*, ArrayOf<OrrinEngine::Vector2>*, float, bool,
                                        int32_t)>(&Self::RadialCut)>("RadialCut", kMethodFamily);
    builder.Method<static_cast<void (*)(ArrayOf<OrrinEngine::Vector2>*, float, float, bool, int32_t)>(
        &Self::RadialCut)>("RadialCut", kMethodFamily);
    // These replace the widget's minimum size getters, while the Virtual entries below introduce
    // the methods that the dispatching accessors call.
    builder.Override<&Self::SpriteMinWidth>("get_minWidth");
    builder.Override<&Self::SpriteMinHeight>("get_minHeight");
    builder.Virtual<&Self::BaseGetType>("get_type");
    builder.Virtual<&Self::BaseSetType>("set_type");
    builder.Virtual<&Self::BaseGetPremultipliedAlpha>("get_premultipliedAlpha");
    builder.Virtual<&Self::BaseGetPixelSize>("get_pixelSize");
}
