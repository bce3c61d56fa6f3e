/*
 * Keeps a callback as a behaviour plus a method name, or as a delegate handed over by code, and
 * makes the named form callable on first use. A change of target or name drops the resolved state,
 * and the next query or Execute runs Cache. Cache builds a parameterless callback or prepares one
 * argument source per parameter, and Execute picks its route from what Cache left behind. The
 * static functions manage lists of these entries and use DelegateEquals to avoid duplicates on
 * adding and to find the entry to remove. The blocks at the end register the class with the script
 * runtime.
 */
#include "UiToolkit/EventDelegate.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Services/Debug.h"
#include "UiToolkit/EventDelegateParameter.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <cstring>
#include <string>
#include <vector>

namespace UiToolkit
{

namespace
{
// Asks the engine's own conversion to bool instead of comparing the pointer with null, so the
// engine decides whether the object still counts as existing.
bool EventDelegateExists(System::Object* behaviour)
{
    return OrrinEngine::Object::op_Implicit(reinterpret_cast<OrrinEngine::Object*>(behaviour));
}

// The callback's target when it is a behaviour; null for static methods and plain objects.
OrrinEngine::ScriptBehaviour* BehaviourTargetOf(System::Delegate* call)
{
    System::Object* target = call->get_Target();
    if (!target || !ScriptRuntime::IsSubclassOf(target->GetClass(), ScriptRuntime::ClassOf<OrrinEngine::ScriptBehaviour>()))
        return nullptr;
    return reinterpret_cast<OrrinEngine::ScriptBehaviour*>(target);
}

const char* MethodNameOf(System::Delegate* call)
{
    return call->GetMethodRecord() ? call->GetMethodRecord()->name : nullptr;
}

// Two nulls count as the same name and a null never equals a real one, so a delegate without a
// name cannot match a callback that has one.
bool SameName(System::String* name, const char* other)
{
    if (!name || !other)
        return !name && !other;
    return name->ToUtf8() == other;
}

void WarnAddingToNullList()
{
    OrrinEngine::Debug::LogWarning(AsObject(System::String::New("Attempting to add a callback to a list that's null")));
}

std::string TypeNameOf(System::Object* target)
{
    return ScriptRuntime::GetClassFullName(target->GetClass());
}
}

// Walks from the object's class up through its bases and stops at the first level with exactly one
// candidate. Parameters play no part: if a class declares two overloads of "Open" and its base
// declares one, the count of 2 sends the walk on and the base's method is returned. Null means
// that no level had a single match.
const ScriptRuntime::MethodInfo* EventDelegate::FindTargetMethod(ScriptRuntime::Class* klass, const std::string& name)
{
    for (ScriptRuntime::Class* c = klass; c; c = c->parent)
    {
        c->EnsureReady();
        // Both are reset for each class, since candidates are counted per level; found holds the
        // last match and means something only when count is 1.
        const ScriptRuntime::MethodInfo* found = nullptr;
        int count = 0;
        for (const ScriptRuntime::MethodInfo* method : c->methods)
            if (!method->IsStatic() && !method->genericDefinition && name == method->name)
            {
                found = method;
                ++count;
            }
        if (count == 1)
            return found;
    }
    return nullptr;
}

// Forgets what was derived from target and name, so that the next use resolves again. The argument
// sources go too: anything set in them before a change of target or name has to be set again.
// mArgs may stay, because ExecuteWithParameters checks its length and refills it.
void EventDelegate::ResetResolution()
{
    mRawDelegate = false;
    mCached = false;
    mCachedCallback = nullptr;
    mMethod = nullptr;
    mParameters = nullptr;
}

// Writes the fields directly and resets once. oneShot is left as it was, here and in Clear.
void EventDelegate::Set(OrrinEngine::ScriptBehaviour* target, System::String* methodName)
{
    mTarget = target;
    mMethodName = methodName;
    ResetResolution();
    mArgs = nullptr;
}

void EventDelegate::Clear()
{
    mTarget = nullptr;
    mMethodName = nullptr;
    ResetResolution();
    mArgs = nullptr;
}

// Decides which of the two forms the delegate takes. Clear comes first, so a null callback, or one
// without a method record, leaves an empty delegate instead of the previous one.
void EventDelegate::SetCallback(Callback* call)
{
    Clear();
    if (!call || !call->GetMethodRecord())
        return;
    OrrinEngine::ScriptBehaviour* behaviour = BehaviourTargetOf(call);
    mTarget = behaviour;
    // Static methods, plain objects and behaviours that no longer exist cannot be found again by
    // name, so the callback itself is kept. In the named form below, mCachedCallback stays null
    // and the first use looks the method up.
    if (!EventDelegateExists(reinterpret_cast<System::Object*>(behaviour)))
    {
        mRawDelegate = true;
        mCachedCallback = call;
        mMethodName = nullptr;
        return;
    }
    // A behaviour's method is kept by name, so that it survives being stored with the scene.
    mMethodName = System::String::New(MethodNameOf(call));
}

// Resets even when the value is unchanged, so the target and name belong before any work on the
// argument sources.
void EventDelegate::set_target(OrrinEngine::ScriptBehaviour* value)
{
    mTarget = value;
    ResetResolution();
}

void EventDelegate::set_methodName(System::String* value)
{
    mMethodName = value;
    ResetResolution();
}

// A cached callback still fits when both its target and its method name agree with the fields; a
// difference in either one calls for a new lookup.
bool EventDelegate::CallbackNeedsResolution()
{
    if (!mCachedCallback)
        return true;
    return !OrrinEngine::Object::op_Equality(BehaviourTargetOf(mCachedCallback), mTarget.Get()) ||
           !SameName(mMethodName, MethodNameOf(mCachedCallback));
}

// Turns target and name into mMethod and then, depending on the signature, into a ready callback
// or a set of argument sources. A raw delegate has nothing to look up and returns at once.
void EventDelegate::Cache()
{
    // Set before the checks, so a failed lookup is remembered as well: a missing method is
    // reported once and not on each Execute, until ResetResolution clears the flag.
    mCached = true;
    if (mRawDelegate || !CallbackNeedsResolution())
        return;
    System::Object* target = reinterpret_cast<System::Object*>(mTarget.Get());
    if (!EventDelegateExists(target) || System::String::IsNullOrEmpty(mMethodName))
        return;
    const std::string name = mMethodName->ToUtf8();
    // The search starts at the target's runtime class, so a method declared in a derived class is
    // found before one of the same name in a base.
    mMethod = FindTargetMethod(target->GetClass(), name);
    if (!mMethod)
    {
        const std::string text = "Could not find method '" + name + "' on " + TypeNameOf(target);
        OrrinEngine::Debug::LogError(AsObject(System::String::New(text)), target);
        return;
    }
    // Callback is a void() delegate and cannot carry a result. mMethod stays set on this path,
    // which is what lets Execute still call such a method directly when it takes no parameters.
    if (mMethod->GetReturnType()->kind != ScriptRuntime::TypeKind::Void)
    {
        const std::string text = TypeNameOf(target) + "." + name + " must have a 'void' return type.";
        OrrinEngine::Debug::LogError(AsObject(System::String::New(text)), target);
        return;
    }
    if (mMethod->parameterCount == 0)
    {
        // Without parameters the method fits Callback as it is. Execute tries this callback first,
        // so neither sources nor an argument array are needed.
        mCachedCallback = Callback::Create<Callback>(target, mMethod);
        mArgs = nullptr;
        mParameters = nullptr;
        return;
    }
    ReadyParameters();
}

// Makes mParameters match the signature of mMethod, which must be set. Stored sources of the right
// number are kept with their objects and member names, and just their expected type is refreshed;
// with two stored and three parameters, three new empty ones replace them.
void EventDelegate::ReadyParameters()
{
    const int32_t count = mMethod->parameterCount;
    // With no callback cached, Execute passes its first branch and goes on to the call with
    // arguments.
    mCachedCallback = nullptr;
    // Sources stored for another signature are dropped whole: none of them can be trusted to line up.
    if (!mParameters || mParameters->get_Length() != count)
    {
        mParameters = ScriptRuntime::ArrayOf<Parameter*>::New(count);
        for (int32_t i = 0; i < count; ++i)
            mParameters->Data()[i] = ScriptRuntime::New<Parameter>();
    }
    for (int32_t i = 0; i < count; ++i)
    {
        // An array of the right length can still hold null entries; they are filled here because
        // the next statement writes through the pointer.
        if (!mParameters->Data()[i])
            mParameters->Data()[i] = ScriptRuntime::New<Parameter>();
        mParameters->Data()[i]->expectedType =
            System::Type::GetTypeFromClass(mMethod->GetParameterType(i)->klass);
    }
}

// Hands out the delegate's own array, so a source changed through it takes effect on the next
// Execute.
ScriptRuntime::ArrayOf<EventDelegate::Parameter*>* EventDelegate::get_parameters()
{
    if (!mCached)
        Cache();
    return mParameters;
}

System::String* EventDelegate::GetMethodName(Callback* callback)
{
    const char* name = callback ? MethodNameOf(callback) : nullptr;
    return name ? System::String::New(name) : nullptr;
}

// Asks for a method record only; whether the callback's target still exists is not examined.
bool EventDelegate::IsValid(Callback* callback)
{
    return callback && callback->GetMethodRecord();
}

// Collects one value per source, invokes the method with boxed arguments, then passes written
// values back to the sources. Execute has already made sure that mMethod is set and that there is
// at least one source.
bool EventDelegate::ExecuteWithParameters()
{
    const int32_t count = mParameters->get_Length();
    // The array is kept between calls and replaced only when the number of sources has changed.
    if (!mArgs || mArgs->get_Length() != count)
        mArgs = ScriptRuntime::ArrayOf<System::Object*>::New(count);
    System::Object** args = mArgs->Data();
    for (int32_t i = 0; i < count; ++i)
    {
        args[i] = mParameters->Data()[i] ? mParameters->Data()[i]->get_value() : nullptr;
        // As reflection does: a missing value-type argument is that type's default.
        ScriptRuntime::Class* type = i < mMethod->parameterCount ? mMethod->GetParameterType(i)->klass : nullptr;
        // For an int parameter with a valueSize of 4, four zero bytes are boxed and the method
        // receives 0. Reference types keep their null, and a source beyond the method's last
        // parameter has no type here and is left alone.
        if (!args[i] && type && type->IsValueType() && type->valueSize > 0)
        {
            std::vector<uint8_t> zero(size_t(type->valueSize), 0);
            args[i] = ScriptRuntime::Box(type, zero.data());
        }
    }
    // The invocation reports a script exception through this pointer. One of the ArgumentException
    // kind is logged with the expected and received types and the method goes on to return true;
    // another kind is thrown on to the caller.
    System::Exception* error = nullptr;
    ScriptRuntime::InvokeBoxed(mMethod, AsObject(mTarget.Get()), args, count, &error);
    if (error)
    {
        if (!ScriptRuntime::IsSubclassOf(error->GetClass(), ScriptRuntime::ClassOf<System::ArgumentException>()))
            ScriptRuntime::Throw(error);
        LogArgumentError(error);
    }
    // Runs over indices that exist both as source and as parameter. A value written back lands in
    // mValue, which get_value prefers, so that source no longer reads its object's member.
    // Emptying the slot keeps the reused array from holding the argument until the next call.
    for (int32_t i = 0; i < count && i < mMethod->parameterCount; ++i)
    {
        const uint16_t flags = mMethod->parameters[i].attributes;
        // What the method wrote back becomes the source's fixed value for later calls.
        if ((flags & (ScriptRuntime::kParameterIn | ScriptRuntime::kParameterOut)) != 0 && mParameters->Data()[i])
            mParameters->Data()[i]->mValue = args[i];
        args[i] = nullptr;
    }
    return true;
}

// Writes the expected signature beside the types the sources offer. For Open(int amount, string
// label) the expected part reads "System.Int32 amount, System.String": the first parameter is
// shown with its name, later ones by type alone.
void EventDelegate::LogArgumentError(System::Exception* error)
{
    auto typeName = [](System::Type* type) { return type ? ScriptRuntime::ToUtf8(type->get_FullName()) : "null"; };
    std::string text = "Error calling ";
    // The class name is read from the target, so without an existing target the method name has to
    // do.
    if (!EventDelegateExists(AsObject(mTarget.Get())))
        text += mMethod->name;
    else
        text += TypeNameOf(AsObject(mTarget.Get())) + "." + mMethod->name;
    text += ": " + ScriptRuntime::ToUtf8(error->get_Message()) + "\n  Expected: ";
    if (mMethod->parameterCount == 0)
        text += "no arguments";
    for (int32_t i = 0; i < mMethod->parameterCount; ++i)
    {
        const char* name = mMethod->parameters[i].name;
        const std::string type = ScriptRuntime::GetClassFullName(mMethod->GetParameterType(i)->klass);
        text += i == 0 ? type + (name ? std::string(" ") + name : std::string()) : ", " + type;
    }
    text += "\n  Received: ";
    if (mParameters->get_Length() == 0)
        text += "no arguments";
    for (int32_t i = 0; i < mParameters->get_Length(); ++i)
    {
        Parameter* parameter = mParameters->Data()[i];
        text += (i == 0 ? "" : ", ") + typeName(parameter ? parameter->get_type() : nullptr);
    }
    text += "\n";
    OrrinEngine::Debug::LogError(AsObject(System::String::New(text)));
}

// A named delegate counts as valid once its target exists and its name is not empty. The method
// need not have been found: a misspelt name is logged by Cache and still gives true.
bool EventDelegate::get_isValid()
{
    if (!mCached)
        Cache();
    return (mRawDelegate && mCachedCallback) ||
           (EventDelegateExists(reinterpret_cast<System::Object*>(mTarget.Get())) &&
            !System::String::IsNullOrEmpty(mMethodName));
}

// A raw callback has no switch and counts as enabled; otherwise the behaviour's own flag decides.
// Execute does not consult this, so a caller that wants to spare disabled behaviours has to ask
// first.
bool EventDelegate::get_isEnabled()
{
    if (!mCached)
        Cache();
    if (mRawDelegate && mCachedCallback)
        return true;
    if (!EventDelegateExists(reinterpret_cast<System::Object*>(mTarget.Get())))
        return false;
    return mTarget->get_enabled();
}

// Takes the first route that Cache made possible: the cached callback, then a call with arguments,
// then a bare call.
bool EventDelegate::Execute()
{
    if (!mCached)
        Cache();
    if (mCachedCallback)
    {
        mCachedCallback->Invoke();
        return true;
    }
    // No method means that the target does not exist, the name is empty or the lookup failed.
    if (!mMethod)
        return false;
    if (mParameters && mParameters->get_Length() > 0)
        return ExecuteWithParameters();
    // A method that returns a value is called bare, its result dropped.
    if (mMethod->parameterCount == 0)
    {
        ScriptRuntime::InvokeOrThrow(mMethod, reinterpret_cast<System::Object*>(mTarget.Get()), nullptr, 0);
        return true;
    }
    // Reached when the method has parameters but there are no sources for them, as after Cache
    // refuses a method that returns a value.
    return false;
}

// Compares with a callback or with another delegate; other types are unequal. Null equals a
// delegate that is not valid, so a null match finds the first such entry of a list. The test for
// null may resolve the delegate first.
bool EventDelegate::DelegateEquals(System::Object* obj)
{
    if (!obj)
        return !get_isValid();
    ScriptRuntime::Class* klass = obj->GetClass();
    if (ScriptRuntime::IsSubclassOf(klass, ScriptRuntime::ClassOf<Callback>()))
    {
        auto* call = reinterpret_cast<Callback*>(obj);
        // Settles the raw form, which has no name to compare. In the second test a raw entry's
        // null name matches no named method, even when both sides lack a behaviour target.
        if (System::Delegate::op_Equality(call, mCachedCallback))
            return true;
        return OrrinEngine::Object::op_Equality(mTarget.Get(), BehaviourTargetOf(call)) &&
               SameName(mMethodName, MethodNameOf(call));
    }
    if (ScriptRuntime::IsSubclassOf(klass, ScriptRuntime::ClassOf<EventDelegate>()))
    {
        auto* other = reinterpret_cast<EventDelegate*>(obj);
        // Target and name decide. oneShot and the argument sources take no part, so two entries
        // that differ only in those are equal.
        return OrrinEngine::Object::op_Equality(mTarget.Get(), other->mTarget.Get()) &&
               System::String::op_Equality(mMethodName, other->mMethodName);
    }
    return false;
}

// Shortens the class name to what follows the last dot: "Game.Ui.Door" with the method "Open"
// gives "Door/Open". A target without a method name gives "Door/[delegate]", and a delegate with
// neither a target nor a raw callback gives null.
System::String* EventDelegate::DelegateToString()
{
    if (EventDelegateExists(reinterpret_cast<System::Object*>(mTarget.Get())))
    {
        std::string type = TypeNameOf(reinterpret_cast<System::Object*>(mTarget.Get()));
        const size_t dot = type.rfind('.');
        if (dot != std::string::npos)
            type = type.substr(dot + 1);
        const std::string method = System::String::IsNullOrEmpty(mMethodName) ? "[delegate]" : mMethodName->ToUtf8();
        return System::String::New(type + "/" + method);
    }
    return mRawDelegate ? System::String::New("[delegate]") : nullptr;
}

// Runs the entries in order while allowing callees to edit the list, which is why the index
// advances in the body and the count is read anew each round. With A, B, C, if A removes itself
// during its call, B moves to index 0 and runs next, where a plain increment would skip it.
void EventDelegate::Execute(List* list)
{
    if (!list)
        return;
    for (int32_t i = 0; i < list->get_Count();)
    {
        EventDelegate* del = list->get_Item(i);
        if (!del)
        {
            ++i;
            continue;
        }
        // A script exception stops the entry that raised it, not the rest of the list. The inner
        // exception is preferred for the message, because a wrapper would hide the actual cause. A
        // one-shot entry that threw is still removed below.
        try
        {
            del->Execute();
        }
        catch (const ScriptRuntime::ScriptException& error)
        {
            System::Exception* exception = error.GetException();
            System::Exception* shown = exception->get_InnerException() ? exception->get_InnerException() : exception;
            OrrinEngine::Debug::LogError(AsObject(shown->get_Message()));
        }
        // The callee may have shortened the list, and index i must exist before it is read again.
        if (i >= list->get_Count())
            break;
        // The callee changed the list: the entry now at this index runs next.
        if (list->get_Item(i) != del)
            continue;
        // Removal moves the next entry to index i, so the index stays; it advances only when the
        // entry remains.
        if (del->oneShot)
            list->RemoveAt(i);
        else
            ++i;
    }
}

// One valid entry is enough. Asking may resolve entries, so a missing method can be logged from
// here.
bool EventDelegate::IsValid(List* list)
{
    if (!list)
        return false;
    const int32_t count = list->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        EventDelegate* del = list->get_Item(i);
        if (del && del->get_isValid())
            return true;
    }
    return false;
}

// Replaces the whole list with one new entry and returns it, so that the caller can go on to set
// its sources. A null callback still leaves one empty entry.
EventDelegate* EventDelegate::Set(List* list, Callback* callback)
{
    if (!list)
        return nullptr;
    EventDelegate* del = ScriptRuntime::New<EventDelegate>(callback);
    list->Clear();
    list->Add(del);
    return del;
}

// Stores the given delegate itself, unlike Add, which stores a copy of a named one: later changes
// to del show in the list.
void EventDelegate::Set(List* list, EventDelegate* del)
{
    if (!list)
        return;
    list->Clear();
    list->Add(del);
}

// Leaves the position of the first match in index; without a match, index ends equal to the count
// and must not be used. The list must not be null, which the callers check.
bool EventDelegate::ListHas(List* list, System::Object* match, int32_t& index)
{
    for (index = 0; index < list->get_Count(); ++index)
    {
        EventDelegate* del = list->get_Item(index);
        if (del && del->DelegateEquals(match))
            return true;
    }
    return false;
}

// Returns the entry already present if there is one. That entry keeps its own oneShot, and the
// value passed here applies just to a newly made entry.
EventDelegate* EventDelegate::Add(List* list, Callback* callback, bool oneShot)
{
    if (!list)
    {
        WarnAddingToNullList();
        return nullptr;
    }
    int32_t index = 0;
    if (ListHas(list, reinterpret_cast<System::Object*>(callback), index))
        return list->get_Item(index);
    EventDelegate* del = ScriptRuntime::New<EventDelegate>(callback);
    del->oneShot = oneShot;
    list->Add(del);
    return del;
}

void EventDelegate::Add(List* list, EventDelegate* ev, bool oneShot)
{
    // Raw and incomplete delegates are added through their callback, so that duplicates are judged
    // by the callback and not by a target and name they lack. ev is read before the list is
    // tested, so it must not be null.
    if (ev->mRawDelegate || !EventDelegateExists(reinterpret_cast<System::Object*>(ev->mTarget.Get())) ||
        System::String::IsNullOrEmpty(ev->mMethodName))
    {
        Add(list, ev->mCachedCallback, oneShot);
        return;
    }
    if (!list)
    {
        WarnAddingToNullList();
        return;
    }
    int32_t index = 0;
    if (ListHas(list, reinterpret_cast<System::Object*>(ev), index))
        return;
    // The list gets its own delegate, so a later change of target or name on ev does not reach it.
    // The sources are attached after construction because the constructor resets them; the copy's
    // first Cache keeps them if their number fits the method.
    EventDelegate* copy = ScriptRuntime::New<EventDelegate>(ev->mTarget.Get(), ev->mMethodName);
    copy->oneShot = oneShot;
    // The sources are shared, not duplicated: a value changed through one delegate changes for both.
    if (ev->mParameters && ev->mParameters->get_Length() > 0)
    {
        const int32_t count = ev->mParameters->get_Length();
        copy->mParameters = ScriptRuntime::ArrayOf<Parameter*>::New(count);
        for (int32_t i = 0; i < count; ++i)
            copy->mParameters->Data()[i] = ev->mParameters->Data()[i];
    }
    list->Add(copy);
}

// Removes the first match and leaves later ones in place; false means a null list or no match.
bool EventDelegate::RemoveMatch(List* list, System::Object* match)
{
    int32_t index = 0;
    if (!list || !ListHas(list, match, index))
        return false;
    list->RemoveAt(index);
    return true;
}

bool EventDelegate::Remove(List* list, Callback* callback)
{
    return RemoveMatch(list, reinterpret_cast<System::Object*>(callback));
}

bool EventDelegate::Remove(List* list, EventDelegate* ev)
{
    return RemoveMatch(list, reinterpret_cast<System::Object*>(ev));
}

}

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::EventDelegate::Callback, System::MulticastDelegate, "", "Callback",
                          UiToolkit::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<UiToolkit::EventDelegate::Callback>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::EventDelegate, System::Object, "", "EventDelegate", UiToolkit::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::EventDelegate;
    // These four are stored with the scene. Since mParameters is among them, ReadyParameters can
    // meet sources saved for an older signature of the method.
    SCRIPT_FIELD(mTarget);
    SCRIPT_FIELD(mMethodName);
    SCRIPT_FIELD(mParameters);
    SCRIPT_FIELD(oneShot);
    // Resolution results and the raw callback are not stored. A loaded delegate starts with
    // mCached false and resolves its name on first use.
    SCRIPT_FIELD(mCachedCallback, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mRawDelegate, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mCached, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mArgs, kFieldPrivate | kFieldNotSerialized);
    builder.StaticField<&Self::s_Hash>("s_Hash", kFieldPrivate);
    builder.Constructor<Self::Callback*>();
    builder.Constructor<OrrinEngine::ScriptBehaviour*, System::String*>();
    // The casts choose one overload by its signature; the bare name would be ambiguous.
    builder.Method<static_cast<void (Self::*)(OrrinEngine::ScriptBehaviour*, System::String*)>(&Self::Set)>("Set");
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(get_target);
    SCRIPT_METHOD(set_target);
    SCRIPT_METHOD(get_methodName);
    SCRIPT_METHOD(set_methodName);
    SCRIPT_METHOD(get_parameters);
    SCRIPT_METHOD(get_isValid);
    SCRIPT_METHOD(get_isEnabled);
    builder.Method<static_cast<bool (Self::*)()>(&Self::Execute)>("Execute");
    builder.Method<static_cast<void (*)(Self::List*)>(&Self::Execute)>("Execute");
    builder.Method<static_cast<bool (*)(Self::List*)>(&Self::IsValid)>("IsValid");
    builder.Method<static_cast<bool (*)(Self::Callback*)>(&Self::IsValid)>("IsValid");
    SCRIPT_METHOD(GetMethodName);
    builder.Method<static_cast<Self* (*)(Self::List*, Self::Callback*, bool)>(&Self::Add)>("Add");
    builder.Method<static_cast<void (*)(Self::List*, Self*, bool)>(&Self::Add)>("Add");
    builder.Method<static_cast<bool (*)(Self::List*, Self::Callback*)>(&Self::Remove)>("Remove");
    builder.Method<static_cast<bool (*)(Self::List*, Self*)>(&Self::Remove)>("Remove");
    builder.Override<&Self::DelegateEquals>("Equals");
    builder.Override<&Self::DelegateGetHashCode>("GetHashCode");
    builder.Override<&Self::DelegateToString>("ToString");
    // One hash serves all instances, so equal delegates hash alike and a change of target or name
    // cannot alter the hash of a delegate already used as a key.
    Self::s_Hash = System::String::New("EventDelegate")->StringGetHashCode();
}

namespace System::Collections::Generic
{
// Provides the instances that the header declares extern; the two lists have to stay in step, or
// code using the list fails to link.
SCRIPT_SEQUENCE_INSTANCES(template, UiToolkit::EventDelegate*)
SCRIPT_LIST_INSTANCES(template, UiToolkit::EventDelegate*)
}
