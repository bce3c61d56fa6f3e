/*
 * Turns curve keys (path, class, script, attribute) into write targets, then writes float values
 * through them without further name lookups. The key set gives each distinct key an index; binding
 * walks the set, finds the transform, the object on it and the member, and stores the result at
 * that index. Each record packs its kind into the low four bits of a word, with a property or
 * channel index above. Records hold raw addresses and object pointers, so they must not be used
 * once their targets are gone. Type trees of non-script classes are cached in the binder between
 * bindings.
 */
#include "Runtime/Animation/LegacyCurveBinding.h"

#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "Runtime/Animation/AnimationModuleConstants.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Renderer/Renderer.h"
#include "Runtime/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Tintora/FastPropertyName.h"

namespace
{
using AnimationModule::kGameObjectClassID;
using AnimationModule::kTransformClassID;
using AnimationModule::kScriptClassID;
using AnimationModule::kBoolLikeMetaFlag;
using AnimationModule::AboveThreshold;
LegacyCurveBinder* s_Binder = nullptr;

constexpr int kMaterialClassID = 21;
constexpr int kRendererClassID = 25;
constexpr int kSkinnedMeshRendererClassID = 137;
// 24 bits: the property index sits between the four kind bits below and the four component bits
// above.
constexpr uint32_t kPropertyIndexMask = 0x00FFFFFF;

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// A UInt8 counts as a bool only with the meta flag; other types refuse the binding. The two
// reference kinds do bind, but SetFloatValue does not write them.
uint32_t KindOfFieldType(const TypeTree& node)
{
    if (node.m_Type == "float")
        return kBindFloat;
    if (node.m_Type == "bool" || (node.m_Type == "UInt8" && (node.m_MetaFlag & kBoolLikeMetaFlag) != 0))
        return kBindFloatToBool;
    if (node.m_Type == "PPtr<Material>")
        return kBindMaterialReference;
    if (node.m_Type == "PPtr<Sprite>")
        return kBindSpriteReference;
    return kUnboundCurve;
}

// The first script behaviour running the script's class or a class derived from it.
Orrin::Component* FindScriptComponent(Orrin::GameObject& gameObject, ScriptAsset* script)
{
    if (script == nullptr)
        return nullptr;
    ScriptingClassPtr wanted = script->GetScriptClass();
    if (wanted == nullptr)
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != ScriptBehaviour::kClassID)
            continue;
        auto* behaviour = static_cast<ScriptBehaviour*>(gameObject.GetComponentAtIndex(i));
        ScriptingClassPtr klass = behaviour != nullptr ? behaviour->GetScriptClass() : nullptr;
        if (klass != nullptr && (klass == wanted || ScriptingIsSubclassOf(klass, wanted)))
            return behaviour;
    }
    return nullptr;
}

// Stops at the first marked transform on each branch, so the list holds only the topmost ones,
// parents before later siblings. If A and its child B are both marked, only A is listed.
void CollectAffected(Transform& transform, const std::unordered_set<Transform*>& marked,
                     std::vector<Transform*>& affected)
{
    if (marked.count(&transform) != 0)
    {
        affected.push_back(&transform);
        return;
    }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectAffected(*child, marked, affected);
}
} // namespace

// Each step shifts in four bits and folds the top four back into bits 4 to 7, so the result stays
// below 2^28: "ab" gives 0x61, then 0x610 + 0x62 = 0x672. The signed cast makes bytes from 0x80 up
// count as negative (0xC3 adds -61) whether or not plain char is signed.
uint32_t CurveKey::ElfHash(const char* text)
{
    uint32_t h = 0;
    for (const char* c = text; *c != '\0'; ++c)
    {
        h = (h << 4) + uint32_t(int32_t(static_cast<signed char>(*c)));
        const uint32_t g = h & 0xF0000000u;
        h ^= g >> 24;
        h &= ~g;
    }
    return h;
}

// Must run before the key is inserted or looked up, since entries are compared by the stored hash.
// 0 and 1 mark empty and deleted entries in the set, so they are raised to 2: an empty path with
// an attribute hashing to 4 gives 0 ^ 4 ^ 4 = 0, stored as 2. Class and script are left out;
// EntryEqual tells such keys apart.
void CurveKey::ComputeHash()
{
    hash = ElfHash(path) ^ 4u ^ ElfHash(attribute);
    if (hash < 2)
        hash = 2;
}

bool CurveKeySet::EntryEqual::operator()(const Entry& a, const Entry& b) const
{
    // The cheap comparisons come first. As a computed hash is at least 2, a real key differs from
    // both marker entries before their strings are looked at.
    return a.key.hash == b.key.hash && a.key.classID == b.key.classID && a.key.script == b.key.script &&
           std::strcmp(a.key.path, b.key.path) == 0 && std::strcmp(a.key.attribute, b.key.attribute) == 0;
}

CurveKeySet::CurveKeySet()
{
    Create();
}

void CurveKeySet::Create()
{
    Entry empty;
    empty.key.hash = 0;
    Entry deleted;
    deleted.key.hash = 1;
    // Replacing the set drops the old entries, so indexes start at 0 again. A dense_hash_set needs
    // its empty key before it is resized or filled, hence the order here.
    m_Set = google::dense_hash_set<Entry, EntryHash, EntryEqual>();
    m_Set.set_empty_key(empty);
    m_Set.set_deleted_key(deleted);
    m_Set.resize(1024);
}

int CurveKeySet::Insert(const CurveKey& key)
{
    Entry entry;
    entry.key = key;
    // The size before the insert is the next free index. A duplicate gets the existing entry's
    // index: inserting A, B, A, C returns 0, 1, 0, 2.
    entry.index = int(m_Set.size());
    return m_Set.insert(entry).first->index;
}

int CurveKeySet::Find(const CurveKey& key) const
{
    Entry entry;
    entry.key = key;
    auto found = m_Set.find(entry);
    return found != m_Set.end() ? found->index : -1;
}

LegacyCurveBinder::LegacyCurveBinder() = default;
LegacyCurveBinder::~LegacyCurveBinder() = default;

// Splits "[2]._Color.g" into material index 2, property "_Color" and component 1. Without brackets
// the index is 0, and without a suffix the property is a plain float. The target is the material
// index, not an address; it is not range-checked here, but at each write.
bool LegacyCurveBinder::ResolveMaterial(const char* attribute, intptr_t& outTarget, uint32_t& outKind)
{
    long materialIndex = 0;
    const char* property = attribute;
    if (attribute[0] == '[')
    {
        const char* dot = std::strchr(attribute, '.');
        if (dot == nullptr)
            return false;
        materialIndex = std::atol(attribute + 1);
        property = dot + 1;
    }
    const char* dot = std::strchr(property, '.');
    uint32_t kind;
    uint32_t component = 0;
    FastPropertyName name;
    if (dot == nullptr)
    {
        kind = kBindMaterialFloat;
        name.Init(property);
    }
    else
    {
        name.Init(std::string(property, size_t(dot - property)).c_str());
        const char* suffix = dot + 1;
        const char last = attribute[std::strlen(attribute) - 1];
        kind = kBindMaterialColorComponent;
        switch (suffix[0])
        {
        case 'r':
            // Only "r" must stand alone; the other cases go by the first letter of the suffix.
            if (suffix[1] != '\0')
                return false;
            component = 0;
            break;
        case 'x':
            component = 0;
            break;
        case 'g':
        case 'y':
            component = 1;
            break;
        case 'b':
        case 'z':
            component = 2;
            break;
        case 'a':
        case 'w':
            component = 3;
            break;
        case 's':
            kind = kBindMaterialScaleOffsetComponent;
            // The last letter picks the axis: "scale.x" gives 0 and "scale.y" 1, while an offset
            // gives 2 or 3, so one component number covers all four values.
            component = last == 'x' ? 0 : 1;
            break;
        case 'o':
            kind = kBindMaterialScaleOffsetComponent;
            component = last == 'x' ? 2 : 3;
            break;
        default:
            return false;
        }
    }
    outTarget = intptr_t(materialIndex);
    // Property index 5 with component 1 adds 0x50 and 0x10000000 to the kind; SetFloatValue
    // unpacks the same layout.
    outKind = kind | ((uint32_t(name.index) & kPropertyIndexMask) << 4) | (component << 28);
    return true;
}

bool LegacyCurveBinder::ResolveField(int classID, Object& target, const char* attribute, intptr_t& outTarget,
                                     uint32_t& outKind)
{
    std::unique_ptr<TypeTree> scriptTree;
    const TypeTree* tree = nullptr;
    if (classID != kScriptClassID)
    {
        // The tree is built from the first target met for this class ID and reused later. It may
        // thus describe another object, which is why a non-script field without a byte offset is
        // refused below.
        auto cached = m_TypeTrees.find(classID);
        if (cached == m_TypeTrees.end())
        {
            auto built = std::make_unique<TypeTree>();
            BuildObjectTypeTree(target, *built, 0);
            cached = m_TypeTrees.emplace(classID, std::move(built)).first;
        }
        tree = cached->second.get();
    }
    else
    {
        // Script trees point into this very instance: made every time, never kept.
        scriptTree = std::make_unique<TypeTree>();
        BuildObjectTypeTree(target, *scriptTree, 0);
        tree = scriptTree.get();
    }
    const TypeTree* node = tree->FindChildByPath(attribute);
    if (node == nullptr)
        return false;
    if (classID == kScriptClassID)
    {
        auto& behaviour = static_cast<ScriptBehaviour&>(target);
        ScriptingObjectPtr instance = behaviour.GetInstance();
        if (instance == nullptr)
            return false;
        const uintptr_t begin = reinterpret_cast<uintptr_t>(instance);
        const uintptr_t address = reinterpret_cast<uintptr_t>(node->m_DataAddress);
        const uintptr_t size = uintptr_t(ScriptingClassGetInstanceSize(behaviour.GetScriptClass()));
        // One unsigned comparison tests both ends: with begin 0x1000 and size 0x40, address 0x103C
        // gives 0x3C and passes, while 0x0FF0 wraps to a huge value and fails. A field outside the
        // script instance is still accepted if it has a byte offset.
        if (!(address - begin < size) && node->m_ByteOffset == -1)
            return false;
    }
    else if (node->m_ByteOffset == -1)
        return false;
    const uint32_t kind = KindOfFieldType(*node);
    if (kind == kUnboundCurve)
        return false;
    outKind = kind;
    // A byte offset counts from the native object; without one, the field's own address inside the
    // script instance is used.
    outTarget = node->m_ByteOffset != -1 ? reinterpret_cast<intptr_t>(&target) + node->m_ByteOffset
                                         : reinterpret_cast<intptr_t>(node->m_DataAddress);
    return true;
}

bool LegacyCurveBinder::ResolveTarget(int classID, Object& target, const char* attribute, intptr_t& outTarget,
                                      uint32_t& outKind)
{
    // Set first so that the transform case can tell whether a name matched. Names that match no
    // special case, such as "m_LocalPosition.x", go on to the field lookup.
    outKind = kUnboundCurve;
    switch (classID)
    {
    case kGameObjectClassID:
        if (std::strcmp(attribute, "m_IsActive") == 0)
        {
            outKind = kBindGameObjectActive;
            outTarget = reinterpret_cast<intptr_t>(&target);
            return true;
        }
        break;
    case kTransformClassID:
    {
        auto& transform = static_cast<Transform&>(target);
        // The evaluation writes the local values in place and then tells the transform.
        if (std::strcmp(attribute, "m_LocalPosition") == 0)
        {
            outKind = kBindTransformPosition;
            outTarget = reinterpret_cast<intptr_t>(&transform.GetLocalPosition());
        }
        else if (std::strcmp(attribute, "m_LocalRotation") == 0)
        {
            outKind = kBindTransformRotation;
            outTarget = reinterpret_cast<intptr_t>(&transform.GetLocalRotation());
        }
        else if (std::strcmp(attribute, "m_LocalScale") == 0)
        {
            outKind = kBindTransformScale;
            outTarget = reinterpret_cast<intptr_t>(&transform.GetLocalScale());
        }
        if (outKind != kUnboundCurve)
            return true;
        break;
    }
    case kMaterialClassID:
        // Returns even on failure: the target here is a renderer, so a field lookup would search
        // the renderer rather than the material.
        return ResolveMaterial(attribute, outTarget, outKind);
    case kSkinnedMeshRendererClassID:
        if (StartsWith(attribute, "blendShape."))
        {
            auto& renderer = static_cast<SkinnedMeshRenderer&>(target);
            const char* channelName = attribute + std::strlen("blendShape.");
            if (Mesh* mesh = renderer.GetMesh())
            {
                const int channel = mesh->GetBlendShapeData().FindChannelByName(channelName);
                if (channel >= 0)
                {
                    // Channel 3 adds 0x30 to the kind. An unknown channel leaves the switch and is
                    // tried as a field name.
                    outKind = kBindBlendShape | (uint32_t(channel) << 4);
                    outTarget = reinterpret_cast<intptr_t>(&target);
                    return true;
                }
            }
        }
        break;
    default:
        break;
    }
    return ResolveField(classID, target, attribute, outTarget, outKind);
}

bool LegacyCurveBinder::BindCurve(const CurveKey& key, BoundCurve& out, Transform& root)
{
    // An empty path means the root itself.
    Transform* transform = key.path[0] == '\0' ? &root : root.FindByPath(key.path);
    if (transform == nullptr)
        return false;
    Orrin::GameObject* gameObject = transform->GetGameObjectPtr();
    if (gameObject == nullptr)
        return false;
    Object* target = nullptr;
    if (key.classID == kGameObjectClassID)
        target = gameObject;
    else if (key.classID == kMaterialClassID)
        target = gameObject->FindComponentDerivedFrom(kRendererClassID);
    else if (key.classID == kScriptClassID)
        target = FindScriptComponent(*gameObject, key.script);
    else
        target = gameObject->FindComponentDerivedFrom(key.classID);
    if (target == nullptr)
        return false;
    intptr_t address = 0;
    uint32_t kind = 0;
    if (!ResolveTarget(key.classID, *target, key.attribute, address, kind))
        return false;
    // The record is written only once everything has resolved, so a failed key leaves it as the
    // caller prepared it.
    out.targetInstanceID = target->GetInstanceID();
    out.target = address;
    out.kindWord = kind;
    out.targetObject = target;
    return true;
}

void LegacyCurveBinder::BindCurves(const CurveKeySet& keys, Transform& root, std::vector<BoundCurve>& curves,
                                   std::vector<Transform*>& affected, uint32_t& transformMask)
{
    // Insert hands out indexes from 0 to size - 1, so each key has its own slot whatever order the
    // set is walked in. Keys that fail to bind keep a cleared record, and the other indexes do not
    // shift.
    curves.resize(size_t(keys.Size()));
    affected.clear();
    transformMask = 0;
    std::unordered_set<Transform*> animated;
    keys.ForEach([&](const CurveKey& key, int index) {
        BoundCurve& record = curves[size_t(index)];
        record.targetInstanceID = 0;
        record.target = 0;
        record.kindWord = 0;
        record.targetObject = nullptr;
        // BindCurve has to stand first in this test: every key must be bound, and only then do
        // non-transform curves leave.
        if (!BindCurve(key, record, root) || key.classID != kTransformClassID)
            return;
        // A transform's own fields ("m_LocalPosition.x") mark it too: the evaluation must tell it of the write.
        animated.insert(static_cast<Transform*>(record.targetObject));
        // The prefix test covers whole values and single components alike. Curves on
        // "m_LocalPosition.x" and "m_LocalScale" together give 1 | 8 = 9.
        if (StartsWith(key.attribute, "m_LocalRotation"))
            transformMask |= 2;
        else if (StartsWith(key.attribute, "m_LocalPosition"))
            transformMask |= 1;
        else if (StartsWith(key.attribute, "m_LocalScale"))
            transformMask |= 8;
    });
    CollectAffected(root, animated, affected);
}

bool LegacyCurveBinder::SetFloatValue(const BoundCurve& bound, float value)
{
    switch (bound.Kind())
    {
    case kBindFloat:
        *static_cast<float*>(bound.TargetAddress()) = value;
        return true;
    case kBindFloatToBool:
        *static_cast<uint8_t*>(bound.TargetAddress()) = AboveThreshold(value) ? 1 : 0;
        return true;
    case kBindBlendShape:
        static_cast<SkinnedMeshRenderer*>(bound.targetObject)->SetBlendShapeWeight(bound.kindWord >> 4 & 0xFFFFFF,
                                                                                   value);
        return true;
    case kBindGameObjectActive:
        static_cast<Orrin::GameObject*>(bound.targetObject)->SetActive(AboveThreshold(value));
        return true;
    case kBindMaterialFloat:
    case kBindMaterialColorComponent:
    case kBindMaterialScaleOffsetComponent:
    {
        auto* renderer = static_cast<Renderer*>(bound.targetObject);
        // The index came from the attribute text and may be negative or too large, and it is
        // compared with the renderer's material count at the time of the write.
        if (bound.target < 0 || bound.target >= renderer->GetMaterialCount())
            return false;
        Orrin::Material* material = renderer->GetInstantiatedMaterial(int(bound.target), false);
        if (material == nullptr)
            return false;
        FastPropertyName name;
        name.index = int((bound.kindWord >> 4) & kPropertyIndexMask);
        const int component = int(bound.kindWord >> 28);
        if (bound.Kind() == kBindMaterialFloat)
            material->SetFloat(name, value);
        else if (bound.Kind() == kBindMaterialColorComponent)
            material->SetColorComponent(name, component, value);
        else
            material->SetTextureScaleOffsetComponent(name, component, value);
        return true;
    }
    // Transform and reference kinds end here: nothing is written and the caller gets false.
    default:
        return false;
    }
}

// Float and bool fields are written straight into memory, so their object learns of the change
// only through this call, which the caller makes after SetFloatValue. The blend shape, active
// state and material kinds go through setters and are skipped.
void LegacyCurveBinder::NotifyAfterWrite(const BoundCurve& bound)
{
    if ((bound.Kind() == kBindFloat || bound.Kind() == kBindFloatToBool) && bound.targetObject != nullptr)
        bound.targetObject->AwakeFromLoad(AwakeFromLoadMode(16));
}

LegacyCurveBinder* GetLegacyCurveBinder()
{
    return s_Binder;
}

void CreateLegacyCurveBinder()
{
    // A second create keeps the existing binder together with its cached type trees.
    if (s_Binder == nullptr)
        s_Binder = new LegacyCurveBinder();
}

void DestroyLegacyCurveBinder()
{
    delete s_Binder;
    s_Binder = nullptr;
}
