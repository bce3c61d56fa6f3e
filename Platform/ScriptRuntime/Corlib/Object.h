#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"

// System.Object: the root of every script class. Its one data word is the class; script objects never have C++
// virtual functions, so the class word stays first and objects can be made without running a constructor.
// Script virtual methods dispatch through the class's virtual table.

namespace ScriptRuntime::Detail
{
// The class of the object being constructed by ScriptRuntime::New or a registered constructor; taken (and
// cleared) first thing by Object's constructor, so it never outlives the construction it was set for.
extern thread_local constinit Class* t_ConstructingClass;
// Raises System.InvalidOperationException: the object was not made through the runtime (on the stack, by
// plain `new`, as a member), so it has no class and no collector memory.
[[noreturn, gnu::cold]] void RefuseObjectOutsideRuntime();
inline Class* TakeConstructingClass()
{
    Class* klass = t_ConstructingClass;
    if (__builtin_expect(klass == nullptr, 0))
        RefuseObjectOutsideRuntime();
    t_ConstructingClass = nullptr;
    return klass;
}
}

namespace System
{

class Object
{
    SCRIPT_CLASS(Object)
public:
    Object() : m_Class(ScriptRuntime::Detail::TakeConstructingClass()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ScriptRuntime::Class* GetClass() const { return m_Class; }

    // Virtual: dispatched through the class.
    String* ToString();
    bool Equals(Object* other);
    int32_t GetHashCode();

    Type* GetType();
    static bool ReferenceEquals(Object* a, Object* b) { return a == b; }
    // Both null, or a.Equals(b).
    static bool Equals(Object* a, Object* b);

    // The base implementations in the virtual table.
    String* ObjectToString();
    bool ObjectEquals(Object* other) { return this == other; }
    int32_t ObjectGetHashCode();
    void ObjectFinalize() {}

private:
    ScriptRuntime::Class* m_Class;
};

// Base of value types (boxed values) and of enums.
class ValueType : public Object
{
    SCRIPT_CLASS(ValueType)
};

}

namespace ScriptRuntime
{
// Virtual slots of System.Object, in the order the virtual table holds them.
enum ObjectSlot : int32_t
{
    kSlotEquals = 0,
    kSlotFinalize = 1,
    kSlotGetHashCode = 2,
    kSlotToString = 3,
    kObjectSlotCount = 4,
};

// How the comparisons order references: null before everything, a reference equal to itself. True, with the
// order, when that settles it.
inline bool OrderByIdentity(const void* a, const void* b, int32_t& order)
{
    if (a != b && a && b)
        return false;
    order = a == b ? 0 : a ? 1 : -1;
    return true;
}
}
