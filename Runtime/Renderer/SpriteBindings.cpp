/*
 * Answers script calls on sprites, sprite renderers and the sprite UV helpers by resolving the
 * script object to its native one and reading or writing that directly. SpriteSelf and
 * SpriteRendererSelf raise before a bad reference can be used, so the functions built on them do
 * no null checks of their own on the object. No state is kept here. Script can reach the functions
 * once RegisterSpriteBindings has tied each to a class and method name.
 */
#include "Runtime/Renderer/SpriteBindings.h"

#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Renderer/SpriteRenderer.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

// Native side of OrrinEngine.Sprite, OrrinEngine.SpriteRenderer and OrrinEngine.Sprites.DataUtility. A null or
// destroyed sprite or renderer raises NullReferenceException.

namespace
{
Sprite& SpriteSelf(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<Sprite>(self);
}

SpriteRenderer& SpriteRendererSelf(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<SpriteRenderer>(self);
}

Rectf Sprite_get_rect(ScriptingObjectPtr self)
{
    // Read from the sprite itself, not its render data, so this answers for tightly packed sprites
    // too, unlike textureRect.
    return SpriteSelf(self).m_Rect;
}

float Sprite_get_pixelsPerUnit(ScriptingObjectPtr self)
{
    return SpriteSelf(self).m_PixelsToUnits;
}

Vector4f Sprite_get_border(ScriptingObjectPtr self)
{
    return SpriteSelf(self).m_Border;
}

ScriptingObjectPtr Sprite_get_texture(ScriptingObjectPtr self)
{
    return GetOrCreateScriptingWrapper(SpriteSelf(self).GetRenderData().GetTexture());
}

Rectf Sprite_get_textureRect(ScriptingObjectPtr self)
{
    const SpriteRenderData& data = SpriteSelf(self).GetRenderData();
    // A tightly packed sprite has no rectangle of its own in the texture, so script gets an
    // exception instead of a meaningless rect.
    if (data.IsTightlyPacked())
        RaiseOrrinException("Sprite is not rectangle-packed. TextureRect is invalid.");
    return data.textureRect;
}

void Sprite_Internal_GetTextureRectOffset(ScriptingObjectPtr sprite, Vector2f* out)
{
    const SpriteRenderData& data = SpriteSelf(sprite).GetRenderData();
    // The test comes before the write, so a raised exception leaves *out untouched.
    if (data.IsTightlyPacked())
        RaiseOrrinException("Sprite is not rectangle-packed. TextureRectOffset is invalid.");
    *out = data.textureRectOffset;
}

void SpriteRenderer_SetSprite_INTERNAL(ScriptingObjectPtr self, ScriptingObjectPtr sprite)
{
    // Only the renderer goes through the throwing lookup. The sprite crosses as an instance id,
    // which is what the renderer stores and compares.
    SpriteRendererSelf(self).SetSprite(ScriptingObjectToInstanceID(sprite));
}

void SpriteRenderer_INTERNAL_get_color(ScriptingObjectPtr self, ColorRGBAf* out)
{
    *out = SpriteRendererSelf(self).GetColor();
}

void SpriteRenderer_INTERNAL_set_color(ScriptingObjectPtr self, const ColorRGBAf* value)
{
    // Stores the tint as given. Conversion waits until GetVertexColor, so script reads back what
    // it set: 0.5 stays 0.5 even in linear rendering.
    SpriteRendererSelf(self).SetColor(*value);
}

Vector4f DataUtility_GetInnerUV(ScriptingObjectPtr sprite)
{
    return SpriteSelf(sprite).GetInnerUV();
}

Vector4f DataUtility_GetOuterUV(ScriptingObjectPtr sprite)
{
    return SpriteSelf(sprite).GetOuterUV();
}

Vector4f DataUtility_GetPadding(ScriptingObjectPtr sprite)
{
    return SpriteSelf(sprite).GetPadding();
}

void DataUtility_Internal_GetMinSize(ScriptingObjectPtr sprite, Vector2f* out)
{
    *out = SpriteSelf(sprite).GetMinSize();
}
} // namespace

void RegisterSpriteBindings()
{
    // Each function's signature must match the script declaration: rects and four-component
    // vectors return by value, while two-component vectors and colours go through a pointer.
    REGISTER_BINDING("Sprite", "get_rect", Sprite_get_rect);
    REGISTER_BINDING("Sprite", "get_pixelsPerUnit", Sprite_get_pixelsPerUnit);
    REGISTER_BINDING("Sprite", "get_texture", Sprite_get_texture);
    REGISTER_BINDING("Sprite", "get_textureRect", Sprite_get_textureRect);
    REGISTER_BINDING("Sprite", "Internal_GetTextureRectOffset", Sprite_Internal_GetTextureRectOffset);
    REGISTER_BINDING("Sprite", "get_border", Sprite_get_border);
    REGISTER_BINDING("SpriteRenderer", "SetSprite_INTERNAL", SpriteRenderer_SetSprite_INTERNAL);
    REGISTER_BINDING("SpriteRenderer", "INTERNAL_get_color", SpriteRenderer_INTERNAL_get_color);
    REGISTER_BINDING("SpriteRenderer", "INTERNAL_set_color", SpriteRenderer_INTERNAL_set_color);
    REGISTER_BINDING("Sprites.DataUtility", "GetInnerUV", DataUtility_GetInnerUV);
    REGISTER_BINDING("Sprites.DataUtility", "GetOuterUV", DataUtility_GetOuterUV);
    REGISTER_BINDING("Sprites.DataUtility", "GetPadding", DataUtility_GetPadding);
    REGISTER_BINDING("Sprites.DataUtility", "Internal_GetMinSize", DataUtility_Internal_GetMinSize);
}
