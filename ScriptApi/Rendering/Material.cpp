/*
 * Creates materials from source text, a shader or another material, and reads and writes their
 * shader properties through native calls. For colours, textures, matrices and floats, the overload
 * taking a name turns it into an ID with Shader::PropertyToID and hands over to the overload
 * taking the ID, which makes the call. Vectors travel as colours and integers as floats, so they
 * share those paths. Texture offsets, texture scales and buffers skip the ID and send the name
 * itself. No method here stores a property value in the script object, so reads go back to the
 * engine.
 */
#include "ScriptApi/Rendering/Material.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/ComputeBuffer.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"

// Calls whose text begins with the OrrinEngine.Material parameter list the object explicitly. In
// the others, such as get_shader(), the object is still the first argument in FunctionType but is
// left out of the text.
#define MATERIAL_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Material::" Name)

namespace OrrinEngine
{

namespace
{
using System::String;

// Builds a new script string on each call, so code that reads or writes the colour very often does
// less work with an ID it has looked up once.
String* ColorName()
{
    return String::New("_Color");
}

String* MainTextureName()
{
    return String::New("_MainTex");
}

// Undoes the packing done by SetVector: r, g, b and a become x, y, z and w again. The vector (1,
// 2, 3, 4) is stored as a colour with r 1 and a 4, and comes back in the same order.
Vector4 ToVector(Color c)
{
    return Vector4(c.r, c.g, c.b, c.a);
}
}

// The three constructors each take one pointer of a different type, so a bare nullptr is ambiguous
// and a caller has to give it a type.
Material::Material(String* contents)
{
    MATERIAL_CALL(void (*)(Material*, String*), "Internal_CreateWithString(OrrinEngine.Material,System.String)")(
        this, contents);
}

Material::Material(Shader* shader)
{
    MATERIAL_CALL(void (*)(Material*, Shader*), "Internal_CreateWithShader(OrrinEngine.Material,OrrinEngine.Shader)")(
        this, shader);
}

// The source material is only handed to the native call; no property is copied on this side.
Material::Material(Material* source)
{
    MATERIAL_CALL(void (*)(Material*, Material*),
                  "Internal_CreateWithMaterial(OrrinEngine.Material,OrrinEngine.Material)")(this, source);
}

Shader* Material::get_shader()
{
    return MATERIAL_CALL(Shader* (*)(Material*), "get_shader()")(this);
}

void Material::set_shader(Shader* value)
{
    MATERIAL_CALL(void (*)(Material*, Shader*), "set_shader(OrrinEngine.Shader)")(this, value);
}

// The shorthand properties are fixed names on the general accessors. Reading the colour, for
// example, makes the string _Color, turns it into an ID and ends in GetColor(int32_t). A shader
// that calls its main colour or texture something else is not reached through them.
Color Material::get_color() { return GetColor(ColorName()); }
void Material::set_color(Color value) { SetColor(ColorName(), value); }
Texture* Material::get_mainTexture() { return GetTexture(MainTextureName()); }
void Material::set_mainTexture(Texture* value) { SetTexture(MainTextureName(), value); }
// Offset and scale belong to the texture property, so they use the same _MainTex name as the
// texture itself, but that name goes to the engine as a string and not as an ID.
Vector2 Material::get_mainTextureOffset() { return GetTextureOffset(MainTextureName()); }
void Material::set_mainTextureOffset(Vector2 value) { SetTextureOffset(MainTextureName(), value); }
Vector2 Material::get_mainTextureScale() { return GetTextureScale(MainTextureName()); }
void Material::set_mainTextureScale(Vector2 value) { SetTextureScale(MainTextureName(), value); }

void Material::SetColor(String* propertyName, Color color)
{
    // The lookup runs on every call; a caller that keeps the ID and uses the other overload avoids
    // it.
    SetColor(Shader::PropertyToID(propertyName), color);
}

void Material::SetColor(int32_t nameID, Color color)
{
    MATERIAL_CALL(void (*)(Material*, int32_t, Color*),
                  "INTERNAL_CALL_SetColor(OrrinEngine.Material,System.Int32,OrrinEngine.Color&)")(this, nameID, &color);
}

Color Material::GetColor(String* propertyName)
{
    return GetColor(Shader::PropertyToID(propertyName));
}

Color Material::GetColor(int32_t nameID)
{
    // The colour is returned by value here, not through a pointer as in SetColor, so FunctionType
    // has to keep Color as its return type.
    return MATERIAL_CALL(Color (*)(Material*, int32_t), "GetColor(System.Int32)")(this, nameID);
}

void Material::SetVector(String* propertyName, Vector4 vector)
{
    // There is no native vector call here, so whatever the engine does to a colour being set
    // applies to a vector too. Components are not limited to 0 to 1 on this side.
    SetColor(propertyName, Color(vector.x, vector.y, vector.z, vector.w));
}

void Material::SetVector(int32_t nameID, Vector4 vector)
{
    SetColor(nameID, Color(vector.x, vector.y, vector.z, vector.w));
}

// Goes through GetColor, the counterpart of the SetColor call that SetVector uses, so the two have
// to change together.
Vector4 Material::GetVector(String* propertyName)
{
    return ToVector(GetColor(propertyName));
}

void Material::SetTexture(String* propertyName, Texture* texture)
{
    SetTexture(Shader::PropertyToID(propertyName), texture);
}

void Material::SetTexture(int32_t nameID, Texture* texture)
{
    MATERIAL_CALL(void (*)(Material*, int32_t, Texture*), "SetTexture(System.Int32,OrrinEngine.Texture)")(this, nameID,
                                                                                                           texture);
}

Texture* Material::GetTexture(String* propertyName)
{
    return GetTexture(Shader::PropertyToID(propertyName));
}

Texture* Material::GetTexture(int32_t nameID)
{
    return MATERIAL_CALL(Texture* (*)(Material*, int32_t), "GetTexture(System.Int32)")(this, nameID);
}

Vector2 Material::GetTextureOffset(String* propertyName)
{
    // Filled by the native call through the last pointer.
    Vector2 offset;
    MATERIAL_CALL(void (*)(Material*, String*, Vector2*),
                  "Internal_GetTextureOffset(OrrinEngine.Material,System.String,OrrinEngine.Vector2&)")(
        this, propertyName, &offset);
    return offset;
}

Vector2 Material::GetTextureScale(String* propertyName)
{
    Vector2 scale;
    MATERIAL_CALL(void (*)(Material*, String*, Vector2*),
                  "Internal_GetTextureScale(OrrinEngine.Material,System.String,OrrinEngine.Vector2&)")(
        this, propertyName, &scale);
    return scale;
}

// Offset and scale are set by separate calls, so changing one sends nothing about the other.
void Material::SetTextureOffset(String* propertyName, Vector2 offset)
{
    MATERIAL_CALL(void (*)(Material*, String*, Vector2*),
                  "INTERNAL_CALL_SetTextureOffset(OrrinEngine.Material,System.String,OrrinEngine.Vector2&)")(
        this, propertyName, &offset);
}

void Material::SetTextureScale(String* propertyName, Vector2 scale)
{
    MATERIAL_CALL(void (*)(Material*, String*, Vector2*),
                  "INTERNAL_CALL_SetTextureScale(OrrinEngine.Material,System.String,OrrinEngine.Vector2&)")(
        this, propertyName, &scale);
}

void Material::SetMatrix(String* propertyName, Matrix4x4 matrix)
{
    SetMatrix(Shader::PropertyToID(propertyName), matrix);
}

void Material::SetMatrix(int32_t nameID, Matrix4x4 matrix)
{
    // The matrix is passed as the address of this method's own copy, which is valid only until the
    // call returns.
    MATERIAL_CALL(void (*)(Material*, int32_t, Matrix4x4*),
                  "INTERNAL_CALL_SetMatrix(OrrinEngine.Material,System.Int32,OrrinEngine.Matrix4x4&)")(this, nameID,
                                                                                                       &matrix);
}

void Material::SetFloat(String* propertyName, float value)
{
    SetFloat(Shader::PropertyToID(propertyName), value);
}

void Material::SetFloat(int32_t nameID, float value)
{
    MATERIAL_CALL(void (*)(Material*, int32_t, float), "SetFloat(System.Int32,System.Single)")(this, nameID, value);
}

float Material::GetFloat(String* propertyName)
{
    return GetFloat(Shader::PropertyToID(propertyName));
}

float Material::GetFloat(int32_t nameID)
{
    return MATERIAL_CALL(float (*)(Material*, int32_t), "GetFloat(System.Int32)")(this, nameID);
}

void Material::SetInt(String* propertyName, int32_t value)
{
    // The engine receives a float, which holds whole numbers exactly only up to 16777216. A value
    // of 16777217 arrives as 16777216, so large IDs or bit masks can change on the way.
    SetFloat(propertyName, float(value));
}

// The name goes on as a string, and the buffer as the script object and not as its m_Ptr.
void Material::SetBuffer(String* propertyName, ComputeBuffer* buffer)
{
    MATERIAL_CALL(void (*)(Material*, String*, ComputeBuffer*), "SetBuffer(System.String,OrrinEngine.ComputeBuffer)")(
        this, propertyName, buffer);
}

// Uses the same name lookup as the getters and setters, so it asks about the very ID they would
// use.
bool Material::HasProperty(String* propertyName)
{
    return HasProperty(Shader::PropertyToID(propertyName));
}

bool Material::HasProperty(int32_t nameID)
{
    return MATERIAL_CALL(bool (*)(Material*, int32_t), "HasProperty(System.Int32)")(this, nameID);
}

String* Material::GetTag(String* tag, bool searchFallbacks, String* defaultValue)
{
    return MATERIAL_CALL(String* (*)(Material*, String*, bool, String*),
                         "GetTag(System.String,System.Boolean,System.String)")(this, tag, searchFallbacks,
                                                                               defaultValue);
}

// Supplies a default string of its own, so that both overloads end in the same native call.
String* Material::GetTag(String* tag, bool searchFallbacks)
{
    return GetTag(tag, searchFallbacks, String::New(""));
}

int32_t Material::get_passCount()
{
    return MATERIAL_CALL(int32_t (*)(Material*), "get_passCount()")(this);
}

// Graphics::DrawMeshNow draws with the pass set last, so this has to come before it. The result of
// the native call is handed back for the caller to test.
bool Material::SetPass(int32_t pass)
{
    return MATERIAL_CALL(bool (*)(Material*, int32_t), "SetPass(System.Int32)")(this, pass);
}

// The queue is read from the engine each time, so it need not be the number a script last set.
int32_t Material::get_renderQueue()
{
    return MATERIAL_CALL(int32_t (*)(Material*), "get_renderQueue()")(this);
}

void Material::set_renderQueue(int32_t value)
{
    MATERIAL_CALL(void (*)(Material*, int32_t), "set_renderQueue(System.Int32)")(this, value);
}

// This material is the one that changes; the argument is the one read from.
void Material::CopyPropertiesFromMaterial(Material* material)
{
    MATERIAL_CALL(void (*)(Material*, Material*), "CopyPropertiesFromMaterial(OrrinEngine.Material)")(this, material);
}

void Material::EnableKeyword(String* keyword)
{
    MATERIAL_CALL(void (*)(Material*, String*), "EnableKeyword(System.String)")(this, keyword);
}

// The array comes straight from the native call; nothing here keeps it or builds it.
ScriptRuntime::ArrayOf<String*>* Material::get_shaderKeywords()
{
    return MATERIAL_CALL(ScriptRuntime::ArrayOf<String*>* (*)(Material*), "get_shaderKeywords()")(this);
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::Material, OrrinEngine::Object, "OrrinEngine", "Material", OrrinEngine::GetScriptImage)
{
    using namespace OrrinEngine;
    using System::String;
    // Each signature a script may call needs its own entry, so a new C++ constructor or overload
    // stays out of reach of scripts until it is added here.
    builder.Constructor<>();
    builder.Constructor<String*>();
    builder.Constructor<Shader*>();
    builder.Constructor<Material*>();
    // Properties are registered as plain methods, with the get_ and set_ prefixes that script
    // property accessors carry.
    builder.Method<&Material::get_shader>("get_shader");
    builder.Method<&Material::set_shader>("set_shader");
    builder.Method<&Material::get_color>("get_color");
    builder.Method<&Material::set_color>("set_color");
    builder.Method<&Material::get_mainTexture>("get_mainTexture");
    builder.Method<&Material::set_mainTexture>("set_mainTexture");
    builder.Method<&Material::get_mainTextureOffset>("get_mainTextureOffset");
    builder.Method<&Material::set_mainTextureOffset>("set_mainTextureOffset");
    builder.Method<&Material::get_mainTextureScale>("get_mainTextureScale");
    builder.Method<&Material::set_mainTextureScale>("set_mainTextureScale");
    // Overloads share one script name and differ only in their parameters. The cast tells the
    // compiler which of them is meant, and its parameter list has to match the declaration
    // exactly.
    builder.Method<static_cast<void (Material::*)(String*, Color)>(&Material::SetColor)>("SetColor");
    builder.Method<static_cast<void (Material::*)(int32_t, Color)>(&Material::SetColor)>("SetColor");
    builder.Method<static_cast<Color (Material::*)(String*)>(&Material::GetColor)>("GetColor");
    builder.Method<static_cast<Color (Material::*)(int32_t)>(&Material::GetColor)>("GetColor");
    builder.Method<static_cast<void (Material::*)(String*, Vector4)>(&Material::SetVector)>("SetVector");
    builder.Method<static_cast<void (Material::*)(int32_t, Vector4)>(&Material::SetVector)>("SetVector");
    // No cast is needed where a method has just one form, as here; adding an overload would make
    // this line ambiguous.
    builder.Method<&Material::GetVector>("GetVector");
    builder.Method<static_cast<void (Material::*)(String*, Texture*)>(&Material::SetTexture)>("SetTexture");
    builder.Method<static_cast<void (Material::*)(int32_t, Texture*)>(&Material::SetTexture)>("SetTexture");
    builder.Method<static_cast<Texture* (Material::*)(String*)>(&Material::GetTexture)>("GetTexture");
    builder.Method<static_cast<Texture* (Material::*)(int32_t)>(&Material::GetTexture)>("GetTexture");
    builder.Method<&Material::GetTextureOffset>("GetTextureOffset");
    builder.Method<&Material::GetTextureScale>("GetTextureScale");
    builder.Method<&Material::SetTextureOffset>("SetTextureOffset");
    builder.Method<&Material::SetTextureScale>("SetTextureScale");
    builder.Method<static_cast<void (Material::*)(String*, Matrix4x4)>(&Material::SetMatrix)>("SetMatrix");
    builder.Method<static_cast<void (Material::*)(int32_t, Matrix4x4)>(&Material::SetMatrix)>("SetMatrix");
    builder.Method<static_cast<void (Material::*)(String*, float)>(&Material::SetFloat)>("SetFloat");
    builder.Method<static_cast<void (Material::*)(int32_t, float)>(&Material::SetFloat)>("SetFloat");
    builder.Method<static_cast<float (Material::*)(String*)>(&Material::GetFloat)>("GetFloat");
    builder.Method<static_cast<float (Material::*)(int32_t)>(&Material::GetFloat)>("GetFloat");
    builder.Method<&Material::SetInt>("SetInt");
    builder.Method<&Material::SetBuffer>("SetBuffer");
    builder.Method<static_cast<bool (Material::*)(String*)>(&Material::HasProperty)>("HasProperty");
    builder.Method<static_cast<bool (Material::*)(int32_t)>(&Material::HasProperty)>("HasProperty");
    builder.Method<static_cast<String* (Material::*)(String*, bool, String*)>(&Material::GetTag)>("GetTag");
    builder.Method<static_cast<String* (Material::*)(String*, bool)>(&Material::GetTag)>("GetTag");
    builder.Method<&Material::get_passCount>("get_passCount");
    builder.Method<&Material::SetPass>("SetPass");
    builder.Method<&Material::get_renderQueue>("get_renderQueue");
    builder.Method<&Material::set_renderQueue>("set_renderQueue");
    builder.Method<&Material::CopyPropertiesFromMaterial>("CopyPropertiesFromMaterial");
    builder.Method<&Material::EnableKeyword>("EnableKeyword");
    builder.Method<&Material::get_shaderKeywords>("get_shaderKeywords");
}
