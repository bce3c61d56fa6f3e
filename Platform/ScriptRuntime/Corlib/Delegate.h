#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <type_traits>

// Delegates: a target object and a script method, combined into multicast delegates with an invocation list.
// Typed delegates (System::Action<A...>, System::Func<R, A...> and game delegate classes deriving from
// ScriptRuntime::DelegateOf<R(A...)>) call their methods directly through the methods' typed entries.

namespace System
{

class AsyncCallback;

// A call begun with a delegate's BeginInvoke, handed to EndInvoke and to the callback.
struct IAsyncResult
{
    SCRIPT_INTERFACE(IAsyncResult)
    Object* get_AsyncState();
    bool get_IsCompleted();
    bool get_CompletedSynchronously();
};

class Delegate : public Object
{
    SCRIPT_CLASS(Delegate)
public:
    Object* get_Target() { return m_Target; }
    Reflection::MethodInfo* get_Method();
    const ScriptRuntime::MethodInfo* GetMethodRecord() const { return m_Method; }

    // A new delegate whose invocation list is a's followed by b's; null and null give null.
    static Delegate* Combine(Delegate* a, Delegate* b);
    // Removes the last occurrence of value's invocation list from source's; null when nothing is left.
    static Delegate* Remove(Delegate* source, Delegate* value);
    static bool op_Equality(Delegate* a, Delegate* b);
    static bool op_Inequality(Delegate* a, Delegate* b) { return !op_Equality(a, b); }

    // Calls every method of the invocation list with the arguments as objects; returns the last result.
    Object* DynamicInvoke(ScriptRuntime::ArrayOf<Object*>* arguments);
    ScriptRuntime::ArrayOf<Delegate*>* GetInvocationList();
    int32_t GetInvocationCount();
    Delegate* GetInvocationEntry(int32_t index);

    bool DelegateEquals(Object* other);
    int32_t DelegateGetHashCode();

    // A delegate of `delegateClass` bound to the method (the override for the target's class when virtual).
    // Raises System.ArgumentException when the method does not fit (static-ness, arity, missing target).
    static Delegate* CreateDelegate(ScriptRuntime::Class* delegateClass, Object* target,
                                    const ScriptRuntime::MethodInfo* method);
    // Delegate.CreateDelegate: bound to the target's instance method of that name, or to a static method of the
    // class, whose parameters are the delegate's; System.ArgumentException when there is none.
    static Delegate* CreateDelegate(Type* type, Object* target, String* method);
    static Delegate* CreateDelegate(Type* type, Type* target, String* method);
    static Delegate* CreateDelegate(Type* type, Reflection::MethodInfo* method);
    static Delegate* CreateDelegate(Type* type, Object* firstArgument, Reflection::MethodInfo* method);
    // A multicast delegate calls the first `count` entries of the list (all of it when count is -1).
    void Bind(Object* target, const ScriptRuntime::MethodInfo* method, ScriptRuntime::ArrayOf<Delegate*>* invocationList,
              int32_t count = -1)
    {
        m_Target = target;
        m_Method = method;
        m_InvocationList = invocationList;
        m_InvocationCount = invocationList == nullptr ? 0 : count < 0 ? invocationList->get_Length() : count;
    }

protected:
    Object* m_Target;
    const ScriptRuntime::MethodInfo* m_Method;
    // Null for a single method. A list may be longer than the entries this delegate calls: a combination that
    // appends to the delegate that made the list fills its next free slots and shares it, as events gain
    // handlers one by one. Slots below a delegate's count never change.
    ScriptRuntime::ArrayOf<Delegate*>* m_InvocationList;
    int32_t m_InvocationCount;
};

class MulticastDelegate : public Delegate
{
    SCRIPT_CLASS(MulticastDelegate)
};

}

namespace ScriptRuntime
{

// The generic definition class of that name in the core library ("List`1", "Action`2"), made once.
Class* GetGenericDefinition(const char* nameSpace, const char* name, Class* parent);
// Builds the class of a generic delegate instance ("Action`2" over its argument classes).
Class* GetDelegateInstanceClass(const char* definitionName, Class* const* arguments, int32_t argumentCount,
                                void (*define)(Class*));
// The method record of a closure type (a C++ lambda stored in a script object).
MethodInfo* NewClosureMethod(Invoker invoker, void* methodPointer, int32_t parameterCount);
Class* GetClosureClass();
System::Object* AllocateClosure(size_t payloadBytes);
// Calls the delegate's Invoke with the boxed arguments on a thread of its own; the callback, when there is one,
// runs on that thread after the call has ended.
System::IAsyncResult* BeginDelegateInvoke(System::Delegate* source, ArrayOf<System::Object*>* arguments,
                                          System::AsyncCallback* callback, System::Object* state);
// Waits for the call begun on source and answers its boxed result, or raises what it raised. Refused for a null
// result, one begun on another delegate and a second EndInvoke of one call.
System::Object* EndDelegateInvoke(System::Delegate* source, System::IAsyncResult* result);

namespace Detail
{
// The inverse of ResultToObject: a boxed value is unboxed, a script reference passed as it is.
template <class R>
R ObjectToResult(System::Object* value)
{
    using D = std::remove_cvref_t<R>;
    using Pointee = std::remove_cv_t<std::remove_pointer_t<D>>;
    if constexpr (IsRefType<D> || (std::is_pointer_v<D> && ScriptReferenceType<Pointee>))
        return ArgumentFrom<R>(value);
    else
        return ArgumentFrom<R>(UnboxAddress(value, ClassOf<D>()));
}
}

template <class Signature>
class DelegateOf;

template <class R, class... A>
class DelegateOf<R(A...)> : public System::MulticastDelegate
{
public:
    R Invoke(A... arguments)
    {
        if (m_InvocationList)
        {
            const int32_t count = m_InvocationCount;
            for (int32_t i = 0; i + 1 < count; ++i)
                CallOne(m_InvocationList->Data()[i], arguments...);
            return CallOne(m_InvocationList->Data()[count - 1], arguments...);
        }
        return CallOne(this, arguments...);
    }

    // The whole invocation list called on another thread; EndInvoke waits for it and answers its result.
    System::IAsyncResult* BeginInvoke(A... arguments, System::AsyncCallback* callback, System::Object* object);
    R EndInvoke(System::IAsyncResult* result);

    template <class D = DelegateOf>
    static D* Create(System::Object* target, const MethodInfo* method)
    {
        return reinterpret_cast<D*>(System::Delegate::CreateDelegate(ClassOf<D>(), target, method));
    }

    // Bound to a registered instance method of the target's class.
    template <auto Fn, class D = DelegateOf>
    static D* FromMember(System::Object* target)
    {
        using Traits = FunctionTraits<decltype(Fn)>;
        ClassOf<typename Traits::Class>()->EnsureReady();
        return Create<D>(target, MethodRecordOf<Fn>::info);
    }
    // Bound to a registered static method.
    template <auto Fn, class D = DelegateOf>
    static D* FromFunction()
    {
        ClassOf<D>()->EnsureReady();
        if (!MethodRecordOf<Fn>::info)
            RaiseUnregisteredMethod();
        return Create<D>(nullptr, MethodRecordOf<Fn>::info);
    }
    // A lambda kept by value in a script object, so the references it captures stay visible to the collector.
    template <class D = DelegateOf, class F>
    static D* FromLambda(F function)
    {
        static_assert(std::is_trivially_destructible_v<F> && std::is_trivially_copyable_v<F>,
                      "captured state must be plain values and script references");
        static MethodInfo* const s_Method = NewClosureMethod(&ClosureInvoke<F>, reinterpret_cast<void*>(&ClosureThunk<F>),
                                                             int32_t(sizeof...(A)));
        System::Object* closure = AllocateClosure(sizeof(F));
        ::new (ClosurePayload(closure)) F(function);
        return Create<D>(closure, s_Method);
    }

private:
    static R CallOne(System::Delegate* entry, A... arguments)
    {
        const MethodInfo* method = entry->GetMethodRecord();
        if (method->IsStatic())
            return reinterpret_cast<R (*)(A...)>(method->methodPointer)(arguments...);
        return reinterpret_cast<R (*)(System::Object*, A...)>(method->methodPointer)(entry->get_Target(), arguments...);
    }
    static void* ClosurePayload(System::Object* closure) { return reinterpret_cast<char*>(closure) + kObjectHeaderSize; }
    template <class F>
    static R ClosureThunk(System::Object* closure, A... arguments)
    {
        return (*static_cast<F*>(ClosurePayload(closure)))(arguments...);
    }
    template <class F>
    static System::Object* ClosureInvoke(const MethodInfo*, System::Object* closure, void** arguments)
    {
        return InvokeWith(arguments, std::index_sequence_for<A...>{},
                          [closure](A... values) { return ClosureThunk<F>(closure, values...); });
    }
    template <size_t... I, class G>
    static System::Object* InvokeWith(void** arguments, std::index_sequence<I...>, G call)
    {
        (void)arguments;
        if constexpr (std::is_void_v<R>)
        {
            call(Detail::ArgumentFrom<A>(arguments[I])...);
            return nullptr;
        }
        else
            return Detail::ResultToObject<R>(call(Detail::ArgumentFrom<A>(arguments[I])...));
    }
    [[noreturn]] static void RaiseUnregisteredMethod();
    template <size_t... I>
    static System::Object* BeginWith(DelegateOf* self, void** arguments, std::index_sequence<I...>);
    template <class D>
    static void DefineAsyncInvoke(Class* klass);

public:
    // Registers "Invoke", "BeginInvoke" and "EndInvoke" on a delegate class.
    template <class D>
    static void DefineInvoke(Class* klass)
    {
        MethodInfo* method = NewMethodRecord(klass, "Invoke", kMethodPublic | kMethodVirtual | kMethodNewSlot,
                                             int32_t(sizeof...(A)));
        method->returnTypeGetter = &Detail::TypeGetter<R>;
        RuntimeType* (*getters[sizeof...(A) + 1])() = {&Detail::TypeGetter<A>..., nullptr};
        for (size_t i = 0; i < sizeof...(A); ++i)
            method->parameters[i].typeGetter = getters[i];
        method->invoker = [](const MethodInfo*, System::Object* target, void** arguments) -> System::Object* {
            return InvokeWith(arguments, std::index_sequence_for<A...>{},
                              [target](A... values) { return reinterpret_cast<D*>(target)->Invoke(values...); });
        };
        method->methodPointer = reinterpret_cast<void*>(+[](System::Object* self, A... values) -> R {
            return reinterpret_cast<D*>(self)->Invoke(values...);
        });
        DefineAsyncInvoke<D>(klass);
    }
};

template <class R, class... A>
void DelegateOf<R(A...)>::RaiseUnregisteredMethod()
{
    RaiseArgumentException("the delegate's method is not registered with the runtime");
}

// A delegate field with add and remove, for script events.
template <class D>
struct Event
{
    D* handlers = nullptr;

    void add(D* handler) { handlers = reinterpret_cast<D*>(System::Delegate::Combine(handlers, handler)); }
    void remove(D* handler) { handlers = reinterpret_cast<D*>(System::Delegate::Remove(handlers, handler)); }
    template <class... A>
    void Invoke(A... arguments)
    {
        if (D* current = handlers)
            current->Invoke(arguments...);
    }
};

}

namespace System
{

template <class... A>
class Action : public ScriptRuntime::DelegateOf<void(A...)>
{
    using Base = ScriptRuntime::DelegateOf<void(A...)>;

public:
    using ScriptSelf = Action;
    template <class F>
    static Action* FromLambda(F function)
    {
        return Base::template FromLambda<Action>(function);
    }
    template <auto Fn>
    static Action* FromMember(Object* target)
    {
        return Base::template FromMember<Fn, Action>(target);
    }
    template <auto Fn>
    static Action* FromFunction()
    {
        return Base::template FromFunction<Fn, Action>();
    }
    static Action* Create(Object* target, const ScriptRuntime::MethodInfo* method)
    {
        return Base::template Create<Action>(target, method);
    }

    static ScriptRuntime::Class* GetScriptClass()
    {
        static ScriptRuntime::Class* const s_Class = [] {
            ScriptRuntime::Class* arguments[sizeof...(A) + 1] = {ScriptRuntime::ClassOf<A>()..., nullptr};
            static const char* const kNames[] = {"Action", "Action`1", "Action`2", "Action`3", "Action`4"};
            static_assert(sizeof...(A) <= 4, "Action takes up to four arguments");
            return ScriptRuntime::GetDelegateInstanceClass(
                kNames[sizeof...(A)], arguments, int32_t(sizeof...(A)),
                &ScriptRuntime::DelegateOf<void(A...)>::template DefineInvoke<Action>);
        }();
        return s_Class;
    }
};

// A delegate class of one generic definition ("Comparison`1") over its type arguments, with signature S.
template <class Self, class S, class... G>
class GenericDelegate : public ScriptRuntime::DelegateOf<S>
{
    using Base = ScriptRuntime::DelegateOf<S>;

public:
    using ScriptSelf = Self;
    template <class F>
    static Self* FromLambda(F function)
    {
        return Base::template FromLambda<Self>(function);
    }
    template <auto Fn>
    static Self* FromMember(Object* target)
    {
        return Base::template FromMember<Fn, Self>(target);
    }
    template <auto Fn>
    static Self* FromFunction()
    {
        return Base::template FromFunction<Fn, Self>();
    }
    static Self* Create(Object* target, const ScriptRuntime::MethodInfo* method)
    {
        return Base::template Create<Self>(target, method);
    }

protected:
    static ScriptRuntime::Class* DeclareClass(const char* definitionName)
    {
        ScriptRuntime::Class* arguments[] = {ScriptRuntime::ClassOf<G>()...};
        return ScriptRuntime::GetDelegateInstanceClass(definitionName, arguments, int32_t(sizeof...(G)),
                                                       &Base::template DefineInvoke<Self>);
    }
};

// Orders two values: below zero, zero or above zero.
template <class T>
class Comparison : public GenericDelegate<Comparison<T>, int32_t(T, T), T>
{
public:
    static ScriptRuntime::Class* GetScriptClass()
    {
        static ScriptRuntime::Class* const s_Class = Comparison::DeclareClass("Comparison`1");
        return s_Class;
    }
};

template <class T>
class Predicate : public GenericDelegate<Predicate<T>, bool(T), T>
{
public:
    static ScriptRuntime::Class* GetScriptClass()
    {
        static ScriptRuntime::Class* const s_Class = Predicate::DeclareClass("Predicate`1");
        return s_Class;
    }
};

template <class TInput, class TOutput>
class Converter : public GenericDelegate<Converter<TInput, TOutput>, TOutput(TInput), TInput, TOutput>
{
public:
    static ScriptRuntime::Class* GetScriptClass()
    {
        static ScriptRuntime::Class* const s_Class = Converter::DeclareClass("Converter`2");
        return s_Class;
    }
};

template <class R, class... A>
class Func : public ScriptRuntime::DelegateOf<R(A...)>
{
    using Base = ScriptRuntime::DelegateOf<R(A...)>;

public:
    using ScriptSelf = Func;
    template <class F>
    static Func* FromLambda(F function)
    {
        return Base::template FromLambda<Func>(function);
    }
    template <auto Fn>
    static Func* FromMember(Object* target)
    {
        return Base::template FromMember<Fn, Func>(target);
    }
    template <auto Fn>
    static Func* FromFunction()
    {
        return Base::template FromFunction<Fn, Func>();
    }
    static Func* Create(Object* target, const ScriptRuntime::MethodInfo* method)
    {
        return Base::template Create<Func>(target, method);
    }

    static ScriptRuntime::Class* GetScriptClass()
    {
        static ScriptRuntime::Class* const s_Class = [] {
            ScriptRuntime::Class* arguments[sizeof...(A) + 1] = {ScriptRuntime::ClassOf<A>()..., ScriptRuntime::ClassOf<R>()};
            static const char* const kNames[] = {"Func`1", "Func`2", "Func`3", "Func`4", "Func`5"};
            static_assert(sizeof...(A) <= 4, "Func takes up to four arguments");
            return ScriptRuntime::GetDelegateInstanceClass(
                kNames[sizeof...(A)], arguments, int32_t(sizeof...(A) + 1),
                &ScriptRuntime::DelegateOf<R(A...)>::template DefineInvoke<Func>);
        }();
        return s_Class;
    }
};

}

namespace System
{

// Told, on the thread that ran it, that a call begun with BeginInvoke has ended.
class AsyncCallback : public ScriptRuntime::DelegateOf<void(IAsyncResult*)>
{
    SCRIPT_CLASS(AsyncCallback)
};

}

namespace ScriptRuntime
{

template <class R, class... A>
System::IAsyncResult* DelegateOf<R(A...)>::BeginInvoke(A... arguments, System::AsyncCallback* callback,
                                                       System::Object* object)
{
    auto* boxed = ArrayOf<System::Object*>::New(int32_t(sizeof...(A)));
    [[maybe_unused]] int32_t next = 0;
    ((boxed->Data()[next++] = Detail::ResultToObject<A>(arguments)), ...);
    return BeginDelegateInvoke(this, boxed, callback, object);
}

template <class R, class... A>
R DelegateOf<R(A...)>::EndInvoke(System::IAsyncResult* result)
{
    System::Object* value = EndDelegateInvoke(this, result);
    if constexpr (!std::is_void_v<R>)
        return Detail::ObjectToResult<R>(value);
}

template <class R, class... A>
template <size_t... I>
System::Object* DelegateOf<R(A...)>::BeginWith(DelegateOf* self, void** arguments, std::index_sequence<I...>)
{
    constexpr size_t n = sizeof...(A);
    return reinterpret_cast<System::Object*>(
        self->BeginInvoke(Detail::ArgumentFrom<A>(arguments[I])..., static_cast<System::AsyncCallback*>(arguments[n]),
                          static_cast<System::Object*>(arguments[n + 1])));
}

template <class R, class... A>
template <class D>
void DelegateOf<R(A...)>::DefineAsyncInvoke(Class* klass)
{
    constexpr uint16_t kFlags = kMethodPublic | kMethodVirtual | kMethodNewSlot;
    MethodInfo* begin = NewMethodRecord(klass, "BeginInvoke", kFlags, int32_t(sizeof...(A) + 2));
    begin->returnTypeGetter = &Detail::TypeGetter<System::IAsyncResult*>;
    RuntimeType* (*getters[])() = {&Detail::TypeGetter<A>..., &Detail::TypeGetter<System::AsyncCallback*>,
                                   &Detail::TypeGetter<System::Object*>};
    for (size_t i = 0; i < sizeof...(A) + 2; ++i)
        begin->parameters[i].typeGetter = getters[i];
    begin->invoker = [](const MethodInfo*, System::Object* target, void** arguments) -> System::Object* {
        return BeginWith(reinterpret_cast<D*>(target), arguments, std::index_sequence_for<A...>{});
    };
    begin->methodPointer = reinterpret_cast<void*>(
        +[](System::Object* self, A... values, System::AsyncCallback* callback,
            System::Object* object) -> System::IAsyncResult* {
            return reinterpret_cast<D*>(self)->BeginInvoke(values..., callback, object);
        });

    MethodInfo* end = NewMethodRecord(klass, "EndInvoke", kFlags, 1);
    end->returnTypeGetter = &Detail::TypeGetter<R>;
    end->parameters[0].typeGetter = &Detail::TypeGetter<System::IAsyncResult*>;
    end->invoker = [](const MethodInfo*, System::Object* target, void** arguments) -> System::Object* {
        auto* result = static_cast<System::IAsyncResult*>(arguments[0]);
        if constexpr (std::is_void_v<R>)
        {
            reinterpret_cast<D*>(target)->EndInvoke(result);
            return nullptr;
        }
        else
            return Detail::ResultToObject<R>(reinterpret_cast<D*>(target)->EndInvoke(result));
    };
    end->methodPointer = reinterpret_cast<void*>(+[](System::Object* self, System::IAsyncResult* result) -> R {
        return reinterpret_cast<D*>(self)->EndInvoke(result);
    });
}

}
