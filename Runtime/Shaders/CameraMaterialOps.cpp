/*
 * Adapts materials, textures and shaders to two tables of function pointers through which the
 * camera module and the lights call them. Callers pass plain Object references, instance IDs and
 * property-name indices, and the adapters convert these to the concrete classes before forwarding.
 * InstallCameraMaterialOps registers both tables.
 */
#include "Runtime/Shaders/CameraMaterialOps.h"

#include <map>
#include <string>

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderingHooks.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"

// The material operations the camera module's skybox, blits, render settings and lights draw through.

namespace
{
constexpr int kEngineMaterialHideFlags = 13;

// The cast is unchecked, so callers must pass an object that really is a material.
Orrin::Material& AsMaterial(Object& material)
{
    return static_cast<Orrin::Material&>(material);
}

// Null and objects of another class both come out as null, so the setters below never receive a
// pointer of the wrong type.
Texture* AsTexture(Object* texture)
{
    return texture != nullptr && texture->IsDerivedFrom(Texture::kClassID) ? static_cast<Texture*>(texture) : nullptr;
}

int CameraOpsPassCount(Object& material)
{
    return AsMaterial(material).GetPassCount();
}

const VertexChannelMap* CameraOpsSetPass(Object& material, int pass)
{
    return AsMaterial(material).SetPass(pass, 0);
}

bool CameraOpsHasProperty(Object& material, int nameIndex)
{
    // The name is rebuilt from its index without any string lookup; the index is used exactly as
    // the caller gave it.
    FastPropertyName name;
    name.index = nameIndex;
    return AsMaterial(material).HasProperty(name);
}

void CameraOpsSetTexture(Object& material, int nameIndex, Object* texture)
{
    FastPropertyName name;
    name.index = nameIndex;
    AsMaterial(material).SetTexture(name, AsTexture(texture));
}

void CameraOpsSetColor(Object& material, int nameIndex, const ColorRGBAf& value)
{
    FastPropertyName name;
    name.index = nameIndex;
    AsMaterial(material).SetColor(name, value);
}

// By shader name; held by instance id so a material destroyed with the loaded data is made again.
Object* CameraOpsHiddenMaterial(const char* shaderName)
{
    // Allocated once and never freed, so the map is not destroyed during process exit while other
    // code may still call in.
    static std::map<std::string, int>* made = new std::map<std::string, int>();
    // A new name starts with ID 0. References into a std::map survive later insertions, so the
    // assignment to id below updates the stored entry.
    int& id = (*made)[shaderName];
    if (Object* existing = Object::IDToPointer(id))
        return existing;
    Shader* shader = FindShader(GetScriptMapper(), shaderName);
    // The entry is left as it was, so a later call tries again once the shader can be found.
    if (shader == nullptr)
        return nullptr;
    Orrin::Material* material = Orrin::Material::CreateMaterial(*shader, kEngineMaterialHideFlags);
    id = material->GetInstanceID();
    return material;
}

void CameraOpsSetGlobalTexture(int nameIndex, Object* texture)
{
    // Without a global sheet the call is dropped; a null or non-texture object is still passed on,
    // as a null texture.
    if (Tintora::PropertySheet* global = Tintora::GetGlobalProperties())
        global->SetTexture(nameIndex, AsTexture(texture));
}

// On false, width and height keep the caller's values.
bool LightOpsTextureSize(Object& object, int& width, int& height)
{
    Texture* texture = AsTexture(&object);
    if (texture == nullptr)
        return false;
    width = texture->GetDataWidth();
    height = texture->GetDataHeight();
    return true;
}

// Hands out an instance ID instead of a pointer, with 0 for no texture;
// LightOpsSetGlobalLightTexture takes such an ID and resolves it again.
int LightOpsAttenuationTexture()
{
    Texture2D* texture = GetBuiltinAttenuationTexture();
    return texture != nullptr ? texture->GetInstanceID() : 0;
}

void LightOpsSetGlobalLightTexture(int textureInstanceID)
{
    // Being local, the name is constructed on the first call and not during static initialization;
    // later calls reuse it.
    static PersistentPropertyName s_LightTexture0Name("_LightTexture0");
    const int lightTexture0 = s_LightTexture0Name.Index();
    CameraOpsSetGlobalTexture(lightTexture0, Object::IDToPointer(textureInstanceID));
}

// The entries are matched to the struct's members by position, so their order must follow its
// declaration; the same holds for the table below.
const LightTextureHooks kLightTextureHooks = {&LightOpsTextureSize, &LightOpsAttenuationTexture,
                                              &LightOpsSetGlobalLightTexture};

const CameraMaterialOps kCameraMaterialOps = {
    &CameraOpsPassCount,   &CameraOpsSetPass,        &CameraOpsHasProperty,     &CameraOpsSetTexture,
    &CameraOpsSetColor,    &CameraOpsHiddenMaterial, &CameraOpsSetGlobalTexture,
};
} // namespace

void InstallCameraMaterialOps()
{
    // Only addresses are handed over; both tables have static storage, so the pointers stay valid
    // while the program runs.
    SetCameraMaterialOps(&kCameraMaterialOps);
    SetLightTextureHooks(&kLightTextureHooks);
}
