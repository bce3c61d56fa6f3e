#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/AnimationBinding.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class Object;
class Transform;
class TypeTree;

// CRC-32 (IEEE 802.3, reflected; the CRC of "" is 0). Feed keeps the running state (start 0xFFFFFFFF) so that
// dotted paths can be hashed part by part; the final value is the state's complement.
uint32_t AnimationCRC32(const char* text);
uint32_t AnimationCRC32Feed(uint32_t state, const char* bytes, size_t length);

// The bindable fields of one engine or script class, sorted by the CRC-32 of their dotted paths. One block:
// the header, then the entries.
struct ClassBindingTable
{
    struct Entry
    {
        uint32_t hash;
        int32_t offset;
        int32_t kind;
        int32_t referencedClassID;
    };

    ScriptingClassPtr scriptClass;
    int32_t classID;
    int32_t count;

    Entry* Entries() { return reinterpret_cast<Entry*>(this + 1); }
    const Entry* Entries() const { return reinterpret_cast<const Entry*>(this + 1); }

    // The table of the target's class; with a script instance, its fields (offsets from the instance start).
    static ClassBindingTable* Build(int classID, ScriptingObjectPtr instance, ScriptingClassPtr scriptClass,
                                    Object& target);
    static void Destroy(ClassBindingTable* table);
    static int32_t GetFieldKind(const TypeTree& node);
    // Appends the entries of the node and its children; with a script instance, its fields only.
    static void CollectFields(const TypeTree& node, uint32_t parentState, ScriptingObjectPtr instance,
                              ScriptingClassPtr instanceClass, std::vector<Entry>& entries);
    // The value type, or -1 with the property unbound.
    int32_t Bind(const GenericBinding& binding, Object& target, const void* base, BoundProperty& out) const;
};

// Resolves the generic bindings of animator clips against a game object: plain fields through the class
// tables, everything else through the custom bindings other modules register.
class AnimationBindingCache
{
public:
    static constexpr int kCustomTypeCount = 25;
    static constexpr int kEngineClassCount = 236;

    AnimationBindingCache();
    ~AnimationBindingCache();
    // The one global cache. Create also installs the registration slot of the core binding interface and the
    // flush on the animation-reset callbacks; Destroy undoes both.
    static void Create();
    static void Destroy();
    AnimationBindingCache(const AnimationBindingCache&) = delete;
    AnimationBindingCache& operator=(const AnimationBindingCache&) = delete;

    // A later registration of a type replaces the earlier binding; null empties the slot and drops the pair.
    void RegisterBinding(int classID, int customType, IAnimationBinding* binding);
    IAnimationBinding* GetCustomBinding(int customType) const;
    const std::vector<std::pair<int, int>>& GetRegistrations() const { return m_Registrations; }

    // The caller clears the property's bind type and target first. The value type, or -1.
    int32_t BindFloatCurve(const GenericBinding& binding, Transform& transform, BoundProperty& out);
    int32_t BindPPtrCurve(const GenericBinding& binding, Transform& transform, BoundProperty& out);

    // The script class tables are rebuilt on next use.
    void FlushScriptTables();
    int GetScriptTableCount() const { return int(m_ScriptTables.size()); }

private:
    int32_t BindCustom(const GenericBinding& binding, Transform& transform, BoundProperty& out);
    int32_t BindScriptField(const GenericBinding& binding, Transform& transform, BoundProperty& out);
    int32_t BindEngineField(const GenericBinding& binding, Transform& transform, BoundProperty& out);

    std::vector<std::pair<int, int>> m_Registrations;
    IAnimationBinding* m_CustomBindings[kCustomTypeCount];
    ClassBindingTable* m_EngineTables[kEngineClassCount];
    std::vector<ClassBindingTable*> m_ScriptTables;
    uint32_t m_ActiveFlagHash;
};

AnimationBindingCache* GetAnimationBindingCache();
// The binding a clip's curve is stored with: a custom binding registered for the curve's class (or a class it
// derives from) that recognises the attribute text makes it; any other attribute is a field path, hashed.
GenericBinding MakeCurveBinding(const std::string& path, const std::string& attribute, int classID, int32_t script,
                                bool isPPtrCurve);

float GetBoundFloatValue(const BoundProperty& bound);
// True when a plain field changed.
bool SetBoundFloatValue(const BoundProperty& bound, float value);
int32_t GetBoundPPtrValue(const BoundProperty& bound);
bool SetBoundPPtrValue(const BoundProperty& bound, int32_t instanceID);
void NotifyBoundObject(Object& object);
