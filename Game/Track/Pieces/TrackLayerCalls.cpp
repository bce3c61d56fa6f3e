/*
 * Reaches a layer's method and fields by name through runtime metadata. Each call first checks
 * that a layer is given, then looks the member up on the object's actual class, so differing layer
 * classes work as long as they have the member. A missing layer or member raises a null reference
 * exception instead of returning a default.
 */
#include "Game/Track/Pieces/TrackLayerCalls.h"

#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pools/IThemedAssetPool.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Transform/Transform.h"

#include <cstring>
#include <string>

namespace Game
{

namespace
{
System::Object* TrackLayerObject(OrrinEngine::ScriptBehaviour* layer)
{
    // Every desc must name a layer.
    if (layer == nullptr)
        ScriptRuntime::RaiseNullReferenceException("LayerDesc without a layer");
    return reinterpret_cast<System::Object*>(layer);
}

int32_t TrackLayerIntField(OrrinEngine::ScriptBehaviour* layer, const char* name)
{
    System::Object* object = TrackLayerObject(layer);
    const ScriptRuntime::FieldInfo* field = ScriptRuntime::FindField(object->GetClass(), name);
    // A static field has no place inside the object, so its offset could not be used below.
    if (field == nullptr || field->IsStatic())
        ScriptRuntime::RaiseNullReferenceException((std::string("Layer has no field ") + name).c_str());
    int32_t value = 0;
    // Copies four bytes without checking the field's type, so the named field must be a 32-bit
    // integer or an enum of that size.
    std::memcpy(&value, reinterpret_cast<const char*>(object) + field->offset, sizeof(value));
    return value;
}
}

void TrackLayerCalls::TestBuildLayer(OrrinEngine::ScriptBehaviour* layer, TrackBase* pTrack,
                                     IThemedAssetPool* pAssFactory, DecorationLevel pDecorationLevel,
                                     OrrinEngine::Transform* pTargetTransform)
{
    System::Object* object = TrackLayerObject(layer);
    // Matches on the name and four parameters, on instance methods only.
    const ScriptRuntime::MethodInfo* method =
        ScriptRuntime::FindMethod(object->GetClass(), "TestBuildLayer", 4, ScriptRuntime::kFindInstanceOnly);
    if (method == nullptr)
        ScriptRuntime::RaiseNullReferenceException("Layer has no TestBuildLayer");
    // The order must match the method's parameters. The enum is a value type and has to be boxed;
    // the others are already objects.
    System::Object* arguments[] = {reinterpret_cast<System::Object*>(pTrack), pAssFactory->AsObject(),
                                   ScriptRuntime::Box(pDecorationLevel),
                                   reinterpret_cast<System::Object*>(pTargetTransform)};
    System::Exception* exception = nullptr;
    ScriptRuntime::InvokeBoxed(method, object, arguments, 4, &exception);
    // An exception raised inside the layer comes back through the out parameter and is thrown on
    // to the caller here.
    if (exception != nullptr)
        ScriptRuntime::Throw(exception);
}

int32_t TrackLayerCalls::DynamicFillMode(OrrinEngine::ScriptBehaviour* layer)
{
    return TrackLayerIntField(layer, "dynamicFillMode");
}

int32_t TrackLayerCalls::DynamicLength(OrrinEngine::ScriptBehaviour* layer)
{
    return TrackLayerIntField(layer, "dynamicLength");
}

}
