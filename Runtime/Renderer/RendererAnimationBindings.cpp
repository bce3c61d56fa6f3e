/*
 * Lets animation curves drive blend-shape weights, material slots, material values and sprites on
 * renderers. A curve's attribute text goes through ParseAttribute, which packs it into 32 bits
 * without a target. BindAttribute then turns those bits into bound.value, for the blend shapes by
 * looking at the target's mesh, and the read and write calls work from the bound property alone.
 * Static pointers own the binding objects: the blend-shape one has its own register and release
 * pair, while the other three are made and destroyed together.
 */
#include "Runtime/Renderer/RendererAnimationBindings.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "Runtime/Allocator/MemoryLabelIdentifiers.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Renderer/SpriteRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialProperties.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Utilities/WordUtilities.h"

namespace
{

// Types 21 and 22 are registered under the same class, so only these numbers tell the two apart.
// They are also the case labels of GetRendererAnimationBinding and must stay distinct.
constexpr int kBlendShapeBindingID = 20;
constexpr int kMaterialReferenceBindingID = 21;
constexpr int kMaterialValueBindingID = 22;
constexpr int kSpriteBindingID = 23;

// Bindings live from their class's set-up to its clean-up, through the labelled allocator.
template <class Binding>
Binding* CreateBinding()
{
    // The object is built in place in labelled memory, so it has to be released through
    // DestroyBinding and not with delete.
    void* memory = LabeledMalloc(sizeof(Binding), alignof(Binding), g_MemLabelIdentifiers[kMemAnimation], 0, __FILE__,
                                 __LINE__);
    return new (memory) Binding;
}

// Takes the pointer by reference and nulls it, so a second call does nothing and the getter stops
// handing out the freed object. The destructor runs by hand because LabeledFree only gives back
// memory, and the label has to match the one in CreateBinding.
template <class Binding>
void DestroyBinding(Binding*& binding)
{
    if (binding == nullptr)
        return;
    binding->~Binding();
    LabeledFree(binding, g_MemLabelIdentifiers[kMemAnimation]);
    binding = nullptr;
}

// Drives one blend-shape weight as a float. The curve stores a hash of the channel's name, not its
// index, so the same clip can bind to meshes that order their channels differently.
class BlendshapePropertyBinding final : public IAnimationBinding
{
public:
    static constexpr const char* kPrefix = "blendShape.";
    static constexpr const char* kWeightsPath = "m_BlendShapeWeights.Array.data[";

    float ReadFloat(const BoundProperty& bound) const override
    {
        return static_cast<SkinnedMeshRenderer*>(bound.targetObject)->GetBlendShapeWeight(uint32_t(bound.value));
    }
    void WriteFloat(const BoundProperty& bound, float value) const override
    {
        static_cast<SkinnedMeshRenderer*>(bound.targetObject)->SetBlendShapeWeight(uint32_t(bound.value), value);
    }
    void WriteReference(const BoundProperty&, int32_t) const override {}
    int32_t ReadReference(const BoundProperty&) const override { return 0; }
    bool ParseAttribute(const std::string& attribute, bool isReferenceCurve, GenericBinding& out) const override
    {
        if (isReferenceCurve || !StartsWith(attribute, kPrefix))
            return false;
        const std::string name = attribute.substr(std::strlen(kPrefix));
        // Only the part after the prefix is hashed: "blendShape.Smile" stores the CRC of "Smile".
        // FindChannelByNameHash is given this value at bind time, so both sides must use the same
        // hash.
        out.attribute = uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(name.data()), uInt(name.size())));
        return true;
    }
    // Resolves the name hash to a channel index on the mesh the renderer has now. No mesh, or no
    // channel of that name, gives -1 and leaves bound.value untouched. The index follows that
    // mesh's channel order.
    int32_t BindAttribute(Object& target, const GenericBinding& binding, BoundProperty& bound) const override
    {
        Mesh* mesh = static_cast<SkinnedMeshRenderer&>(target).GetMesh();
        if (mesh == nullptr)
            return -1;
        const int channel = mesh->GetBlendShapeData().FindChannelByNameHash(binding.attribute);
        if (channel < 0)
            return -1;
        bound.value = intptr_t(channel);
        return kBindValueFloat;
    }
    // Translates a serialized path into the attribute text ParseAttribute accepts. If channel 3 is
    // named "Smile", "m_BlendShapeWeights.Array.data[3]" becomes "blendShape.Smile". An empty
    // string means that the path does not name a channel of this target.
    std::string PathToAttribute(Object& target, const std::string& path) const override
    {
        // The class test has to come before the cast below, since the target arrives as a plain
        // Object.
        if (!StartsWith(path, kWeightsPath) || !ClassRegistry::IsDerivedFrom(target.GetClassID(), SkinnedMeshRenderer::kClassID))
            return std::string();
        // Parsing starts just after the opening bracket and stops at the closing one.
        const long index = std::strtol(path.c_str() + std::strlen(kWeightsPath), nullptr, 10);
        Mesh* mesh = static_cast<SkinnedMeshRenderer&>(target).GetMesh();
        if (mesh == nullptr || index < 0 || size_t(index) >= mesh->GetBlendShapeData().channels.size())
            return std::string();
        return kPrefix + mesh->GetBlendShapeData().GetChannelName(size_t(index));
    }
    // The way back from PathToAttribute, using the bound channel index: a bound.value of 3 gives
    // "m_BlendShapeWeights.Array.data[3]".
    std::string AttributeToPath(const BoundProperty& bound) const override
    {
        return kWeightsPath + std::to_string(bound.value) + "]";
    }
};

// Swaps whole materials by slot. It takes reference curves only, so the float calls are inert.
class RendererAnimationBinding final : public IAnimationBinding
{
public:
    static constexpr const char* kPrefix = "m_Materials.Array.data[";

    float ReadFloat(const BoundProperty&) const override { return 0.0f; }
    void WriteFloat(const BoundProperty&, float) const override {}
    void WriteReference(const BoundProperty& bound, int32_t instanceID) const override
    {
        Renderer& renderer = *static_cast<Renderer*>(bound.targetObject);
        // The slot is checked on each write because binding does not check it and the material
        // list can change size afterwards. A slot past the end is ignored here and reads as 0 in
        // ReadReference.
        if (bound.value < renderer.GetMaterialCount())
            renderer.SetMaterialAtIndex(int(bound.value), instanceID);
    }
    int32_t ReadReference(const BoundProperty& bound) const override
    {
        const Renderer& renderer = *static_cast<Renderer*>(bound.targetObject);
        return bound.value < renderer.GetMaterialCount() ? renderer.GetMaterialID(int(bound.value)) : 0;
    }
    bool ParseAttribute(const std::string& attribute, bool isReferenceCurve, GenericBinding& out) const override
    {
        if (!isReferenceCurve || attribute.find('[') == std::string::npos ||
            attribute.find(']') == std::string::npos || !StartsWith(attribute, kPrefix))
            return false;
        const long index = std::strtol(attribute.c_str() + std::strlen(kPrefix), nullptr, 10);
        if (index == -1)
            return false;
        // The slot number itself is the attribute: "m_Materials.Array.data[2]" stores 2, and
        // BindAttribute copies it unchanged into bound.value.
        out.attribute = uint32_t(index);
        return true;
    }
    int32_t BindAttribute(Object&, const GenericBinding& binding, BoundProperty& bound) const override
    {
        bound.value = intptr_t(binding.attribute);
        // A reference binding answers with the class of the object it takes, where the float
        // bindings answer kBindValueFloat.
        return Orrin::Material::kClassID;
    }
};

// Attribute bits: 30-31 the kind (0 vector component, 1 colour component, 2 whole float), 28-29 the
// component, 0-27 the name's CRC (after binding, its property handle).
class RendererMaterialAnimationBinding final : public IAnimationBinding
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

    // Looks in the renderer's property block first, because WriteFloat puts animated values there,
    // and falls back to the materials. A block without an entry of the wanted kind also falls
    // through.
    float ReadFloat(const BoundProperty& bound) const override
    {
        const Renderer& renderer = *static_cast<Renderer*>(bound.targetObject);
        const uint32_t value = uint32_t(bound.value);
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
        // The first material that has the property decides the value; empty slots are skipped. If
        // none has it, the result is 0.
        for (int i = 0; i < renderer.GetMaterialCount(); ++i)
        {
            Orrin::Material* material = renderer.GetMaterial(i);
            if (material == nullptr || !material->HasProperty(name))
                continue;
            if (KindOf(value) == kFloat)
                return material->GetFloat(name);
            // Vector components are read through GetColor as well, so x, y, z and w come from r,
            // g, b and a. The indexing relies on those four floats lying next to each other in
            // ColorRGBAf.
            const ColorRGBAf color = material->GetColor(name);
            return (&color.r)[component];
        }
        return 0.0f;
    }
    void WriteFloat(const BoundProperty& bound, float value) const override
    {
        Renderer& renderer = *static_cast<Renderer*>(bound.targetObject);
        // Writes go to this renderer's own block, made on first use, and not to the material,
        // which other renderers may share.
        PropertyValueList& block = renderer.GetOrCreateCustomProperties();
        const uint32_t bits = uint32_t(bound.value);
        if (KindOf(bits) == kVector)
            block.SetComponent(HandleOf(bits), value, 4, ComponentOf(bits));
        else if (KindOf(bits) == kColor)
            block.SetColorComponent(HandleOf(bits), value, 4, ComponentOf(bits));
        else
            block.SetFloatChecked(HandleOf(bits), value);
        // Has to follow each write, or the hash would still describe the block's old contents.
        renderer.CustomPropertiesChanged();
    }
    void WriteReference(const BoundProperty&, int32_t) const override {}
    int32_t ReadReference(const BoundProperty&) const override { return 0; }
    bool ParseAttribute(const std::string& attribute, bool isReferenceCurve, GenericBinding& out) const override
    {
        if (isReferenceCurve || !StartsWith(attribute, kPrefix))
            return false;
        const std::string rest = attribute.substr(std::strlen(kPrefix));
        const size_t dot = rest.find('.');
        if (dot == std::string::npos)
        {
            // With no dot the property is a whole float. The top bit alone puts 2, kFloat, into
            // bits 30-31 and leaves the component at 0.
            out.attribute = 0x80000000u | CRCOfPropertyName(rest.c_str());
            return true;
        }
        // Exactly one character must follow the first dot, so "_Color.rg" and "_Color." are both
        // refused.
        if (rest.size() != dot + 2)
            return false;
        static const char kComponents[] = "rgbaxyzw";
        const char* at = std::strchr(kComponents, rest[dot + 1]);
        // strchr also matches the terminating zero, so a zero character in the name would be found
        // at the end of the list and needs the second test.
        if (at == nullptr || *at == 0)
            return false;
        // The position gives both kind and component: 0-3 are r, g, b, a and 4-7 are x, y, z, w.
        // For "_Color.g" it is 1, a colour with component 1, so the top bits are 0x50000000. For
        // ".z" it is 6, a vector with component 6 & 3 = 2, so they are 0x20000000.
        const uint32_t position = uint32_t(at - kComponents);
        const uint32_t kind = position < 4 ? kColor : kVector;
        const std::string name = rest.substr(0, dot);
        out.attribute = (kind << 30) | ((position & 3) << 28) | CRCOfPropertyName(name.c_str());
        return true;
    }
    int32_t BindAttribute(Object&, const GenericBinding& binding, BoundProperty& bound) const override
    {
        FastPropertyName name;
        FindPropertyNameByCRC(binding.attribute & 0x0FFFFFFF, name);
        // Swaps the CRC for the property's runtime index and keeps the kind and component bits.
        // Masking the index stops a negative or large one from spilling into them.
        bound.value = intptr_t((uint32_t(name.index) & 0x0FFFFFFF) | (binding.attribute & 0xF0000000));
        return kBindValueFloat;
    }
};

// The renderer's sprite, driven by reference curves of exactly "m_Sprite".
class SpriteRendererAnimationBinding final : public IAnimationBinding
{
public:
    float ReadFloat(const BoundProperty&) const override { return 0.0f; }
    void WriteFloat(const BoundProperty&, float) const override {}
    void WriteReference(const BoundProperty& bound, int32_t instanceID) const override
    {
        static_cast<SpriteRenderer*>(bound.targetObject)->SetSprite(instanceID);
    }
    int32_t ReadReference(const BoundProperty& bound) const override
    {
        return static_cast<SpriteRenderer*>(bound.targetObject)->GetSpriteID();
    }
    bool ParseAttribute(const std::string& attribute, bool isReferenceCurve, GenericBinding& out) const override
    {
        if (!isReferenceCurve || CompareStringToCString(attribute, "m_Sprite") != 0)
            return false;
        // There is a single property to drive, so the attribute carries nothing and BindAttribute
        // leaves bound.value alone.
        out.attribute = 0;
        return true;
    }
    int32_t BindAttribute(Object&, const GenericBinding&, BoundProperty&) const override { return 213; }
};
// Owners of the binding objects; the animation cache is handed the same pointers, so each has to
// be unregistered before it is destroyed.
BlendshapePropertyBinding* s_Blendshape = nullptr;
RendererAnimationBinding* s_MaterialReference = nullptr;
RendererMaterialAnimationBinding* s_MaterialValue = nullptr;
SpriteRendererAnimationBinding* s_Sprite = nullptr;
} // namespace

// Hands out a borrowed pointer that lasts until the matching destroy or release call. A type
// outside the four gives null.
IAnimationBinding* GetRendererAnimationBinding(int customType)
{
    switch (customType)
    {
    case kBlendShapeBindingID:
        return s_Blendshape;
    case kMaterialReferenceBindingID:
        return s_MaterialReference;
    case kMaterialValueBindingID:
        return s_MaterialValue;
    case kSpriteBindingID:
        return s_Sprite;
    default:
        return nullptr;
    }
}

void CreateRendererAnimationBindings()
{
    // Clears any earlier set first, so a repeated call neither leaks the old objects nor leaves
    // them registered.
    DestroyRendererAnimationBindings();
    s_MaterialReference = CreateBinding<RendererAnimationBinding>();
    s_MaterialValue = CreateBinding<RendererMaterialAnimationBinding>();
    s_Sprite = CreateBinding<SpriteRendererAnimationBinding>();
    RegisterCustomAnimationBinding(Renderer::kClassID, kMaterialReferenceBindingID, s_MaterialReference);
    RegisterCustomAnimationBinding(Renderer::kClassID, kMaterialValueBindingID, s_MaterialValue);
    RegisterCustomAnimationBinding(SpriteRenderer::kClassID, kSpriteBindingID, s_Sprite);
}

void DestroyRendererAnimationBindings()
{
    // One pointer answers for all three, because they are created and destroyed only as a group.
    if (s_MaterialReference == nullptr)
        return;
    // All three cache entries are replaced with null before any object is freed; the other order
    // would leave the cache pointing at dead memory for a moment.
    RegisterCustomAnimationBinding(Renderer::kClassID, kMaterialReferenceBindingID, nullptr);
    RegisterCustomAnimationBinding(Renderer::kClassID, kMaterialValueBindingID, nullptr);
    RegisterCustomAnimationBinding(SpriteRenderer::kClassID, kSpriteBindingID, nullptr);
    DestroyBinding(s_MaterialReference);
    DestroyBinding(s_MaterialValue);
    DestroyBinding(s_Sprite);
}

// Kept apart from CreateRendererAnimationBindings so that the skinned renderer's set-up can run on
// its own schedule. Releasing first makes a repeated call replace the old binding.
void RegisterBlendshapePropertyBinding()
{
    ReleaseBlendshapePropertyBinding();
    s_Blendshape = CreateBinding<BlendshapePropertyBinding>();
    RegisterCustomAnimationBinding(SkinnedMeshRenderer::kClassID, kBlendShapeBindingID, s_Blendshape);
}

// The cache's slot is emptied too, so nothing can reach the freed binding.
void ReleaseBlendshapePropertyBinding()
{
    if (s_Blendshape == nullptr)
        return;
    RegisterCustomAnimationBinding(SkinnedMeshRenderer::kClassID, kBlendShapeBindingID, nullptr);
    DestroyBinding(s_Blendshape);
}
