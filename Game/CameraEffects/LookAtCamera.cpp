/*
 * Points an object at a camera through one virtual method, DoLookAtCamera. Start settles which
 * camera to use, then either turns the object once or leaves the turning to Update, depending on
 * lookOnlyOnAwake.
 */
#include "Game/CameraEffects/LookAtCamera.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

void LookAtCamera::Start()
{
    // The main camera is looked up just this once; one that appears or changes later is not picked
    // up.
    if (!OrrinEngine::Object::op_Implicit(lookAtCamera))
        lookAtCamera = OrrinEngine::Camera::get_main();
    if (lookOnlyOnAwake)
        ScriptRuntime::CallVirtual<&LookAtCamera::DoLookAtCamera>(this);
}

void LookAtCamera::Update()
{
    if (!lookOnlyOnAwake)
        ScriptRuntime::CallVirtual<&LookAtCamera::DoLookAtCamera>(this);
}

void LookAtCamera::DoLookAtCamera()
{
    // No camera in the scene leaves the object as it is.
    if (OrrinEngine::Object::op_Implicit(lookAtCamera))
        get_transform()->LookAt(lookAtCamera->get_transform().Get());
}

}

SCRIPT_DEFINE_CLASS(Game::LookAtCamera, OrrinEngine::ScriptBehaviour, "", "LookAtCamera", Game::GetScriptImage)
{
    using Self = Game::LookAtCamera;
    SCRIPT_FIELD(lookAtCamera);
    SCRIPT_FIELD(lookOnlyOnAwake);
    builder.Virtual<&Self::Start>("Start");
    builder.Virtual<&Self::Update>("Update");
    // Scripts see this method under the class's own name, which C++ reserves for constructors.
    builder.Virtual<&Self::DoLookAtCamera>("LookAtCamera");
}
