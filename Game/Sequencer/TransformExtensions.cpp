/*
 * Builds the slash-separated path of an object by walking up its parents, and reads, sets or flips
 * the active flag of game objects through stateless static calls.
 */
#include "Game/Sequencer/TransformExtensions.h"

#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace RevuRizad
{

using ScriptRuntime::Ref;

System::String* TransformExtensions::GetFullHierarchyPath(OrrinEngine::Transform* transform)
{
    std::string path = "/" + CsName(Ref<OrrinEngine::Transform>(transform).Get());
    // The nearest parent comes first, so each name goes in front: "/Hand" becomes "/Arm/Hand",
    // then "/Body/Arm/Hand". An object without a parent keeps just its own name.
    for (OrrinEngine::Transform* up = transform->get_parent(); Game::ObjectAlive(up); up = up->get_parent())
        path = "/" + CsName(up) + path;
    return CsString(path);
}

void CsGameObjectUtils::ToggleObjectActive(OrrinEngine::GameObject* GO)
{
    Ref<OrrinEngine::GameObject> object(GO);
    object->SetActive(!object->get_activeSelf());
}

bool CsGameObjectUtils::IsObjectActive(OrrinEngine::GameObject* GO)
{
    return Ref<OrrinEngine::GameObject>(GO)->get_activeSelf();
}

void CsGameObjectUtils::SetObjectActive(OrrinEngine::GameObject* GO, bool active)
{
    Ref<OrrinEngine::GameObject>(GO)->SetActive(active);
}

}
