#include "Game/Screens/Crack.h"

#include "Game/GameImage.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIWidget.h"

namespace Game
{

namespace
{
// Game time, so the mark holds while a crash's smoke holds the game still and goes with the smoke, 2 s of game
// time after; a mark that stayed sat over the middle of the view for the rest of the run.
constexpr float kCrackSeconds = 2.0f;
constexpr float kCrackFadeSeconds = 0.75f;
}

void Crack::Awake()
{
    m_Transform = get_transform().Get();
    _widget = GetComponent<UiToolkit::UIWidget>().Get();
    if (ObjectAlive(_widget))
        _alpha = _widget->get_alpha();
}

void Crack::OnEnable()
{
    if (!OrrinEngine::Object::op_Implicit(m_Transform))
        m_Transform = get_transform().Get();
    const float size = OrrinEngine::Random::Range(1.5f, 3.0f);
    m_Transform->set_localScale(OrrinEngine::Vector3(size, size, size));
    m_Transform->set_localRotation(OrrinEngine::Quaternion::Euler(0.0f, 180.0f, OrrinEngine::Random::Range(0.0f, 360.0f)));
    _timeLeft = kCrackSeconds;
    if (ObjectAlive(_widget))
        _widget->set_alpha(_alpha);
}

void Crack::Update()
{
    if (_timeLeft <= 0.0f)
        return;
    _timeLeft -= OrrinEngine::Time::get_deltaTime();
    if (_timeLeft > 0.0f)
    {
        if (ObjectAlive(_widget))
            _widget->set_alpha(_alpha * OrrinEngine::Mathf::Clamp01(_timeLeft / kCrackFadeSeconds));
        return;
    }
    // Hidden, not only faded out: the next crash shows it anew, with a size and turn of its own.
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(ScriptRuntime::Literal<"Crack">(), false);
}

}

SCRIPT_DEFINE_CLASS(Game::Crack, OrrinEngine::ScriptBehaviour, "", "Crack", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_Transform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_widget, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_alpha, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_timeLeft, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Update);
}
