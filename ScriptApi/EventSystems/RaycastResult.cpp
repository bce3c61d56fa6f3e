/*
 * Implements the validity check, reset and debug text of a raycast hit and registers its fields
 * with the script runtime. A hit is valid only while it has both a raycaster and an object, so a
 * stored result can be tested again later; Clear brings it back to the invalid state.
 */
#include "ScriptApi/EventSystems/RaycastResult.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/BaseRaycaster.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Camera.h"

namespace OrrinEngine::EventSystems
{
// The object goes through op_Implicit instead of a null test, so a hit whose object has since been
// destroyed turns invalid; the raycaster is only compared with null.
bool RaycastResult::get_isValid() const
{
    return module != nullptr && OrrinEngine::Object::op_Implicit(m_GameObject);
}

void RaycastResult::Clear()
{
    m_GameObject = nullptr;
    module = nullptr;
    distance = 0;
    index = 0;
    depth = 0;
    sortingLayer = 0;
    sortingOrder = 0;
    worldNormal = Vector3(0, 1, 0);
    worldPosition = Vector3(0, 0, 0);
}

// Joins label and value pairs into one text. With no raycaster both priorities print as 0; with no
// object the name stays empty.
System::String* RaycastResult::ToString() const
{
    using System::String;
    using ScriptRuntime::Str;
    auto text = [](auto value) { return ScriptRuntime::Box(value)->ToString(); };
    // The result keeps no camera of its own, so it is looked up through the raycaster on each
    // call, and is null without one.
    Camera* camera = module ? module->GetComponent<Camera>().Get() : nullptr;
    String* const parts[] = {
        Str("Name: "), m_GameObject ? m_GameObject->get_name() : String::GetEmpty(),
        Str("\nmodule: "), String::Concat(reinterpret_cast<System::Object*>(camera)),
        Str("\ndistance: "), text(distance),
        Str("\nindex: "), text(index),
        Str("\ndepth: "), text(depth),
        Str("\nworldNormal: "), worldNormal.ToString(),
        Str("\nworldPosition: "), worldPosition.ToString(),
        Str("\nmodule.sortOrderPriority: "), text(module ? module->get_sortOrderPriority() : 0),
        Str("\nmodule.renderOrderPriority: "), text(module ? module->get_renderOrderPriority() : 0),
        Str("\nsortingLayer: "), text(sortingLayer),
        Str("\nsortingOrder: "), text(sortingOrder),
    };
    String* result = String::GetEmpty();
    for (String* part : parts)
        result = String::Concat(result, part);
    return result;
}
} // namespace OrrinEngine::EventSystems

SCRIPT_DEFINE_STRUCT(OrrinEngine::EventSystems, RaycastResult, "OrrinEngine.EventSystems", "RaycastResult",
                     OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using OrrinEngine::EventSystems::RaycastResult;
    builder.Field<&RaycastResult::m_GameObject>("m_GameObject", kFieldPrivate);
    SCRIPT_FIELD(module);
    SCRIPT_FIELD(distance);
    SCRIPT_FIELD(index);
    SCRIPT_FIELD(depth);
    SCRIPT_FIELD(sortingLayer);
    SCRIPT_FIELD(sortingOrder);
    SCRIPT_FIELD(worldPosition);
    SCRIPT_FIELD(worldNormal);
}
