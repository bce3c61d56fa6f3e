/*
 * Turns script calls into calls on native shaders and materials, and wraps native results for the
 * script side. A call on an instance first resolves its self object through SelfShader or
 * SelfMaterial, which raise an error when no native object stands behind it. Property arguments
 * arrive either as integer IDs, which script gets from Shader_PropertyToID, or as strings resolved
 * here. Material_SetPass leaves its outcome in one static record, which GetLastSetPassState hands
 * to other native code. Script reaches the calls through the class and method names bound in
 * RegisterShaderBindings.
 */
#include "Runtime/Shaders/ShaderBindings.h"

#include <string>

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Shaders/ComputeBuffer.h"
#include "Runtime/Shaders/ComputeBufferBindings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialProperties.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderWarmup.h"
#include "Runtime/Tintora/ShaderKeywords.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

// Native side of Shader, Material and the material property block's release.

using Orrin::Material;

int32_t ScriptingStringToPropertyID(ScriptingStringPtr name)
{
    // Null is answered before the conversion to UTF-8. The same -1 means "no property" in the
    // references the shader builder makes.
    if (name == nullptr)
        return -1;
    return FastPropertyName(ScriptingStringToUTF8(name).c_str()).index;
}

namespace
{
// Written by Material_SetPass alone; until its first success the ID is 0 and the channels are
// null. The channels pointer is borrowed from the pass, so nothing here frees it.
LastSetPassState s_LastSetPass;

// Returns a reference, so callers need no null check of their own. Used for the object a call is
// made on; arguments that may be null go through the conversion without OrThrow instead.
Material& SelfMaterial(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<Material>(self);
}

Shader& SelfShader(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<Shader>(self);
}

// Stores the ID directly, with no lookup or range check, so it must be one that
// Shader_PropertyToID returned. A -1 from a null name is passed on unchanged.
FastPropertyName Property(int32_t id)
{
    FastPropertyName name;
    name.index = id;
    return name;
}

// Looks the text up on every call. The calls that take an integer ID avoid this, since script can
// resolve the name once and keep the ID.
FastPropertyName PropertyNamed(ScriptingStringPtr name)
{
    return FastPropertyName(ScriptingStringToUTF8(name).c_str());
}

// A null native object becomes a null script reference. Shader_Find with an unknown name, a
// material without a shader and an unset texture all reach script as null this way.
ScriptingObjectPtr Wrapper(Object* object)
{
    return object ? GetOrCreateScriptingWrapper(object) : nullptr;
}

ScriptingObjectPtr Shader_Find(ScriptingStringPtr name)
{
    return Wrapper(FindShader(GetScriptMapper(), ScriptingStringToUTF8(name)));
}

bool Shader_get_isSupported(ScriptingObjectPtr self) { return SelfShader(self).IsSupported(); }

// Changes the keyword for all shaders, while Material_EnableKeyword changes it on one material.
void Shader_EnableKeyword(ScriptingStringPtr name)
{
    EnableGlobalShaderKeyword(ScriptingStringToUTF8(name));
}

void Shader_DisableKeyword(ScriptingStringPtr name)
{
    DisableGlobalShaderKeyword(ScriptingStringToUTF8(name));
}

void Shader_set_maximumLOD(ScriptingObjectPtr self, int32_t lod) { SelfShader(self).SetMaximumLOD(lod); }

void Shader_INTERNAL_CALL_SetGlobalColor(int32_t id, const ColorRGBAf* color)
{
    // The colour comes by pointer and is checked before the global sheet is looked for, so a null
    // pointer raises even when there is no sheet. Without a sheet, this setter and the two below
    // do nothing.
    const ColorRGBAf& c = *ScriptingNullCheck(color);
    if (Tintora::PropertySheet* global = Tintora::GetGlobalProperties())
        global->SetVector(id, Vector4f(c.r, c.g, c.b, c.a));
}

void Shader_SetGlobalFloat(int32_t id, float value)
{
    if (Tintora::PropertySheet* global = Tintora::GetGlobalProperties())
        global->SetFloat(id, value);
}

void Shader_SetGlobalTexture(int32_t id, ScriptingObjectPtr texture)
{
    if (Tintora::PropertySheet* global = Tintora::GetGlobalProperties())
        global->SetTexture(id, ScriptingObjectToNative<Texture>(texture));
}

void Shader_WarmupAllShaders()
{
    WarmupAllShaders();
}

bool Shader_WarmupAllShadersStep(int32_t maxCombinations, float maxSeconds)
{
    return WarmupAllShadersStep(maxCombinations, maxSeconds);
}

int32_t Shader_PropertyToID(ScriptingStringPtr name)
{
    return ScriptingStringToPropertyID(name);
}

ScriptingObjectPtr Material_get_shader(ScriptingObjectPtr self) { return Wrapper(SelfMaterial(self).GetShader()); }

void Material_set_shader(ScriptingObjectPtr self, ScriptingObjectPtr shader)
{
    // Only self must have a native object; a null shader is passed on to SetShader instead of
    // raising.
    SelfMaterial(self).SetShader(ScriptingObjectToNative<Shader>(shader));
}

void Material_INTERNAL_CALL_SetColor(ScriptingObjectPtr self, int32_t id, const ColorRGBAf* color)
{
    SelfMaterial(self).SetColor(Property(id), *ScriptingNullCheck(color));
}

ColorRGBAf Material_GetColor(ScriptingObjectPtr self, int32_t id) { return SelfMaterial(self).GetColor(Property(id)); }

void Material_SetTexture(ScriptingObjectPtr self, int32_t id, ScriptingObjectPtr texture)
{
    SelfMaterial(self).SetTexture(Property(id), ScriptingObjectToNative<Texture>(texture));
}

ScriptingObjectPtr Material_GetTexture(ScriptingObjectPtr self, int32_t id)
{
    return Wrapper(SelfMaterial(self).GetTexture(Property(id)));
}

// Offset and scale calls take the texture's property name as a string, not an ID, and write the
// result through a pointer supplied by the caller.
void Material_Internal_GetTextureOffset(ScriptingObjectPtr self, ScriptingStringPtr name, Vector2f* output)
{
    *ScriptingNullCheck(output) = SelfMaterial(self).GetTextureOffset(PropertyNamed(name));
}

void Material_Internal_GetTextureScale(ScriptingObjectPtr self, ScriptingStringPtr name, Vector2f* output)
{
    *ScriptingNullCheck(output) = SelfMaterial(self).GetTextureScale(PropertyNamed(name));
}

void Material_INTERNAL_CALL_SetTextureOffset(ScriptingObjectPtr self, ScriptingStringPtr name, const Vector2f* value)
{
    const Vector2f& v = *ScriptingNullCheck(value);
    SelfMaterial(self).SetTextureOffset(PropertyNamed(name), v.x, v.y);
}

void Material_INTERNAL_CALL_SetTextureScale(ScriptingObjectPtr self, ScriptingStringPtr name, const Vector2f* value)
{
    const Vector2f& v = *ScriptingNullCheck(value);
    SelfMaterial(self).SetTextureScale(PropertyNamed(name), v.x, v.y);
}

void Material_INTERNAL_CALL_SetMatrix(ScriptingObjectPtr self, int32_t id, const Matrix4x4f* matrix)
{
    // SetMatrix takes a bare pointer to the matrix elements, so the null check has to come before
    // GetPtr.
    SelfMaterial(self).SetMatrix(Property(id), ScriptingNullCheck(matrix)->GetPtr());
}

void Material_SetFloat(ScriptingObjectPtr self, int32_t id, float value) { SelfMaterial(self).SetFloat(Property(id), value); }
float Material_GetFloat(ScriptingObjectPtr self, int32_t id) { return SelfMaterial(self).GetFloat(Property(id)); }
void Material_SetBuffer(ScriptingObjectPtr self, ScriptingStringPtr name, ScriptingObjectPtr buffer)
{
    Material& material = SelfMaterial(self);
    const ComputeBuffer* native = ComputeBufferOf(buffer);
    // With no native buffer behind the argument, handle 0 is passed under the name; the call is
    // not skipped.
    material.SetBuffer(PropertyNamed(name), native ? native->GetBufferHandle() : 0);
}

bool Material_HasProperty(ScriptingObjectPtr self, int32_t id) { return SelfMaterial(self).HasProperty(Property(id)); }

ScriptingStringPtr Material_GetTag(ScriptingObjectPtr self, ScriptingStringPtr tag, bool searchFallbacks,
                                   ScriptingStringPtr defaultValue)
{
    Material& material = SelfMaterial(self);
    // The flag is inverted on the way: script says whether to search the fallbacks, while GetTag
    // takes the opposite sense, so true arrives as false. The local string keeps the text alive
    // until the script string has been made from it.
    const std::string value =
        material.GetTag(ScriptingStringToUTF8(tag), !searchFallbacks, ScriptingStringToUTF8(defaultValue));
    return ScriptingStringNew(value.c_str());
}

int32_t Material_get_passCount(ScriptingObjectPtr self) { return SelfMaterial(self).GetPassCount(); }

// Applies a pass and records the result for later draws. Both early returns leave the record of
// the previous pass untouched.
bool Material_SetPass(ScriptingObjectPtr self, int32_t pass)
{
    Material& material = SelfMaterial(self);
    const int count = material.GetPassCount();
    // Valid indexes run from 0 to count - 1: with two passes, 1 is accepted while 2 and -1 log an
    // error.
    if (pass < 0 || pass >= count)
    {
        ErrorString(FormatToString("Trying to access pass %d, but material '%s' subshader (0) has only %d valid passes.",
                                   pass, material.GetName(), count));
        return false;
    }
    // Comes after the range check, so the quality test sees valid indexes only. A pass turned off
    // for the quality level is refused without a log message, unlike a bad index.
    if (!IsPassEnabledForQuality(pass, material))
        return false;
    Shader* shader = material.GetShader();
    // The shader is kept by instance ID, 0 when the material has none, so the record holds no
    // pointer to it.
    s_LastSetPass.shaderInstanceID = shader ? shader->GetInstanceID() : 0;
    // Stored before the result is tested: a pass that returns no channels replaces the older
    // pointer with null, so a later draw cannot pick up channels from an earlier pass.
    s_LastSetPass.channels = material.SetPass(pass, 0);
    return s_LastSetPass.channels != nullptr;
}

int32_t Material_get_renderQueue(ScriptingObjectPtr self) { return SelfMaterial(self).GetRenderQueue(); }

void Material_set_renderQueue(ScriptingObjectPtr self, int32_t queue)
{
    SelfMaterial(self).SetCustomRenderQueue(queue);
}

void Material_Internal_CreateWithString(ScriptingObjectPtr self, ScriptingStringPtr source)
{
    // Self is still without a native material here, so SelfMaterial would not do. The null check
    // comes before the creation because a material made for a null self would have no wrapper to
    // attach to. The two constructors below keep the same order.
    ScriptingNullCheck(self);
    AttachScriptingWrapper(self, Material::CreateMaterialFromShaderSource(ScriptingStringToUTF8(source), 0));
}

void Material_Internal_CreateWithShader(ScriptingObjectPtr self, ScriptingObjectPtr shader)
{
    ScriptingNullCheck(self);
    // The source shader must exist: a null one raises before anything is created. The copying
    // constructor treats its source material the same way.
    AttachScriptingWrapper(self, Material::CreateMaterial(*ScriptingObjectToNativeOrThrow<Shader>(shader), 0));
}

void Material_Internal_CreateWithMaterial(ScriptingObjectPtr self, ScriptingObjectPtr source)
{
    ScriptingNullCheck(self);
    AttachScriptingWrapper(self, Material::CreateMaterialCopy(*ScriptingObjectToNativeOrThrow<Material>(source), 0));
}

void Material_CopyPropertiesFromMaterial(ScriptingObjectPtr self, ScriptingObjectPtr other)
{
    Material& material = SelfMaterial(self);
    Material* source = ScriptingObjectToNative<Material>(other);
    // A null source is logged and leaves the material as it was, whereas a null self has already
    // raised above.
    if (source == nullptr)
    {
        ErrorString("Trying to copy properties from null material.");
        return;
    }
    material.CopyPropertiesFromMaterial(*source);
}

void Material_EnableKeyword(ScriptingObjectPtr self, ScriptingStringPtr keyword)
{
    SelfMaterial(self).EnableKeyword(ScriptingStringToUTF8(keyword));
}

ScriptingArrayPtr Material_get_shaderKeywords(ScriptingObjectPtr self)
{
    const std::vector<std::string>& keywords = SelfMaterial(self).GetShaderKeywords();
    // The array is made at its full size and then filled by index, so a material without keywords
    // gives an empty array, not null. Its elements are references, hence the pointer element size
    // and the cast of the string to an object pointer.
    ScriptingArrayPtr result =
        ScriptingArrayNew(GetCommonScriptingClasses().string, sizeof(ScriptingObjectPtr), int32_t(keywords.size()));
    for (size_t i = 0; i < keywords.size(); ++i)
        ScriptingArraySetReference(result, int32_t(i),
                                   reinterpret_cast<ScriptingObjectPtr>(ScriptingStringNew(keywords[i].c_str())));
    return result;
}
// The native block is the first field after the object header; the field is left for the script side.
void MaterialPropertyBlock_DestroyBlock(ScriptingObjectPtr self)
{
    // Unlike the instance calls above, a null self is ignored and raises nothing.
    if (self == nullptr)
        return;
    // The pointer is read at a fixed offset just past the object header, so the script class must
    // keep this field first; a field declared before it would be taken for the block.
    auto* block =
        *reinterpret_cast<SharedPropertyValueList**>(reinterpret_cast<char*>(self) + ScriptRuntime::kObjectHeaderSize);
    // Drops one reference; a null field means there is nothing to release. As the field keeps its
    // old value, the script side must clear it before this can be called on the object again.
    if (block != nullptr)
        block->Release();
}
} // namespace

// Returns the live record, not a copy, so a reference kept across a later SetPass shows the newer
// values.
const LastSetPassState& GetLastSetPassState()
{
    return s_LastSetPass;
}

// The two strings are the contract with the script side and must match its class and method names
// exactly. The C++ function can be renamed freely, but a new internal call stays unreachable until
// it has a line here.
void RegisterShaderBindings()
{
    REGISTER_BINDING("Shader", "Find", Shader_Find);
    REGISTER_BINDING("Shader", "get_isSupported", Shader_get_isSupported);
    REGISTER_BINDING("Shader", "EnableKeyword", Shader_EnableKeyword);
    REGISTER_BINDING("Shader", "DisableKeyword", Shader_DisableKeyword);
    REGISTER_BINDING("Shader", "set_maximumLOD", Shader_set_maximumLOD);
    REGISTER_BINDING("Shader", "INTERNAL_CALL_SetGlobalColor", Shader_INTERNAL_CALL_SetGlobalColor);
    REGISTER_BINDING("Shader", "SetGlobalFloat", Shader_SetGlobalFloat);
    REGISTER_BINDING("Shader", "SetGlobalTexture", Shader_SetGlobalTexture);
    REGISTER_BINDING("Shader", "PropertyToID", Shader_PropertyToID);
    REGISTER_BINDING("Shader", "WarmupAllShaders", Shader_WarmupAllShaders);
    REGISTER_BINDING("Shader", "WarmupAllShadersStep", Shader_WarmupAllShadersStep);
    REGISTER_BINDING("Material", "get_shader", Material_get_shader);
    REGISTER_BINDING("Material", "set_shader", Material_set_shader);
    REGISTER_BINDING("Material", "INTERNAL_CALL_SetColor", Material_INTERNAL_CALL_SetColor);
    REGISTER_BINDING("Material", "GetColor", Material_GetColor);
    REGISTER_BINDING("Material", "SetTexture", Material_SetTexture);
    REGISTER_BINDING("Material", "GetTexture", Material_GetTexture);
    REGISTER_BINDING("Material", "Internal_GetTextureOffset", Material_Internal_GetTextureOffset);
    REGISTER_BINDING("Material", "Internal_GetTextureScale", Material_Internal_GetTextureScale);
    REGISTER_BINDING("Material", "INTERNAL_CALL_SetTextureOffset", Material_INTERNAL_CALL_SetTextureOffset);
    REGISTER_BINDING("Material", "INTERNAL_CALL_SetTextureScale", Material_INTERNAL_CALL_SetTextureScale);
    REGISTER_BINDING("Material", "INTERNAL_CALL_SetMatrix", Material_INTERNAL_CALL_SetMatrix);
    REGISTER_BINDING("Material", "SetFloat", Material_SetFloat);
    REGISTER_BINDING("Material", "GetFloat", Material_GetFloat);
    REGISTER_BINDING("Material", "SetBuffer", Material_SetBuffer);
    REGISTER_BINDING("Material", "HasProperty", Material_HasProperty);
    REGISTER_BINDING("Material", "GetTag", Material_GetTag);
    REGISTER_BINDING("Material", "get_passCount", Material_get_passCount);
    REGISTER_BINDING("Material", "SetPass", Material_SetPass);
    REGISTER_BINDING("Material", "get_renderQueue", Material_get_renderQueue);
    REGISTER_BINDING("Material", "set_renderQueue", Material_set_renderQueue);
    REGISTER_BINDING("Material", "Internal_CreateWithString", Material_Internal_CreateWithString);
    REGISTER_BINDING("Material", "Internal_CreateWithShader", Material_Internal_CreateWithShader);
    REGISTER_BINDING("Material", "Internal_CreateWithMaterial", Material_Internal_CreateWithMaterial);
    REGISTER_BINDING("Material", "CopyPropertiesFromMaterial", Material_CopyPropertiesFromMaterial);
    REGISTER_BINDING("Material", "EnableKeyword", Material_EnableKeyword);
    REGISTER_BINDING("Material", "get_shaderKeywords", Material_get_shaderKeywords);
    REGISTER_BINDING("MaterialPropertyBlock", "DestroyBlock", MaterialPropertyBlock_DestroyBlock);
}
