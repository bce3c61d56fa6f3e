/*
 * Lets scripts reach the native GUI elements and the GUI layer. Each function turns the script's
 * object into its native one, calls a single method on it and converts the result back where there
 * is one. RegisterGUIElementBindings ties the functions to class and method names, and has to run
 * before scripts make these calls. No state is kept here.
 */
#include "Runtime/GUI/GUIElementBindings.h"

#include <string>

#include "Runtime/Camera/Camera.h"
#include "Runtime/GUI/GUILayer.h"
#include "Runtime/GUI/GUIText.h"
#include "Runtime/GUI/GUITexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"

// Native side of GUIElement, GUITexture, GUIText and GUILayer.

namespace
{
// A null camera is allowed and passed on as null, which leaves the choice of rectangle to
// Camera::GetScreenRectForElement. Only self goes through the throwing conversion.
Rectf GUIElement_GetScreenRect(ScriptingObjectPtr self, ScriptingObjectPtr camera)
{
    GUIElement* element = ScriptingObjectToNativeOrThrow<GUIElement>(self);
    Camera* nativeCamera = camera != nullptr ? ScriptingObjectToNative<Camera>(camera) : nullptr;
    return element->GetScreenRect(Camera::GetScreenRectForElement(nativeCamera));
}

// Colours, rectangles and vectors come in by address, which must not be null.
void GUITexture_INTERNAL_set_color(ScriptingObjectPtr self, const ColorRGBAf* color)
{
    ScriptingObjectToNativeOrThrow<GUITexture>(self)->SetColor(*color);
}

ScriptingObjectPtr GUITexture_get_texture(ScriptingObjectPtr self)
{
    return GetOrCreateScriptingWrapper(ScriptingObjectToNativeOrThrow<GUITexture>(self)->GetTexture());
}

// Null from the script takes the texture away, so it is handled before the conversion and handed
// on as a null pointer.
void GUITexture_set_texture(ScriptingObjectPtr self, ScriptingObjectPtr texture)
{
    GUITexture* element = ScriptingObjectToNativeOrThrow<GUITexture>(self);
    element->SetTexture(texture != nullptr ? ScriptingObjectToNative<Texture>(texture) : nullptr);
}

void GUITexture_INTERNAL_get_pixelInset(ScriptingObjectPtr self, Rectf* inset)
{
    *inset = ScriptingObjectToNativeOrThrow<GUITexture>(self)->GetPixelInset();
}

void GUITexture_INTERNAL_set_pixelInset(ScriptingObjectPtr self, const Rectf* inset)
{
    ScriptingObjectToNativeOrThrow<GUITexture>(self)->SetPixelInset(*inset);
}

// A null string becomes an empty text, so the conversion to UTF-8 never sees null.
void GUIText_set_text(ScriptingObjectPtr self, ScriptingStringPtr text)
{
    GUIText* element = ScriptingObjectToNativeOrThrow<GUIText>(self);
    element->SetText(text != nullptr ? ScriptingStringToUTF8(text) : std::string());
}

void GUIText_set_alignment(ScriptingObjectPtr self, int32_t alignment)
{
    ScriptingObjectToNativeOrThrow<GUIText>(self)->SetAlignment(alignment);
}

void GUIText_set_anchor(ScriptingObjectPtr self, int32_t anchor)
{
    ScriptingObjectToNativeOrThrow<GUIText>(self)->SetAnchor(anchor);
}

// GUITexture is given the colour as floats, but GUIText is given a ColorRGBA32, so the conversion
// happens here.
void GUIText_INTERNAL_set_color(ScriptingObjectPtr self, const ColorRGBAf* color)
{
    ScriptingObjectToNativeOrThrow<GUIText>(self)->SetColor(ConvertToColorRGBA32(*color));
}

// Only x and y take part in the test; z is ignored. The hit element goes back as its script
// object.
ScriptingObjectPtr GUILayer_INTERNAL_CALL_HitTest(ScriptingObjectPtr self, const Vector3f* screenPosition)
{
    GUILayer* layer = ScriptingObjectToNativeOrThrow<GUILayer>(self);
    return GetOrCreateScriptingWrapper(layer->HitTest(screenPosition->x, screenPosition->y));
}
} // namespace

// These strings have to match the names declared on the script side exactly, INTERNAL_ prefixes
// included; a mismatch leaves the script's call without its native function.
void RegisterGUIElementBindings()
{
    REGISTER_BINDING("GUIElement", "GetScreenRect", GUIElement_GetScreenRect);
    REGISTER_BINDING("GUITexture", "INTERNAL_set_color", GUITexture_INTERNAL_set_color);
    REGISTER_BINDING("GUITexture", "get_texture", GUITexture_get_texture);
    REGISTER_BINDING("GUITexture", "set_texture", GUITexture_set_texture);
    REGISTER_BINDING("GUITexture", "INTERNAL_get_pixelInset", GUITexture_INTERNAL_get_pixelInset);
    REGISTER_BINDING("GUITexture", "INTERNAL_set_pixelInset", GUITexture_INTERNAL_set_pixelInset);
    REGISTER_BINDING("GUIText", "set_text", GUIText_set_text);
    REGISTER_BINDING("GUIText", "set_alignment", GUIText_set_alignment);
    REGISTER_BINDING("GUIText", "set_anchor", GUIText_set_anchor);
    REGISTER_BINDING("GUIText", "INTERNAL_set_color", GUIText_INTERNAL_set_color);
    REGISTER_BINDING("GUILayer", "INTERNAL_CALL_HitTest", GUILayer_INTERNAL_CALL_HitTest);
}
