#include "Game/RunFlow/LetterPickup.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/LetterPickupManager.h"
#include "Game/Shared/DebugUtilities.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UILabel.h"

#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

namespace
{
[[noreturn]] void LetterPickupInvalid(LetterPickup* pickup, String* message)
{
    ScriptRuntime::Throw(ScriptRuntime::New<ValidationException>(message, pickup->get_gameObject().Get(), nullptr));
}

void LetterPickupShow(OrrinEngine::GameObject* model, bool shown)
{
    if (OrrinEngine::Object::op_Implicit(model))
        model->SetActive(shown);
}
}

int32_t LetterPickup::CharToLetterIndex(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        c = char16_t(c - u'a' + u'A');
    return c >= u'A' && c <= u'Z' ? int32_t(c - u'A') : -1;
}

void LetterPickup::LetterAwake()
{
    BaseAwake();
    letters = ScriptRuntime::ArrayOf<OrrinEngine::GameObject*>::New(kLetterCount);
    if (!OrrinEngine::Object::op_Implicit(letterModelRoot))
        return;
    Ref<OrrinEngine::Transform> root(letterModelRoot);
    for (int32_t i = 0; i < root->get_childCount(); ++i)
    {
        Ref<OrrinEngine::Transform> child(root->GetChild(i));
        Ref<OrrinEngine::GameObject> model = child->get_gameObject();
        String* name = model->get_name();
        // A child whose name ends in no letter has no entry to fill.
        const int32_t index = String::IsNullOrEmpty(name) ? -1 : CharToLetterIndex(name->GetChars()[name->get_Length() - 1]);
        if (index < 0)
            continue;
        (*letters)[index] = model.Get();
        model->SetActive(false);
    }
}

void LetterPickup::LetterOnEnable()
{
    BaseOnEnable();
    LetterPickupManager* manager = LetterPickupManager::get_Instance();
    if (OrrinEngine::Object::op_Implicit(manager) && manager->get_WordActive())
        SetLetter(manager->GetCurrentLetter());
    else
        DisableAllCharacters();
}

void LetterPickup::SetLetter(char16_t c)
{
    if (!letters)
        return;
    if (currentLetterId >= 0 && currentLetterId < letters->get_Length())
        LetterPickupShow((*letters)[currentLetterId], false);
    const int32_t index = CharToLetterIndex(c);
    currentLetterId = index < letters->get_Length() ? index : -1;
    if (currentLetterId >= 0)
        LetterPickupShow((*letters)[currentLetterId], true);
}

void LetterPickup::DisableAllCharacters()
{
    currentLetterId = -1;
    for (int32_t i = 0; letters && i < letters->get_Length(); ++i)
        LetterPickupShow((*letters)[i], false);
}

void LetterPickup::RunValidation()
{
    ValidationUtility::CheckMissingMeshes(get_gameObject().Get());
    if (!OrrinEngine::Object::op_Implicit(letterModelRoot))
        LetterPickupInvalid(this, Literal<"LetterModelRoot is not set!">());
    if (!OrrinEngine::Application::get_isPlaying() || !letters)
        return;
    if (letters->get_Length() != kLetterCount)
        LetterPickupInvalid(this, Literal<"Expected 26 letters">());
    for (int32_t i = 0; i < kLetterCount; ++i)
        if (!OrrinEngine::Object::op_Implicit((*letters)[i]))
            LetterPickupInvalid(this, String::New(std::string("Missing Letter: '") + char('A' + i) + "'"));
}

void LetterPickup::LetterOnWillPresentForLoad()
{
    for (int32_t i = 0; letters && i < letters->get_Length(); ++i)
        LetterPickupShow((*letters)[i], true);
}

void LetterPickup::LetterOnDidPresentForLoad()
{
    for (int32_t i = 0; letters && i < letters->get_Length(); ++i)
        LetterPickupShow((*letters)[i], i == currentLetterId);
}

void LetterPickupBounce::Awake()
{
    Ref<OrrinEngine::Transform> transform = get_transform();
    m_Transform = transform.Get();
    if (transform->get_childCount() > 0)
        m_TransformChild = transform->GetChild(0);
    const auto label = [&transform](const char* name) -> UiToolkit::UILabel* {
        OrrinEngine::Transform* found = Transform_FindInChildren::FindInChildren(transform.Get(), String::New(name));
        return OrrinEngine::Object::op_Implicit(found)
                   ? Ref<OrrinEngine::Transform>(found)->GetComponent<UiToolkit::UILabel>().Get()
                   : nullptr;
    };
    m_foreground = label("Foreground");
    m_background = label("Background");
}

void LetterPickupBounce::Start()
{
    if (OrrinEngine::Object::op_Implicit(m_Camera))
        return;
    if (CameraController* rig = CameraController::get_Instance(); OrrinEngine::Object::op_Implicit(rig))
        m_Camera = rig->mainCameraTransform;
}

void LetterPickupBounce::Update()
{
    if (!OrrinEngine::Object::op_Implicit(m_Camera) || !OrrinEngine::Object::op_Implicit(m_Transform))
        return;
    Ref<OrrinEngine::Transform> self(m_Transform);
    self->set_rotation(OrrinEngine::Quaternion::LookRotation(self->get_position() -
                                                             Ref<OrrinEngine::Transform>(m_Camera)->get_position()));
    if (OrrinEngine::Object::op_Implicit(m_TransformChild))
    {
        Ref<OrrinEngine::Transform> child(m_TransformChild);
        const float sway = m_ZRotate ? m_ZRotate->Evaluate(m_Time) * m_ZRotateScale : 0.0f;
        child->set_localRotation(OrrinEngine::Quaternion::Euler(0.0f, 0.0f, sway));
        OrrinEngine::Vector3 position = child->get_localPosition();
        position.y = m_YBounce ? m_YBounce->Evaluate(m_Time) * m_YBounceScale : 0.0f;
        child->set_localPosition(position);
    }
    m_Time += OrrinEngine::Time::get_deltaTime();
}

void LetterPickupBounce::SetLetter(char16_t c)
{
    String* text = String::NewUtf16(std::u16string_view(&c, 1));
    if (OrrinEngine::Object::op_Implicit(m_foreground))
        m_foreground->set_text(text);
    if (OrrinEngine::Object::op_Implicit(m_background))
        m_background->set_text(text);
}

}

SCRIPT_DEFINE_CLASS(Game::LetterPickup, Game::PickupBase, "", "LetterPickup", Game::GetScriptImage)
{
    using Self = Game::LetterPickup;
    SCRIPT_FIELD(letterModelRoot);
    SCRIPT_FIELD(letters);
    SCRIPT_FIELD(currentLetterId);
    builder.Override<&Self::LetterAwake>("Awake");
    builder.Override<&Self::LetterOnEnable>("OnEnable");
    SCRIPT_METHOD(SetLetter);
    SCRIPT_METHOD(DisableAllCharacters);
    SCRIPT_METHOD(CharToLetterIndex);
    builder.Override<&Self::RunValidation>("RunValidation");
    builder.Override<&Self::LetterOnWillPresentForLoad>("OnWillPresentForLoad");
    builder.Override<&Self::LetterOnDidPresentForLoad>("OnDidPresentForLoad");
}

SCRIPT_DEFINE_CLASS(Game::LetterPickupBounce, OrrinEngine::ScriptBehaviour, "", "LetterPickupBounce",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(m_YBounce);
    SCRIPT_FIELD(m_YBounceScale);
    SCRIPT_FIELD(m_ZRotate);
    SCRIPT_FIELD(m_ZRotateScale);
    SCRIPT_FIELD(m_Transform);
    SCRIPT_FIELD(m_TransformChild);
    SCRIPT_FIELD(m_Time);
    SCRIPT_FIELD(m_foreground);
    SCRIPT_FIELD(m_background);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(SetLetter);
}
