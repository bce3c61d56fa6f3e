/*
 * Reads sprite data, sets what a sprite renderer draws and its colour, and fetches the values used
 * for slicing, all through internal calls. Results come back in one of two ways: some calls return
 * the struct directly, while others fill a local through a pointer, which the method then returns
 * by value. The class definitions at the end bind Sprite and SpriteRenderer members to their
 * script names.
 */
#include "ScriptApi/Rendering/Sprite.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Texture.h"

// One macro per script class, because the class name is part of the text that selects the engine
// function. Using the wrong one compiles, but names a member of another class.
#define SPRITE_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Sprite::" Name)
#define SPRITE_RENDERER_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.SpriteRenderer::" Name)
#define DATA_UTILITY_CALL(FunctionType, Name) \
    SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Sprites.DataUtility::" Name)

namespace OrrinEngine
{

Rect Sprite::get_rect()
{
    return SPRITE_CALL(Rect (*)(Sprite*), "get_rect()")(this);
}

float Sprite::get_pixelsPerUnit()
{
    return SPRITE_CALL(float (*)(Sprite*), "get_pixelsPerUnit()")(this);
}

Texture2D* Sprite::get_texture()
{
    return SPRITE_CALL(Texture2D* (*)(Sprite*), "get_texture()")(this);
}

Rect Sprite::get_textureRect()
{
    return SPRITE_CALL(Rect (*)(Sprite*), "get_textureRect()")(this);
}

Vector2 Sprite::get_textureRectOffset()
{
    Vector2 value;
    // Here the signature names the sprite as an ordinary first parameter, unlike "get_rect()",
    // where it is left implicit. The C++ function type has the sprite first in both cases.
    SPRITE_CALL(void (*)(Sprite*, Vector2*), "Internal_GetTextureRectOffset(OrrinEngine.Sprite,OrrinEngine.Vector2&)")(
        this, &value);
    return value;
}

Vector4 Sprite::get_border()
{
    return SPRITE_CALL(Vector4 (*)(Sprite*), "get_border()")(this);
}

void SpriteRenderer::set_sprite(Sprite* value)
{
    // The internal call has its own name, SetSprite_INTERNAL, while scripts see set_sprite from
    // the class definition below. Renaming one does not rename the other.
    SPRITE_RENDERER_CALL(void (*)(SpriteRenderer*, Sprite*), "SetSprite_INTERNAL(OrrinEngine.Sprite)")(this, value);
}

Color SpriteRenderer::get_color()
{
    Color value;
    SPRITE_RENDERER_CALL(void (*)(SpriteRenderer*, Color*), "INTERNAL_get_color(OrrinEngine.Color&)")(this, &value);
    return value;
}

void SpriteRenderer::set_color(Color value)
{
    // Passed by address to match Color& in the signature; the const in the function type says that
    // this side expects the colour to be read, not written.
    SPRITE_RENDERER_CALL(void (*)(SpriteRenderer*, const Color*), "INTERNAL_set_color(OrrinEngine.Color&)")(this,
                                                                                                          &value);
}

namespace Sprites
{
Vector4 DataUtility::GetInnerUV(Sprite* sprite)
{
    return DATA_UTILITY_CALL(Vector4 (*)(Sprite*), "GetInnerUV(OrrinEngine.Sprite)")(sprite);
}

Vector4 DataUtility::GetOuterUV(Sprite* sprite)
{
    return DATA_UTILITY_CALL(Vector4 (*)(Sprite*), "GetOuterUV(OrrinEngine.Sprite)")(sprite);
}

Vector4 DataUtility::GetPadding(Sprite* sprite)
{
    return DATA_UTILITY_CALL(Vector4 (*)(Sprite*), "GetPadding(OrrinEngine.Sprite)")(sprite);
}

Vector2 DataUtility::GetMinSize(Sprite* sprite)
{
    Vector2 value;
    // The result parameter comes after the sprite, so the pointer to the local must stay the
    // second argument.
    DATA_UTILITY_CALL(void (*)(Sprite*, Vector2*), "Internal_GetMinSize(OrrinEngine.Sprite,OrrinEngine.Vector2&)")(
        sprite, &value);
    return value;
}
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::Sprite, OrrinEngine::Object, "OrrinEngine", "Sprite", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Sprite;
    builder.Constructor<>();
    builder.Method<&Sprite::get_rect>("get_rect");
    builder.Method<&Sprite::get_pixelsPerUnit>("get_pixelsPerUnit");
    builder.Method<&Sprite::get_texture>("get_texture");
    builder.Method<&Sprite::get_textureRect>("get_textureRect");
    builder.Method<&Sprite::get_textureRectOffset>("get_textureRectOffset");
    builder.Method<&Sprite::get_border>("get_border");
}

// Renderer is given as the base class, matching the C++ inheritance, so only the members that
// SpriteRenderer adds are registered here.
SCRIPT_DEFINE_CLASS(OrrinEngine::SpriteRenderer, OrrinEngine::Renderer, "OrrinEngine", "SpriteRenderer",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::SpriteRenderer;
    builder.Constructor<>();
    builder.Method<&SpriteRenderer::set_sprite>("set_sprite");
    builder.Method<&SpriteRenderer::get_color>("get_color");
    builder.Method<&SpriteRenderer::set_color>("set_color");
}
