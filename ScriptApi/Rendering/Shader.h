#pragma once

#include <cstdint>

#include "ScriptApi/Core/Object.h"
#include "ScriptApi/Maths/Color.h"

namespace System
{
class String;
}

namespace OrrinEngine
{
class Texture;

// OrrinEngine.Shader: a shader asset with the global property store and keywords. Every member is an internal
// call; the overloads by property name convert the name with PropertyToID.
class Shader : public Object
{
    SCRIPT_CLASS(Shader)
public:
    Shader() {}

    static Shader* Find(System::String* name);
    bool get_isSupported();
    void set_maximumLOD(int32_t value);
    static void EnableKeyword(System::String* keyword);
    static void DisableKeyword(System::String* keyword);
    // -1 for a null name.
    static int32_t PropertyToID(System::String* name);
    static void SetGlobalColor(System::String* propertyName, Color color);
    static void SetGlobalColor(int32_t nameID, Color color);
    static void SetGlobalFloat(System::String* propertyName, float value);
    static void SetGlobalFloat(int32_t nameID, float value);
    static void SetGlobalTexture(int32_t nameID, Texture* texture);
    static void WarmupAllShaders();
    // The warm-up a few combinations (or a little processor time) at a time, so frames go on being drawn meanwhile:
    // true once it is done.
    static bool WarmupAllShadersStep(int32_t maxCombinations, float maxSeconds);
};

}
