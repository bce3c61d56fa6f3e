#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Text/TextGenerator.h"

namespace System
{
class String;
}

// OrrinEngine.GUIElement, GUITexture, GUIText and GUILayer: the script face of the engine's screen-space GUI
// elements and of the layer beside a camera that draws and hit-tests them.

namespace OrrinEngine
{
class Camera;
class Texture;

class GUIElement : public Behaviour
{
    SCRIPT_CLASS(GUIElement)
public:
    GUIElement() {}

    // In the camera's pixel space; a null camera stands for the whole screen.
    Rect GetScreenRect(Camera* camera);
};

class GUITexture : public GUIElement
{
    SCRIPT_CLASS(GUITexture)
public:
    GUITexture() {}

    void set_color(Color value);
    Texture* get_texture();
    void set_texture(Texture* value);
    Rect get_pixelInset();
    void set_pixelInset(Rect value);
};

class GUIText : public GUIElement
{
    SCRIPT_CLASS(GUIText)
public:
    GUIText() {}

    // Null stores the empty text.
    void set_text(System::String* value);
    void set_alignment(TextAlignment value);
    void set_anchor(TextAnchor value);
    void set_color(Color value);
};

class GUILayer : public Behaviour
{
    SCRIPT_CLASS(GUILayer)
public:
    GUILayer() {}

    // The element under the screen position (pixels; z is not used), or null.
    GUIElement* HitTest(Vector3 screenPosition);
};

}
