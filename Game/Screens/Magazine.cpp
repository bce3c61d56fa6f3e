#include "Game/Screens/Magazine.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/Localisation.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/PerformanceDetector.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Time.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"

#include <cstdio>
#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

int32_t Magazine::CaptureSizeFor(int32_t performanceLevel, int32_t current)
{
    switch (performanceLevel)
    {
    case 1:
        return 256;
    case 3:
        return 1024;
    case 0:
    case 2:
        return 512;
    default:
        return current;
    }
}

void Magazine::OnEnable()
{
    UIScreen::OnEnable();
    OrrinEngine::Time::set_timeScale(1.0f);
    if (PerformanceDetector* detector = PerformanceDetector::get_Instance())
        m_MaxRenderSize = CaptureSizeFor(int32_t(detector->get_performanceLevel()), m_MaxRenderSize);
    UI* ui = get_UiInstance();
    const bool score = ui && ui->get_MagazineState() == eMagazineState::Score;
    m_AnimationName = score ? Literal<"Score">() : Literal<"Caught_Sequence">();
    if (ui && ui->get_MagazineState() == eMagazineState::Death_Obsticle)
        m_AnimationName = Literal<"Flat_Sequence">();
    else if (ui && ui->get_MagazineState() == eMagazineState::Death_Trample)
        m_AnimationName = Literal<"Tram_Sequence">();
    Invoke(Literal<"DelayStart">(), 0.0f);
}

void Magazine::DelayStart()
{
    m_CaptureCount = 1;
    RenderMagazine();
    UI* ui = get_UiInstance();
    if (!ui)
        return;
    Ref<UiToolkit::UIPanel> saveMe = ui->DisplayPanel(Literal<"SaveMe">(), true);
    if (OrrinEngine::Object::op_Implicit(saveMe.Get()))
        saveMe->get_gameObject()->BroadcastMessage(Literal<"ResetTime">(), nullptr,
                                                   OrrinEngine::SendMessageOptions::DontRequireReceiver);
}

void Magazine::RenderMagazine()
{
    UI* ui = get_UiInstance();
    if (!ui)
        return;
    if (ui->get_MagazineState() == eMagazineState::Score)
    {
        if (Ref<UiToolkit::UILabel> label = GetLabel(Literal<"ManagedLabel MagazineNewScore">());
            OrrinEngine::Object::op_Implicit(label.Get()))
            label->set_text(String::New(std::to_string(ui->m_Score)));
        return;
    }
    char headline[64];
    std::snprintf(headline, sizeof headline, "GrumHeadlineDeath%02d", int(OrrinEngine::Random::Range(0, 4)));
    if (Ref<UiToolkit::UILabel> label = GetLabel(Literal<"ManagedLabel Headline">());
        OrrinEngine::Object::op_Implicit(label.Get()))
        label->set_text(LocalisationManager::Localised(String::New(headline)));
}

void Magazine::OnDisable()
{
    CancelInvoke(Literal<"DelayStart">());
}

}

SCRIPT_DEFINE_CLASS(Game::Magazine, Game::UIScreen, "", "Magazine", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::Magazine;
    SCRIPT_FIELD(m_MaxRenderSize);
    SCRIPT_FIELD(m_AnimationName, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CaptureCount, kFieldPrivate | kFieldNotSerialized);
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(DelayStart);
    SCRIPT_METHOD(RenderMagazine);
    SCRIPT_METHOD(CaptureSizeFor);
}
