/*
 * Advances the object's world yaw by the frame time on each Update, which keeps the turning speed
 * independent of the frame rate.
 */
#include "Game/CameraEffects/RotateY.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

void RotateY::Update()
{
    // Euler angles are in degrees: a 0.02 s frame adds 0.02 to y.
    const OrrinEngine::Vector3 euler = get_transform()->get_rotation().get_eulerAngles();
    get_transform()->set_rotation(
        OrrinEngine::Quaternion::Euler(euler.x, euler.y + OrrinEngine::Time::get_deltaTime(), euler.z));
}

}

SCRIPT_DEFINE_CLASS(Game::RotateY, OrrinEngine::ScriptBehaviour, "", "RotateY", Game::GetScriptImage)
{
    using Self = Game::RotateY;
    builder.Virtual<&Self::Start>("Start");
    builder.Virtual<&Self::Update>("Update");
}
