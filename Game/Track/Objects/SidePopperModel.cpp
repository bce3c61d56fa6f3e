/*
 * Turns a carriage's wheels to match its travel, checks its wheel setup and draws its length as a
 * gizmo. The model keeps its last position between calls: OnEnable sets it, UpdateWheels measures
 * from it and moves it on, and OnSceneTransposed shifts it with the world. The collision holds
 * only the length that the chain is spaced by.
 */
#include "Game/Track/Objects/SidePopperModel.h"

#include "Game/GameImage.h"
#include "Game/Shared/DebugUtilities.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace Game
{

using OrrinEngine::Vector3;

// Measuring starts afresh here, so a move made while disabled does not spin the wheels.
void SidePopperModel::OnEnable()
{
    lastPosition = get_transform()->get_position();
}

// The move divided by the circumference, in degrees: with radius 0.5 the circumference is about
// 3.14, so a move of 1.57 gives about 180. The radius must not be 0, which UpdateWheels checks
// beforehand.
float SidePopperModel::WheelTurn(float pDistance, float pRadius, bool pBackwards)
{
    const float angle = pDistance * 360.0f / (pRadius * 6.2831855f);
    return pBackwards ? -angle : angle;
}

void SidePopperModel::UpdateWheels()
{
    if (wheels == nullptr || wheels->get_Length() == 0 || wheelRadius == 0.0f)
        return;
    ScriptRuntime::Ref<OrrinEngine::Transform> self(get_transform());
    const Vector3 position = self->get_position();
    const Vector3 forward = self->get_forward();
    // lastPosition on the forward side of the plane through the new position means the model went backwards.
    const bool backwards = Vector3::Dot(lastPosition - position, forward) > 0.0f;
    // The whole distance counts, sideways travel included; forward only decides the sign, and a
    // move exactly across it counts as forwards.
    const float angle = WheelTurn((position - lastPosition).get_magnitude(), wheelRadius, backwards);
    for (int32_t i = 0; i < wheels->get_Length(); ++i)
        if (OrrinEngine::Transform* wheel = (*wheels)[i])
            ScriptRuntime::Ref<OrrinEngine::Transform>(wheel)->Rotate(Vector3(angle, 0.0f, 0.0f));
    lastPosition = position;
}

// A model without wheels is valid whatever its radius. Otherwise the first problem found is
// thrown, the radius before the wheels.
void SidePopperModel::RunValidation()
{
    TrackObjectModel::RunValidation();
    if (wheels == nullptr || wheels->get_Length() == 0)
        return;
    std::string message;
    if (wheelRadius == 0.0f)
        message = "Wheel radius cannot be zero in SidePopperModel";
    for (int32_t i = 0; message.empty() && i < wheels->get_Length(); ++i)
        if ((*wheels)[i] == nullptr)
            message = "Null Wheel on SidePopperModel at index:" + std::to_string(i);
    if (!message.empty())
        ScriptRuntime::Throw(
            ScriptRuntime::New<ValidationException>(System::String::New(message), get_gameObject().Get(), nullptr));
}

void SidePopperCollision::DrawGizmos(bool pSelected)
{
    DrawGizmosForTransform(get_transform()->get_localToWorldMatrix(), pSelected);
}

// Takes the matrix as an argument so the layer view can draw a prefab's collision at a previewed
// carriage's placement.
void SidePopperCollision::DrawGizmosForTransform(OrrinEngine::Matrix4x4 localToWorld, bool pSelected)
{
    OrrinEngine::Gizmos::set_matrix(localToWorld);
    OrrinEngine::Gizmos::set_color(pSelected ? OrrinEngine::Color(0.1f, 0.1f, 1.0f, 1.0f)
                                             : OrrinEngine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    // The second argument is a direction, not an end point: length 6 runs from z -3 to 3.
    OrrinEngine::Gizmos::DrawRay(Vector3(0.0f, 0.0f, -0.5f * length), Vector3(0.0f, 0.0f, length));
    // The gizmo matrix is shared state and would otherwise carry over into later drawing.
    OrrinEngine::Gizmos::set_matrix(OrrinEngine::Matrix4x4::get_identity());
}

}

// lastPosition is left out of serialization, as OnEnable sets it from the transform.
SCRIPT_DEFINE_CLASS(Game::SidePopperModel, Game::TrackObjectModel, "", "SidePopperModel", Game::GetScriptImage)
{
    SCRIPT_FIELD(wheels);
    SCRIPT_FIELD(wheelRadius);
    SCRIPT_FIELD(lastPosition, ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnSceneTransposed);
    SCRIPT_METHOD(UpdateWheels);
    SCRIPT_METHOD(RunValidation);
}

SCRIPT_DEFINE_CLASS(Game::SidePopperCollision, Game::TrackObjectCollision, "", "SidePopperCollision",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(length);
    SCRIPT_METHOD(OnDrawGizmos);
    SCRIPT_METHOD(OnDrawGizmosSelected);
    SCRIPT_METHOD(DrawGizmos);
    SCRIPT_METHOD(DrawGizmosForTransform);
}
