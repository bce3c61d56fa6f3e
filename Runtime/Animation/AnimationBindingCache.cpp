/*
 * Resolves the hashed path, class and attribute of a clip's curves to the value they animate, then
 * reads or writes that value. MakeCurveBinding produces the hashes when a curve is stored.
 * BindFloatCurve and BindPPtrCurve later turn them into a BoundProperty, through a registered
 * custom binding or a per-class table of field offsets built from the target's type tree. The
 * GetBound and SetBound functions work from that BoundProperty alone, with no further lookup. A
 * single global cache owns the tables: engine tables last as long as it does, while script tables
 * are dropped on an animation reset.
 */
#include "Runtime/Animation/AnimationBindingCache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Runtime/Animation/AnimationModuleConstants.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TypeTree.h"

namespace
{
using AnimationModule::kGameObjectClassID;
using AnimationModule::kScriptClassID;
using AnimationModule::kBoolLikeMetaFlag;
using AnimationModule::AboveThreshold;
// Null before Create and again after Destroy, so the free functions in this file test it before
// use.
AnimationBindingCache* s_Cache = nullptr;
uint32_t s_CRCTable[256];

constexpr int kScriptAssetClassID = 115;
constexpr int kAnimatorClassID = 95;
constexpr uint32_t kNotAnimatableMetaFlag = 0x800000;
constexpr int kTypeKindClass = 18;

// Fills the table with one entry per byte value. Eight shifts make each entry, and a 1 bit shifted
// out mixes in the polynomial. Entry 0 stays 0 even in a filled table, while entry 1 becomes
// 0x77073096, which is why AnimationCRC32 tests entry 1 to see whether the table is ready.
void BuildCRC32Table()
{
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        s_CRCTable[i] = c;
    }
}

Orrin::GameObject* GameObjectOf(Transform& transform)
{
    return transform.GetGameObjectPtr();
}

// The class is checked before the cast because a stored ID may name an object of another type, or
// none; both cases give null.
ScriptAsset* ResolveScript(int32_t instanceID)
{
    Object* object = PPtr<Object>::FromInstanceID(instanceID).Get();
    if (object == nullptr || !ClassRegistry::IsDerivedFrom(object->GetClassID(), kScriptAssetClassID))
        return nullptr;
    return static_cast<ScriptAsset*>(object);
}

// The script behaviour of the game object that runs the script (or a script derived from it).
ScriptBehaviour* FindScriptBehaviour(Orrin::GameObject& gameObject, ScriptAsset& script)
{
    // May be null; then only the comparison of script assets below can find a match.
    ScriptingClassPtr wanted = script.GetScriptClass();
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != ScriptBehaviour::kClassID)
            continue;
        auto* behaviour = static_cast<ScriptBehaviour*>(gameObject.GetComponentAtIndex(i));
        if (behaviour == nullptr)
            continue;
        // The first match in component order wins. The asset is compared before the class, so a
        // behaviour whose class is null can still be found by its script.
        if (behaviour->GetScript().GetInstanceID() == script.GetInstanceID())
            return behaviour;
        ScriptingClassPtr klass = behaviour->GetScriptClass();
        if (wanted != nullptr && klass != nullptr && (klass == wanted || ScriptingIsSubclassOf(klass, wanted)))
            return behaviour;
    }
    return nullptr;
}

void FlushScriptTablesCallback()
{
    if (s_Cache != nullptr)
        s_Cache->FlushScriptTables();
}

// Passed to the core binding interface as its registrar. It forwards to the current cache, and
// without one the registration is dropped.
void RegisterThroughCache(int classID, int customType, IAnimationBinding* binding)
{
    if (s_Cache != nullptr)
        s_Cache->RegisterBinding(classID, customType, binding);
}
} // namespace

// The low byte of the state picks the table entry, so the table must be filled beforehand;
// CollectFields calls this directly and relies on the cache's constructor for that. The state is
// returned without the final complement so that hashing can continue from it.
uint32_t AnimationCRC32Feed(uint32_t state, const char* bytes, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        state = s_CRCTable[(state ^ uint8_t(bytes[i])) & 0xFF] ^ (state >> 8);
    return state;
}

uint32_t AnimationCRC32(const char* text)
{
    // MakeCurveBinding also works without a cache, so the table may still be empty here and is
    // filled on first use.
    if (s_CRCTable[1] == 0)
        BuildCRC32Table();
    return ~AnimationCRC32Feed(0xFFFFFFFFu, text, std::strlen(text));
}

// The result becomes Entry::kind and then the property's bindType, so 5 and 6 have to equal
// kBoundFloatField and kBoundBoolField. 0 means the node itself holds no plain value;
// CollectFields still descends into its children.
int32_t ClassBindingTable::GetFieldKind(const TypeTree& node)
{
    if ((node.m_MetaFlag & kNotAnimatableMetaFlag) != 0)
        return 0;
    if (node.m_Type == "float")
        return 5;
    // A UInt8 without the flag stays unbound: a bound bool is only ever written as 0 or 1, which
    // would destroy other byte values.
    if (node.m_Type == "bool" || (node.m_Type == "UInt8" && (node.m_MetaFlag & kBoolLikeMetaFlag) != 0))
        return 6;
    return 0;
}

// Walks the tree depth first and carries the running CRC of the path, so each node hashes only its
// own part. A child r of the field m_Color continues from the state left by m_Color and adds .r,
// which gives the same hash as AnimationCRC32 of m_Color.r.
void ClassBindingTable::CollectFields(const TypeTree& node, uint32_t parentState, ScriptingObjectPtr instance,
                                      ScriptingClassPtr instanceClass, std::vector<Entry>& entries)
{
    uint32_t state = parentState;
    // The start value marks the top level, where no dot precedes the name.
    if (state != 0xFFFFFFFFu)
        state = AnimationCRC32Feed(state, ".", 1);
    state = AnimationCRC32Feed(state, node.m_Name.data(), node.m_Name.size());
    const uint32_t hash = ~state;
    const int32_t kind = GetFieldKind(node);
    if (instance != nullptr)
    {
        if (kind == 5 || kind == 6)
        {
            const uintptr_t begin = reinterpret_cast<uintptr_t>(instance);
            // The subtraction is unsigned, so an address below the instance wraps to a huge offset
            // and a single comparison rejects both sides. With an instance size of 64, offsets 0
            // to 63 pass; data stored outside the object is skipped.
            const uintptr_t offset = reinterpret_cast<uintptr_t>(node.m_DataAddress) - begin;
            if (offset < uintptr_t(ScriptingClassGetInstanceSize(instanceClass)))
                entries.push_back({hash, int32_t(offset), kind, -1});
        }
        else if (kind == 0 && node.m_Parent != nullptr && node.m_Parent->m_Parent == nullptr)
        {
            // Only direct children of the root get here, because the lookup takes a bare field
            // name in the instance's class and could not follow a nested path.
            ScriptingFieldPtr field = ScriptingClassGetFieldFromName(instanceClass, node.m_Name.c_str());
            ScriptingTypePtr type = field != nullptr ? ScriptingFieldGetType(field) : nullptr;
            if (type != nullptr && ScriptingTypeGetKind(type) == kTypeKindClass)
            {
                const int classID = ScriptingManager::GetEngineClassIDForScriptingClass(ScriptingClassFromType(type));
                // The field must refer to an engine class other than the script class. Its ID is
                // kept because Bind returns it as the value type of a reference curve.
                if (classID != -1 && classID != 0 && classID != kScriptClassID)
                    entries.push_back({hash, ScriptingFieldGetOffset(field), 9, classID});
            }
        }
    }
    else if (node.m_ByteOffset != -1 && kind != 0)
        entries.push_back({hash, node.m_ByteOffset, kind, -1});
    for (const TypeTree& child : node.m_Children)
        CollectFields(child, state, instance, instanceClass, entries);
}

// Passing an instance makes CollectFields take offsets from the live script object; without one
// they come from the byte offsets of the type tree. The target only supplies the layout, and the
// finished table keeps no pointer to it.
ClassBindingTable* ClassBindingTable::Build(int classID, ScriptingObjectPtr instance, ScriptingClassPtr scriptClass,
                                            Object& target)
{
    TypeTree tree;
    BuildObjectTypeTree(target, tree, 0);
    std::vector<Entry> entries;
    ScriptingClassPtr instanceClass = instance != nullptr ? ScriptingObjectGetClass(instance) : nullptr;
    for (const TypeTree& child : tree.m_Children)
        CollectFields(child, 0xFFFFFFFFu, instance, instanceClass, entries);
    // Bind searches with lower_bound, which needs the entries in ascending hash order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.hash < b.hash; });
    // The entries start right behind the header, where Entries() looks for them. Each takes 16
    // bytes, so three fields need the header plus 48 bytes. The block comes from malloc and has to
    // be released through Destroy, not delete.
    void* block = std::malloc(sizeof(ClassBindingTable) + entries.size() * sizeof(Entry));
    if (block == nullptr)
        throw std::bad_alloc();
    auto* table = new (block) ClassBindingTable{scriptClass, classID, int32_t(entries.size())};
    std::copy(entries.begin(), entries.end(), table->Entries());
    return table;
}

void ClassBindingTable::Destroy(ClassBindingTable* table)
{
    std::free(table);
}

// Turns the entry's offset into an address: base 0x1000 and offset 0x18 give the value 0x1018. The
// property is filled before the field's kind is compared with the curve's type, so a mismatch,
// such as a reference curve on a float field, clears it again at the end.
int32_t ClassBindingTable::Bind(const GenericBinding& binding, Object& target, const void* base,
                                BoundProperty& out) const
{
    const Entry* begin = Entries();
    const Entry* end = begin + count;
    const Entry* found = std::lower_bound(begin, end, binding.attribute,
                                          [](const Entry& entry, uint32_t hash) { return entry.hash < hash; });
    // Without an exact match lower_bound yields the next larger hash, so equality has to be tested
    // as well.
    if (found == end || found->hash != binding.attribute)
    {
        out.bindType = kUnboundProperty;
        return kBindValueNone;
    }
    out.targetObject = &target;
    out.value = reinterpret_cast<intptr_t>(base) + found->offset;
    out.bindType = found->kind;
    if (binding.isPPtrCurve == 0)
    {
        if (found->kind == kBoundBoolField)
            return kBindValueBool;
        if (found->kind == kBoundFloatField)
            return kBindValueFloat;
    }
    else if (found->kind == kBoundObjectReferenceField)
        return found->referencedClassID;
    out.value = 0;
    out.bindType = kUnboundProperty;
    out.targetObject = nullptr;
    return kBindValueNone;
}

// The empty initialisers zero both pointer arrays; a null slot is how the other methods recognise
// a missing binding or a table not built yet.
AnimationBindingCache::AnimationBindingCache() : m_CustomBindings(), m_EngineTables()
{
    BuildCRC32Table();
    m_ActiveFlagHash = AnimationCRC32("m_IsActive");
}

// Frees the tables only. The custom bindings are held as plain pointers and are not deleted here.
AnimationBindingCache::~AnimationBindingCache()
{
    for (ClassBindingTable*& table : m_EngineTables)
    {
        ClassBindingTable::Destroy(table);
        table = nullptr;
    }
    FlushScriptTables();
}

// The pair is recorded even when customType lies outside 0 to 24, but no slot is set then.
// GetCustomBinding returns null for such a type and MakeCurveBinding passes over the pair.
void AnimationBindingCache::RegisterBinding(int classID, int customType, IAnimationBinding* binding)
{
    const std::pair<int, int> pair(classID, customType);
    // A release empties the slot and takes its pair away.
    if (binding == nullptr)
        m_Registrations.erase(std::remove(m_Registrations.begin(), m_Registrations.end(), pair),
                              m_Registrations.end());
    else
        m_Registrations.push_back(pair);
    if (customType >= 0 && customType < kCustomTypeCount)
        m_CustomBindings[customType] = binding;
}

IAnimationBinding* AnimationBindingCache::GetCustomBinding(int customType) const
{
    return customType >= 0 && customType < kCustomTypeCount ? m_CustomBindings[customType] : nullptr;
}

// Properties that are already bound hold a final address and no pointer into a table, so they do
// not depend on the tables freed here.
void AnimationBindingCache::FlushScriptTables()
{
    for (ClassBindingTable* table : m_ScriptTables)
        ClassBindingTable::Destroy(table);
    m_ScriptTables.clear();
}

int32_t AnimationBindingCache::BindFloatCurve(const GenericBinding& binding, Transform& transform, BoundProperty& out)
{
    // The custom type is tested first, so a curve that carries one goes to its custom binding
    // whatever its class is.
    if (binding.customType != 0)
        return BindCustom(binding, transform, out);
    if (binding.classID == kScriptClassID)
        return BindScriptField(binding, transform, out);
    // Animator parameters reach the animator through its own parameter map.
    if (binding.classID == kAnimatorClassID)
        return kBindValueFloat;
    if (binding.classID != kGameObjectClassID)
        return BindEngineField(binding, transform, out);
    // The animated root's own active flag is not animatable.
    if (binding.attribute != m_ActiveFlagHash || binding.path == 0)
        return kBindValueNone;
    // The active flag is reached through the game object in targetObject, not through an address,
    // so the value stays 0.
    out.value = 0;
    out.bindType = kBoundActiveFlag;
    out.targetObject = GameObjectOf(transform);
    return kBindValueBool;
}

// CollectFields records references only for script instances, so engine tables never hold one and
// a reference curve on an engine class needs a custom binding.
int32_t AnimationBindingCache::BindPPtrCurve(const GenericBinding& binding, Transform& transform, BoundProperty& out)
{
    if (binding.customType != 0)
        return BindCustom(binding, transform, out);
    if (binding.classID == kScriptClassID)
        return BindScriptField(binding, transform, out);
    return kBindValueNone;
}

int32_t AnimationBindingCache::BindCustom(const GenericBinding& binding, Transform& transform, BoundProperty& out)
{
    Orrin::GameObject* gameObject = GameObjectOf(transform);
    if (gameObject == nullptr)
        return kBindValueNone;
    Object* target = nullptr;
    // All script behaviours share one class ID, so the script asset has to tell them apart.
    if (binding.classID == kScriptClassID)
    {
        if (ScriptAsset* script = ResolveScript(binding.script))
            target = FindScriptBehaviour(*gameObject, *script);
    }
    else
        target = gameObject->FindComponentDerivedFrom(binding.classID);
    IAnimationBinding* custom = GetCustomBinding(binding.customType);
    if (target == nullptr || custom == nullptr)
        return kBindValueNone;
    // Filled on the side, so that a refusal by BindAttribute leaves the caller's property
    // untouched.
    BoundProperty prepared;
    prepared.value = 0;
    prepared.bindType = binding.customType;
    prepared.customBinding = custom;
    prepared.targetObject = target;
    const int32_t valueType = custom->BindAttribute(*target, binding, prepared);
    if (valueType == kBindValueNone)
        return kBindValueNone;
    out = prepared;
    return valueType;
}

int32_t AnimationBindingCache::BindScriptField(const GenericBinding& binding, Transform& transform, BoundProperty& out)
{
    Orrin::GameObject* gameObject = GameObjectOf(transform);
    ScriptAsset* script = ResolveScript(binding.script);
    ScriptBehaviour* behaviour =
        gameObject != nullptr && script != nullptr ? FindScriptBehaviour(*gameObject, *script) : nullptr;
    ScriptingObjectPtr instance = behaviour != nullptr ? behaviour->GetInstance() : nullptr;
    if (instance == nullptr)
    {
        out.bindType = kUnboundProperty;
        return kBindValueNone;
    }
    // The table is keyed by the behaviour's own class, which may derive from the script named in
    // the binding, so that the offsets fit this very instance.
    ScriptingClassPtr scriptClass = behaviour->GetScriptClass();
    ClassBindingTable* table = nullptr;
    for (ClassBindingTable* candidate : m_ScriptTables)
    {
        if (candidate->scriptClass == scriptClass)
        {
            table = candidate;
            break;
        }
    }
    // Built from the first instance met; later instances of the same class reuse it because the
    // offsets are relative.
    if (table == nullptr)
    {
        table = ClassBindingTable::Build(kScriptClassID, instance, scriptClass, *behaviour);
        m_ScriptTables.push_back(table);
    }
    return table->Bind(binding, *behaviour, instance, out);
}

int32_t AnimationBindingCache::BindEngineField(const GenericBinding& binding, Transform& transform, BoundProperty& out)
{
    Orrin::GameObject* gameObject = GameObjectOf(transform);
    Object* target = gameObject != nullptr ? gameObject->FindComponentDerivedFrom(binding.classID) : nullptr;
    // The class ID indexes m_EngineTables, so IDs from 236 upwards are turned away before the
    // access.
    if (target == nullptr || binding.classID >= kEngineClassCount)
        return kBindValueNone;
    // A reference to the slot, so a table built here is stored for later calls.
    ClassBindingTable*& table = m_EngineTables[binding.classID];
    if (table == nullptr)
        table = ClassBindingTable::Build(binding.classID, nullptr, nullptr, *target);
    return table->Bind(binding, *target, target, out);
}

AnimationBindingCache* GetAnimationBindingCache()
{
    return s_Cache;
}

// Registrations are tried in the order they were made, and the first whose class fits and whose
// binding accepts the text wins. If none does, the attribute text is hashed as a field path for
// the class tables.
GenericBinding MakeCurveBinding(const std::string& path, const std::string& attribute, int classID, int32_t script,
                                bool isPPtrCurve)
{
    GenericBinding binding;
    binding.path = AnimationCRC32(path.c_str());
    binding.classID = uint16_t(classID);
    binding.script = classID == kScriptClassID ? script : 0;
    binding.isPPtrCurve = isPPtrCurve ? 1 : 0;
    if (s_Cache != nullptr)
        for (const auto& [registeredClass, customType] : s_Cache->GetRegistrations())
        {
            IAnimationBinding* custom = s_Cache->GetCustomBinding(customType);
            if (custom == nullptr || !ClassRegistry::IsDerivedFrom(classID, registeredClass))
                continue;
            // Each attempt works on its own copy, so anything a refusing ParseAttribute wrote is
            // not carried into the next one.
            GenericBinding made = binding;
            if (custom->ParseAttribute(attribute, isPPtrCurve, made))
            {
                made.customType = uint8_t(customType);
                return made;
            }
        }
    binding.attribute = AnimationCRC32(attribute.c_str());
    return binding;
}

void AnimationBindingCache::Create()
{
    if (s_Cache != nullptr)
        return;
    // The cache must exist before the registrar is installed, since RegisterThroughCache drops
    // whatever arrives while s_Cache is null. A second Create keeps the present cache and its
    // registrations.
    s_Cache = new AnimationBindingCache();
    GetGlobalCallbacks()[kCallbackAnimationReset].Register(&FlushScriptTablesCallback);
    SetAnimationBindingRegistrar(&RegisterThroughCache);
}

void AnimationBindingCache::Destroy()
{
    if (s_Cache == nullptr)
        return;
    // The registrar and the callback are removed first, so neither can reach the cache while it is
    // being deleted.
    SetAnimationBindingRegistrar(nullptr);
    GetGlobalCallbacks()[kCallbackAnimationReset].Unregister(&FlushScriptTablesCallback);
    delete s_Cache;
    s_Cache = nullptr;
}

// Bools and the active flag read as exactly 1 or 0. A bind type not listed here belongs to a
// custom binding, and an unbound property without one reads as 0.
float GetBoundFloatValue(const BoundProperty& bound)
{
    switch (bound.bindType)
    {
    case kBoundFloatField:
        return *reinterpret_cast<const float*>(bound.value);
    case kBoundBoolField:
        return *reinterpret_cast<const uint8_t*>(bound.value) != 0 ? 1.0f : 0.0f;
    case kBoundActiveFlag:
        return static_cast<Orrin::GameObject*>(bound.targetObject)->IsActive() ? 1.0f : 0.0f;
    default:
        return bound.customBinding != nullptr ? bound.customBinding->ReadFloat(bound) : 0.0f;
    }
}

// Only the two plain field kinds report a change. The active flag and custom bindings go through
// their object's own code and return false.
bool SetBoundFloatValue(const BoundProperty& bound, float value)
{
    switch (bound.bindType)
    {
    case kBoundActiveFlag:
        static_cast<Orrin::GameObject*>(bound.targetObject)->SetActive(AboveThreshold(value));
        return false;
    case kBoundBoolField:
    {
        auto* field = reinterpret_cast<uint8_t*>(bound.value);
        const uint8_t stored = AboveThreshold(value) ? 1 : 0;
        const bool changed = *field != stored;
        *field = stored;
        return changed;
    }
    case kBoundFloatField:
    {
        auto* field = reinterpret_cast<float*>(bound.value);
        // An exact comparison, so the smallest difference counts as a change, and writing NaN
        // reports one every time.
        const bool changed = *field != value;
        *field = value;
        return changed;
    }
    default:
        if (bound.customBinding != nullptr)
            bound.customBinding->WriteFloat(bound, value);
        return false;
    }
}

int32_t GetBoundPPtrValue(const BoundProperty& bound)
{
    if (bound.bindType == kBoundObjectReferenceField)
        return ScriptingObjectToInstanceID(*reinterpret_cast<ScriptingObjectPtr*>(bound.value));
    return bound.customBinding != nullptr ? bound.customBinding->ReadReference(bound) : 0;
}

bool SetBoundPPtrValue(const BoundProperty& bound, int32_t instanceID)
{
    if (bound.bindType == kBoundObjectReferenceField)
    {
        auto* field = reinterpret_cast<ScriptingObjectPtr*>(bound.value);
        // The field holds a script object, not an ID, so the ID is converted first and the change
        // is judged by comparing references.
        ScriptingObjectPtr wrapper = WrapperForInstanceID(instanceID);
        const bool changed = *field != wrapper;
        *field = wrapper;
        return changed;
    }
    if (bound.customBinding != nullptr)
        bound.customBinding->WriteReference(bound, instanceID);
    return false;
}

// Plain fields are written straight into memory without the object's own setters; this call gives
// the object a chance to react to the new values.
void NotifyBoundObject(Object& object)
{
    object.AwakeFromLoad(AwakeFromLoadMode(16));
}
