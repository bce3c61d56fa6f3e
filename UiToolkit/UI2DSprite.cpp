/*
 * Draws a widget from an engine sprite, or from its material's texture when there is no sprite.
 * Changing the sprite, material or shader first takes the widget off its panel. The drawing
 * rectangle is the widget's area less the sprite's trimmed margins, narrowed by the draw region,
 * and SpriteOnFill supplies the matching texture pixels. Whether the shader uses premultiplied
 * alpha is worked out on demand and cached until the material or the shader in use changes.
 */
#include "UiToolkit/UI2DSprite.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Sprite.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/ScriptAttributes.h"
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

// The transparent margins trimmed off the sprite's rectangle, in whole pixels: left, bottom, right, top.
struct Margins
{
    int32_t left, bottom, right, top;
};

// The right and top margins are what remains after the offset: a 64 pixel wide sprite stored as 50
// pixels at offset 6 has 6 trimmed on the left and 64 - 50 - 6 = 8 on the right.
Margins TrimmedMargins(OrrinEngine::Sprite* sprite)
{
    const OrrinEngine::Rect rect = sprite->get_rect();
    const OrrinEngine::Rect tex = sprite->get_textureRect();
    const Vector2 offset = sprite->get_textureRectOffset();
    return {Mathf::RoundToInt(offset.x), Mathf::RoundToInt(offset.y),
            Mathf::RoundToInt(rect.get_width() - tex.get_width() - offset.x),
            Mathf::RoundToInt(rect.get_height() - tex.get_height() - offset.y)};
}
}

void UI2DSprite::set_sprite2D(OrrinEngine::Sprite* value)
{
    if (mSprite == value)
        return;
    // The draw call belongs to a texture: leaving the panel and joining again finds the new texture's one.
    RemoveFromPanel();
    mSprite = value;
    // Drops a queued sprite, so a direct assignment is not overwritten by it on the next update.
    nextSprite = nullptr;
    CreatePanel();
}

void UI2DSprite::SpriteSetMaterial(OrrinEngine::Material* value)
{
    if (mMat == value)
        return;
    RemoveFromPanel();
    mMat = value;
    // -1 marks the premultiplied state as unknown; the next query works it out from the new
    // shader.
    mPMA = -1;
    MarkAsChanged();
}

OrrinEngine::Shader* UI2DSprite::SpriteGetShader()
{
    // A material's own shader wins over `mShader`. With neither, the default is found by name and
    // kept in `mShader`, so the search is not repeated.
    if (Exists(mMat))
        return mMat->get_shader();
    if (!Exists(mShader))
        mShader = OrrinEngine::Shader::Find(ScriptRuntime::Literal<"Unlit/Transparent Colored">());
    return mShader;
}

void UI2DSprite::SpriteSetShader(OrrinEngine::Shader* value)
{
    if (mShader == value)
        return;
    RemoveFromPanel();
    mShader = value;
    // With a material present `mShader` does not decide the shader in use, so the cached alpha
    // state still holds.
    if (!Exists(mMat))
    {
        mPMA = -1;
        MarkAsChanged();
    }
}

OrrinEngine::Texture* UI2DSprite::SpriteGetMainTexture()
{
    if (Exists(mSprite))
        return mSprite->get_texture();
    return Exists(mMat) ? mMat->get_mainTexture() : nullptr;
}

bool UI2DSprite::SpriteGetPremultipliedAlpha()
{
    if (mPMA == -1)
    {
        // Asks through get_shader, so the material's shader, the assigned one and the default are
        // all covered.
        mPMA = IsPremultiplied(get_shader()) ? 1 : 0;
    }
    return mPMA == 1;
}

void UI2DSprite::SpriteSetBorder(Vector4 value)
{
    if (mBorder == value)
        return;
    mBorder = value;
    MarkAsChanged();
}

Vector4 UI2DSprite::SpriteDrawingDimensions()
{
    const Vector2 pivot = get_pivotOffset();
    // The rectangle is relative to the pivot: a width of 100 with a pivot of 0.5 runs from -50 to
    // 50.
    float x0 = -pivot.x * float(mWidth);
    float y0 = -pivot.y * float(mHeight);
    float x1 = x0 + float(mWidth);
    float y1 = y0 + float(mHeight);

    if (Exists(mSprite) && mType != Type::Tiled)
    {
        Margins gap = TrimmedMargins(mSprite);
        const OrrinEngine::Rect rect = mSprite->get_rect();
        const int32_t w = Mathf::RoundToInt(rect.get_width());
        const int32_t h = Mathf::RoundToInt(rect.get_height());
        float fx = 1.0f;
        float fy = 1.0f;
        // Simple and filled sprites stretch with the widget, so their margins do too: a 50 pixel
        // sprite on a widget 100 wide has a scale of 2, and a left margin of 5 takes off 10. Other
        // types keep their margins at pixel size.
        if (w > 0 && h > 0 && (mType == Type::Simple || mType == Type::Filled))
        {
            // An odd-sized sprite is drawn at the even size it is made pixel-perfect at.
            gap.right += w & 1;
            gap.top += h & 1;
            fx = (1.0f / float(w)) * float(mWidth);
            fy = (1.0f / float(h)) * float(mHeight);
        }
        // Mirroring moves the trimmed space to the other side, so the left and right margins trade
        // places.
        if (mFlip == Flip::Horizontally || mFlip == Flip::Both)
        {
            x0 += float(gap.right) * fx;
            x1 -= float(gap.left) * fx;
        }
        else
        {
            x0 += float(gap.left) * fx;
            x1 -= float(gap.right) * fx;
        }
        if (mFlip == Flip::Vertically || mFlip == Flip::Both)
        {
            y0 += float(gap.top) * fy;
            y1 -= float(gap.bottom) * fy;
        }
        else
        {
            y0 += float(gap.bottom) * fy;
            y1 -= float(gap.top) * fy;
        }
    }

    float bw = 0.0f;
    float bh = 0.0f;
    // With a fixed aspect the border is left out, and the draw region then spans the full
    // rectangle.
    if (!mFixedAspect)
    {
        const Vector4 b = get_border() * get_pixelSize();
        bw = b.x + b.z;
        bh = b.y + b.w;
    }
    // The region holds fractions of the rectangle. Without a border, x from -50 to 50 and a region
    // of 0.25 to 0.75 give -25 to 25. With one, the left edge at fraction 1 stops at x1 - bw and
    // the right edge at fraction 0 stops at x0 + bw, which leaves room for both borders.
    return Vector4(Mathf::Lerp(x0, x1 - bw, mDrawRegion.x), Mathf::Lerp(y0, y1 - bh, mDrawRegion.y),
                   Mathf::Lerp(x0 + bw, x1, mDrawRegion.z), Mathf::Lerp(y0 + bh, y1, mDrawRegion.w));
}

void UI2DSprite::SpriteOnUpdate()
{
    // A queued sprite is swapped in before the widget's own update, so that update already works
    // with the new one.
    if (Exists(nextSprite))
    {
        if (nextSprite != mSprite)
            set_sprite2D(nextSprite);
        nextSprite = nullptr;
    }
    UIWidget::WidgetOnUpdate();
    if (!mFixedAspect || !Exists(get_mainTexture()) || !Exists(mSprite))
        return;
    const Margins gap = TrimmedMargins(mSprite);
    const OrrinEngine::Rect rect = mSprite->get_rect();
    const int32_t w = Mathf::RoundToInt(rect.get_width()) + gap.left + gap.right;
    const int32_t h = Mathf::RoundToInt(rect.get_height()) + gap.bottom + gap.top;
    FitDrawRegion(float(w) / float(h));
}

void UI2DSprite::SpriteMakePixelPerfect()
{
    UIWidget::BaseMakePixelPerfect();
    if (mType == Type::Tiled || !Exists(get_mainTexture()) || !Exists(mSprite))
        return;
    // Types other than simple and filled keep their size when they have a border, as they are
    // meant to be stretched around it.
    if (mType != Type::Simple && mType != Type::Filled && get_hasBorder())
        return;
    const OrrinEngine::Rect rect = mSprite->get_rect();
    // Sizes are made even, which is why SpriteDrawingDimensions adds one pixel of margin for an
    // odd sprite.
    set_width(Even(Mathf::RoundToInt(rect.get_width())));
    set_height(Even(Mathf::RoundToInt(rect.get_height())));
}

void UI2DSprite::SpriteOnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs,
                              BetterList<OrrinEngine::Color32>* cols)
{
    OrrinEngine::Texture* tex = get_mainTexture();
    if (!Exists(tex))
        return;
    const float tw = float(tex->get_width());
    const float th = float(tex->get_height());
    // Only the sprite's part of the texture is drawn; without a sprite the whole texture is used.
    OrrinEngine::Rect outer = Exists(mSprite) ? mSprite->get_textureRect() : OrrinEngine::Rect(0.0f, 0.0f, tw, th);
    FillFromPixels(verts, uvs, cols, outer, get_border(), tw, th);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UI2DSprite, UiToolkit::UIBasicSprite, "", "UI2DSprite", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UI2DSprite;
    SCRIPT_FIELD(mSprite, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mMat, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mShader, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mBorder, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mFixedAspect, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mPixelSize, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    // Open to scripts but not serialized: it is a request that the next update consumes.
    SCRIPT_FIELD(nextSprite, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(mPMA, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_sprite2D);
    SCRIPT_METHOD(set_sprite2D);
    // The overrides are registered under the base class's names, which differ from the names of
    // the methods here.
    builder.Override<&Self::SpriteDrawingDimensions>("get_drawingDimensions");
    builder.Override<&Self::SpriteGetMaterial>("get_material");
    builder.Override<&Self::SpriteSetMaterial>("set_material");
    builder.Override<&Self::SpriteGetMainTexture>("get_mainTexture");
    builder.Override<&Self::SpriteGetShader>("get_shader");
    builder.Override<&Self::SpriteSetShader>("set_shader");
    builder.Override<&Self::SpriteGetBorder>("get_border");
    builder.Override<&Self::SpriteSetBorder>("set_border");
    builder.Override<&Self::SpriteOnUpdate>("OnUpdate", kMethodFamily);
    builder.Override<&Self::SpriteMakePixelPerfect>("MakePixelPerfect");
    builder.Override<&Self::SpriteOnFill>("OnFill");
    builder.Override<&Self::SpriteGetPremultipliedAlpha>("get_premultipliedAlpha");
    builder.Override<&Self::SpriteGetPixelSize>("get_pixelSize");
}
