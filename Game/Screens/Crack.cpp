#include "Game/Screens/Crack.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

void Crack::Awake()
{
    m_Transform = get_transform().Get();
}

void Crack::OnEnable()
{
    if (!OrrinEngine::Object::op_Implicit(m_Transform))
        m_Transform = get_transform().Get();
    const float size = OrrinEngine::Random::Range(1.5f, 3.0f);
    m_Transform->set_localScale(OrrinEngine::Vector3(size, size, size));
    m_Transform->set_localRotation(OrrinEngine::Quaternion::Euler(0.0f, 180.0f, OrrinEngine::Random::Range(0.0f, 360.0f)));
}

}

SCRIPT_DEFINE_CLASS(Game::Crack, OrrinEngine::ScriptBehaviour, "", "Crack", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_Transform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
}
