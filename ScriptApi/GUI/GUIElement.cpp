/*
 * Forwards GUI element, texture, text and layer operations to engine functions looked up by a full
 * signature string, then registers the same C++ methods with the script runtime. A call arriving
 * at a registered method goes straight to its internal call with the object as first argument, and
 * no state is kept here. The function pointer type and the signature string are written
 * separately, so both have to change together with the engine side.
 */
#include "ScriptApi/GUI/GUIElement.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Texture.h"

namespace OrrinEngine
{

// Unlike the pixelInset getter, this returns the Rect directly from the internal call instead of
// filling an output pointer.
Rect GUIElement::GetScreenRect(Camera* camera)
{
    return SCRIPT_INTERNAL_CALL(Rect (*)(GUIElement*, Camera*),
                                "OrrinEngine.GUIElement::GetScreenRect(OrrinEngine.Camera)")(this, camera);
}

// Name must be a string literal, because it is joined to the class prefix by literal
// concatenation: "get_texture()" becomes "OrrinEngine.GUITexture::get_texture()".
#define GUITEXTURE_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.GUITexture::" Name)

void GUITexture::set_color(Color value)
{
    // A Color& in the signature is matched by a pointer here, so the address of the by-value
    // parameter is passed; it is valid only until this method returns.
    GUITEXTURE_CALL(void (*)(GUITexture*, Color*), "INTERNAL_set_color(OrrinEngine.Color&)")(this, &value);
}

Texture* GUITexture::get_texture()
{
    return GUITEXTURE_CALL(Texture* (*)(GUITexture*), "get_texture()")(this);
}

void GUITexture::set_texture(Texture* value)
{
    GUITEXTURE_CALL(void (*)(GUITexture*, Texture*), "set_texture(OrrinEngine.Texture)")(this, value);
}

Rect GUITexture::get_pixelInset()
{
    // Output storage for the call below, which receives its address; the zeros are what the caller
    // gets if nothing is written.
    Rect value(0, 0, 0, 0);
    GUITEXTURE_CALL(void (*)(GUITexture*, Rect*), "INTERNAL_get_pixelInset(OrrinEngine.Rect&)")(this, &value);
    return value;
}

void GUITexture::set_pixelInset(Rect value)
{
    GUITEXTURE_CALL(void (*)(GUITexture*, Rect*), "INTERNAL_set_pixelInset(OrrinEngine.Rect&)")(this, &value);
}

#define GUITEXT_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.GUIText::" Name)

void GUIText::set_text(System::String* value)
{
    GUITEXT_CALL(void (*)(GUIText*, System::String*), "set_text(System.String)")(this, value);
}

void GUIText::set_alignment(TextAlignment value)
{
    // The enum travels by value, so the name has neither the INTERNAL_ prefix nor the & that
    // set_color uses.
    GUITEXT_CALL(void (*)(GUIText*, TextAlignment), "set_alignment(OrrinEngine.TextAlignment)")(this, value);
}

void GUIText::set_anchor(TextAnchor value)
{
    GUITEXT_CALL(void (*)(GUIText*, TextAnchor), "set_anchor(OrrinEngine.TextAnchor)")(this, value);
}

void GUIText::set_color(Color value)
{
    GUITEXT_CALL(void (*)(GUIText*, Color*), "INTERNAL_set_color(OrrinEngine.Color&)")(this, &value);
}

GUIElement* GUILayer::HitTest(Vector3 screenPosition)
{
    // This signature lists the layer itself as an explicit parameter. The two literals join into
    // one name with no space after the comma, and adding one would change the lookup string.
    return SCRIPT_INTERNAL_CALL(GUIElement* (*)(GUILayer*, Vector3*),
                                "OrrinEngine.GUILayer::INTERNAL_CALL_HitTest(OrrinEngine.GUILayer,"
                                "OrrinEngine.Vector3&)")(this, &screenPosition);
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::GUIElement, OrrinEngine::Behaviour, "OrrinEngine", "GUIElement",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUIElement;
    builder.Constructor<>();
    // The template argument picks the C++ method and the string gives its script-visible name, so
    // renaming one does not rename the other.
    builder.Method<&GUIElement::GetScreenRect>("GetScreenRect");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::GUITexture, OrrinEngine::GUIElement, "OrrinEngine", "GUITexture",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUITexture;
    builder.Constructor<>();
    // Accessors are registered under plain set_ and get_ names; the INTERNAL_ forms appear only in
    // the engine lookups.
    builder.Method<&GUITexture::set_color>("set_color");
    builder.Method<&GUITexture::get_texture>("get_texture");
    builder.Method<&GUITexture::set_texture>("set_texture");
    builder.Method<&GUITexture::get_pixelInset>("get_pixelInset");
    builder.Method<&GUITexture::set_pixelInset>("set_pixelInset");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::GUIText, OrrinEngine::GUIElement, "OrrinEngine", "GUIText",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUIText;
    builder.Constructor<>();
    builder.Method<&GUIText::set_text>("set_text");
    builder.Method<&GUIText::set_alignment>("set_alignment");
    builder.Method<&GUIText::set_anchor>("set_anchor");
    builder.Method<&GUIText::set_color>("set_color");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::GUILayer, OrrinEngine::Behaviour, "OrrinEngine", "GUILayer",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::GUILayer;
    builder.Constructor<>();
    builder.Method<&GUILayer::HitTest>("HitTest");
}
