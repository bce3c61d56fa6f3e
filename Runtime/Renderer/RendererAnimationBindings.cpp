#include "Runtime/Renderer/RendererAnimationBindings.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <map>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Renderer/SpriteRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialProperties.h"
#include "Runtime/Tintora/FastPropertyName.h"

namespace
{
struct RegisteredBinding
{
    int classID;
    IAnimationBinding* binding;
};
std::map<int, RegisteredBinding> s_Bindings;

constexpr int kBlendShapeBindingID = 20;
constexpr int kMaterialReferenceBindingID = 21;
constexpr int kMaterialValueBindingID = 22;
constexpr int kSpriteBindingID = 23;

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

class BlendshapePropertyBinding : public IAnimationBinding
{
public:
    static constexpr const char* kPrefix = "blendShape.";
    static constexpr const char* kWeightsPath = "m_BlendShapeWeights.Array.data[";

    float ReadFloat(const BoundCurve& bound) const override
    {
        return static_cast<SkinnedMeshRenderer*>(bound.target)->GetBlendShapeWeight(uint32_t(bound.boundIndex));
    }
    void WriteFloat(const BoundCurve& bound, float value) const override
    {
        static_cast<SkinnedMeshRenderer*>(bound.target)->SetBlendShapeWeight(uint32_t(bound.boundIndex), value);
    }
    void WriteReference(const BoundCurve&, int32_t) const override {}
    int32_t ReadReference(const BoundCurve&) const override { return 0; }
    bool ParseAttribute(const std::string& attribute, bool isReferenceCurve, GenericBinding& out) const override
    {
        if (isReferenceCurve || !StartsWith(attribute, kPrefix))
            return false;
        const std::string name = attribute.substr(std::strlen(kPrefix));
        out.attribute = uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(name.data()), uInt(name.size())));
        return true;
    }
    int32_t BindAttribute(Object& target, const GenericBinding& binding, int32_t& boundIndex) const override
    {
        Mesh* mesh = static_cast<SkinnedMeshRenderer&>(target).GetMesh();
        if (mesh == nullptr)
            return -1;
        const auto& channels = mesh->GetBlendShapeData().channels;
        for (size_t i = 0; i < channels.size(); ++i)
            if (channels[i].nameHash == binding.attribute)
            {
                boundIndex = int32_t(i);
                return kBindFloatValue;
            }
        return -1;
    }
    std::string PathToAttribute(Object& target, const std::string& path) const override
    {
        if (!StartsWith(path, kWeightsPath) || !ClassRegistry::IsDerivedFrom(target.GetClassID(), SkinnedMeshRenderer::kClassID))
            return std::string();
        const long index = std::strtol(path.c_str() + std::strlen(kWeightsPath), nullptr, 10);
        Mesh* mesh = static_cast<SkinnedMeshRenderer&>(target).GetMesh();
        if (mesh == nullptr || index < 0 || size_t(index) >= mesh->GetBlendShapeData().channels.size())
            return std::string();
        return kPrefix + mesh->GetBlendShapeData().channels[size_t(index)].name;
    }
    std::string AttributeToPath(const BoundCurve& bound) const override
    {
        return kWeightsPath + std::to_string(bound.boundIndex) + "]";
    }
};

class RendererAnimationBinding : public IAnimationBinding
{
public:
    static constexpr const char* kPrefix = "m_Materials.Array.data[";

    float ReadFloat(const BoundCurve&) const override { return 0.0f; }
    void WriteFloat(const BoundCurve&, float) const override {}
    void WriteReference(const BoundCurve& bound, int32_t instanceID) const override
    {
        Renderer& renderer = *static_cast<Renderer*>(bound.target);
        if (bound.boundIndex < renderer.GetMaterialCount())
            renderer.SetMaterialAtIndex(bound.boundIndex, instanceID);
    }
    int32_t ReadReference(const BoundCurve& bound) const override
    {
        const Renderer& renderer = *static_cast<Renderer*>(bound.target);
        return bound.boundIndex < renderer.GetMaterialCount() ? renderer.GetMaterialID(bound.boundIndex) : 0;
    }
    bool ParseAttribute(const std::string& attribute, bool isReferenceCurve, GenericBinding& out) const override
    {
        if (!isReferenceCurve || attribute.find('[') == std::string::npos ||
            attribute.find(']') == std::string::npos || !StartsWith(attribute, kPrefix))
            return false;
        const long index = std::strtol(attribute.c_str() + std::strlen(kPrefix), nullptr, 10);
        if (index == -1)
            return false;
        out.attribute = uint32_t(index);
        return true;
    }
    int32_t BindAttribute(Object&, const GenericBinding& binding, int32_t& boundIndex) const override
    {
        boundIndex = int32_t(binding.attribute);
        return Orrin::Material::kClassID;
    }
    std::string PathToAttribute(Object&, const std::string&) const override { return std::string(); }
    std::string AttributeToPath(const BoundCurve&) const override { return std::string(); }
};

// Attribute bits: 30-31 the kind (0 vector component, 1 colour component, 2 whole float), 28-29 the
// component, 0-27 the name's CRC (after binding, its property handle).
class RendererMaterialAnimationBinding : public IAnimationBinding
{
public:
    static constexpr const char* kPrefix = "material.";
    enum Kind : uint32_t
    {
        kVector = 0,
        kColor = 1,
        kFloat = 2,
    };

    static uint32_t KindOf(uint32_t bound) { return bound >> 30; }
    static int ComponentOf(uint32_t bound) { return int((bound >> 28) & 3); }
    static int HandleOf(uint32_t bound) { return int(bound & 0x0FFFFFFF); }

    float ReadFloat(const BoundCurve& bound) const override
    {
        const Renderer& renderer = *static_cast<Renderer*>(bound.target);
        const uint32_t value = uint32_t(bound.boundIndex);
        const int handle = HandleOf(value);
        const int component = ComponentOf(value);
        if (const PropertyValueList* block = renderer.GetCustomProperties())
        {
            ColorRGBAf color;
            if (KindOf(value) == kVector)
            {
                if (const float* v = block->FindVector(handle))
                    return v[component];
            }
            else if (KindOf(value) == kColor)
            {
                if (block->GetColor(handle, color))
                    return (&color.r)[component];
            }
            else if (const float* f = block->FindFloat(handle))
            {
                return *f;
            }
        }
        FastPropertyName name;
        name.index = handle;
        for (int i = 0; i < renderer.GetMaterialCount(); ++i)
        {
            Orrin::Material* material = renderer.GetMaterial(i);
            if (material == nullptr || !material->HasProperty(name))
                continue;
            if (KindOf(value) == kFloat)
                return material->GetFloat(name);
            const ColorRGBAf color = material->GetColor(name);
            return (&color.r)[component];
        }
        return 0.0f;
    }
    void WriteFloat(const BoundCurve& bound, float value) const override
    {
        Renderer& renderer = *static_cast<Renderer*>(bound.target);
        PropertyValueList& block = renderer.GetOrCreateCustomProperties();
        const uint32_t bits = uint32_t(bound.boundIndex);
        if (KindOf(bits) == kVector)
            block.SetComponent(HandleOf(bits), value, 4, ComponentOf(bits));
        else if (KindOf(bits) == kColor)
            block.SetColorComponent(HandleOf(bits), value, 4, ComponentOf(bits));
        else
            block.SetFloatChecked(HandleOf(bits), value);
        renderer.CustomPropertiesChanged();
    }
    void WriteReference(const BoundCurve&, int32_t) const override {}
    int32_t ReadReference(const BoundCurve&) const override { return 0; }
    bool ParseAttribute(const std::string& attribute, bool isReferenceCurve, GenericBinding& out) const override
    {
        if (isReferenceCurve || !StartsWith(attribute, kPrefix))
            return false;
        const std::string rest = attribute.substr(std::strlen(kPrefix));
        const size_t dot = rest.find('.');
        if (dot == std::string::npos)
        {
            out.attribute = 0x80000000u | CRCOfPropertyName(rest.c_str());
            return true;
        }
        if (rest.size() != dot + 2)
            return false;
        static const char kComponents[] = "rgbaxyzw";
        const char* at = std::strchr(kComponents, rest[dot + 1]);
        if (at == nullptr || *at == 0)
            return false;
        const uint32_t position = uint32_t(at - kComponents);
        const uint32_t kind = position < 4 ? kColor : kVector;
        const std::string name = rest.substr(0, dot);
        out.attribute = (kind << 30) | ((position & 3) << 28) | CRCOfPropertyName(name.c_str());
        return true;
    }
    int32_t BindAttribute(Object&, const GenericBinding& binding, int32_t& boundIndex) const override
    {
        FastPropertyName name;
        FindPropertyNameByCRC(binding.attribute & 0x0FFFFFFF, name);
        boundIndex = int32_t((uint32_t(name.index) & 0x0FFFFFFF) | (binding.attribute & 0xF0000000));
        return kBindFloatValue;
    }
    std::string PathToAttribute(Object&, const std::string&) const override { return std::string(); }
    std::string AttributeToPath(const BoundCurve&) const override { return std::string(); }
};

// The renderer's sprite, driven by reference curves of exactly "m_Sprite".
class SpriteRendererAnimationBinding : public IAnimationBinding
{
public:
    float ReadFloat(const BoundCurve&) const override { return 0.0f; }
    void WriteFloat(const BoundCurve&, float) const override {}
    void WriteReference(const BoundCurve& bound, int32_t instanceID) const override
    {
        static_cast<SpriteRenderer*>(bound.target)->SetSprite(instanceID);
    }
    int32_t ReadReference(const BoundCurve& bound) const override
    {
        return static_cast<SpriteRenderer*>(bound.target)->GetSpriteID();
    }
    bool ParseAttribute(const std::string& attribute, bool isReferenceCurve, GenericBinding& out) const override
    {
        if (!isReferenceCurve || attribute != "m_Sprite")
            return false;
        out.attribute = 0;
        return true;
    }
    int32_t BindAttribute(Object&, const GenericBinding&, int32_t&) const override { return 213; }
    std::string PathToAttribute(Object&, const std::string&) const override { return std::string(); }
    std::string AttributeToPath(const BoundCurve&) const override { return std::string(); }
};
} // namespace

void RegisterAnimationBinding(int classID, int bindingID, IAnimationBinding* binding)
{
    if (binding == nullptr)
        s_Bindings.erase(bindingID);
    else
        s_Bindings[bindingID] = RegisteredBinding{classID, binding};
}

IAnimationBinding* FindAnimationBinding(int bindingID)
{
    auto it = s_Bindings.find(bindingID);
    return it != s_Bindings.end() ? it->second.binding : nullptr;
}

void CreateRendererAnimationBindings()
{
    DestroyRendererAnimationBindings();
    RegisterAnimationBinding(SkinnedMeshRenderer::kClassID, kBlendShapeBindingID, new BlendshapePropertyBinding);
    RegisterAnimationBinding(Renderer::kClassID, kMaterialReferenceBindingID, new RendererAnimationBinding);
    RegisterAnimationBinding(Renderer::kClassID, kMaterialValueBindingID, new RendererMaterialAnimationBinding);
    RegisterAnimationBinding(SpriteRenderer::kClassID, kSpriteBindingID, new SpriteRendererAnimationBinding);
}

void DestroyRendererAnimationBindings()
{
    for (int id : {kBlendShapeBindingID, kMaterialReferenceBindingID, kMaterialValueBindingID, kSpriteBindingID})
    {
        delete FindAnimationBinding(id);
        RegisterAnimationBinding(0, id, nullptr);
    }
}
