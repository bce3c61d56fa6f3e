/*
 * Fills the events of an animation clip from stored data and calls the script functions they name.
 * Transfer and TransferRead load a record; during playback Fire walks the game object's
 * components, looks the function up by name on its script behaviours and hands a match to
 * CallEventFunction. There ArgumentFor decides from the method's parameter list which field
 * becomes the argument. The record is only lent to the call: the sending state, and for an event
 * parameter a script object over the record, are attached before the invocation and taken away
 * after it.
 */
#include "Runtime/Animation/AnimationEvent.h"

#include "Runtime/Animation/AnimationEventScriptObject.h"
#include "Runtime/Animation/ClipStreamReader.h"
#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/Component.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

template <class TransferFunction>
void AnimationEvent::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(time, "time");
    transfer.Transfer(functionName, "functionName");
    transfer.Transfer(data, "data");
    transfer.Transfer(objectReferenceParameter, "objectReferenceParameter");
    transfer.Transfer(floatParameter, "floatParameter");
    transfer.Transfer(intParameter, "intParameter");
    transfer.Transfer(messageOptions, "messageOptions");
}

INSTANTIATE_TEMPLATE_TRANSFER(AnimationEvent)

bool AnimationEvent::TransferRead(ClipStreamReader& reader)
{
    // These reads carry no names, so their order is the format and must stay the same as in
    // Transfer. Soundness is asked once at the end; on false, fields may already have been
    // overwritten.
    reader.Value(time);
    reader.String(functionName);
    reader.String(data);
    reader.Reference(objectReferenceParameter);
    reader.Value(floatParameter);
    reader.Value(intParameter);
    reader.Value(messageOptions);
    return reader.Sound();
}

namespace
{
enum class EventArgument
{
    kNone,
    kFloat,
    kInt,
    kString,
    kEvent,
    kObject,
    kRefused,
};

// The script manager's classes, or the runtime's own where no manager has filled them.
ScriptingClassPtr Common(ScriptingClassPtr known, const char* nameSpace, const char* name)
{
    // If the lookup finds nothing either, the null result matches no parameter, because
    // ArgumentFor has already turned away a null klass.
    return known != nullptr ? known : FindScriptingClass(nullptr, nameSpace, name);
}

// Chooses the argument from the signature alone: no parameters gives kNone, a single int gives
// kInt, and two parameters give kRefused whatever their types are.
EventArgument ArgumentFor(ScriptingMethodPtr method)
{
    const int32_t count = ScriptingMethodGetParameterCount(method);
    if (count == 0)
        return EventArgument::kNone;
    if (count > 1)
        return EventArgument::kRefused;
    ScriptingClassPtr klass = ScriptingClassFromType(ScriptingMethodGetParameterType(method, 0));
    if (klass == nullptr)
        return EventArgument::kRefused;
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    if (klass == Common(common.floatSingle, "System", "Single"))
        return EventArgument::kFloat;
    if (klass == Common(common.int32, "System", "Int32"))
        return EventArgument::kInt;
    if (klass == Common(common.string, "System", "String"))
        return EventArgument::kString;
    if (ScriptingClassPtr eventClass = AnimationEventScriptClass(); eventClass != nullptr && klass == eventClass)
        return EventArgument::kEvent;
    ScriptingClassPtr engineObject = Common(common.engineObject, "OrrinEngine", "Object");
    if (engineObject != nullptr && (klass == engineObject || ScriptingIsSubclassOf(klass, engineObject)))
        return EventArgument::kObject;
    // An enum has a class of its own and so fails the Int32 comparison above; it is served from
    // intParameter as well.
    if (ScriptingClassIsEnum(klass))
        return EventArgument::kInt;
    return EventArgument::kRefused;
}

void CallEventFunction(AnimationEvent& event, AnimationState* state, ScriptBehaviour& behaviour,
                       ScriptingMethodPtr method)
{
    const EventArgument argument = ArgumentFor(method);
    if (argument == EventArgument::kRefused)
    {
        // A refused signature is reported against this behaviour and skips only its call; the loop
        // in Fire goes on to the remaining components.
        ErrorStringObject(FormatToString("Failed to call AnimationEvent %s of class %s.\nThe function must have "
                                         "either 0 or 1 parameters and the parameter can only be: string, float, "
                                         "int, enum, Object and AnimationEvent.",
                                         ScriptingMethodGetName(method), behaviour.GetScriptClassName().c_str()),
                          behaviour.GetInstanceID());
        return;
    }
    ScriptingInvocation invocation(method);
    invocation.object = behaviour.GetInstance();
    invocation.objectInstanceID = behaviour.GetInstanceID();
    invocation.logException = true;
    ScriptingObjectPtr eventObject = nullptr;
    switch (argument)
    {
    case EventArgument::kFloat:
        invocation.arguments.AddFloat(event.floatParameter);
        break;
    case EventArgument::kInt:
        invocation.arguments.AddInt(event.intParameter);
        break;
    case EventArgument::kString:
        invocation.arguments.AddString(event.data.c_str());
        break;
    case EventArgument::kEvent:
        // The handler reads and may change the live record, only during the call.
        eventObject = NewBorrowedAnimationEventObject(&event);
        invocation.arguments.AddObject(eventObject);
        break;
    case EventArgument::kObject:
        // The reference is turned into its script wrapper by instance ID at the time of the call.
        invocation.arguments.AddObject(WrapperForInstanceID(event.objectReferenceParameter.GetInstanceID()));
        break;
    default:
        break;
    }
    // The earlier value is saved and put back, not simply cleared, so an event fired from inside
    // another event's handler leaves the outer call's setting in place.
    const uint8_t disallowed = GetDisallowDestroyImmediate();
    SetDisallowDestroyImmediate(1);
    // The record lives in the clip's event list, which several states can play, so the sender is
    // valid for this one call and is cleared afterwards.
    event.stateSender = state;
    invocation.Invoke();
    SetDisallowDestroyImmediate(disallowed);
    event.stateSender = nullptr;
    // A script may keep the event object after its handler returns; emptying the slot stops it
    // from reaching a record that may since have changed or gone.
    if (eventObject != nullptr)
        DetachAnimationEventObject(eventObject);
}
} // namespace

bool AnimationEvent::Fire(AnimationEvent& event, AnimationState* state, Orrin::Component& component)
{
    Orrin::GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return false;
    // The count is read again on every pass, since a handler that just ran may have added or
    // removed components.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        if (gameObject->GetComponentClassIDAtIndex(i) != ScriptBehaviour::kClassID)
            continue;
        auto* behaviour = static_cast<ScriptBehaviour*>(gameObject->GetComponentAtIndex(i));
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr)
            continue;
        // A behaviour without the function is passed over silently, and Fire still returns true
        // when no behaviour had it.
        ScriptingMethodPtr method = behaviour->FindMethod(event.functionName.c_str());
        if (method == nullptr)
            continue;
        CallEventFunction(event, state, *behaviour, method);
    }
    return true;
}
