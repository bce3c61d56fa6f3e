#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"

#include <vector>

// Generic script classes: a C++ class template whose instantiations are the instances of one generic script
// class. The template names itself once and registers its members once, in a static DefineScriptClass that
// serves every instance:
//
//   template <class T>
//   class Pool : public System::Object
//   {
//       SCRIPT_GENERIC_CLASS(Pool, "Game", "Pool", GameImage, System::Object)
//   public:
//       static void DefineScriptClass(ScriptRuntime::ClassBuilder<Pool>& builder)
//       {
//           builder.template Field<&Pool::m_Items>("m_Items");
//           builder.template Method<&Pool::Take>("Take");
//       }
//       ...
//   };
//
// Pool<int32_t> is then the class "Game.Pool`1" with the argument System.Int32. The generic definition is filed in
// the image (lookups by name and the image's type list see it); instances are reached through their C++ type
// or through FindGenericInstance. Interfaces use SCRIPT_GENERIC_INTERFACE, value structs SCRIPT_GENERIC_STRUCT.

namespace ScriptRuntime
{

template <class C>
struct GenericArgumentsOf;
template <template <class...> class G, class... A>
struct GenericArgumentsOf<G<A...>>
{
    static std::vector<Class*> Get() { return {ClassOf<A>()...}; }
};

// The definition class "Name`N" of the image, made on first use. `like` gives the kind (interface, value type).
Class* GetGenericDefinition(Image* (*image)(), const char* nameSpace, const char* name, Class* parent,
                            uint32_t flags, uint32_t traits);
// Declares the instance over the argument classes: `declaration.name` is the base name, without "`N". An
// instance made before for the same definition and arguments is returned again.
Class* DeclareGenericInstance(ClassDeclaration declaration, std::vector<Class*> arguments);
// The instance of a definition for these arguments; null when no C++ code made it (instances are compiled).
Class* FindGenericInstance(Class* definition, Class* const* arguments, int32_t count);

namespace Detail
{
template <class T>
void GenericDefineThunk(Class* klass)
{
    ClassBuilder<T> builder(klass);
    T::DefineScriptClass(builder);
}

// DeclareGenericInstance out of line, so that what each instance compiles is only the gathering of its
// argument classes (every file that names an instance compiles its declaration).
Class* DeclareGenericInstanceOf(const ClassDeclaration& declaration, Class* const* arguments, size_t count);

template <class C>
struct GenericInstanceDeclarer;
template <template <class...> class G, class... A>
struct GenericInstanceDeclarer<G<A...>>
{
    static Class* Declare(const ClassDeclaration& declaration)
    {
        Class* const arguments[] = {ClassOf<A>()...};
        return DeclareGenericInstanceOf(declaration, arguments, sizeof...(A));
    }
};
}

template <class T, class Parent>
Class* DeclareGenericReferenceClass(const char* nameSpace, const char* name, Image* (*image)(), uint32_t flags)
{
    ClassDeclaration declaration = ReferenceClassDeclaration<T, Parent>(nameSpace, name, image, flags);
    declaration.define = &Detail::GenericDefineThunk<T>;
    return Detail::GenericInstanceDeclarer<T>::Declare(declaration);
}

template <class T>
Class* DeclareGenericInterface(const char* nameSpace, const char* name, Image* (*image)())
{
    ClassDeclaration declaration = InterfaceDeclaration(nameSpace, name, image);
    declaration.define = &Detail::GenericDefineThunk<T>;
    return Detail::GenericInstanceDeclarer<T>::Declare(declaration);
}

template <class T>
Class* DeclareGenericValueClass(const char* nameSpace, const char* name, Image* (*image)())
{
    ClassDeclaration declaration = ValueClassDeclaration<T>(nameSpace, name, image, TypeKind::ValueType);
    declaration.flags |= kTypeSerializable;
    declaration.define = &Detail::GenericDefineThunk<T>;
    return Detail::GenericInstanceDeclarer<T>::Declare(declaration);
}

}

// Inside the body of a class template; the parent comes last (it may hold commas).
#define SCRIPT_GENERIC_CLASS_FLAGS(Type, Flags, Namespace, Name, ImageAccessor, ...)                            \
public:                                                                                                         \
    using ScriptSelf = Type;                                                                                    \
    static constexpr bool kScriptInterface = false;                                                             \
    static ::ScriptRuntime::Class* GetScriptClass()                                                             \
    {                                                                                                           \
        static ::ScriptRuntime::Class* const s_Class =                                                          \
            ::ScriptRuntime::DeclareGenericReferenceClass<Type, __VA_ARGS__>(Namespace, Name, &ImageAccessor, Flags); \
        return s_Class;                                                                                         \
    }                                                                                                           \
    template <class>                                                                                            \
    friend struct ::ScriptRuntime::ClassDefinition;                                                             \
                                                                                                                \
private:

#define SCRIPT_GENERIC_CLASS(Type, Namespace, Name, ImageAccessor, ...)                                         \
    SCRIPT_GENERIC_CLASS_FLAGS(Type, ::ScriptRuntime::kTypePublic, Namespace, Name, ImageAccessor, __VA_ARGS__)

#define SCRIPT_GENERIC_ABSTRACT_CLASS(Type, Namespace, Name, ImageAccessor, ...)                                \
    SCRIPT_GENERIC_CLASS_FLAGS(Type, ::ScriptRuntime::kTypePublic | ::ScriptRuntime::kTypeAbstract, Namespace,  \
                               Name, ImageAccessor, __VA_ARGS__)

// Inside the body of an interface template (an empty struct, like SCRIPT_INTERFACE).
#define SCRIPT_GENERIC_INTERFACE(Type, Namespace, Name, ImageAccessor)                                          \
public:                                                                                                         \
    using ScriptSelf = Type;                                                                                    \
    static constexpr bool kScriptInterface = true;                                                              \
    static ::ScriptRuntime::Class* GetScriptClass()                                                             \
    {                                                                                                           \
        static ::ScriptRuntime::Class* const s_Class =                                                          \
            ::ScriptRuntime::DeclareGenericInterface<Type>(Namespace, Name, &ImageAccessor);                    \
        return s_Class;                                                                                         \
    }                                                                                                           \
    ::System::Object* AsObject() { return reinterpret_cast<::System::Object*>(this); }

// Inside the body of a value struct template.
#define SCRIPT_GENERIC_STRUCT(Type, Namespace, Name, ImageAccessor)                                             \
    using ScriptSelf = Type;                                                                                    \
    static ::ScriptRuntime::Class* GetScriptClass()                                                             \
    {                                                                                                           \
        static ::ScriptRuntime::Class* const s_Class =                                                          \
            ::ScriptRuntime::DeclareGenericValueClass<Type>(Namespace, Name, &ImageAccessor);                   \
        return s_Class;                                                                                         \
    }
