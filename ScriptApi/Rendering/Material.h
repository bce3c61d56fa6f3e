#pragma once

#include <cstdint>

#include "ScriptApi/Core/Object.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Maths/Vector4.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace System
{
class String;
}

namespace OrrinEngine
{
class ComputeBuffer;
class Shader;
class Texture;

// OrrinEngine.Material: a shader with the values of its properties. The native work is done by internal calls;
// this side adds the overloads by name, the fixed names of the convenience properties and the vector and
// integer forms.
class Material : public Object
{
    SCRIPT_CLASS(Material)
public:
    // Used by the runtime for wrappers of engine materials: no engine object is made.
    Material() {}
    // Parses the text into a new shader and makes a material for it.
    explicit Material(System::String* contents);
    explicit Material(Shader* shader);
    explicit Material(Material* source);

    Shader* get_shader();
    void set_shader(Shader* value);
    Color get_color();
    void set_color(Color value);
    Texture* get_mainTexture();
    void set_mainTexture(Texture* value);
    Vector2 get_mainTextureOffset();
    void set_mainTextureOffset(Vector2 value);
    Vector2 get_mainTextureScale();
    void set_mainTextureScale(Vector2 value);

    void SetColor(System::String* propertyName, Color color);
    void SetColor(int32_t nameID, Color color);
    Color GetColor(System::String* propertyName);
    Color GetColor(int32_t nameID);
    void SetVector(System::String* propertyName, Vector4 vector);
    void SetVector(int32_t nameID, Vector4 vector);
    Vector4 GetVector(System::String* propertyName);
    void SetTexture(System::String* propertyName, Texture* texture);
    void SetTexture(int32_t nameID, Texture* texture);
    Texture* GetTexture(System::String* propertyName);
    Texture* GetTexture(int32_t nameID);
    Vector2 GetTextureOffset(System::String* propertyName);
    Vector2 GetTextureScale(System::String* propertyName);
    void SetTextureOffset(System::String* propertyName, Vector2 offset);
    void SetTextureScale(System::String* propertyName, Vector2 scale);
    void SetMatrix(System::String* propertyName, Matrix4x4 matrix);
    void SetMatrix(int32_t nameID, Matrix4x4 matrix);
    void SetFloat(System::String* propertyName, float value);
    void SetFloat(int32_t nameID, float value);
    float GetFloat(System::String* propertyName);
    float GetFloat(int32_t nameID);
    void SetInt(System::String* propertyName, int32_t value);
    void SetBuffer(System::String* propertyName, ComputeBuffer* buffer);
    bool HasProperty(System::String* propertyName);
    bool HasProperty(int32_t nameID);
    System::String* GetTag(System::String* tag, bool searchFallbacks, System::String* defaultValue);
    System::String* GetTag(System::String* tag, bool searchFallbacks);

    int32_t get_passCount();
    bool SetPass(int32_t pass);
    int32_t get_renderQueue();
    void set_renderQueue(int32_t value);
    void CopyPropertiesFromMaterial(Material* material);
    void EnableKeyword(System::String* keyword);
    ScriptRuntime::ArrayOf<System::String*>* get_shaderKeywords();
};

}
