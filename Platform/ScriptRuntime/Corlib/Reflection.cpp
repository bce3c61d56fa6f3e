/*
 * Gives scripts objects that describe methods, fields, properties, parameters, assemblies and
 * types' constructors, and lets them call and change what is described. The objects hold pointers
 * to the runtime's native records and read names, flags and types from there on demand.
 * MethodInfo, FieldInfo and Assembly objects are made once per record or image under a lock, so
 * the same record gives the same object. Calls funnel into InvokeBoxed and field access into
 * FieldInfo::Address. The class definitions at the end register these members under their script
 * names.
 */
#include "Platform/ScriptRuntime/Corlib/Reflection.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/PermanentList.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

using namespace ScriptRuntime;

namespace System::Reflection
{

namespace
{
// Guards creation of both MethodInfo and FieldInfo objects. As a local static it is constructed on
// first use, so callers do not depend on static initialisation order.
std::mutex& ReflectionMutex()
{
    static std::mutex s_Mutex;
    return s_Mutex;
}

// A null given class is shown as "null"; wanted must be a real class.
[[noreturn]] void RaiseConversion(Class* given, Class* wanted)
{
    const std::string message = std::string("Object of type '") + (given ? GetClassFullName(given) : "null") +
                                "' cannot be converted to type '" + GetClassFullName(wanted) + "'.";
    RaiseArgumentException(message.c_str());
}

// InvokeBoxed reports a script exception through its last argument instead of throwing, so it is
// thrown on from here, as the same object.
Object* InvokeWith(const ScriptRuntime::MethodInfo* method, Object* target, Object** arguments, int32_t count)
{
    Exception* exception = nullptr;
    Object* result = InvokeBoxed(method, target, arguments, count, &exception);
    if (exception)
        Throw(exception);
    return result;
}
}

// Dispatches by testing the object's class. Whatever is neither a field nor a property is cast to
// MethodBase unchecked, so a new kind of member needs its own branch before the last line. Field
// and method names become new strings on each call, while a property returns the string it was
// given.
String* MemberInfo::get_Name()
{
    if (auto* field = ScriptRuntime::As<FieldInfo>(this))
        return String::New(field->GetRecord()->name);
    if (auto* property = ScriptRuntime::As<PropertyInfo>(this))
        return property->m_Name;
    return String::New(static_cast<MethodBase*>(this)->GetRecord()->name);
}

// Uses the same dispatch as get_Name, with the same assumption about the last case.
Type* MemberInfo::get_DeclaringType()
{
    if (auto* field = ScriptRuntime::As<FieldInfo>(this))
        return Type::GetTypeFromClass(field->GetRecord()->parent);
    if (auto* property = ScriptRuntime::As<PropertyInfo>(this))
        return Type::GetTypeFromClass(static_cast<Class*>(property->m_Class));
    return Type::GetTypeFromClass(static_cast<MethodBase*>(this)->GetRecord()->declaringClass);
}

// m_Position needs no check here, because GetParameters numbers the objects from 0 to
// parameterCount - 1.
const ScriptRuntime::ParameterInfo& ParameterInfo::Record() const
{
    return static_cast<const ScriptRuntime::MethodInfo*>(m_Method)->parameters[m_Position];
}

Type* ParameterInfo::get_ParameterType()
{
    RuntimeType* type = static_cast<const ScriptRuntime::MethodInfo*>(m_Method)->GetParameterType(m_Position);
    return type ? Type::GetTypeFromClass(type->klass) : nullptr;
}

// A parameter recorded without a name gives null, not an empty string.
String* ParameterInfo::get_Name()
{
    return Record().name ? String::New(Record().name) : nullptr;
}

bool ParameterInfo::get_IsOut()
{
    return (Record().attributes & kParameterOut) != 0;
}

bool ParameterInfo::get_IsIn()
{
    return (Record().attributes & kParameterIn) != 0;
}

// The array is built on the first call and kept in m_Parameters; later calls return that same
// array. A method without parameters gets an empty array, not null.
ArrayOf<ParameterInfo*>* MethodBase::GetParameters()
{
    if (!m_Parameters)
    {
        const ScriptRuntime::MethodInfo* method = GetRecord();
        auto* parameters = ArrayOf<ParameterInfo*>::New(method->parameterCount);
        for (int32_t i = 0; i < method->parameterCount; ++i)
        {
            ParameterInfo* parameter = New<ParameterInfo>();
            // Each parameter keeps just the method record and its index, and looks up type, name
            // and attributes when asked.
            parameter->m_Method = m_Method;
            parameter->m_Position = i;
            parameters->Data()[i] = parameter;
        }
        // Stored after the loop, so the field does not refer to a half-filled array.
        m_Parameters = parameters;
    }
    return m_Parameters;
}

bool MethodBase::get_IsStatic()
{
    return GetRecord()->IsStatic();
}

bool MethodBase::get_IsPublic()
{
    // The low three bits hold one access value, not separate flags, so they are masked out and
    // compared as a whole. Testing a single bit would confuse access levels that share it.
    return (GetRecord()->flags & 7) == kMethodPublic;
}

bool MethodBase::get_IsPrivate()
{
    return (GetRecord()->flags & 7) == kMethodPrivate;
}

bool MethodBase::get_IsVirtual()
{
    return (GetRecord()->flags & kMethodVirtual) != 0;
}

bool MethodBase::get_IsAbstract()
{
    return (GetRecord()->flags & kMethodAbstract) != 0;
}

bool MethodBase::get_IsConstructor()
{
    // The flag alone is not enough: a static constructor carries it too, but under the name
    // ".cctor".
    return (GetRecord()->flags & kMethodRTSpecialName) && std::strcmp(GetRecord()->name, ".ctor") == 0;
}

bool MethodBase::get_IsGenericMethodDefinition()
{
    return GetRecord()->genericDefinition;
}

// A null argument array means no arguments. The target is passed on as given.
Object* MethodBase::Invoke(Object* target, ArrayOf<Object*>* arguments)
{
    return InvokeWith(GetRecord(), target, arguments ? arguments->Data() : nullptr,
                      arguments ? arguments->get_Length() : 0);
}

// Returns the one object for a record, so scripts can compare methods by reference. The object is
// cached in the record itself, and a null record gives null.
MethodInfo* MethodInfo::FromRecord(const ScriptRuntime::MethodInfo* method)
{
    if (!method)
        return nullptr;
    // The common case takes no lock. The acquire load pairs with the release store below, so a
    // thread that sees the pointer also sees m_Method filled in.
    if (MethodInfo* cached = __atomic_load_n(&method->reflectionObject, __ATOMIC_ACQUIRE))
        return cached;
    std::lock_guard<std::mutex> lock(ReflectionMutex());
    // Checked again under the lock, since another thread may have made the object after the load
    // above.
    if (!method->reflectionObject)
    {
        MethodInfo* made = New<MethodInfo>();
        made->m_Method = const_cast<ScriptRuntime::MethodInfo*>(method);
        // The record is not scanned: a handle keeps the object for good, as the record.
        ScriptRuntime::GCHandleNew(reinterpret_cast<System::Object*>(made));
        // Published last, once the object is filled in and its handle exists.
        __atomic_store_n(&method->reflectionObject, made, __ATOMIC_RELEASE);
    }
    return method->reflectionObject;
}

Type* MethodInfo::get_ReturnType()
{
    RuntimeType* type = GetRecord()->GetReturnType();
    return type ? Type::GetTypeFromClass(type->klass) : nullptr;
}

// Turns a generic definition and its type arguments into a callable method. It can only yield an
// instance the runtime already has compiled code for; a null result from the lookup becomes an
// ArgumentException.
MethodInfo* MethodInfo::MakeGenericMethod(ArrayOf<Type*>* typeArguments)
{
    if (!typeArguments)
        RaiseArgumentNullException("typeArguments");
    if (!GetRecord()->genericDefinition)
        RaiseInvalidOperationException("The method is not a generic method definition.");
    std::vector<Class*> arguments;
    for (Type* argument : *typeArguments)
    {
        // A null element is reported under the array's name, before its class is asked for.
        if (!argument)
            RaiseArgumentNullException("typeArguments");
        arguments.push_back(argument->GetRuntimeClass());
    }
    ScriptRuntime::MethodInfo* instance = ScriptRuntime::MakeGenericMethod(
        const_cast<ScriptRuntime::MethodInfo*>(GetRecord()), arguments.data(), int32_t(arguments.size()));
    if (!instance)
        RaiseArgumentException("The generic method instance was not compiled ahead of time.");
    // The instance has its own record, so it gets its own cached object, distinct from the
    // definition's.
    return FromRecord(instance);
}

// Follows the same steps as MethodInfo::FromRecord: a load without the lock, a second check under
// it, then a release store of the finished object.
FieldInfo* FieldInfo::FromRecord(const ScriptRuntime::FieldInfo* field)
{
    if (!field)
        return nullptr;
    if (FieldInfo* cached = __atomic_load_n(&field->reflectionObject, __ATOMIC_ACQUIRE))
        return cached;
    std::lock_guard<std::mutex> lock(ReflectionMutex());
    if (!field->reflectionObject)
    {
        FieldInfo* made = New<FieldInfo>();
        made->m_Field = const_cast<ScriptRuntime::FieldInfo*>(field);
        // The record is not scanned: a handle keeps the object for good, as the record.
        ScriptRuntime::GCHandleNew(reinterpret_cast<System::Object*>(made));
        __atomic_store_n(&field->reflectionObject, made, __ATOMIC_RELEASE);
    }
    return field->reflectionObject;
}

Type* FieldInfo::get_FieldType()
{
    RuntimeType* type = GetRecord()->GetType();
    return type ? Type::GetTypeFromClass(type->klass) : nullptr;
}

bool FieldInfo::get_IsStatic()
{
    return GetRecord()->IsStatic();
}

bool FieldInfo::get_IsPublic()
{
    // As with methods, access is a value inside the flags, so it is masked before comparing.
    return (GetRecord()->flags & kFieldAccessMask) == kFieldPublic;
}

bool FieldInfo::get_IsPrivate()
{
    return (GetRecord()->flags & kFieldAccessMask) == kFieldPrivate;
}

bool FieldInfo::get_IsInitOnly()
{
    return (GetRecord()->flags & kFieldInitOnly) != 0;
}

bool FieldInfo::get_IsLiteral()
{
    return (GetRecord()->flags & kFieldLiteral) != 0;
}

// Finds where the field's value is stored, for GetValue and SetValue. It raises rather than
// returning null for a missing or unsuitable target.
void* FieldInfo::Address(Object* target)
{
    const ScriptRuntime::FieldInfo* field = GetRecord();
    if (field->IsStatic())
    {
        // The class is made ready before its static address is read; the target is ignored for
        // static fields, so null is fine there.
        field->parent->EnsureReady();
        return field->staticAddress;
    }
    if (!target)
        Throw(New<TargetException>(String::New("Non-static field requires a target.")));
    // The offset has meaning only inside objects of the declaring class or its subclasses; on
    // another object it would point at unrelated memory.
    if (!ScriptRuntime::IsSubclassOf(target->GetClass(), field->parent))
    {
        const std::string message = std::string("Field '") + field->name + "' defined on type '" +
                                    GetClassFullName(field->parent) +
                                    "' is not a field on the target object which is of type '" +
                                    GetClassFullName(target->GetClass()) + "'.";
        RaiseArgumentException(message.c_str());
    }
    // The offset counts from the object pointer itself, so no header size is added.
    return reinterpret_cast<char*>(target) + field->offset;
}

Object* FieldInfo::GetValue(Object* target)
{
    void* address = Address(target);
    Class* type = GetRecord()->GetType()->klass;
    // A value type's bytes lie directly in the field and need a box to be returned as an object.
    // For a reference type the field already holds the object pointer.
    if (type->IsValueType())
        return Box(type, address);
    return *static_cast<Object**>(address);
}

// Checks run before the write, so a rejected value leaves the field unchanged.
void FieldInfo::SetValue(Object* target, Object* value)
{
    // Tested before Address, so a constant is refused whatever the target is.
    if (GetRecord()->flags & kFieldLiteral)
        Throw(New<FieldAccessException>(String::New("Cannot set a constant field.")));
    void* address = Address(target);
    Class* type = GetRecord()->GetType()->klass;
    if (type->IsValueType())
    {
        // Null assigned to a value type field stores its default by clearing the bytes: an int
        // field becomes 0.
        if (!value)
        {
            std::memset(address, 0, size_t(type->valueSize));
            return;
        }
        // A null address means the boxed value is not of the field's type, and the value is
        // refused instead of being copied with the wrong size.
        void* data = UnboxAddress(value, type);
        if (!data)
            RaiseConversion(value->GetClass(), type);
        std::memcpy(address, data, size_t(type->valueSize));
        return;
    }
    // Null fits any reference field; another object must be an instance of the field's type, or
    // later reads would treat it as the wrong class.
    if (value && !IsInstanceOf(value, type))
        RaiseConversion(value->GetClass(), type);
    *static_cast<Object**>(address) = value;
}

// Either accessor may be null for a read-only or write-only property, but not both:
// get_PropertyType falls back on the setter without a check.
PropertyInfo* PropertyInfo::New(Class* declaringClass, String* name, const ScriptRuntime::MethodInfo* getter,
                                const ScriptRuntime::MethodInfo* setter)
{
    PropertyInfo* property = ScriptRuntime::New<PropertyInfo>();
    property->m_Class = declaringClass;
    property->m_Name = name;
    property->m_Getter = getter;
    property->m_Setter = setter;
    return property;
}

Type* PropertyInfo::get_PropertyType()
{
    // A setter takes its index values first and the new value last, so the last parameter has the
    // property's type. For a setter taking (int, string), that is parameter 1, string.
    RuntimeType* type = m_Getter ? m_Getter->GetReturnType()
                                 : m_Setter->GetParameterType(m_Setter->parameterCount - 1);
    return type ? Type::GetTypeFromClass(type->klass) : nullptr;
}

MethodInfo* PropertyInfo::GetGetMethod()
{
    // FromRecord passes null through, so a property without a getter returns null here;
    // GetSetMethod works alike.
    return MethodInfo::FromRecord(m_Getter);
}

MethodInfo* PropertyInfo::GetSetMethod()
{
    return MethodInfo::FromRecord(m_Setter);
}

// Index values, when present, become the getter's arguments; a null index calls it with none.
Object* PropertyInfo::GetValue(Object* target, ArrayOf<Object*>* index)
{
    if (!m_Getter)
        RaiseArgumentException("Property Get method was not found.");
    return InvokeWith(m_Getter, target, index ? index->Data() : nullptr, index ? index->get_Length() : 0);
}

void PropertyInfo::SetValue(Object* target, Object* value, ArrayOf<Object*>* index)
{
    if (!m_Setter)
        RaiseArgumentException("Property set method not found.");
    std::vector<Object*> arguments;
    if (index)
        arguments.assign(index->begin(), index->end());
    // The value goes after the index values, as setters expect: index {3} and value v give the
    // arguments {3, v}.
    arguments.push_back(value);
    // The vector is on the C heap: the arguments stay reachable from their script array and the caller.
    auto* scriptArguments = ArrayOf<Object*>::New(int32_t(arguments.size()));
    std::copy(arguments.begin(), arguments.end(), scriptArguments->Data());
    InvokeWith(m_Setter, target, scriptArguments->Data(), scriptArguments->get_Length());
}

namespace
{
// Assemblies live in scanned, uncollected memory, one per image.
struct AssemblyTable
{
    // Held for both the search and the addition in Assembly::FromImage.
    std::mutex mutex;
    ScriptRuntime::PermanentList<Assembly> list;
};

AssemblyTable& Assemblies()
{
    // Allocated once and never freed, so no destructor takes the table away while the process
    // exits.
    static AssemblyTable* s_Table = new AssemblyTable;
    return *s_Table;
}
}

// Returns the one Assembly of an image, searching the table from the start. A null image gives
// null.
Assembly* Assembly::FromImage(Image* image)
{
    if (!image)
        return nullptr;
    AssemblyTable& table = Assemblies();
    // Held from the search to the addition, so two threads asking for a new image cannot both add
    // an object for it.
    std::lock_guard<std::mutex> lock(table.mutex);
    for (size_t i = 0; i < table.list.count; ++i)
        if (table.list.entries[i]->GetImage() == image)
            return table.list.entries[i];
    Assembly* assembly = ScriptRuntime::New<Assembly>();
    assembly->m_Image = image;
    table.list.Add(assembly, 16);
    return assembly;
}

// The name is the image's file name without its ending: "Game.dll" gives "Game".
String* Assembly::get_FullName()
{
    std::string name = GetImage()->name;
    for (const char* ending : {".dll", ".exe"})
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ending) == 0)
            name.resize(name.size() - 4);
    return String::New(name);
}

ArrayOf<Type*>* Assembly::GetTypes()
{
    Image* image = GetImage();
    // Must come first, so that the class list is filled before it is copied.
    image->EnsurePopulated();
    std::vector<Class*> classes;
    {
        // Copies the list under the lock and works on the copy, so image->mutex is not held while
        // script objects are made.
        std::lock_guard<std::mutex> lock(image->mutex);
        classes = image->classes;
    }
    auto* types = ArrayOf<Type*>::New(int32_t(classes.size()));
    for (size_t i = 0; i < classes.size(); ++i)
        types->Data()[i] = Type::GetTypeFromClass(classes[i]);
    return types;
}

Type* Assembly::GetType(String* name)
{
    if (!name)
        RaiseArgumentNullException("name");
    const std::string text = name->ToUtf8();
    // The last dot separates namespace from class: "A.B.C" looks for C in "A.B". A name without a
    // dot is looked up in the empty namespace.
    const size_t dot = text.rfind('.');
    Class* klass = dot == std::string::npos ? GetImage()->FindClass("", text.c_str())
                                            : GetImage()->FindClass(text.substr(0, dot).c_str(), text.substr(dot + 1).c_str());
    return Type::GetTypeFromClass(klass);
}

}

namespace System
{

// Null until get_CurrentDomain is first called; it is also registered as a static script field
// below.
AppDomain* AppDomain::s_Current = nullptr;

AppDomain* AppDomain::get_CurrentDomain()
{
    if (!s_Current)
        s_Current = ScriptRuntime::New<AppDomain>();
    return s_Current;
}

ArrayOf<Reflection::Assembly*>* AppDomain::GetAssemblies()
{
    // Works on a vector of the images, and the result has their order. FromImage reuses existing
    // objects, so repeated calls return new arrays with the same assemblies.
    const std::vector<Image*> images = GetImages();
    auto* assemblies = ArrayOf<Reflection::Assembly*>::New(int32_t(images.size()));
    for (size_t i = 0; i < images.size(); ++i)
        assemblies->Data()[i] = Reflection::Assembly::FromImage(images[i]);
    return assemblies;
}

namespace
{
// Shared entry check of both CreateInstance overloads: returns the class behind the type, ready
// for use, or raises. Value types pass.
Class* CreatableClass(Type* type)
{
    if (!type)
        RaiseArgumentNullException("type");
    Class* klass = type->GetRuntimeClass();
    klass->EnsureReady();
    if (klass->IsAbstract() || klass->IsInterface() || klass->IsGenericDefinition())
        RaiseMissingMethodException("Cannot create an abstract class.");
    // Arrays, strings and void pass the first test but cannot be made by running a constructor on
    // a fresh object.
    if (klass->IsArray() || (klass->traits & kClassString) || klass->kind == TypeKind::Void)
        RaiseMissingMethodException("No parameterless constructor defined for this object.");
    return klass;
}

// Decides whether a constructor can take the given arguments: the counts must match and every
// argument must fit its parameter. A null array counts as no arguments.
bool Accepts(const ScriptRuntime::MethodInfo* constructor, ArrayOf<Object*>* arguments)
{
    const int32_t count = arguments ? arguments->get_Length() : 0;
    if (constructor->parameterCount != count)
        return false;
    for (int32_t i = 0; i < count; ++i)
    {
        RuntimeType* type = constructor->GetParameterType(i);
        Object* argument = arguments->Data()[i];
        // A value type parameter needs a box that unboxes to exactly its type, while a reference
        // parameter takes null or an instance. For (int, string), a boxed 5 and null are accepted.
        if (type->klass->IsValueType() ? !UnboxAddress(argument, type->klass)
                                       : argument && !IsInstanceOf(argument, type->klass))
            return false;
    }
    return true;
}
}

Object* Activator::CreateInstance(Type* type)
{
    Class* klass = CreatableClass(type);
    // A value type needs no constructor: its default is all zero bytes, boxed.
    if (klass->IsValueType())
    {
        // At least one byte is reserved, so data() gives a usable pointer even for a size of 0.
        std::vector<unsigned char> zero(size_t(klass->valueSize > 0 ? klass->valueSize : 1), 0);
        return Box(klass, zero.data());
    }
    // For a class, the null array makes the other overload look for a constructor without
    // parameters.
    return CreateInstance(type, nullptr);
}

// Runs the first constructor in the class's method order that accepts the arguments. There is no
// ranking of closer matches, so with constructors taking object and string, a string goes to
// whichever comes first.
Object* Activator::CreateInstance(Type* type, ArrayOf<Object*>* arguments)
{
    Class* klass = CreatableClass(type);
    for (const ScriptRuntime::MethodInfo* method : klass->methods)
    {
        // The name test keeps out the static constructor, which has the same flag.
        if (!(method->flags & kMethodRTSpecialName) || std::strcmp(method->name, ".ctor") != 0 ||
            !Accepts(method, arguments))
            continue;
        // The object exists before its constructor runs and is passed to it as the target. If the
        // constructor throws, the exception goes on to the caller and the object is not returned.
        Object* object = AllocateObject(klass);
        Exception* exception = nullptr;
        InvokeBoxed(method, object, arguments ? arguments->Data() : nullptr, arguments ? arguments->get_Length() : 0,
                    &exception);
        if (exception)
            Throw(exception);
        return object;
    }
    // Reached when no constructor accepted the arguments; the message depends on whether there
    // were any.
    if (!arguments || arguments->get_Length() == 0)
        RaiseMissingMethodException("No parameterless constructor defined for this object.");
    const std::string message = std::string("Constructor on type '") + GetClassFullName(klass) + "' not found.";
    RaiseMissingMethodException(message.c_str());
}

}

SCRIPT_DEFINE_FLAGS_ENUM_TABLE(System::Reflection, BindingFlags, "System.Reflection", "BindingFlags",
                               ScriptRuntime::GetCorlibImage, ORRIN_ENUM_BindingFlags)

SCRIPT_DEFINE_ABSTRACT_CLASS(System::Reflection::MemberInfo, System::Object, "System.Reflection", "MemberInfo",
                             ScriptRuntime::GetCorlibImage)
{
    // Registered on the base class, since get_Name and get_DeclaringType sort out the kind of
    // member themselves.
    builder.Method<&System::Reflection::MemberInfo::get_Name>("get_Name");
    builder.Method<&System::Reflection::MemberInfo::get_DeclaringType>("get_DeclaringType");
}

SCRIPT_DEFINE_CLASS(System::Reflection::ParameterInfo, System::Object, "System.Reflection", "ParameterInfo",
                    ScriptRuntime::GetCorlibImage)
{
    using System::Reflection::ParameterInfo;
    builder.Method<&ParameterInfo::get_ParameterType>("get_ParameterType");
    builder.Method<&ParameterInfo::get_Position>("get_Position");
    builder.Method<&ParameterInfo::get_Name>("get_Name");
    builder.Method<&ParameterInfo::get_IsOut>("get_IsOut");
    builder.Method<&ParameterInfo::get_IsIn>("get_IsIn");
}

SCRIPT_DEFINE_ABSTRACT_CLASS(System::Reflection::MethodBase, System::Reflection::MemberInfo, "System.Reflection",
                             "MethodBase", ScriptRuntime::GetCorlibImage)
{
    using System::Reflection::MethodBase;
    // The cached array is a script object and is declared as a field; the pointer to the native
    // record is not.
    builder.Field<&MethodBase::m_Parameters>("_parameters", kFieldPrivate);
    builder.Method<&MethodBase::GetParameters>("GetParameters");
    builder.Method<&MethodBase::get_IsStatic>("get_IsStatic");
    builder.Method<&MethodBase::get_IsPublic>("get_IsPublic");
    builder.Method<&MethodBase::get_IsPrivate>("get_IsPrivate");
    builder.Method<&MethodBase::get_IsVirtual>("get_IsVirtual");
    builder.Method<&MethodBase::get_IsAbstract>("get_IsAbstract");
    builder.Method<&MethodBase::get_IsConstructor>("get_IsConstructor");
    builder.Method<&MethodBase::get_IsGenericMethodDefinition>("get_IsGenericMethodDefinition");
    // A C++ function type carries no parameter names, so the script names are given here, in
    // order.
    builder.Method<&MethodBase::Invoke>("Invoke").Parameters({"obj", "parameters"});
}

SCRIPT_DEFINE_CLASS(System::Reflection::MethodInfo, System::Reflection::MethodBase, "System.Reflection", "MethodInfo",
                    ScriptRuntime::GetCorlibImage)
{
    builder.Method<&System::Reflection::MethodInfo::get_ReturnType>("get_ReturnType");
    builder.Method<&System::Reflection::MethodInfo::MakeGenericMethod>("MakeGenericMethod");
}

SCRIPT_DEFINE_CLASS(System::Reflection::FieldInfo, System::Reflection::MemberInfo, "System.Reflection", "FieldInfo",
                    ScriptRuntime::GetCorlibImage)
{
    using System::Reflection::FieldInfo;
    builder.Method<&FieldInfo::get_FieldType>("get_FieldType");
    builder.Method<&FieldInfo::get_IsStatic>("get_IsStatic");
    builder.Method<&FieldInfo::get_IsPublic>("get_IsPublic");
    builder.Method<&FieldInfo::get_IsPrivate>("get_IsPrivate");
    builder.Method<&FieldInfo::get_IsInitOnly>("get_IsInitOnly");
    builder.Method<&FieldInfo::get_IsLiteral>("get_IsLiteral");
    builder.Method<&FieldInfo::GetValue>("GetValue").Parameters({"obj"});
    builder.Method<&FieldInfo::SetValue>("SetValue").Parameters({"obj", "value"});
}

SCRIPT_DEFINE_CLASS(System::Reflection::PropertyInfo, System::Reflection::MemberInfo, "System.Reflection",
                    "PropertyInfo", ScriptRuntime::GetCorlibImage)
{
    using System::Object;
    using System::Reflection::PropertyInfo;
    using Index = ArrayOf<Object*>*;
    // The name is the one script object a property holds; its class and accessors are native
    // pointers and are not declared.
    builder.Field<&PropertyInfo::m_Name>("_name", kFieldPrivate);
    builder.Method<&PropertyInfo::get_PropertyType>("get_PropertyType");
    builder.Method<&PropertyInfo::get_CanRead>("get_CanRead");
    builder.Method<&PropertyInfo::get_CanWrite>("get_CanWrite");
    builder.Method<&PropertyInfo::GetGetMethod>("GetGetMethod");
    builder.Method<&PropertyInfo::GetSetMethod>("GetSetMethod");
    // GetValue and SetValue exist with and without index values, so each cast selects the overload
    // to bind.
    builder.Method<static_cast<Object* (PropertyInfo::*)(Object*)>(&PropertyInfo::GetValue)>("GetValue");
    builder.Method<static_cast<Object* (PropertyInfo::*)(Object*, Index)>(&PropertyInfo::GetValue)>("GetValue");
    builder.Method<static_cast<void (PropertyInfo::*)(Object*, Object*)>(&PropertyInfo::SetValue)>("SetValue");
    builder.Method<static_cast<void (PropertyInfo::*)(Object*, Object*, Index)>(&PropertyInfo::SetValue)>("SetValue");
}

SCRIPT_DEFINE_CLASS(System::Reflection::Assembly, System::Object, "System.Reflection", "Assembly",
                    ScriptRuntime::GetCorlibImage)
{
    using System::Reflection::Assembly;
    // Marked as not serialized, because a native pointer means nothing outside the running
    // process.
    builder.Field<&Assembly::m_Image>("_image", kFieldPrivate | kFieldNotSerialized);
    builder.Method<&Assembly::get_FullName>("get_FullName");
    builder.Method<&Assembly::GetTypes>("GetTypes");
    builder.Method<static_cast<System::Type* (Assembly::*)(System::String*)>(&Assembly::GetType)>("GetType");
}

SCRIPT_DEFINE_CLASS(System::AppDomain, System::Object, "System", "AppDomain", ScriptRuntime::GetCorlibImage)
{
    using System::AppDomain;
    builder.StaticField<&AppDomain::s_Current>("current", kFieldPrivate);
    builder.Method<&AppDomain::get_CurrentDomain>("get_CurrentDomain");
    builder.Method<&AppDomain::GetAssemblies>("GetAssemblies");
}

// Abstract and sealed together are how metadata marks a static class: it can be neither created
// nor derived from.
SCRIPT_DEFINE_CLASS_FLAGS(System::Activator, System::Object, "System", "Activator", ScriptRuntime::GetCorlibImage,
                          kTypePublic | kTypeAbstract | kTypeSealed)
{
    using System::Activator;
    // CreateInstance is static, so the casts are to plain function pointers, not member pointers.
    builder.Method<static_cast<System::Object* (*)(System::Type*)>(&Activator::CreateInstance)>("CreateInstance");
    builder.Method<static_cast<System::Object* (*)(System::Type*, ArrayOf<System::Object*>*)>(
        &Activator::CreateInstance)>("CreateInstance");
}
