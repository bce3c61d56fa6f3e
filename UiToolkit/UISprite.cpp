/*
 * Resolves a sprite name against an atlas and derives the widget's material, border, minimum size,
 * drawing rectangle and geometry from the result. mSprite caches the record, and mSpriteSet tells
 * whether that cache still counts. The setters clear both, GetAtlasSprite fills them on demand,
 * and SpriteOnUpdate drops the record after a change so that the next use looks it up by name
 * again.
 */
#include "UiToolkit/UISprite.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Texture.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/UIAtlas.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

namespace
{
using OrrinEngine::Mathf;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;

}

void UISprite::set_atlas(UIAtlas* value)
{
    if (mAtlas == value)
        return;
    // The material comes from the atlas, so the widget leaves its panel while the old atlas is
    // still in place.
    RemoveFromPanel();
    mAtlas = value;
    mSpriteSet = false;
    mSprite = nullptr;
    // A sprite without a name adopts the first entry of the new atlas. If the list is empty it
    // stays nameless and the relinking below is skipped.
    if (IsEmpty(mSpriteName) && Exists(mAtlas))
    {
        System::Collections::Generic::List<UISpriteData*>* list = mAtlas->get_spriteList();
        if (list->get_Count() > 0)
        {
            SetAtlasSprite(list->get_Item(0));
            mSpriteName = mSprite != nullptr ? mSprite->name : mSpriteName;
        }
    }
    if (!IsEmpty(mSpriteName))
    {
        System::String* name = mSpriteName;
        // set_spriteName returns early when the name is unchanged, so the field is emptied first
        // to force the cached record to be dropped.
        mSpriteName = System::String::GetEmpty();
        set_spriteName(name);
        MarkAsChanged();
    }
}

void UISprite::set_spriteName(System::String* value)
{
    if (IsEmpty(value))
    {
        if (IsEmpty(mSpriteName))
            return;
        mSpriteName = System::String::GetEmpty();
    }
    else if (System::String::op_Equality(mSpriteName, value))
        return;
    else
        mSpriteName = value;
    // Nothing is looked up here, so a name the atlas lacks is accepted and only shows later as a
    // null from GetAtlasSprite.
    mSprite = nullptr;
    mChanged = true;
    mSpriteSet = false;
}

void UISprite::set_fillCenter(bool value)
{
    // Only the Invisible centre type counts as not filled, so asking for true leaves any other
    // centre type as it is instead of resetting it to Sliced.
    if (get_fillCenter() == value)
        return;
    centerType = value ? AdvancedType::Sliced : AdvancedType::Invisible;
    MarkAsChanged();
}

// A successful lookup goes through SetAtlasSprite and so marks the widget changed, even when the
// caller is a plain query such as get_isValid.
UISpriteData* UISprite::GetAtlasSprite()
{
    if (!mSpriteSet)
        mSprite = nullptr;
    if (mSprite != nullptr || !Exists(mAtlas))
        return mSprite;
    if (!IsEmpty(mSpriteName))
    {
        UISpriteData* sp = mAtlas->GetSprite(mSpriteName);
        // An unknown name is kept and nothing is cached, so the next call searches again and finds
        // the sprite once the atlas has it.
        if (sp == nullptr)
            return nullptr;
        SetAtlasSprite(sp);
        return mSprite;
    }
    System::Collections::Generic::List<UISpriteData*>* list = mAtlas->get_spriteList();
    if (list->get_Count() == 0)
        return nullptr;
    UISpriteData* first = list->get_Item(0);
    if (first == nullptr)
        return nullptr;
    SetAtlasSprite(first);
    mSpriteName = first->name;
    return mSprite;
}

void UISprite::SetAtlasSprite(UISpriteData* sp)
{
    mChanged = true;
    mSpriteSet = true;
    if (sp != nullptr)
    {
        mSprite = sp;
        mSpriteName = sp->name;
        return;
    }
    // For a null record the name falls back to that of the previous one, so it must be read before
    // mSprite is cleared. Without a previous record the name becomes empty.
    mSpriteName = mSprite != nullptr ? mSprite->name : System::String::GetEmpty();
    mSprite = nullptr;
}

OrrinEngine::Material* UISprite::SpriteGetMaterial()
{
    return Exists(mAtlas) ? mAtlas->get_spriteMaterial() : nullptr;
}

bool UISprite::SpriteGetPremultipliedAlpha()
{
    return Exists(mAtlas) && mAtlas->get_premultipliedAlpha();
}

float UISprite::SpriteGetPixelSize()
{
    // A size of 1 makes the pixel-size scaling elsewhere neutral when there is no atlas.
    return Exists(mAtlas) ? mAtlas->get_pixelSize() : 1.0f;
}

Vector4 UISprite::SpriteGetBorder()
{
    UISpriteData* sp = GetAtlasSprite();
    if (sp == nullptr)
        return UIWidget::BaseGetBorder();
    // The order is left, bottom, right, top, so x + z is the horizontal total and y + w the
    // vertical one in the methods below.
    return Vector4(float(sp->borderLeft), float(sp->borderBottom), float(sp->borderRight), float(sp->borderTop));
}

int32_t UISprite::SpriteMinWidth()
{
    const Type t = get_type();
    if (t != Type::Sliced && t != Type::Advanced)
        return UIBasicSprite::SpriteMinWidth();
    // Both borders and the padding must fit. At a pixel size of 0.5, borders of 10 and 10 give 10
    // and paddings of 4 and 2 give 3, so 13 goes through Even. The result is never below the base
    // minimum.
    const float ps = get_pixelSize();
    const Vector4 b = get_border() * ps;
    int32_t min = Mathf::RoundToInt(b.x + b.z);
    if (UISpriteData* sp = GetAtlasSprite())
        min += Mathf::RoundToInt(ps * float(sp->paddingLeft + sp->paddingRight));
    return std::max(UIBasicSprite::SpriteMinWidth(), Even(min));
}

int32_t UISprite::SpriteMinHeight()
{
    const Type t = get_type();
    if (t != Type::Sliced && t != Type::Advanced)
        return UIBasicSprite::SpriteMinHeight();
    const float ps = get_pixelSize();
    const Vector4 b = get_border() * ps;
    int32_t min = Mathf::RoundToInt(b.y + b.w);
    // Unlike the width, the vertical padding is added in atlas pixels, unscaled.
    if (UISpriteData* sp = GetAtlasSprite())
        min += sp->paddingTop + sp->paddingBottom;
    return std::max(UIBasicSprite::SpriteMinHeight(), Even(min));
}

// Returns left, bottom, right and top relative to the pivot: the widget's rectangle, less the
// sprite's padding, narrowed to the draw region. A width of 100 with a pivot offset of 0.5 starts
// out as -50 to 50.
Vector4 UISprite::SpriteDrawingDimensions()
{
    const Vector2 offset = get_pivotOffset();
    float x0 = -offset.x * float(mWidth);
    float y0 = -offset.y * float(mHeight);
    float x1 = x0 + float(mWidth);
    float y1 = y0 + float(mHeight);

    UISpriteData* sp = GetAtlasSprite();
    const Type t = get_type();
    if (sp != nullptr && t != Type::Tiled)
    {
        int32_t padLeft = sp->paddingLeft;
        int32_t padBottom = sp->paddingBottom;
        int32_t padRight = sp->paddingRight;
        int32_t padTop = sp->paddingTop;
        const float ps = get_pixelSize();
        if (ps != 1.0f)
        {
            padLeft = Mathf::RoundToInt(ps * float(padLeft));
            padBottom = Mathf::RoundToInt(ps * float(padBottom));
            padRight = Mathf::RoundToInt(ps * float(padRight));
            padTop = Mathf::RoundToInt(ps * float(padTop));
        }
        const int32_t w = sp->width + padLeft + padRight;
        const int32_t h = sp->height + padBottom + padTop;
        float px = 1.0f;
        float py = 1.0f;
        // Simple and filled sprites stretch as a whole, so their padding stretches too. At pixel
        // size 1, a sprite 27 wide with paddings of 2 and 2 makes w 31; being odd, it raises the
        // right padding to 3 but w stays 31. A widget 62 wide then has px 2, and the sides move in
        // by 4 and 6.
        if (w > 0 && h > 0 && (t == Type::Simple || t == Type::Filled))
        {
            if ((w & 1) != 0)
                ++padRight;
            if ((h & 1) != 0)
                ++padTop;
            px = (1.0f / float(w)) * float(mWidth);
            py = (1.0f / float(h)) * float(mHeight);
        }
        // A flipped sprite is mirrored along with its padding, so the right padding goes to the
        // left side and the left one to the right.
        if (mFlip == Flip::Horizontally || mFlip == Flip::Both)
        {
            x0 += float(padRight) * px;
            x1 -= float(padLeft) * px;
        }
        else
        {
            x0 += float(padLeft) * px;
            x1 -= float(padRight) * px;
        }
        if (mFlip == Flip::Vertically || mFlip == Flip::Both)
        {
            y0 += float(padTop) * py;
            y1 -= float(padBottom) * py;
        }
        else
        {
            y0 += float(padBottom) * py;
            y1 -= float(padTop) * py;
        }
    }

    // The borders are held out of the interpolation so that a collapsed draw region still leaves
    // room for them. From 0 to 100 with borders totalling 20, a region of 0.5 to 0.5 gives 40 to
    // 60.
    const Vector4 br = Exists(mAtlas) ? get_border() * get_pixelSize() : Vector4();
    const float fw = br.x + br.z;
    const float fh = br.y + br.w;
    return Vector4(Mathf::Lerp(x0, x1 - fw, mDrawRegion.x), Mathf::Lerp(y0, y1 - fh, mDrawRegion.y),
                   Mathf::Lerp(x0 + fw, x1, mDrawRegion.z), Mathf::Lerp(y0 + fh, y1, mDrawRegion.w));
}

void UISprite::SpriteMakePixelPerfect()
{
    if (!get_isValid())
        return;
    UIWidget::BaseMakePixelPerfect();
    const Type t = get_type();
    if (t == Type::Tiled)
        return;
    UISpriteData* sp = GetAtlasSprite();
    if (sp == nullptr)
        return;
    if (!OrrinEngine::Object::op_Implicit(get_mainTexture()))
        return;
    // A bordered sprite in the other layouts keeps its size, because its middle is meant to
    // stretch. The rest take the sprite's full size, padding included.
    if ((t == Type::Simple || t == Type::Filled || !sp->get_hasBorder()))
    {
        const float ps = get_pixelSize();
        const int32_t w = Even(Mathf::RoundToInt(ps * float(sp->width + sp->paddingLeft + sp->paddingRight)));
        const int32_t h = Even(Mathf::RoundToInt(ps * float(sp->height + sp->paddingTop + sp->paddingBottom)));
        set_width(w);
        set_height(h);
    }
}

void UISprite::SpriteOnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs,
                            BetterList<OrrinEngine::Color32>* cols)
{
    OrrinEngine::Texture* tex = get_mainTexture();
    if (!OrrinEngine::Object::op_Implicit(tex))
        return;
    // SpriteOnUpdate may have dropped the record. Assigning it directly, not through
    // SetAtlasSprite, avoids marking the widget changed again while it is being filled.
    if (mSprite == nullptr && Exists(mAtlas))
        mSprite = mAtlas->GetSprite(mSpriteName);
    if (mSprite == nullptr)
        return;
    // Both rectangles are in atlas pixels, with y counted from the top. A 40 by 30 sprite at 10,
    // 20 with borders of 5 has its inner part at 15, 25, sized 30 by 20.
    OrrinEngine::Rect outer(float(mSprite->x), float(mSprite->y), float(mSprite->width), float(mSprite->height));
    OrrinEngine::Rect inner(float(mSprite->x + mSprite->borderLeft), float(mSprite->y + mSprite->borderTop),
                            float(mSprite->width - mSprite->borderLeft - mSprite->borderRight),
                            float(mSprite->height - mSprite->borderBottom - mSprite->borderTop));
    const int32_t tw = tex->get_width();
    const int32_t th = tex->get_height();
    outer = DORUMath::ConvertToTexCoords(outer, tw, th);
    inner = DORUMath::ConvertToTexCoords(inner, tw, th);
    // Taken before Fill, this tells the onPostFill callback where the new vertices begin in a
    // buffer that may already hold others.
    const int32_t offset = verts->size;
    Fill(verts, uvs, cols, outer, inner);
    if (onPostFill != nullptr)
        onPostFill->Invoke(this, offset, verts, uvs, cols);
}

void UISprite::SpriteOnInit()
{
    // Converts the older flag into centerType. Setting the flag back to true keeps a later init
    // from overriding a centre type chosen since.
    if (!mFillCenter)
    {
        mFillCenter = true;
        centerType = AdvancedType::Invisible;
    }
    UIWidget::WidgetOnInit();
}

void UISprite::SpriteOnUpdate()
{
    UIWidget::WidgetOnUpdate();
    // A cache that was never set counts as a change too. mSpriteSet becomes true with a null
    // record, which makes the next use look the name up.
    if (mChanged || !mSpriteSet)
    {
        mSpriteSet = true;
        mSprite = nullptr;
        mChanged = true;
    }
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UISprite, UiToolkit::UIBasicSprite, "", "UISprite", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UISprite;
    // The atlas and name are stored, but the cached record is not, so a loaded sprite finds its
    // record again by name.
    SCRIPT_FIELD(mAtlas, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mSpriteName, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mFillCenter, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mSprite, kFieldFamily | kFieldNotSerialized);
    SCRIPT_FIELD(mSpriteSet, kFieldFamily | kFieldNotSerialized);
    SCRIPT_METHOD(get_atlas);
    SCRIPT_METHOD(set_atlas);
    SCRIPT_METHOD(get_spriteName);
    SCRIPT_METHOD(set_spriteName);
    SCRIPT_METHOD(get_isValid);
    SCRIPT_METHOD(get_fillCenter);
    SCRIPT_METHOD(set_fillCenter);
    SCRIPT_METHOD(GetAtlasSprite);
    SCRIPT_METHOD(SetAtlasSprite, kMethodFamily);
    // Registered under the base's names, so a base widget asking for its border, pixel size or
    // minimum size gets the answer based on the atlas.
    builder.Override<&Self::SpriteOnInit>("OnInit", kMethodFamily);
    builder.Override<&Self::SpriteOnUpdate>("OnUpdate", kMethodFamily);
    builder.Override<&Self::SpriteDrawingDimensions>("get_drawingDimensions");
    builder.Override<&Self::SpriteGetMaterial>("get_material");
    builder.Override<&Self::SpriteMakePixelPerfect>("MakePixelPerfect");
    builder.Override<&Self::SpriteMinWidth>("get_minWidth");
    builder.Override<&Self::SpriteMinHeight>("get_minHeight");
    builder.Override<&Self::SpriteGetBorder>("get_border");
    builder.Override<&Self::SpriteOnFill>("OnFill");
    builder.Override<&Self::SpriteGetPremultipliedAlpha>("get_premultipliedAlpha");
    builder.Override<&Self::SpriteGetPixelSize>("get_pixelSize");
}
