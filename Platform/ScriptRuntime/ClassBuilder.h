#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ImageMember.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Metadata.h"

#include <cstring>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <utility>

// The macro vocabulary that registers a C++ class with the runtime, next to the class's code:
//
//   SCRIPT_DEFINE_CLASS(Game::Player, OrrinEngine::ScriptBehaviour, "Game", "Player", GameImage)
//   {
//       SCRIPT_FIELD(score);
//       SCRIPT_METHOD(Jump);
//       builder.Override<&Game::Player::ToStringOverride>("ToString");
//       builder.Attribute<OrrinEngine::RangeAttribute>(0.f, 1.f);
//   }
//
// The definition body runs once, when the class is first used; it is written at global scope. Parameter and
// return types come from the C++ signature (see TypeOf); value-type results are boxed by the invoker. A class
// gets its parameterless constructor without a line of its own, and a base class may name members that each
// subclass registers by name when it declares them (the engine's base classes do so for the receivers of engine
// messages, see DefineImplicitMembers). Platform/ScriptRuntime/README.md shows a whole class.

namespace ScriptRuntime
{

template <class T>
class ClassBuilder;

template <class T>
struct ClassDefinition
{
    static void Define(ClassBuilder<T>& builder);
};

struct ClassDeclaration
{
    const char* nameSpace = "";
    const char* name = nullptr;
    Image* (*image)() = nullptr;
    Class* parent = nullptr;
    uint32_t flags = kTypePublic;
    uint32_t traits = 0;
    int32_t instanceSize = 0;
    int32_t valueSize = -1;
    int32_t elementSize = sizeof(void*);
    TypeKind kind = TypeKind::Class;
    Class* elementClass = nullptr;
    void (*define)(Class*) = nullptr;
};
// Makes the class record and files it in its image; its members come when it is made ready.
Class* DeclareClass(const ClassDeclaration& declaration);

// The invoker of a generic method definition: raises System.InvalidOperationException.
System::Object* InvokeOpenGenericMethod(const MethodInfo* method, System::Object* target, void** arguments);
// The definition that a generic method instance just registered in the class belongs to; a metadata error when
// there is none.
MethodInfo* FindGenericDefinition(Class* klass, const MethodInfo* instance);

// Storage for member records (kept for the life of the process).
MethodInfo* NewMethodRecord(Class* declaringClass, const char* name, uint16_t flags, int32_t parameterCount);
FieldInfo* NewFieldRecord(Class* parent, const char* name, uint16_t flags);
// Whether the class itself registered a method of that name (any parameter count when it is negative).
bool DeclaresMethod(Class* klass, const char* name, int32_t parameterCount);
// Raises a fatal registration error (a mistake in the program's metadata, found when a class is made ready).
[[noreturn]] void MetadataError(Class* klass, const char* member, const char* problem);

namespace Detail
{

template <class T>
void DefineThunk(Class* klass)
{
    ClassBuilder<T> builder(klass);
    ClassDefinition<T>::Define(builder);
    builder.DefineImplicitMembers();
}

template <class M>
struct MemberPointerClass;
template <class C, class M>
struct MemberPointerClass<M C::*>
{
    using Type = C;
};

// A `const Ref<T>&` or `Ref<T>&&` parameter would be passed by address, where callers pass the pointer itself.
template <class A>
constexpr bool kPassedLikeItsType = !(IsRefType<std::remove_cvref_t<A>> &&
                                      (std::is_rvalue_reference_v<A> ||
                                       (std::is_lvalue_reference_v<A> && std::is_const_v<std::remove_reference_t<A>>)));

template <class T>
RuntimeType* TypeGetter()
{
    return TypeOf<T>();
}

template <class C>
unsigned char* LayoutProbe()
{
    alignas(C) static unsigned char s_Storage[sizeof(C)];
    return s_Storage;
}

template <class C, class M>
int32_t MemberOffset(M C::*member)
{
    unsigned char* base = LayoutProbe<C>();
    C* probe = reinterpret_cast<C*>(base);
    return int32_t(reinterpret_cast<unsigned char*>(&(probe->*member)) - base);
}

// The offset in T of a member that T declares or inherits from a C++ base that is not a script class.
template <class T, class C, class M>
int32_t MemberOffsetIn(M C::*member)
{
    unsigned char* base = LayoutProbe<T>();
    T* probe = reinterpret_cast<T*>(base);
    return int32_t(reinterpret_cast<unsigned char*>(&(probe->*member)) - base);
}

template <class C>
C* SelfFrom(System::Object* target)
{
    if constexpr (ScriptReferenceType<C>)
        return reinterpret_cast<C*>(target);
    else
        return reinterpret_cast<C*>(reinterpret_cast<char*>(target) + kObjectHeaderSize);
}

template <class A>
decltype(auto) ArgumentFrom(void* pointer)
{
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_lvalue_reference_v<A>)
        return *static_cast<std::remove_reference_t<A>*>(pointer);
    else if constexpr (IsRefType<D>)
        return D(static_cast<typename RefElement<D>::Type*>(pointer));
    else if constexpr (std::is_pointer_v<D> && IsScriptType<std::remove_cv_t<std::remove_pointer_t<D>>>)
        return static_cast<D>(pointer); // a script object, or the address of a by-reference value
    else
        return *static_cast<D*>(pointer);
}

template <class R>
System::Object* ResultToObject(const R& value)
{
    using D = std::remove_cvref_t<R>;
    if constexpr (requires(const D& v) { ScriptObjectOf(v); })
        return ScriptObjectOf(value); // wrappers of script objects (enumerators)
    else if constexpr (IsRefType<D>)
        return reinterpret_cast<System::Object*>(value.Get());
    else if constexpr (std::is_pointer_v<D> && ScriptReferenceType<std::remove_cv_t<std::remove_pointer_t<D>>>)
        return reinterpret_cast<System::Object*>(value);
    else
        return Box(ClassOf<D>(), &value);
}

template <auto Fn, class Traits, class Sequence>
struct MethodGlue;

template <auto Fn, class Traits, size_t... I>
struct MethodGlue<Fn, Traits, std::index_sequence<I...>>
{
    using Arguments = typename Traits::Arguments;
    using R = typename Traits::Return;

    // A member function's invoker calls its thunk, which the compiler may not inline: the method's body is then
    // inlined into one of the two at most, which halves the code every registered method costs.
    static System::Object* Invoke(const MethodInfo*, System::Object* target, void** arguments)
    {
        (void)arguments;
        (void)target;
        if constexpr (Traits::kIsMember)
        {
            if constexpr (std::is_void_v<R>)
            {
                Thunk(target, ArgumentFrom<std::tuple_element_t<I, Arguments>>(arguments[I])...);
                return nullptr;
            }
            else
                return ResultToObject<R>(Thunk(target, ArgumentFrom<std::tuple_element_t<I, Arguments>>(arguments[I])...));
        }
        else
        {
            if constexpr (std::is_void_v<R>)
            {
                Fn(ArgumentFrom<std::tuple_element_t<I, Arguments>>(arguments[I])...);
                return nullptr;
            }
            else
                return ResultToObject<R>(Fn(ArgumentFrom<std::tuple_element_t<I, Arguments>>(arguments[I])...));
        }
    }

    [[gnu::noinline]] static R Thunk(System::Object* self, std::tuple_element_t<I, Arguments>... arguments)
    {
        return (SelfFrom<typename Traits::Class>(self)->*Fn)(
            std::forward<std::tuple_element_t<I, Arguments>>(arguments)...);
    }

    static void* MethodPointer()
    {
        if constexpr (Traits::kIsMember)
            return reinterpret_cast<void*>(&Thunk);
        else
            return reinterpret_cast<void*>(Fn);
    }
};

// A free function whose first parameter is the instance (used for value types and shared helpers).
template <auto Fn, class Self, class Rest, class Sequence>
struct InstanceFunctionGlue;

template <auto Fn, class Self, class... A, size_t... I>
struct InstanceFunctionGlue<Fn, Self, std::tuple<A...>, std::index_sequence<I...>>
{
    using R = typename FunctionTraits<decltype(Fn)>::Return;
    using C = std::remove_pointer_t<Self>;

    static System::Object* Invoke(const MethodInfo*, System::Object* target, void** arguments)
    {
        (void)arguments;
        if constexpr (std::is_void_v<R>)
        {
            Thunk(target, ArgumentFrom<A>(arguments[I])...);
            return nullptr;
        }
        else
            return ResultToObject<R>(Thunk(target, ArgumentFrom<A>(arguments[I])...));
    }
    // Not inlined, as MethodGlue's.
    [[gnu::noinline]] static R Thunk(System::Object* self, A... arguments)
    {
        return Fn(SelfFrom<C>(self), std::forward<A>(arguments)...);
    }
};

template <class T, class Sequence, class... A>
struct ConstructorGlue;

template <class T, size_t... I, class... A>
struct ConstructorGlue<T, std::index_sequence<I...>, A...>
{
    // The object was made without a constructor and may already be bound to its engine object: a parameterless
    // constructor default-initialises, so members without an initialiser keep what they hold (value-initialising
    // a class without a user-provided constructor would zero all of it first).
    template <class... B>
    static void Construct(System::Object* target, B&&... arguments)
    {
        Class* outer = t_ConstructingClass;
        t_ConstructingClass = target->GetClass();
        // A value type's fields start after the box's header.
        void* storage = static_cast<void*>(SelfFrom<T>(target));
        if constexpr (sizeof...(B) == 0)
            ::new (storage) T;
        else
            ::new (storage) T(std::forward<B>(arguments)...);
        t_ConstructingClass = outer;
    }
    static System::Object* Invoke(const MethodInfo*, System::Object* target, void** arguments)
    {
        (void)arguments;
        Thunk(target, ArgumentFrom<A>(arguments[I])...);
        return nullptr;
    }
    // Not inlined, as MethodGlue's.
    [[gnu::noinline]] static void Thunk(System::Object* self, A... arguments)
    {
        Construct(self, std::forward<A>(arguments)...);
    }
};

template <class A, class Tuple, size_t... I>
System::Object* CreateAttribute(const void* state, std::index_sequence<I...>)
{
    const Tuple& arguments = *static_cast<const Tuple*>(state);
    return reinterpret_cast<System::Object*>(New<A>(std::get<I>(arguments)...));
}

template <class Signature>
struct SignatureTypes;
template <class R, class... A>
struct SignatureTypes<R(A...)>
{
    static_assert((kPassedLikeItsType<A> && ...), "take a Ref<T> parameter by value (or as Ref<T>& for out)");
    static constexpr int kArity = sizeof...(A);
    static void Fill(MethodInfo* method)
    {
        method->returnTypeGetter = &TypeGetter<R>;
        RuntimeType* (*getters[sizeof...(A) + 1])() = {&TypeGetter<A>..., nullptr};
        for (int i = 0; i < kArity; ++i)
            method->parameters[i].typeGetter = getters[i];
    }
};

}

// Chains attributes onto the member just registered, and names a method's parameters.
class MemberBuilder
{
public:
    explicit MemberBuilder(std::vector<AttributeInfo>* attributes, MethodInfo* method = nullptr)
        : m_Attributes(attributes), m_Method(method)
    {
    }
    // One name per parameter, in order; "out name" marks an out parameter and "in name" an in one.
    MemberBuilder& Parameters(std::initializer_list<const char*> names)
    {
        if (!m_Method || int32_t(names.size()) != m_Method->parameterCount)
            MetadataError(m_Method ? m_Method->declaringClass : nullptr, m_Method ? m_Method->name : nullptr,
                          "the parameter names do not match the method's parameters");
        int32_t i = 0;
        for (const char* name : names)
        {
            ParameterInfo& parameter = m_Method->parameters[i++];
            if (std::strncmp(name, "out ", 4) == 0)
            {
                parameter.attributes |= kParameterOut;
                name += 4;
            }
            else if (std::strncmp(name, "in ", 3) == 0)
            {
                parameter.attributes |= kParameterIn;
                name += 3;
            }
            parameter.name = name;
        }
        return *this;
    }
    template <class A, class... Arguments>
    MemberBuilder& Attribute(Arguments... arguments)
    {
        using Tuple = std::tuple<Arguments...>;
        AttributeInfo info;
        info.attributeClass = ClassOf<A>();
        info.state = NewPermanent<Tuple>(arguments...);
        info.create = [](const void* state) {
            return Detail::CreateAttribute<A, Tuple>(state, std::index_sequence_for<Arguments...>{});
        };
        m_Attributes->push_back(info);
        return *this;
    }

private:
    std::vector<AttributeInfo>* m_Attributes;
    MethodInfo* m_Method;
};

template <class T>
class ClassBuilder
{
public:
    using Self = T;

    explicit ClassBuilder(Class* klass) : m_Class(klass) {}
    Class* GetClass() const { return m_Class; }
    void AddFlags(uint32_t typeAttributes) { m_Class->flags |= typeAttributes; }

    template <class I>
    void Implements()
    {
        static_assert(Detail::IsScriptInterface<I>, "Implements takes an interface type");
        // An interface may name a base interface it does not derive from in C++ (that is how two interfaces
        // share a base); a class derives from every interface it implements, so a T* is an I*.
        static_assert(Detail::IsScriptInterface<T> || !ScriptReferenceType<T> || std::is_base_of_v<I, T>,
                      "a class derives in C++ from each interface it implements");
        if constexpr (ScriptReferenceType<T> && std::is_base_of_v<I, T>)
        {
            // Interfaces are empty bases at offset 0, so a T* is also a valid interface pointer.
            unsigned char* base = Detail::LayoutProbe<T>();
            if (reinterpret_cast<unsigned char*>(static_cast<I*>(reinterpret_cast<T*>(base))) != base)
                MetadataError(m_Class, ClassOf<I>()->name,
                              "the interface base is not at offset 0: two C++ bases of the class share an interface "
                              "base (a diamond). Derive interface structs from no other interface and name their "
                              "base interfaces with Implements in the interface's own definition.");
        }
        m_Class->interfaces.push_back(ClassOf<I>());
    }

    template <auto Member>
    MemberBuilder Field(const char* name, uint16_t flags = kFieldPublic)
    {
        static_assert(std::is_base_of_v<typename Detail::MemberPointerClass<decltype(Member)>::Type, T>,
                      "the field is not a member of this class or of one of its bases");
        using M = std::remove_cvref_t<decltype(std::declval<T&>().*Member)>;
        FieldInfo* field = NewFieldRecord(m_Class, name, uint16_t(flags & ~kFieldStatic));
        field->offset = Detail::MemberOffsetIn<T>(Member) + (ScriptReferenceType<T> ? 0 : kObjectHeaderSize);
        field->typeGetter = &Detail::TypeGetter<M>;
        return MemberBuilder(&field->attributes);
    }

    template <auto Address>
    MemberBuilder StaticField(const char* name, uint16_t flags = kFieldPublic)
    {
        using M = std::remove_cvref_t<decltype(*Address)>;
        FieldInfo* field = NewFieldRecord(m_Class, name, uint16_t(flags | kFieldStatic));
        field->staticAddress = const_cast<void*>(static_cast<const volatile void*>(Address));
        field->typeGetter = &Detail::TypeGetter<M>;
        return MemberBuilder(&field->attributes);
    }

    // A field of type ScriptRuntime::Event<D>: registered as the delegate field it holds.
    template <auto Member>
    MemberBuilder EventField(const char* name, uint16_t flags = kFieldPrivate)
    {
        using E = std::remove_cvref_t<decltype(std::declval<T&>().*Member)>;
        using D = std::remove_pointer_t<decltype(E::handlers)>;
        FieldInfo* field = NewFieldRecord(m_Class, name, uint16_t(flags & ~kFieldStatic));
        field->offset = Detail::MemberOffset(Member) + (ScriptReferenceType<T> ? 0 : kObjectHeaderSize);
        field->typeGetter = &Detail::TypeGetter<D*>;
        return MemberBuilder(&field->attributes);
    }

    // A literal (const) field; enums list their values this way.
    template <class V>
    MemberBuilder Constant(const char* name, V value, uint16_t flags = kFieldPublic)
    {
        FieldInfo* field = NewFieldRecord(m_Class, name, uint16_t(flags | kFieldStatic | kFieldLiteral));
        field->literalValue = NewPermanent<V>(value);
        field->staticAddress = const_cast<void*>(field->literalValue);
        field->typeGetter = &Detail::TypeGetter<V>;
        return MemberBuilder(&field->attributes);
    }

    // A method; a member function is an instance method, a free function a static one.
    template <auto Fn>
    MemberBuilder Method(const char* name, uint16_t flags = kMethodPublic)
    {
        using Traits = FunctionTraits<decltype(Fn)>;
        if constexpr (Traits::kIsMember)
            static_assert(std::is_base_of_v<typename Traits::Class, T>,
                          "the method is not a member of this class or of one of its bases");
        using Glue = Detail::MethodGlue<Fn, Traits, std::make_index_sequence<Traits::kArity>>;
        if constexpr (!Traits::kIsMember)
            flags |= kMethodStatic;
        MethodInfo* method = NewMethodRecord(m_Class, name, flags, Traits::kArity);
        FillSignature<typename Traits::Return>(method, static_cast<typename Traits::Arguments*>(nullptr));
        method->invoker = &Glue::Invoke;
        method->methodPointer = Glue::MethodPointer();
        MethodRecordOf<Fn>::info = method;
        return MemberBuilder(&method->attributes, method);
    }

    // An instance method written as a free function taking the instance first: R F(T* self, A...).
    template <auto Fn>
    MemberBuilder InstanceFunction(const char* name, uint16_t flags = kMethodPublic)
    {
        using Traits = FunctionTraits<decltype(Fn)>;
        using All = typename Traits::Arguments;
        using SelfType = std::tuple_element_t<0, All>;
        using Rest = decltype(DropFirst(static_cast<All*>(nullptr)));
        using Glue = Detail::InstanceFunctionGlue<Fn, SelfType, Rest, std::make_index_sequence<Traits::kArity - 1>>;
        MethodInfo* method = NewMethodRecord(m_Class, name, flags, Traits::kArity - 1);
        FillSignature<typename Traits::Return>(method, static_cast<Rest*>(nullptr));
        method->invoker = &Glue::Invoke;
        method->methodPointer = reinterpret_cast<void*>(&Glue::Thunk);
        MethodRecordOf<Fn>::info = method;
        return MemberBuilder(&method->attributes, method);
    }

    // A virtual method with a slot of its own; subclasses override it by name and parameter count.
    template <auto Fn>
    MemberBuilder Virtual(const char* name, uint16_t flags = kMethodPublic)
    {
        return Method<Fn>(name, uint16_t(flags | kMethodVirtual | kMethodNewSlot));
    }
    template <auto Fn>
    MemberBuilder Override(const char* name, uint16_t flags = kMethodPublic)
    {
        return Method<Fn>(name, uint16_t(flags | kMethodVirtual));
    }
    template <auto Fn>
    MemberBuilder OverrideFunction(const char* name, uint16_t flags = kMethodPublic)
    {
        return InstanceFunction<Fn>(name, uint16_t(flags | kMethodVirtual));
    }

    // A method without a body: interface members and abstract methods. Signature: R(A...).
    template <class Signature>
    MemberBuilder AbstractMethod(const char* name, uint16_t flags = kMethodPublic)
    {
        MethodInfo* method = NewMethodRecord(m_Class, name,
                                             uint16_t(flags | kMethodVirtual | kMethodAbstract | kMethodNewSlot),
                                             Detail::SignatureTypes<Signature>::kArity);
        Detail::SignatureTypes<Signature>::Fill(method);
        return MemberBuilder(&method->attributes, method);
    }

    // A generic method definition with `genericParameterCount` type parameters; Signature is R(A...) with the
    // type parameters written as System::Object*. It has no body: lookups by name pass it over and invoking it
    // raises System.InvalidOperationException. Its instances follow it, registered with GenericInstance.
    template <class Signature>
    MemberBuilder GenericMethod(const char* name, int32_t genericParameterCount, uint16_t flags = kMethodPublic)
    {
        MethodInfo* method = NewMethodRecord(m_Class, name, flags, Detail::SignatureTypes<Signature>::kArity);
        Detail::SignatureTypes<Signature>::Fill(method);
        method->genericDefinition = true;
        method->genericParameterCount = genericParameterCount;
        method->invoker = &InvokeOpenGenericMethod;
        return MemberBuilder(&method->attributes, method);
    }

    // The instance of the generic method `name` for the type arguments G... (Fn is the compiled instance); the
    // definition must be registered before it, with as many type parameters and parameters.
    template <auto Fn, class... G>
    MemberBuilder GenericInstance(const char* name, uint16_t flags = kMethodPublic)
    {
        MemberBuilder member = Method<Fn>(name, flags);
        MethodInfo* method = m_Class->methods.back();
        method->genericArguments = {ClassOf<G>()...};
        method->genericMethodDefinition = FindGenericDefinition(m_Class, method);
        return member;
    }

    // The ".ctor" taking A...; runs T's C++ constructor on an object made without one.
    template <class... A>
    MemberBuilder Constructor(uint16_t flags = kMethodPublic)
    {
        using Glue = Detail::ConstructorGlue<T, std::index_sequence_for<A...>, A...>;
        MethodInfo* method = NewMethodRecord(m_Class, ".ctor", uint16_t(flags | kMethodSpecialName | kMethodRTSpecialName),
                                             int32_t(sizeof...(A)));
        FillSignature<void>(method, static_cast<std::tuple<A...>*>(nullptr));
        method->invoker = &Glue::Invoke;
        method->methodPointer = reinterpret_cast<void*>(&Glue::Thunk);
        return MemberBuilder(&method->attributes, method);
    }

    template <class A, class... Arguments>
    MemberBuilder Attribute(Arguments... arguments)
    {
        MemberBuilder member(&m_Class->attributes);
        member.template Attribute<A>(arguments...);
        return member;
    }

    // Registers the member function under its name unless the class registered a method of that name itself.
    // Only a member declared by this very class counts: an inherited one belongs to its own class's metadata.
    template <auto Fn>
    void ImplicitMethod(const char* name)
    {
        using Traits = FunctionTraits<decltype(Fn)>;
        if constexpr (Traits::kIsMember)
            if constexpr (std::is_same_v<typename Traits::Class, T>)
                if (!DeclaresMethod(m_Class, name, -1))
                    Method<Fn>(name);
    }

    // Runs after the class's own definition: the parameterless constructor, then what the bases ask of every
    // subclass through a static `template <class C> DefineImplicitMembers(ClassBuilder<C>&)`. Such a base names
    // the members through a specialisation of MemberAccess, which every script class befriends, so private
    // members count too.
    void DefineImplicitMembers()
    {
        if constexpr (ScriptReferenceType<T> && !Detail::IsScriptInterface<T> && std::is_default_constructible_v<T>)
            if (!DeclaresMethod(m_Class, ".ctor", 0))
                Constructor<>();
        if constexpr (requires(ClassBuilder<T>& self) { T::template DefineImplicitMembers<T>(self); })
            T::template DefineImplicitMembers<T>(*this);
    }

private:
    template <class First, class... Rest>
    static std::tuple<Rest...> DropFirst(std::tuple<First, Rest...>*);

    template <class R, class... A>
    static void FillSignature(MethodInfo* method, std::tuple<A...>*)
    {
        Detail::SignatureTypes<R(A...)>::Fill(method);
    }

    Class* m_Class;
};

namespace Detail
{
template <class T>
constexpr int32_t BoxedSize()
{
    constexpr size_t kAlign = alignof(T) > sizeof(void*) ? alignof(T) : sizeof(void*);
    return int32_t((kObjectHeaderSize + sizeof(T) + kAlign - 1) / kAlign * kAlign);
}

template <class T>
Class* ParentClassOf()
{
    if constexpr (std::is_void_v<T>)
        return nullptr;
    else
        return ClassOf<T>();
}
}

// The declarations of a reference class (Parent is `void` only for System.Object itself), an interface and a
// value class, shared by plain and generic classes.
template <class T, class Parent>
ClassDeclaration ReferenceClassDeclaration(const char* nameSpace, const char* name, Image* (*image)(), uint32_t flags,
                                           TypeKind kind = TypeKind::Class)
{
    static_assert(std::is_void_v<Parent> || std::is_base_of_v<Parent, T>, "the parent must be a C++ base");
    ClassDeclaration declaration;
    declaration.nameSpace = nameSpace;
    declaration.name = name;
    declaration.image = image;
    declaration.parent = Detail::ParentClassOf<Parent>();
    declaration.flags = flags;
    declaration.instanceSize = int32_t(sizeof(T));
    declaration.kind = kind;
    return declaration;
}

inline ClassDeclaration InterfaceDeclaration(const char* nameSpace, const char* name, Image* (*image)())
{
    ClassDeclaration declaration;
    declaration.nameSpace = nameSpace;
    declaration.name = name;
    declaration.image = image;
    declaration.flags = kTypePublic | kTypeInterface | kTypeAbstract;
    declaration.traits = kClassInterface;
    return declaration;
}

Class* GetValueTypeClass();
Class* GetEnumBaseClass();

template <class T>
ClassDeclaration ValueClassDeclaration(const char* nameSpace, const char* name, Image* (*image)(), TypeKind kind,
                                       uint32_t traits = 0)
{
    ClassDeclaration declaration;
    declaration.nameSpace = nameSpace;
    declaration.name = name;
    declaration.image = image;
    declaration.flags = kTypePublic | kTypeSealed;
    declaration.traits = kClassValueType | traits;
    declaration.instanceSize = Detail::BoxedSize<T>();
    declaration.valueSize = int32_t(sizeof(T));
    declaration.elementSize = int32_t(sizeof(T));
    declaration.kind = kind;
    if constexpr (std::is_enum_v<T>)
    {
        declaration.traits |= kClassEnum;
        declaration.parent = GetEnumBaseClass();
        declaration.elementClass = ClassOf<std::underlying_type_t<T>>();
    }
    else
        declaration.parent = GetValueTypeClass();
    return declaration;
}

template <class T, class Parent>
Class* DeclareReferenceClass(const char* nameSpace, const char* name, Image* (*image)(), uint32_t flags,
                             TypeKind kind = TypeKind::Class)
{
    ClassDeclaration declaration = ReferenceClassDeclaration<T, Parent>(nameSpace, name, image, flags, kind);
    declaration.define = &Detail::DefineThunk<T>;
    return DeclareClass(declaration);
}

template <class T>
Class* DeclareInterface(const char* nameSpace, const char* name, Image* (*image)())
{
    ClassDeclaration declaration = InterfaceDeclaration(nameSpace, name, image);
    declaration.define = &Detail::DefineThunk<T>;
    return DeclareClass(declaration);
}

template <class T>
Class* DeclareValueClass(const char* nameSpace, const char* name, Image* (*image)(), TypeKind kind,
                         uint32_t traits = 0)
{
    ClassDeclaration declaration = ValueClassDeclaration<T>(nameSpace, name, image, kind, traits);
    declaration.define = &Detail::DefineThunk<T>;
    return DeclareClass(declaration);
}

}

// Definitions are written at global scope, followed by the body that registers the members.
#define SCRIPT_DEFINE_CLASS_FLAGS(Type, Parent, Namespace, Name, ImageAccessor, Flags)                          \
    ::ScriptRuntime::Class* Type::GetScriptClass()                                                              \
    {                                                                                                           \
        static ::ScriptRuntime::Class* const s_Class =                                                          \
            ::ScriptRuntime::DeclareReferenceClass<Type, Parent>(Namespace, Name, &ImageAccessor, Flags);       \
        return s_Class;                                                                                         \
    }                                                                                                           \
    SCRIPT_IMAGE_MEMBER(ImageAccessor, Namespace, Name, &Type::GetScriptClass)                                  \
    template <>                                                                                                 \
    void ScriptRuntime::ClassDefinition<Type>::Define([[maybe_unused]] ScriptRuntime::ClassBuilder<Type>& builder)

#define SCRIPT_DEFINE_CLASS(Type, Parent, Namespace, Name, ImageAccessor) \
    SCRIPT_DEFINE_CLASS_FLAGS(Type, Parent, Namespace, Name, ImageAccessor, ::ScriptRuntime::kTypePublic)

#define SCRIPT_DEFINE_ABSTRACT_CLASS(Type, Parent, Namespace, Name, ImageAccessor)   \
    SCRIPT_DEFINE_CLASS_FLAGS(Type, Parent, Namespace, Name, ImageAccessor,          \
                              ::ScriptRuntime::kTypePublic | ::ScriptRuntime::kTypeAbstract)

#define SCRIPT_DEFINE_INTERFACE(Type, Namespace, Name, ImageAccessor)                                           \
    ::ScriptRuntime::Class* Type::GetScriptClass()                                                              \
    {                                                                                                           \
        static ::ScriptRuntime::Class* const s_Class =                                                          \
            ::ScriptRuntime::DeclareInterface<Type>(Namespace, Name, &ImageAccessor);                           \
        return s_Class;                                                                                         \
    }                                                                                                           \
    SCRIPT_IMAGE_MEMBER(ImageAccessor, Namespace, Name, &Type::GetScriptClass)                                  \
    template <>                                                                                                 \
    void ScriptRuntime::ClassDefinition<Type>::Define([[maybe_unused]] ScriptRuntime::ClassBuilder<Type>& builder)

// Value structs and enums: CppNamespace is the C++ namespace that holds Type (where SCRIPT_STRUCT declared it).
#define SCRIPT_DEFINE_STRUCT(CppNamespace, Type, Namespace, Name, ImageAccessor)                                \
    ::ScriptRuntime::Class* CppNamespace::ScriptClassOf(CppNamespace::Type*)                                    \
    {                                                                                                           \
        static ::ScriptRuntime::Class* const s_Class = ::ScriptRuntime::DeclareValueClass<CppNamespace::Type>(  \
            Namespace, Name, &ImageAccessor, ::ScriptRuntime::TypeKind::ValueType);                             \
        return s_Class;                                                                                         \
    }                                                                                                           \
    SCRIPT_IMAGE_MEMBER(ImageAccessor, Namespace, Name,                                                         \
                        [] { return CppNamespace::ScriptClassOf(static_cast<CppNamespace::Type*>(nullptr)); })  \
    template <>                                                                                                 \
    void ScriptRuntime::ClassDefinition<CppNamespace::Type>::Define(                                            \
        [[maybe_unused]] ScriptRuntime::ClassBuilder<CppNamespace::Type>& builder)

#define SCRIPT_DEFINE_ENUM(CppNamespace, Type, Namespace, Name, ImageAccessor) \
    SCRIPT_DEFINE_STRUCT(CppNamespace, Type, Namespace, Name, ImageAccessor)

// Inside a definition body: a field or method registered under its own C++ name, written once. Further
// arguments are the flags.
#define SCRIPT_FIELD(Member, ...)                                                                               \
    builder.Field<&std::remove_reference_t<decltype(builder)>::Self::Member>(#Member __VA_OPT__(, ) __VA_ARGS__)
#define SCRIPT_METHOD(Member, ...)                                                                              \
    builder.Method<&std::remove_reference_t<decltype(builder)>::Self::Member>(#Member __VA_OPT__(, ) __VA_ARGS__)
