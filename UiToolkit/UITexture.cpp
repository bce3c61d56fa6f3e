/*
 * Implements a sprite widget whose image comes from its own texture, material or shader instead of
 * an atlas. Setters compare first and return when nothing changes; a real change either goes
 * straight to a draw call the widget has to itself, or takes the widget off its panel and marks it
 * changed. The update step keeps the draw region fitted to the texture's aspect,
 * TextureDrawingDimensions turns that region into a quad, and TextureOnFill emits the geometry.
 * The registration at the end binds the Texture-prefixed methods to the base class's script
 * virtuals.
 */
#include "UiToolkit/UITexture.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <string>

namespace UiToolkit
{

namespace
{
using OrrinEngine::Mathf;
using OrrinEngine::Object;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using OrrinEngine::Vector4;

}

void UITexture::set_uvRect(OrrinEngine::Rect value)
{
    if (mRect.get_x() == value.get_x() && mRect.get_y() == value.get_y() && mRect.get_width() == value.get_width() &&
        mRect.get_height() == value.get_height())
        return;
    mRect = value;
    MarkAsChanged();
}

// The draw region goes back to the full 0..1 box in both directions. When the flag turns on,
// TextureOnUpdate fits the region again; when it turns off, nothing here touches it, so a boxed
// region would otherwise stay.
void UITexture::set_fixedAspect(bool value)
{
    if (mFixedAspect == value)
        return;
    mFixedAspect = value;
    mDrawRegion = Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    MarkAsChanged();
}

// The widget's own texture wins over the material's, and the result is null when neither exists.
OrrinEngine::Texture* UITexture::TextureGetMainTexture()
{
    if (Exists(mTexture))
        return mTexture;
    return Exists(mMat) ? mMat->get_mainTexture() : nullptr;
}

void UITexture::TextureSetMainTexture(OrrinEngine::Texture* value)
{
    if (mTexture == value)
        return;
    // With no other widget in the draw call and no material, the texture can be swapped in place
    // without a rebuild. mPMA stays valid on this path because it is worked out from the material
    // alone.
    if (Exists(drawCall) && drawCall->widgetCount == 1 && !Exists(mMat))
    {
        mTexture = value;
        drawCall->set_mainTexture(value);
        return;
    }
    // The widget leaves its panel while the old texture is still set, and only then takes the new
    // one. Resetting mPMA to -1 makes the next query work it out again.
    RemoveFromPanel();
    mTexture = value;
    mPMA = -1;
    MarkAsChanged();
}

void UITexture::TextureSetMaterial(OrrinEngine::Material* value)
{
    if (mMat == value)
        return;
    RemoveFromPanel();
    // A material brings its own shader, so the separate one is dropped. With a null material,
    // TextureGetShader then falls back to the default shader.
    mShader = nullptr;
    mMat = value;
    mPMA = -1;
    MarkAsChanged();
}

OrrinEngine::Shader* UITexture::TextureGetShader()
{
    if (Exists(mMat))
        return mMat->get_shader();
    // The default shader is looked up on first use and stored in mShader, so this getter can
    // change the widget's state.
    if (!Exists(mShader))
        mShader = OrrinEngine::Shader::Find(ScriptRuntime::Literal<"Unlit/Transparent Colored">());
    return mShader;
}

void UITexture::TextureSetShader(OrrinEngine::Shader* value)
{
    if (mShader == value)
        return;
    if (Exists(drawCall) && drawCall->widgetCount == 1 && !Exists(mMat))
    {
        mShader = value;
        drawCall->set_shader(value);
        return;
    }
    // The material has to be cleared here, since TextureGetShader prefers the material's shader
    // and would hide the one just set.
    RemoveFromPanel();
    mPMA = -1;
    mShader = value;
    mMat = nullptr;
    MarkAsChanged();
}

bool UITexture::TextureGetPremultipliedAlpha()
{
    // mPMA is a cache with three states: -1 not yet known, 0 no, 1 yes. Every path that changes
    // mMat must put it back to -1.
    if (mPMA == -1)
    {
        mPMA = IsPremultiplied(Exists(mMat) ? mMat->get_shader() : nullptr) ? 1 : 0;
    }
    return mPMA == 1;
}

void UITexture::TextureSetBorder(Vector4 value)
{
    if (mBorder == value)
        return;
    mBorder = value;
    MarkAsChanged();
}

// Returns the quad as left, bottom, right, top in the widget's local space, measured from the
// pivot. With a width of 100 and a pivot offset of 0.5, x runs from -50 to 50 before padding and
// the draw region are applied.
Vector4 UITexture::TextureDrawingDimensions()
{
    const Vector2 offset = get_pivotOffset();
    float x0 = -offset.x * float(mWidth);
    float y0 = -offset.y * float(mHeight);
    float x1 = x0 + float(mWidth);
    float y1 = y0 + float(mHeight);

    if (Exists(mTexture) && mType != Type::Tiled)
    {
        const int32_t w = mTexture->get_width();
        const int32_t h = mTexture->get_height();
        int32_t padRight = 0;
        int32_t padTop = 0;
        float px = 1.0f;
        float py = 1.0f;
        if (w > 0 && h > 0 && (mType == Type::Simple || mType == Type::Filled))
        {
            // A texture with an odd side is treated as one texel short of even, and the quad gives
            // up that texel's share. A 101 texel texture on a 202 wide widget has px = 2, so the
            // quad loses 2 units on the right, or on the left when flipped horizontally. Sliced
            // layouts keep a padding of 0.
            if ((w & 1) != 0)
                ++padRight;
            if ((h & 1) != 0)
                ++padTop;
            px = (1.0f / float(w)) * float(mWidth);
            py = (1.0f / float(h)) * float(mHeight);
        }
        if (mFlip == Flip::Horizontally || mFlip == Flip::Both)
            x0 += float(padRight) * px;
        else
            x1 -= float(padRight) * px;
        if (mFlip == Flip::Vertically || mFlip == Flip::Both)
            y0 += float(padTop) * py;
        else
            y1 -= float(padTop) * py;
    }

    float fw = 0.0f;
    float fh = 0.0f;
    // The border keeps the quad from shrinking below its own size. With width 100, borders adding
    // up to 20 and a region of 0.5 to 0.5, the edges land at 40 and 60 from the left, still 20
    // apart. A fixed aspect skips this so that the region is followed exactly.
    if (!mFixedAspect)
    {
        const Vector4 br = get_border();
        fw = br.x + br.z;
        fh = br.y + br.w;
    }
    return Vector4(Mathf::Lerp(x0, x1 - fw, mDrawRegion.x), Mathf::Lerp(y0, y1 - fh, mDrawRegion.y),
                   Mathf::Lerp(x0 + fw, x1, mDrawRegion.z), Mathf::Lerp(y0 + fh, y1, mDrawRegion.w));
}

void UITexture::TextureOnUpdate()
{
    UIWidget::WidgetOnUpdate();
    if (!mFixedAspect)
        return;
    OrrinEngine::Texture* tex = get_mainTexture();
    if (!Exists(tex))
        return;
    // The ratio is computed on each update, so a change of texture or widget size is picked up
    // without any notice from the setters.
    FitDrawRegion(float(Even(tex->get_width())) / float(Even(tex->get_height())));
}

void UITexture::TextureMakePixelPerfect()
{
    UIWidget::BaseMakePixelPerfect();
    if (mType == Type::Tiled)
        return;
    OrrinEngine::Texture* tex = get_mainTexture();
    if (!Exists(tex))
        return;
    // Sliced layouts with a border are meant to stretch, so their size is left alone; without a
    // border they take the texture's size like the simple ones.
    if (mType != Type::Simple && mType != Type::Filled && get_hasBorder())
        return;
    set_width(Even(tex->get_width()));
    set_height(Even(tex->get_height()));
}

void UITexture::TextureOnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs,
                              BetterList<OrrinEngine::Color32>* cols)
{
    OrrinEngine::Texture* tex = get_mainTexture();
    if (!Exists(tex))
        return;
    const float tw = float(tex->get_width());
    const float th = float(tex->get_height());
    // mRect is in fractions of the texture and the fill works in pixels. On a 512 wide texture, x
    // = 0.25 and width = 0.5 give a rectangle that starts at pixel 128 and is 256 wide.
    OrrinEngine::Rect outer(mRect.get_x() * tw, mRect.get_y() * th, tw * mRect.get_width(), th * mRect.get_height());
    FillFromPixels(verts, uvs, cols, outer, get_border(), tw, th);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UITexture, UiToolkit::UIBasicSprite, "", "UITexture", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UITexture;
    SCRIPT_FIELD(mRect, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mTexture, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mMat, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mShader, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mBorder, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mFixedAspect, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    // The cache is not serialized, so a loaded widget starts from -1 and works it out from its own
    // material.
    SCRIPT_FIELD(mPMA, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_uvRect);
    SCRIPT_METHOD(set_uvRect);
    SCRIPT_METHOD(get_fixedAspect);
    SCRIPT_METHOD(set_fixedAspect);
    builder.Override<&Self::TextureOnUpdate>("OnUpdate", kMethodFamily);
    builder.Override<&Self::TextureDrawingDimensions>("get_drawingDimensions");
    builder.Override<&Self::TextureGetMaterial>("get_material");
    builder.Override<&Self::TextureSetMaterial>("set_material");
    builder.Override<&Self::TextureGetMainTexture>("get_mainTexture");
    builder.Override<&Self::TextureSetMainTexture>("set_mainTexture");
    builder.Override<&Self::TextureGetShader>("get_shader");
    builder.Override<&Self::TextureSetShader>("set_shader");
    builder.Override<&Self::TextureMakePixelPerfect>("MakePixelPerfect");
    builder.Override<&Self::TextureGetBorder>("get_border");
    builder.Override<&Self::TextureSetBorder>("set_border");
    builder.Override<&Self::TextureOnFill>("OnFill");
    builder.Override<&Self::TextureGetPremultipliedAlpha>("get_premultipliedAlpha");
}
