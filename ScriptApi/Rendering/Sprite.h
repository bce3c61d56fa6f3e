#pragma once

#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector4.h"
#include "ScriptApi/Rendering/Renderer.h"

// OrrinEngine.Sprite, SpriteRenderer and Sprites.DataUtility: the script faces of sprites. They keep no state;
// every member is an internal call.

namespace OrrinEngine
{
class Texture2D;

class Sprite : public Object
{
    SCRIPT_CLASS(Sprite)
public:
    Sprite() {}

    Rect get_rect();
    float get_pixelsPerUnit();
    Texture2D* get_texture();
    // A tightly packed sprite raises OrrinException: its texture rectangle does not describe it.
    Rect get_textureRect();
    Vector2 get_textureRectOffset();
    // Left, bottom, right, top, in pixels.
    Vector4 get_border();
};

class SpriteRenderer : public Renderer
{
    SCRIPT_CLASS(SpriteRenderer)
public:
    SpriteRenderer() {}

    // A different sprite moves the bounds and the texture with it; the same one does nothing.
    void set_sprite(Sprite* value);
    Color get_color();
    void set_color(Color value);
};

namespace Sprites
{
// What UI images need to slice a sprite.
class DataUtility
{
public:
    static Vector4 GetInnerUV(Sprite* sprite);
    static Vector4 GetOuterUV(Sprite* sprite);
    // The transparent margins trimmed away: left, bottom, right, top.
    static Vector4 GetPadding(Sprite* sprite);
    static Vector2 GetMinSize(Sprite* sprite);
};
}

}
