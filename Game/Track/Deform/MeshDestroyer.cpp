/*
 * Destroys the held mesh along with the object, since a mesh made at run time does not go with the
 * object showing it.
 */
#include "Game/Track/Deform/MeshDestroyer.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Rendering/Mesh.h"

namespace Game
{

void MeshDestroyer::OnDestroy()
{
    OrrinEngine::Object::Destroy(meshToDestroy);
}

}

SCRIPT_DEFINE_CLASS(Game::MeshDestroyer, OrrinEngine::ScriptBehaviour, "", "MeshDestroyer", Game::GetScriptImage)
{
    SCRIPT_FIELD(meshToDestroy);
    SCRIPT_METHOD(OnDestroy);
}
