#include "Game/Screens/Magazine.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/Localisation.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "Game/RunFlow/ScreenCapture.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Shared/PerformanceDetector.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UITexture.h"

#include <cstdio>
#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

namespace
{
bool MagazineExists(OrrinEngine::Object* object)
{
    return OrrinEngine::Object::op_Implicit(object);
}

// The layers of the run's own overlays, which the frozen picture leaves out.
constexpr int32_t kMagazineHiddenLayers = (1 << 20) | (1 << 25) | (1 << 27);
}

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

bool Magazine::IsScoreCover()
{
    UI* ui = get_UiInstance();
    return ui && ui->get_MagazineState() == eMagazineState::Score;
}

void Magazine::ShowOn(OrrinEngine::Material* material, OrrinEngine::Texture* texture)
{
    if (!MagazineExists(material))
        return;
    material->set_mainTexture(texture);
    UI* ui = get_UiInstance();
    if (!ui)
        return;
    for (const char* name : {"Magazine", "MagazineHeighScore", "MagazineDeath"})
    {
        Ref<UiToolkit::UIPanel> panel = ui->GetPanel(String::New(name));
        if (!MagazineExists(panel.Get()))
            continue;
        auto* widgets = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::Component*>*>(
            panel->get_gameObject()->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<UiToolkit::UITexture>(), true));
        for (int32_t i = 0; widgets && i < widgets->get_Length(); ++i)
        {
            auto* widget = reinterpret_cast<UiToolkit::UITexture*>((*widgets)[i]);
            if (widget->TextureGetMaterial() == material)
                widget->set_mainTexture(texture);
        }
    }
}

void Magazine::OnEnable()
{
    UIScreen::OnEnable();
    OrrinEngine::Time::set_timeScale(1.0f);
    if (PerformanceDetector* detector = PerformanceDetector::get_Instance())
        m_MaxRenderSize = CaptureSizeFor(int32_t(detector->get_performanceLevel()), m_MaxRenderSize);
    CaptureEndGame();
    // The sub-cutscene camera is the magazine's photographer: the cutscene poses it before the hero. It is woken
    // only once it has a target, so it never draws over the screen.
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
    {
        if (OrrinEngine::Camera* photographer = cutscenes->get_SubCutsceneCamera(); MagazineExists(photographer))
        {
            m_RenderRootTransform = photographer->get_transform().Get();
            m_RenderCameraAnimation = reinterpret_cast<OrrinEngine::Animation*>(
                m_RenderRootTransform->GetComponentInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::Animation>()));
        }
    }
    if (IsScoreCover())
        ScoreSequence();
    else
        DeathCutSequence();
    ExtensionMethods::InvokeFrameKQ(this, Literal<"DelayStart">(), 1, nullptr);
}

void Magazine::CaptureEndGame()
{
    CameraController* cameras = CameraController::get_Instance();
    ScreenCapture* capture = ScreenCapture::get_Instance();
    if (!cameras || !capture || !MagazineExists(cameras->mainCamera))
        return;
    Ref<OrrinEngine::Camera> camera = cameras->mainCamera;
    const int32_t mask = camera->get_cullingMask();
    camera->set_cullingMask(mask & ~kMagazineHiddenLayers);
    if (UI* ui = get_UiInstance())
        ui->GetBlurredBackground();
    m_Cover = capture->CaptureScreenshot(camera.Get(), m_MaxRenderSize, m_Cover, false);
    camera->set_cullingMask(mask);
}

void Magazine::ScoreSequence()
{
    m_AnimationName = Literal<"Score">();
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
        cutscenes->PlayCutscene(Literal<"MagazineScore">());
}

void Magazine::DeathCutSequence()
{
    UI* ui = get_UiInstance();
    const eMagazineState state = ui ? ui->get_MagazineState() : eMagazineState::Death_Generic;
    if (state == eMagazineState::Death_Obsticle)
        m_AnimationName = Literal<"Flat_Sequence">();
    else if (state == eMagazineState::Death_Trample)
        m_AnimationName = Literal<"Tram_Sequence">();
    else
        m_AnimationName = Literal<"Caught_Sequence">();
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
        cutscenes->PlayCutscene(Literal<"MagazineDeath">());
}

void Magazine::DelayStart()
{
    m_CaptureCount = 1;
    // Without a cutscene to pose and capture, the cover is composed a frame later for either kind.
    ExtensionMethods::InvokeFrameKQ(this, Literal<"CutsceneEnd">(), 1, nullptr);
    UpdateAnimations();
    UI* ui = get_UiInstance();
    if (!ui)
        return;
    Ref<UiToolkit::UIPanel> saveMe = ui->DisplayPanel(Literal<"SaveMe">(), true);
    if (MagazineExists(saveMe.Get()))
        saveMe->get_gameObject()->BroadcastMessage(Literal<"ResetTime">(), nullptr,
                                                   OrrinEngine::SendMessageOptions::DontRequireReceiver);
}

void Magazine::UpdateAnimations()
{
    if (m_CaptureCount > 3)
        return;
    String* pose = IsScoreCover() ? m_AnimationName
                                  : String::New(ScriptRuntime::ToUtf8(m_AnimationName) + std::to_string(m_CaptureCount));
    if (MagazineExists(m_RenderCameraAnimation))
        m_RenderCameraAnimation->Play(String::Concat(Literal<"Camera_Magazine_">(), pose),
                                      OrrinEngine::PlayMode::StopSameLayer);
    ++m_CaptureCount;
}

void Magazine::CutsceneChange()
{
    CutsceneManager* cutscenes = CutsceneManager::get_Instance();
    OrrinEngine::Camera* photographer = cutscenes ? cutscenes->get_SubCutsceneCamera() : nullptr;
    if (ScreenCapture* capture = ScreenCapture::get_Instance(); capture && MagazineExists(photographer))
        m_CoverRender = capture->CaptureScreenshot(photographer, m_MaxRenderSize, m_CoverRender, false);
    ShowOn(m_CoverMaterial, m_CoverRender);
    if (MagazineExists(m_Polaroid))
        m_Polaroid->set_localRotation(
            OrrinEngine::Quaternion::Euler(0.0f, 0.0f, float(OrrinEngine::Random::Range(-20, 20))));
    UpdateAnimations();
}

void Magazine::RenderMagazine()
{
    UI* ui = get_UiInstance();
    if (!ui)
        return;
    ShowOn(m_BackgroundMaterial, m_Cover);
    ui->DisplayPanel(Literal<"SaveMe">(), false);
    const bool score = IsScoreCover();
    if (score)
    {
        if (Ref<UiToolkit::UILabel> label = GetLabel(Literal<"ManagedLabel MagazineNewScore">()); MagazineExists(label.Get()))
            label->set_text(String::New(std::to_string(ui->m_Score)));
    }
    else
    {
        char headline[64];
        std::snprintf(headline, sizeof headline, "GrumHeadlineDeath%02d", int(OrrinEngine::Random::Range(0, 4)));
        if (Ref<UiToolkit::UILabel> label = GetLabel(Literal<"ManagedLabel Headline">()); MagazineExists(label.Get()))
            label->set_text(LocalisationManager::Localised(String::New(headline)));
    }
    Ref<UiToolkit::UIPanel> coverPanel = ui->GetPanel(score ? Literal<"MagazineHeighScore">() : Literal<"MagazineDeath">());
    if (MagazineExists(m_UICamera) && MagazineExists(coverPanel.Get()))
        m_Cover = ScreenCapture::CaptureScreenshotUI(m_UICamera, coverPanel.Get(), m_MaxRenderSize, m_Cover);
    if (!score)
    {
        if (MagazineExists(m_DeathSmokeGO))
            m_DeathSmokeGO->SetActive(true);
        if (MagazineExists(m_DeathStarsGO))
        {
            m_DeathStarsGO->get_gameObject()->SetActive(true);
            m_DeathStarsGO->Play(String::New("Stars_Magazine_" + ScriptRuntime::ToUtf8(m_AnimationName) + "3"),
                                 OrrinEngine::PlayMode::StopSameLayer);
        }
    }
    ui->DisplayPanel(Literal<"SaveMe">(), true);
    ShowOn(m_BackgroundMaterial, nullptr);
    ShowOn(m_CoverMaterial, m_Cover);
    if (MagazineExists(m_CoverRender))
        OrrinEngine::Object::Destroy(m_CoverRender);
    m_CoverRender = nullptr;
    if (!MagazineExists(m_RenderTexture))
        m_RenderTexture = ScriptRuntime::New<OrrinEngine::RenderTexture>(m_MaxRenderSize, m_MaxRenderSize, 16);
    if (MagazineExists(m_MagazineMesh))
        m_MagazineMesh->SetActive(true);
    // From here the photo is live: the posed camera renders into the texture the photo shows.
    CutsceneManager* cutscenes = CutsceneManager::get_Instance();
    if (OrrinEngine::Camera* photographer = cutscenes ? cutscenes->get_SubCutsceneCamera() : nullptr;
        MagazineExists(photographer))
    {
        photographer->set_targetTexture(m_RenderTexture);
        ShowOn(m_RenderMaterial, m_RenderTexture);
        cutscenes->set_SubCutsceneCameraGameObject(true);
    }
}

void Magazine::OnDisable()
{
    ExtensionMethods::CancelInvokeKQ(this, Literal<"DelayStart">());
    ExtensionMethods::CancelInvokeKQ(this, Literal<"CutsceneEnd">());
    if (MagazineExists(m_UICamera))
        m_UICamera->set_targetTexture(nullptr);
    // Stopping the cutscene also takes the photographer's target and puts it away.
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
        cutscenes->StopCutscene();
    if (MagazineExists(m_DeathSmokeGO))
        m_DeathSmokeGO->SetActive(false);
    if (MagazineExists(m_MagazineMesh))
        m_MagazineMesh->SetActive(false);
    ShowOn(m_CoverMaterial, nullptr);
    ShowOn(m_RenderMaterial, nullptr);
    if (MagazineExists(m_CoverRender))
        OrrinEngine::Object::Destroy(m_CoverRender);
    if (MagazineExists(m_Cover))
        OrrinEngine::Object::Destroy(m_Cover);
    m_CoverRender = nullptr;
    m_Cover = nullptr;
    if (MagazineExists(m_RenderTexture))
        m_RenderTexture->Release();
}

}

SCRIPT_DEFINE_CLASS(Game::Magazine, Game::UIScreen, "", "Magazine", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::Magazine;
    SCRIPT_FIELD(m_CoverMaterial);
    SCRIPT_FIELD(m_BackgroundMaterial);
    SCRIPT_FIELD(m_RenderMaterial);
    SCRIPT_FIELD(m_UICamera);
    SCRIPT_FIELD(m_MagazineMesh);
    SCRIPT_FIELD(m_Polaroid);
    SCRIPT_FIELD(m_DeathStarsGO);
    SCRIPT_FIELD(m_DeathSmokeGO);
    SCRIPT_FIELD(m_Cover, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CoverRender, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CaptureCount, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_RenderRootTransform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_RenderCameraAnimation, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_MaxRenderSize);
    SCRIPT_FIELD(m_AnimationName, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_RenderTexture, kFieldPrivate | kFieldNotSerialized);
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(CaptureEndGame);
    SCRIPT_METHOD(ScoreSequence);
    SCRIPT_METHOD(DeathCutSequence);
    SCRIPT_METHOD(DelayStart);
    SCRIPT_METHOD(UpdateAnimations);
    SCRIPT_METHOD(CutsceneChange);
    SCRIPT_METHOD(CutsceneEnd);
    SCRIPT_METHOD(RenderMagazine);
    SCRIPT_METHOD(CaptureSizeFor);
}
