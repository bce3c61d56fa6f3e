#include "Game/Screens/HUDEndlessPage.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/Localisation.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Containers.h"
#include "Game/Shared/UIUtil.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Time.h"
#include "UiToolkit/UILabel.h"

#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

namespace
{
bool HUDExists(OrrinEngine::Object* object)
{
    return OrrinEngine::Object::op_Implicit(object);
}

String* HUDNumber(int32_t value)
{
    return String::New(std::to_string(value));
}

String* HUDPanelName(int32_t index)
{
    return String::New("GrindCombo" + std::to_string(index));
}
}

void HUDEndlessPage::OpenMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"HUDEndless">(), true);
}

void HUDEndlessPage::HideMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"HUDEndless">(), false);
}

void HUDEndlessPage::EnsureCounters()
{
    if (!_grindScoreUpdater)
        _grindScoreUpdater = ScriptRuntime::New<TimedScoreUpdate>(0.5f, 0);
    if (!_scoreMultiplierUpdater)
        _scoreMultiplierUpdater = ScriptRuntime::New<TimedScoreUpdate>(3.0f, 0);
    if (!m_grindMultiplierValue)
        m_grindMultiplierValue = Literal<"x1">();
}

void HUDEndlessPage::Start()
{
    UIScreen::Start();
    EnsureCounters();
}

void HUDEndlessPage::OnEnable()
{
    UIScreen::OnEnable();
    EnsureCounters();
    GrindComboReset();
}

int32_t HUDEndlessPage::CurrentScoreMultiplier()
{
    GrumController* hero = GrumController::get_Instance();
    return hero ? hero->m_DistanceScoreMultiplier : 1;
}

void HUDEndlessPage::SetLabel(const char* name, String* text)
{
    if (UI* ui = get_UiInstance())
        if (Ref<UiToolkit::UILabel> label = ui->GetLabel(String::New(name)); HUDExists(label.Get()))
            label->set_text(text);
}

void HUDEndlessPage::Update()
{
    UI* ui = get_UiInstance();
    if (!ui)
        return;
    EnsureCounters();
    _grindScoreUpdater->Update();
    _scoreMultiplierUpdater->Update();
    SetLabel("ManagedLabel HUDScore", HUDNumber(ui->m_Score));
    SetLabel("ManagedLabel HUDCoins", HUDNumber(ui->m_Coins));
    SetLabel("ManagedLabel HUDDistance", String::New(std::to_string(ui->m_Distance) + "m"));
    SetLabel("ManagedLabel TotalGrindScore", HUDNumber(_grindScoreUpdater->GetCurrentValue()));
    const int32_t multiplier =
        !_scoreMultiplierUpdater->get_IsComplete() ? _scoreMultiplierUpdater->GetCurrentValue() : CurrentScoreMultiplier();
    SetLabel("ManagedLabel HUDMultiplier", String::New("x" + std::to_string(multiplier)));
}

void HUDEndlessPage::GrindComboReset()
{
    UI* ui = get_UiInstance();
    if (!ui)
        return;
    ui->m_GrindComboSide = 0;
    ui->m_GrindDistance = 0;
    const int32_t count = ui->m_GrindComboLabel ? ui->m_GrindComboLabel->get_Length() : 0;
    for (int32_t i = 0; i < count; ++i)
        ui->DisplayPanel(HUDPanelName(i), false);
}

void HUDEndlessPage::GrindComboStart()
{
    GrindComboReset();
    if (!HUDExists(m_grindPanel))
        return;
    m_grindPanel->SetActive(true);
    UIUtil::PlayTweenGroup(m_grindPanel, kGrindAnimIn);
}

void HUDEndlessPage::ShowComboLabel(int32_t index, String* text, OrrinEngine::Color colour)
{
    UI* ui = get_UiInstance();
    if (!ui || !ui->m_GrindComboLabel || index >= ui->m_GrindComboLabel->get_Length())
        return;
    if (UiToolkit::UILabel* label = (*ui->m_GrindComboLabel)[index]; HUDExists(label))
    {
        label->set_text(text);
        label->set_gradientBottom(colour);
        label->set_color(colour);
    }
    ui->DisplayPanel(HUDPanelName(index), true);
}

void HUDEndlessPage::GrindComboMultiplier(int32_t multiplier)
{
    UI* ui = get_UiInstance();
    if (multiplier <= 0 || !ui)
        return;
    const int32_t count = ui->m_GrindComboLabel ? ui->m_GrindComboLabel->get_Length() : 0;
    if (multiplier == 1)
    {
        ShowComboLabel(7, LocalisationManager::Localised(Literal<"Grind">()), ui->m_ComboStartColor);
        return;
    }
    m_grindMultiplierValue = String::New("x" + std::to_string(multiplier));
    if (HUDExists(m_grindPanel))
        UIUtil::PlayTweenGroup(m_grindPanel, kGrindMultiplierPulse);
    if (count == 0)
        return;
    const float t = OrrinEngine::Mathf::Clamp01(float(multiplier) / ui->m_ComboColorScale);
    const OrrinEngine::Color colour = OrrinEngine::Color::Lerp(ui->m_ComboStartColor, ui->m_ComboEndColor, t);
    const int32_t side = ui->m_GrindComboSide;
    ShowComboLabel(side, m_grindMultiplierValue, colour);
    ui->m_GrindComboSide = (side + 1) % count;
    if (multiplier % 5 != 0)
        return;
    int32_t word = OrrinEngine::Random::Range(1, 11);
    while (word == randLast)
        word = OrrinEngine::Random::Range(1, 11);
    randLast = word;
    ShowComboLabel(7, LocalisationManager::Localised(String::New("CoolWord" + std::to_string(word))), colour);
}

void HUDEndlessPage::GrindComboEnd(bool failed)
{
    GrindComboReset();
    if (HUDExists(m_grindPanel))
        UIUtil::PlayTweenGroup(m_grindPanel, failed ? kGrindAnimOutFail : kGrindAnimOut);
}

void HUDEndlessPage::GrindSuccessAnimEnd()
{
    EnsureCounters();
    if (UI* ui = get_UiInstance())
        ui->AddScore(_grindScoreUpdater->GetCurrentValue());
    GrindFailAnimEnd();
}

void HUDEndlessPage::GrindFailAnimEnd()
{
    EnsureCounters();
    _grindScoreUpdater->SetCurrentScore(0);
    m_grindMultiplierValue = Literal<"x1">();
    SetLabel("ManagedLabel TotalGrindScore", HUDNumber(0));
}

void HUDEndlessPage::QueueGrindScore(int32_t score)
{
    EnsureCounters();
    _grindScoreUpdater->IncrementScore(score);
    if (HUDExists(m_grindPanel))
        UIUtil::PlayTweenGroup(m_grindPanel, kGrindScorePulse);
}

void HUDEndlessPage::QueueSpotScore(int32_t score)
{
    if (UI* ui = get_UiInstance())
        ui->AddScore(score);
}

void HUDEndlessPage::AddToScoreMultiplier(int32_t amount)
{
    EnsureCounters();
    _scoreMultiplierUpdater->SetCurrentScore(CurrentScoreMultiplier());
    if (GrumController* hero = GrumController::get_Instance())
        hero->m_DistanceScoreMultiplier += amount;
    _scoreMultiplierUpdater->IncrementScore(amount);
}

void HUDEndlessPage::EndGame()
{
    EnsureCounters();
    _grindScoreUpdater->SetCurrentScore(0);
    _scoreMultiplierUpdater->SetCurrentScore(0);
    m_grindMultiplierValue = Literal<"x1">();
    SetLabel("ManagedLabel TotalGrindScore", HUDNumber(0));
    GrindComboReset();
}

}

SCRIPT_DEFINE_CLASS(Game::HUDEndlessPage, Game::UIScreen, "", "HUDEndlessPage", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::HUDEndlessPage;
    SCRIPT_FIELD(m_grindPanel);
    SCRIPT_FIELD(m_tokenHUDRef);
    SCRIPT_FIELD(m_grindMultiplierValue, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(_grindScoreUpdater, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_scoreMultiplierUpdater, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(randLast, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(OpenMenu);
    SCRIPT_METHOD(HideMenu);
    builder.Override<&Self::Start>("Start");
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(GrindComboStart);
    SCRIPT_METHOD(GrindComboMultiplier);
    SCRIPT_METHOD(GrindComboEnd);
    SCRIPT_METHOD(GrindSuccessAnimEnd);
    SCRIPT_METHOD(GrindFailAnimEnd);
    SCRIPT_METHOD(QueueGrindScore);
    SCRIPT_METHOD(QueueSpotScore);
    SCRIPT_METHOD(SpawnSubScore);
    SCRIPT_METHOD(AddToScoreMultiplier);
    SCRIPT_METHOD(EndGame);
}
