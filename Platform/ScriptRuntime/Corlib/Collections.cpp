#include "Platform/ScriptRuntime/Corlib/Collections.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Stack.h"
#include "Platform/ScriptRuntime/Image.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

using namespace ScriptRuntime;

namespace ScriptRuntime
{

int32_t HashBytes(const void* data, size_t size)
{
    uint32_t hash = 2166136261u;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 16777619u;
    return int32_t(hash);
}

Class* GetGenericDefinition(const char* nameSpace, const char* name, Class* parent)
{
    static std::mutex s_Mutex;
    static std::map<std::string, Class*> s_Definitions;
    std::lock_guard<std::mutex> lock(s_Mutex);
    std::string key = std::string(nameSpace) + "." + name;
    auto found = s_Definitions.find(key);
    if (found != s_Definitions.end())
        return found->second;
    ClassDeclaration declaration;
    declaration.nameSpace = nameSpace;
    declaration.name = name;
    declaration.image = &GetCorlibImage;
    declaration.parent = parent;
    declaration.flags = kTypePublic | kTypeSerializable;
    declaration.traits = kClassGenericDefinition;
    Class* klass = DeclareClass(declaration);
    s_Definitions[key] = klass;
    return klass;
}

}

namespace
{

// The layout every List`1 instance shares (see List.h).
struct ListLayout
{
    Class* klass;
    System::Array* items;
    int32_t size;
    int32_t version;
};

Class* ElementOf(const MethodInfo* method)
{
    return method->declaringClass->genericArguments[0];
}

void SetFieldType(FieldInfo* field, Class* klass)
{
    field->type.store(&klass->type, std::memory_order_release);
}

System::Object* ListConstructor(const MethodInfo*, System::Object*, void**)
{
    return nullptr;
}

System::Object* ListGetCount(const MethodInfo*, System::Object* target, void**)
{
    return Box(reinterpret_cast<ListLayout*>(target)->size);
}

System::Object* ListClear(const MethodInfo* method, System::Object* target, void**)
{
    auto* list = reinterpret_cast<ListLayout*>(target);
    if (list->items && list->size > 0)
        System::Array::Clear(list->items, 0, list->size);
    list->size = 0;
    ++list->version;
    (void)method;
    return nullptr;
}

System::Object* ListAdd(const MethodInfo* method, System::Object* target, void** arguments)
{
    auto* list = reinterpret_cast<ListLayout*>(target);
    Class* element = ElementOf(method);
    const int32_t capacity = list->items ? list->items->get_Length() : 0;
    if (list->size == capacity)
    {
        System::Array* grown = System::Array::New(element, capacity == 0 ? 4 : capacity * 2);
        if (list->items)
            System::Array::Copy(list->items, 0, grown, 0, list->size);
        list->items = grown;
    }
    void* slot = list->items->GetElementAddress(list->size, element->elementSize);
    if (element->IsValueType())
        std::memcpy(slot, arguments[0], size_t(element->elementSize));
    else
        *static_cast<void**>(slot) = arguments[0];
    ++list->size;
    ++list->version;
    return nullptr;
}

System::Object* ListGetItem(const MethodInfo*, System::Object* target, void** arguments)
{
    auto* list = reinterpret_cast<ListLayout*>(target);
    const int32_t index = *static_cast<int32_t*>(arguments[0]);
    if (uint32_t(index) >= uint32_t(list->size))
        RaiseArgumentOutOfRangeException("index", "Index was out of range. Must be non-negative and less than the size of the collection.");
    return list->items->GetValue(index);
}

void DefineListInstance(Class* klass)
{
    Class* element = klass->genericArguments[0];
    Class* int32Class = ClassOf<int32_t>();
    FieldInfo* capacity = NewFieldRecord(klass, "DefaultCapacity", kFieldPrivate | kFieldStatic | kFieldLiteral);
    static const int32_t kDefaultCapacity = 4;
    capacity->literalValue = &kDefaultCapacity;
    SetFieldType(capacity, int32Class);
    FieldInfo* items = NewFieldRecord(klass, "_items", kFieldPrivate);
    items->offset = int32_t(offsetof(ListLayout, items));
    SetFieldType(items, GetArrayClass(element, 1));
    FieldInfo* size = NewFieldRecord(klass, "_size", kFieldPrivate);
    size->offset = int32_t(offsetof(ListLayout, size));
    SetFieldType(size, int32Class);
    FieldInfo* version = NewFieldRecord(klass, "_version", kFieldPrivate);
    version->offset = int32_t(offsetof(ListLayout, version));
    SetFieldType(version, int32Class);

    auto method = [klass](const char* name, uint16_t flags, int32_t count, Invoker invoker, Class* returns,
                          Class* parameter) {
        MethodInfo* record = NewMethodRecord(klass, name, flags, count);
        record->invoker = invoker;
        record->returnType.store(&returns->type);
        if (count > 0)
            record->parameters[0].type.store(&parameter->type);
    };
    Class* voidClass = ClassOf<void>();
    method(".ctor", kMethodPublic | kMethodSpecialName | kMethodRTSpecialName, 0, &ListConstructor, voidClass, nullptr);
    method("get_Count", kMethodPublic, 0, &ListGetCount, int32Class, nullptr);
    method("Add", kMethodPublic, 1, &ListAdd, voidClass, element);
    method("get_Item", kMethodPublic, 1, &ListGetItem, element, int32Class);
    method("Clear", kMethodPublic, 0, &ListClear, voidClass, nullptr);
}

struct DictionaryLayout
{
    Class* klass;
    System::Array* buckets;
    System::Array* next;
    System::Array* hashes;
    System::Array* keys;
    System::Array* values;
    int32_t count;
    int32_t freeList;
    int32_t freeCount;
    int32_t version;
};

System::Object* DictionaryGetCount(const MethodInfo*, System::Object* target, void**)
{
    auto* dictionary = reinterpret_cast<DictionaryLayout*>(target);
    return Box(dictionary->count - dictionary->freeCount);
}

void DefineDictionaryInstance(Class* klass)
{
    Class* keyClass = klass->genericArguments[0];
    Class* valueClass = klass->genericArguments[1];
    Class* int32Class = ClassOf<int32_t>();
    Class* intArray = GetArrayClass(int32Class, 1);
    struct Entry
    {
        const char* name;
        int32_t offset;
        Class* type;
    };
    const Entry entries[] = {
        {"_buckets", int32_t(offsetof(DictionaryLayout, buckets)), intArray},
        {"_next", int32_t(offsetof(DictionaryLayout, next)), intArray},
        {"_hashes", int32_t(offsetof(DictionaryLayout, hashes)), intArray},
        {"_keys", int32_t(offsetof(DictionaryLayout, keys)), GetArrayClass(keyClass, 1)},
        {"_values", int32_t(offsetof(DictionaryLayout, values)), GetArrayClass(valueClass, 1)},
        {"_count", int32_t(offsetof(DictionaryLayout, count)), int32Class},
        {"_freeList", int32_t(offsetof(DictionaryLayout, freeList)), int32Class},
        {"_freeCount", int32_t(offsetof(DictionaryLayout, freeCount)), int32Class},
        {"_version", int32_t(offsetof(DictionaryLayout, version)), int32Class},
    };
    for (const Entry& entry : entries)
    {
        FieldInfo* field = NewFieldRecord(klass, entry.name, kFieldPrivate);
        field->offset = entry.offset;
        SetFieldType(field, entry.type);
    }
    MethodInfo* constructor =
        NewMethodRecord(klass, ".ctor", kMethodPublic | kMethodSpecialName | kMethodRTSpecialName, 0);
    constructor->invoker = &ListConstructor;
    constructor->returnType.store(&ClassOf<void>()->type);
    MethodInfo* count = NewMethodRecord(klass, "get_Count", kMethodPublic, 0);
    count->invoker = &DictionaryGetCount;
    count->returnType.store(&int32Class->type);
}

Class* GenericInstance(const char* name, std::vector<Class*> arguments, int32_t instanceSize, void (*define)(Class*))
{
    static std::mutex s_Mutex;
    static std::map<std::pair<std::string, std::vector<Class*>>, Class*> s_Instances;
    Class* definition = GetGenericDefinition("System.Collections.Generic", name, System::Object::GetScriptClass());
    std::lock_guard<std::mutex> lock(s_Mutex);
    auto key = std::make_pair(std::string(name), arguments);
    auto found = s_Instances.find(key);
    if (found != s_Instances.end())
        return found->second;
    ClassDeclaration declaration;
    declaration.nameSpace = "System.Collections.Generic";
    declaration.name = name;
    declaration.parent = System::Object::GetScriptClass();
    declaration.flags = kTypePublic | kTypeSerializable;
    declaration.traits = kClassGenericInstance;
    declaration.instanceSize = instanceSize;
    declaration.define = define;
    Class* klass = DeclareClass(declaration);
    klass->image = GetCorlibImage();
    klass->genericDefinition = definition;
    klass->genericArguments = std::move(arguments);
    s_Instances[key] = klass;
    return klass;
}

}

namespace System::Collections::Generic
{

Class* GetListClass(Class* elementClass)
{
    return GenericInstance("List`1", {elementClass}, int32_t(sizeof(ListLayout)), &DefineListInstance);
}

Class* GetDictionaryClass(Class* keyClass, Class* valueClass)
{
    return GenericInstance("Dictionary`2", {keyClass, valueClass}, int32_t(sizeof(DictionaryLayout)),
                           &DefineDictionaryInstance);
}

void RaiseDuplicateKey()
{
    RaiseArgumentException("An item with the same key has already been added.");
}

}

namespace System::Collections
{

void Stack::Push(Object* value)
{
    const int32_t capacity = m_Array ? m_Array->get_Length() : 0;
    if (m_Size == capacity)
    {
        auto* grown = ArrayOf<Object*>::New(capacity == 0 ? 10 : capacity * 2);
        for (int32_t i = 0; i < m_Size; ++i)
            grown->Data()[i] = m_Array->Data()[i];
        m_Array = grown;
    }
    m_Array->Data()[m_Size++] = value;
    ++m_Version;
}

Object* Stack::Pop()
{
    if (m_Size == 0)
        RaiseInvalidOperationException("Stack empty.");
    Object* value = m_Array->Data()[--m_Size];
    m_Array->Data()[m_Size] = nullptr;
    ++m_Version;
    return value;
}

Object* Stack::Peek()
{
    if (m_Size == 0)
        RaiseInvalidOperationException("Stack empty.");
    return m_Array->Data()[m_Size - 1];
}

bool Stack::Contains(Object* value)
{
    for (int32_t i = 0; i < m_Size; ++i)
        if (Object::Equals(m_Array->Data()[i], value))
            return true;
    return false;
}

void Stack::Clear()
{
    for (int32_t i = 0; i < m_Size; ++i)
        m_Array->Data()[i] = nullptr;
    m_Size = 0;
    ++m_Version;
}

}

SCRIPT_DEFINE_CLASS_FLAGS(System::Collections::Stack, System::Object, "System.Collections", "Stack",
                          ScriptRuntime::GetCorlibImage, kTypePublic | kTypeSerializable)
{
    using System::Collections::Stack;
    builder.Field<&Stack::m_Array>("_array", kFieldPrivate);
    builder.Field<&Stack::m_Size>("_size", kFieldPrivate);
    builder.Field<&Stack::m_Version>("_version", kFieldPrivate);
    builder.Constructor<>();
    builder.Method<&Stack::get_Count>("get_Count");
    builder.Method<&Stack::Push>("Push");
    builder.Method<&Stack::Pop>("Pop");
    builder.Method<&Stack::Peek>("Peek");
    builder.Method<&Stack::Contains>("Contains");
    builder.Method<&Stack::Clear>("Clear");
}
