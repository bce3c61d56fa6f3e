/*
 * Gives arrays a lazy sequence form, runs a callback over a sequence, and copies or fills arrays.
 * FromItems wraps an array without copying it, and each GetEnumerator call makes a walk with a
 * position of its own over that same array. Both forms of Each go through one private loop, which
 * counts the items and disposes the walk whichever way it ends.
 */
#pragma once

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Collections.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/GenericInterfaces.h"
#include "Platform/ScriptRuntime/GenericClass.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/ScriptException.h"

// Sequence and array helpers of the kit. Each is how the promises walk their callbacks and inputs.

namespace RevuRizad::Shared
{

template <class T>
class ItemsSequence;

// One walk over the items of an ItemsSequence; walks never share a position.
template <class T>
class ItemsEnumerator : public System::Object,
                        public System::Collections::IEnumerator,
                        public System::Collections::Generic::IEnumerator<T>,
                        public System::IDisposable
{
    SCRIPT_GENERIC_CLASS(ItemsEnumerator, "RevuRizad.Shared", "ItemsEnumerator", Game::GetScriptImage, System::Object)
public:
    explicit ItemsEnumerator(ScriptRuntime::ArrayOf<T>* items) : m_Items(items) {}

    bool MoveNext()
    {
        // Two items are handed out at positions 0 and 1; the third call finds 1 + 1 >= 2 and ends
        // the walk. Current then still holds the last item.
        if (m_Done || m_Position + 1 >= m_Items->get_Length())
        {
            m_Done = true;
            return false;
        }
        // The item is copied out at this step, so a later write to that array slot does not change
        // what get_Current returns.
        m_Current = m_Items->Data()[++m_Position];
        return true;
    }
    T get_Current() { return m_Current; }
    System::Object* CurrentObject() { return ScriptRuntime::ToObject(m_Current); }
    void Reset() { ScriptRuntime::RaiseNotSupportedException(); }
    // Ends the walk early: the next MoveNext returns false even if items remain.
    void Dispose() { m_Done = true; }

    // The template keyword is needed before each member call because the builder's type depends on
    // T; without it the angle brackets would be read as comparisons.
    static void DefineScriptClass(ScriptRuntime::ClassBuilder<ItemsEnumerator>& builder)
    {
        builder.template Implements<System::Collections::IEnumerator>();
        builder.template Implements<System::Collections::Generic::IEnumerator<T>>();
        builder.template Implements<System::IDisposable>();
        builder.template Field<&ItemsEnumerator::m_Items>("items", ScriptRuntime::kFieldPrivate);
        builder.template Field<&ItemsEnumerator::m_Position>("position", ScriptRuntime::kFieldPrivate);
        builder.template Field<&ItemsEnumerator::m_Current>("current", ScriptRuntime::kFieldPrivate);
        builder.template Field<&ItemsEnumerator::m_Done>("done", ScriptRuntime::kFieldPrivate);
        builder.template Method<&ItemsEnumerator::MoveNext>("MoveNext");
        builder.template Method<&ItemsEnumerator::get_Current>("get_Current");
        builder.template Method<&ItemsEnumerator::CurrentObject>("System.Collections.IEnumerator.get_Current",
                                                                 ScriptRuntime::kMethodPrivate);
        builder.template Method<&ItemsEnumerator::Reset>("Reset");
        builder.template Method<&ItemsEnumerator::Dispose>("Dispose");
    }

private:
    ScriptRuntime::ArrayOf<T>* m_Items;
    // Sits before the first item, so MoveNext has to be called once before get_Current means
    // anything.
    int32_t m_Position = -1;
    T m_Current{};
    bool m_Done = false;
};

// The items as passed, walked lazily from the first each time the sequence is enumerated.
template <class T>
class ItemsSequence : public System::Object, public System::Collections::Generic::IEnumerable<T>
{
    SCRIPT_GENERIC_CLASS(ItemsSequence, "RevuRizad.Shared", "ItemsSequence", Game::GetScriptImage, System::Object)
public:
    explicit ItemsSequence(ScriptRuntime::ArrayOf<T>* items) : m_Items(items) {}

    // The walk gets the array itself, so items changed between two walks show up in the second.
    ItemsEnumerator<T>* GetEnumerator() { return ScriptRuntime::New<ItemsEnumerator<T>>(m_Items); }

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<ItemsSequence>& builder)
    {
        builder.template Implements<System::Collections::Generic::IEnumerable<T>>();
        builder.template Field<&ItemsSequence::m_Items>("items", ScriptRuntime::kFieldPrivate);
        builder.template Method<&ItemsSequence::GetEnumerator>("GetEnumerator");
    }

private:
    ScriptRuntime::ArrayOf<T>* m_Items;
};

class LinqExts : public System::Object
{
    SCRIPT_CLASS(LinqExts)
public:
    template <class T>
    using Sequence = System::Collections::Generic::IEnumerable<T>;

    // A new empty sequence each call.
    template <class T>
    static Sequence<T>* Empty()
    {
        return ScriptRuntime::ArrayOf<T>::New(0)->AsEnumerable();
    }

    template <class T>
    static Sequence<T>* FromItems(ScriptRuntime::ArrayOf<T>* items)
    {
        // The caller's array stays in use by the sequence; changing it afterwards changes what is
        // walked.
        return ScriptRuntime::New<ItemsSequence<T>>(items);
    }

    // The enumerator is disposed also when fn raises.
    template <class T>
    static void Each(Sequence<T>* source, System::Action<T>* fn)
    {
        // The callback is checked for null as items arrive, so with an empty sequence it is not
        // looked at.
        EachIndexed(source, [fn](T item, int32_t) { ScriptRuntime::NullCheck(fn)->Invoke(item); });
    }
    template <class T>
    static void Each(Sequence<T>* source, System::Action<T, int32_t>* fn)
    {
        EachIndexed(source, [fn](T item, int32_t index) { ScriptRuntime::NullCheck(fn)->Invoke(item, index); });
    }

private:
    // Shared loop of both Each forms; the callable takes the item and its index from 0, and the
    // form without an index ignores the second argument.
    template <class T, class F>
    static void EachIndexed(Sequence<T>* source, F call)
    {
        ScriptRuntime::Ref<System::Collections::Generic::IEnumerator<T>> walk(
            ScriptRuntime::NullCheck(source)->GetEnumerator());
        auto* disposable = reinterpret_cast<System::IDisposable*>(walk.Get());
        try
        {
            for (int32_t index = 0; walk->MoveNext(); ++index)
                call(walk->get_Current(), index);
        }
        catch (...)
        {
            // C++ has no finally, so the walk is disposed here and the same exception goes on to
            // the caller.
            disposable->Dispose();
            throw;
        }
        // The normal path disposes outside the try block, so an exception from Dispose itself does
        // not lead to a second Dispose.
        disposable->Dispose();
    }
};

class ArrayExtensions : public System::Object
{
    SCRIPT_CLASS(ArrayExtensions)
public:
    template <class T>
    static ScriptRuntime::ArrayOf<T>* SubArray(ScriptRuntime::ArrayOf<T>* data, int32_t index, int32_t length)
    {
        if (!data)
            ScriptRuntime::RaiseArgumentNullException("data");
        // The sum is taken in 64 bits because index 2147483647 with length 1 would overflow an
        // int32_t and could slip past the test. For 5 elements, index 3 with length 2 just fits,
        // and index 5 with length 0 gives an empty array.
        if (index < 0 || length < 0 || int64_t(index) + length > data->get_Length())
            ScriptRuntime::RaiseArgumentException("The range runs outside the array.");
        // The result is a new array, so writing to its slots leaves the source as it was.
        ScriptRuntime::ArrayOf<T>* result = ScriptRuntime::ArrayOf<T>::New(length);
        for (int32_t i = 0; i < length; ++i)
            result->Data()[i] = data->Data()[index + i];
        return result;
    }

    template <class T>
    static void Populate(ScriptRuntime::ArrayOf<T>* data, T value)
    {
        // The same value goes into every slot; when T is a pointer, all slots share one object.
        for (T& element : *ScriptRuntime::NullCheck(data))
            element = value;
    }
};

} // namespace RevuRizad::Shared
