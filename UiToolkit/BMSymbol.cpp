/*
 * Resolves a text symbol's sprite in an atlas and keeps the metrics needed to draw it. Validate
 * looks the sprite up by name and fills the offsets, size, advance and texture rectangle that the
 * getters hand out, so it has to return true before those are read. Later calls answer from the
 * cached result until MarkAsChanged drops the flag.
 */
#include "UiToolkit/BMSymbol.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/ScriptAttributes.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/UIAtlas.h"
#include "UiToolkit/UISpriteData.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

int32_t BMSymbol::get_length()
{
    if (mLength == 0)
        mLength = ScriptRuntime::NullCheck(sequence)->get_Length();
    return mLength;
}

bool BMSymbol::Validate(UIAtlas* atlas)
{
    if (!Exists(atlas))
        return false;
    // A resolved symbol ignores the atlas passed in, so a change of atlas or of spriteName needs
    // MarkAsChanged first.
    if (mIsValid)
        return mSprite != nullptr;
    if (IsEmpty(spriteName))
        return false;
    mSprite = atlas->GetSprite(spriteName);
    if (mSprite == nullptr)
        return false;
    OrrinEngine::Texture* tex = atlas->get_texture();
    if (!Exists(tex))
    {
        // Without a texture no sprite is kept; mIsValid is still false, so the next call tries
        // again.
        mSprite = nullptr;
        return false;
    }
    mUV = DORUMath::ConvertToTexCoords(OrrinEngine::Rect(float(mSprite->x), float(mSprite->y), float(mSprite->width),
                                                         float(mSprite->height)),
                                       tex->get_width(), tex->get_height());
    mOffsetX = mSprite->paddingLeft;
    mOffsetY = mSprite->paddingTop;
    mWidth = mSprite->width;
    mHeight = mSprite->height;
    // The padding counts as part of the step: 2 left, 20 wide and 3 right advance by 25.
    mAdvance = mSprite->paddingLeft + mSprite->width + mSprite->paddingRight;
    mIsValid = true;
    return true;
}

}

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::BMSymbol, System::Object, "", "BMSymbol", UiToolkit::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(sequence);
    SCRIPT_FIELD(spriteName);
    // The resolved values are not serialized; a loaded symbol starts with mIsValid false and
    // resolves them again.
    SCRIPT_FIELD(mSprite, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mIsValid, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mLength, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mOffsetX, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mOffsetY, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mWidth, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mHeight, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mAdvance, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mUV, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_length);
    SCRIPT_METHOD(get_offsetX);
    SCRIPT_METHOD(get_offsetY);
    SCRIPT_METHOD(get_width);
    SCRIPT_METHOD(get_height);
    SCRIPT_METHOD(get_advance);
    SCRIPT_METHOD(get_uvRect);
    SCRIPT_METHOD(MarkAsChanged);
    SCRIPT_METHOD(Validate);
}
