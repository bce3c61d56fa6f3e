/*
 * Builds the picture shown when a run ends and puts the scene back afterwards. OnEnable freezes
 * the game view into m_Cover, picks the pose name and starts a cutscene; DelayStart, a frame
 * later, moves the characters to the camera rig and strikes the first pose. For a death,
 * CutsceneChange photographs one pose and strikes the next; both kinds of cover finish in
 * RenderMagazine, which replaces m_Cover with the composed page and turns the rig's camera live.
 * The capture has to come before the staging, and OnDisable undoes the moves and drops the
 * pictures.
 */
#include "Game/Screens/Magazine.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/RunState.h"
#include "Game/Shared/Localisation.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/CharacterManager.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "Game/RunFlow/Dizodi.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/RunFlow/ScreenCapture.h"
#include "Game/Shared/AnimationManager.h"
#include "Game/Shared/Generic.h"
#include "Game/Screens/ResultsPage.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Track/Objects/ITrackObjectTrackView.h"
#include "Game/Track/Objects/TrackObjectModel.h"
#include "Game/Track/Objects/TrackSystemHelper.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Shared/PerformanceDetector.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Physics/Physics.h"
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

// These are stems, not whole clip names: UpdateAnimations appends the pose number for a death and
// puts Camera_Magazine_ in front for the camera. A kind of death without its own case, the generic
// one included, uses Caught_Sequence.
const char* Magazine::AnimationNameFor(eMagazineState state)
{
    switch (state)
    {
    case eMagazineState::Score:
        return "Score";
    case eMagazineState::Death_Obsticle:
        return "Flat_Sequence";
    case eMagazineState::Death_Trample:
        return "Tram_Sequence";
    default:
        return "Caught_Sequence";
    }
}

// Without a UI the answer is no, so the code that branches on it takes the death path.
bool Magazine::IsScoreCover()
{
    UI* ui = get_UiInstance();
    return ui && ui->get_MagazineState() == eMagazineState::Score;
}

// A null texture clears the picture, which is how RenderMagazine and OnDisable let go of one
// before it is destroyed or shown elsewhere. A dead material ends the call at once; without a UI
// the material still changes but no widget does.
void Magazine::ShowOn(OrrinEngine::Material* material, OrrinEngine::Texture* texture)
{
    if (!ObjectAlive(material))
        return;
    material->set_mainTexture(texture);
    UI* ui = get_UiInstance();
    if (!ui)
        return;
    for (const char* name : {"Magazine", "MagazineHeighScore", "MagazineDeath"})
    {
        Ref<UiToolkit::UIPanel> panel = ui->GetPanel(String::New(name));
        if (!ObjectAlive(panel.Get()))
            continue;
        auto* widgets = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::Component*>*>(
            panel->get_gameObject()->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<UiToolkit::UITexture>(), true));
        for (int32_t i = 0; widgets && i < widgets->get_Length(); ++i)
        {
            auto* widget = reinterpret_cast<UiToolkit::UITexture*>((*widgets)[i]);
            // Only widgets drawing with this very material are touched; the cover, background and
            // photo pictures would otherwise overwrite each other on the same panels.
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
    // Hidden before the capture below, so the hero's floor object is not in the frozen picture.
    GrumHero* hero = GrumHero::Live();
    if (hero && ObjectAlive(hero->get_FloorTransform()))
        hero->get_FloorTransform()->get_gameObject()->SetActive(false);
    // The game view has to be taken now: DelayStart moves the hero and the boss away a frame
    // later, and the results page gets its shot from the same picture.
    CaptureEndGame();
    // The sub-cutscene camera's rig is the stage; the camera itself draws only once it has a target
    // (RenderMagazine), so it never draws over the screen; the captures before that render it by hand.
    CutsceneManager* cutscenes = CutsceneManager::get_Instance();
    // Set before the sequence is chosen, because StageObstacle places its copy at this transform
    // and gives up without it.
    if (cutscenes && ObjectAlive(cutscenes->m_SubCutsceneCameraGameObject))
        m_RenderRootTransform = cutscenes->m_SubCutsceneCameraGameObject->get_transform().Get();
    if (IsScoreCover())
        ScoreSequence();
    else
        DeathCutSequence();
    if (cutscenes)
    {
        // Woken once its cutscene plays, since starting one puts the last one's cameras away.
        if (OrrinEngine::Camera* photographer = cutscenes->get_SubCutsceneCamera(); ObjectAlive(photographer))
            photographer->set_enabled(false);
        cutscenes->set_SubCutsceneCameraGameObject(true);
        if (ObjectAlive(m_RenderRootTransform))
            m_RenderCameraAnimation = reinterpret_cast<OrrinEngine::Animation*>(
                m_RenderRootTransform->GetComponentInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::Animation>()));
        // This camera clears depth only, so what is already drawn stays visible behind it, and the
        // depth of 10 puts it after cameras with a lower value.
        if (OrrinEngine::Camera* camera = cutscenes->get_CutsceneCamera(); ObjectAlive(camera))
        {
            camera->set_clearFlags(OrrinEngine::CameraClearFlags::Depth);
            camera->set_depth(10.0f);
        }
    }
    // The stage stands far from the track, where the bend would throw it out of the picture.
    if (CameraController* cameras = CameraController::get_Instance())
        cameras->set_BendWorld(true);
    // Staging waits a frame and is asked for by name, so DelayStart must stay registered under
    // that name; OnDisable cancels it by the same text.
    ExtensionMethods::InvokeFrameKQ(this, Literal<"DelayStart">(), 1, nullptr);
}

void Magazine::CaptureEndGame()
{
    CameraController* cameras = CameraController::get_Instance();
    ScreenCapture* capture = ScreenCapture::get_Instance();
    if (!cameras || !capture || !ObjectAlive(cameras->mainCamera))
        return;
    Ref<OrrinEngine::Camera> camera = cameras->mainCamera;
    // The mask is saved and put back around the capture, since the same camera goes on drawing the
    // game with those layers.
    const int32_t mask = camera->get_cullingMask();
    camera->set_cullingMask(mask & ~kMagazineHiddenLayers);
    if (UI* ui = get_UiInstance())
        ui->GetBlurredBackground();
    m_Cover = capture->CaptureScreenshot(camera.Get(), m_MaxRenderSize, m_Cover, false);
    camera->set_cullingMask(mask);
    HandActionShot();
}

// The page gets its own texture because m_Cover is captured over in RenderMagazine and destroyed
// in OnDisable, while the action shot must outlive both.
void Magazine::HandActionShot()
{
    UI* ui = get_UiInstance();
    if (!ui || !ObjectAlive(m_Cover))
        return;
    Ref<UiToolkit::UIPanel> panel = ui->GetPanel(Literal<"Result">());
    Ref<ResultsPage> results =
        ObjectAlive(panel.Get()) ? panel->get_gameObject()->GetComponent<ResultsPage>() : nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Color>* pixels = m_Cover->GetPixels();
    // SetPixels needs one colour for each pixel, so a 512 by 512 cover must give 262144 of them;
    // any other count, or no results page, means no shot.
    if (!ObjectAlive(results.Get()) || !pixels || pixels->get_Length() != m_Cover->get_width() * m_Cover->get_height())
        return;
    Ref<OrrinEngine::Texture2D> shot = ScriptRuntime::New<OrrinEngine::Texture2D>(
        m_Cover->get_width(), m_Cover->get_height(), OrrinEngine::TextureFormat::RGB24, false);
    shot->set_name(Literal<"ActionShot">());
    shot->SetPixels(pixels);
    shot->Apply();
    results->ActionShotCalback(shot.Get());
}

void Magazine::ScoreSequence()
{
    m_AnimationName = String::New(AnimationNameFor(eMagazineState::Score));
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
        cutscenes->PlayCutscene(Literal<"MagazineScore">());
}

void Magazine::DeathCutSequence()
{
    UI* ui = get_UiInstance();
    const eMagazineState state = ui ? ui->get_MagazineState() : eMagazineState::Death_Generic;
    m_AnimationName = String::New(AnimationNameFor(state == eMagazineState::Score ? eMagazineState::Death_Generic : state));
    // Only these two deaths have something that was hit to put beside the hero; the other kinds
    // are posed without a copy.
    if (state == eMagazineState::Death_Obsticle || state == eMagazineState::Death_Trample)
        StageObstacle();
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
        cutscenes->PlayCutscene(Literal<"MagazineDeath">());
}

void Magazine::StageObstacle()
{
    GrumHero* hero = GrumHero::Live();
    OrrinEngine::Collider* collider = hero ? hero->get_DamageCollider() : nullptr;
    if (!ObjectAlive(collider) || !ObjectAlive(m_RenderRootTransform))
        return;
    eCollisionCutsceneType kind = eCollisionCutsceneType::None;
    ITrackObjectTrackView* copy = TrackSystemHelper::TryCreateCutsceneObject(
        collider, m_RenderRootTransform->get_position(), m_RenderRootTransform->get_rotation(), kind);
    // The view is a component under its interface.
    auto* view = reinterpret_cast<OrrinEngine::Component*>(copy);
    if (!ObjectAlive(view))
        return;
    // Remembered so that OnDisable can destroy the copy with its whole game object.
    m_ITrackObjectTrackView = copy;
    Generic::ForceLayer(view->get_gameObject().Get(), kStagedObstacleLayer);
}

void Magazine::DelayStart()
{
    GrumHero* hero = GrumHero::Live();
    if (hero)
    {
        hero->set_AnimationPrefix(eAnimationPrefix::Magazine);
        if (ObjectAlive(hero->get_GrumTransformRoot()))
        {
            // The pose of the root is saved before it is overwritten, and the flag tells OnDisable
            // that there is something to restore.
            m_RootStaged = true;
            m_RunRootPosition = hero->get_GrumTransformRoot()->get_position();
            m_RunRootRotation = hero->get_GrumTransformRoot()->get_rotation();
            hero->get_GrumTransformRoot()->set_position(OrrinEngine::Vector3());
            hero->get_GrumTransformRoot()->set_rotation(OrrinEngine::Quaternion::get_identity());
        }
        if (ObjectAlive(hero->get_GrumTransform()) && ObjectAlive(m_RenderRootTransform))
        {
            // Placed after the root has gone to the origin, because moving the root later would
            // carry along whatever hangs below it. The position is the rig's but the rotation is
            // identity, unlike the obstacle copy, which also takes the rig's rotation.
            hero->get_GrumTransform()->set_position(m_RenderRootTransform->get_position());
            hero->get_GrumTransform()->set_rotation(OrrinEngine::Quaternion::get_identity());
        }
    }
    // Starts at 1 because the count is the number at the end of the death clips' names.
    m_CaptureCount = 1;
    Dizodi* boss = Dizodi::get_Instance();
    if (IsScoreCover())
    {
        if (boss && ObjectAlive(boss->m_DizodiSub))
            boss->m_DizodiSub->get_gameObject()->SetActive(false);
        // A score has one pose, so the cover is composed a frame later with no CutsceneChange in
        // between.
        ExtensionMethods::InvokeFrameKQ(this, Literal<"CutsceneEnd">(), 1, nullptr);
    }
    else
    {
        if (boss && ObjectAlive(boss->m_DizodiSub))
            boss->m_DizodiSub->get_gameObject()->SetActive(true);
        if (boss && ObjectAlive(boss->m_Dizodi) && ObjectAlive(m_RenderRootTransform))
        {
            boss->m_Dizodi->set_position(m_RenderRootTransform->get_position());
            boss->m_Dizodi->set_rotation(OrrinEngine::Quaternion::get_identity());
        }
        // The first death picture is taken a frame later, once the pose set by UpdateAnimations
        // below is in place; further pictures wait for the cutscene to call.
        ExtensionMethods::InvokeFrameKQ(this, Literal<"CutsceneChange">(), 1, nullptr);
    }
    UpdateAnimations();
    UI* ui = get_UiInstance();
    if (!ui)
        return;
    Ref<UiToolkit::UIPanel> saveMe = ui->DisplayPanel(Literal<"SaveMe">(), true);
    if (ObjectAlive(saveMe.Get()))
        saveMe->get_gameObject()->BroadcastMessage(Literal<"ResetTime">(), nullptr,
                                                   OrrinEngine::SendMessageOptions::DontRequireReceiver);
}

void Magazine::UpdateAnimations()
{
    // Three poses at most. For a trample the calls play Tram_Sequence1, Tram_Sequence2 and
    // Tram_Sequence3, leaving the count at 4; later calls change nothing, so the last pose holds.
    if (m_CaptureCount > 3)
        return;
    GrumHero* hero = GrumHero::Live();
    if (hero && ObjectAlive(hero->get_GrumAnimationManager()))
        hero->get_GrumAnimationManager()->Stop();
    const bool score = IsScoreCover();
    // A score cover has one pose, its camera chosen per character; a death's poses are numbered.
    String* pose = score ? m_AnimationName
                         : String::New(ScriptRuntime::ToUtf8(m_AnimationName) + std::to_string(m_CaptureCount));
    // For the second trample pose this gives Camera_Magazine_Tram_Sequence2; for a score it is
    // Camera_Magazine_Score_ followed by the character's name, so each character needs a camera
    // clip of its own.
    String* cameraClip =
        score ? String::New("Camera_Magazine_" + ScriptRuntime::ToUtf8(m_AnimationName) + "_" +
                            ScriptRuntime::ToUtf8(CharacterManager::CurrentCharacterName()))
              : String::Concat(Literal<"Camera_Magazine_">(), pose);
    if (hero)
        hero->PlayAnimationInstant(pose);
    if (Dizodi* boss = Dizodi::get_Instance(); !score && boss && ObjectAlive(boss->m_Animation))
        boss->m_Animation->Play(pose, OrrinEngine::PlayMode::StopSameLayer);
    if (ObjectAlive(m_RenderCameraAnimation))
        m_RenderCameraAnimation->Play(cameraClip, OrrinEngine::PlayMode::StopSameLayer);
    ++m_CaptureCount;
}

// Takes the picture before moving on: the pose on stage is the one from the previous
// UpdateAnimations call, and the next one is struck only after the shot. Each picture replaces the
// one before in m_CoverRender, so the cover shows the latest.
void Magazine::CutsceneChange()
{
    CutsceneManager* cutscenes = CutsceneManager::get_Instance();
    OrrinEngine::Camera* photographer = cutscenes ? cutscenes->get_SubCutsceneCamera() : nullptr;
    if (ScreenCapture* capture = ScreenCapture::get_Instance(); capture && ObjectAlive(photographer))
        m_CoverRender = capture->CaptureScreenshot(photographer, m_MaxRenderSize, m_CoverRender, false);
    ShowOn(m_CoverMaterial, m_CoverRender);
    if (ObjectAlive(m_Polaroid))
        m_Polaroid->set_localRotation(
            OrrinEngine::Quaternion::Euler(0.0f, 0.0f, float(OrrinEngine::Random::Range(-20, 20))));
    UpdateAnimations();
}

// Composes the cover in a fixed order: fill the panel, photograph it with the UI camera, then show
// that photograph and start the live photo. The cutscene is paused for the whole of it and resumed
// at the end; without a UI nothing is done and nothing is paused.
void Magazine::RenderMagazine()
{
    UI* ui = get_UiInstance();
    if (!ui)
        return;
    CutsceneManager* cutscenes = CutsceneManager::get_Instance();
    if (cutscenes)
        cutscenes->PauseCutscene();
    ShowOn(m_BackgroundMaterial, m_Cover);
    // The save-me panel is put away for the capture, so the offer is not baked into the cover, and
    // comes back once the picture is taken.
    ui->DisplayPanel(Literal<"SaveMe">(), false);
    const bool score = IsScoreCover();
    if (score)
    {
        if (Ref<UiToolkit::UILabel> label = GetLabel(Literal<"ManagedLabel MagazineNewScore">());
            ObjectAlive(label.Get()))
            label->set_text(String::New(std::to_string(UI::get_RunResult().m_Score)));
    }
    else
    {
        char headline[64];
        // A draw of 2 gives the character's name followed by HeadlineDeath02, which is then looked
        // up as a text key. The buffer leaves 48 bytes for the name; snprintf cuts anything longer
        // and still ends the string.
        std::snprintf(headline, sizeof headline, "%sHeadlineDeath%02d",
                      ScriptRuntime::ToUtf8(CharacterManager::CurrentCharacterName()).c_str(),
                      int(OrrinEngine::Random::Range(0, 4)));
        if (Ref<UiToolkit::UILabel> label = GetLabel(Literal<"ManagedLabel Headline">()); ObjectAlive(label.Get()))
            label->set_text(LocalisationManager::Localised(String::New(headline)));
    }
    Ref<UiToolkit::UIPanel> coverPanel = ui->GetPanel(score ? Literal<"MagazineHeighScore">() : Literal<"MagazineDeath">());
    // m_Cover changes its meaning here, from the frozen game to the finished page that contains
    // it. If the camera or the panel is gone, the frozen game stays and is shown as the cover.
    if (ObjectAlive(m_UICamera) && ObjectAlive(coverPanel.Get()))
        m_Cover = ScreenCapture::CaptureScreenshotUI(m_UICamera, coverPanel.Get(), m_MaxRenderSize, m_Cover);
    // Smoke and stars are started after the capture, so they are not part of its picture. The star
    // clip ends in 3, the number of the last pose, for instance Stars_Magazine_Flat_Sequence3.
    if (!score)
    {
        if (ObjectAlive(m_DeathSmokeGO))
            m_DeathSmokeGO->SetActive(true);
        if (ObjectAlive(m_DeathStarsGO))
        {
            m_DeathStarsGO->get_gameObject()->SetActive(true);
            m_DeathStarsGO->Play(String::New("Stars_Magazine_" + ScriptRuntime::ToUtf8(m_AnimationName) + "3"),
                                 OrrinEngine::PlayMode::StopSameLayer);
        }
    }
    ui->DisplayPanel(Literal<"SaveMe">(), true);
    // The background lets go of m_Cover, which now holds the page itself, and the cover material
    // takes it; only then is the last pose's picture, which that material showed until now,
    // destroyed.
    ShowOn(m_BackgroundMaterial, nullptr);
    ShowOn(m_CoverMaterial, m_Cover);
    if (ObjectAlive(m_CoverRender))
        OrrinEngine::Object::Destroy(m_CoverRender);
    m_CoverRender = nullptr;
    if (!ObjectAlive(m_RenderTexture))
        m_RenderTexture = ScriptRuntime::New<OrrinEngine::RenderTexture>(m_MaxRenderSize, m_MaxRenderSize, 16);
    if (ObjectAlive(m_MagazineMesh))
        m_MagazineMesh->SetActive(true);
    // From here the photo is live: the posed camera renders into the texture the photo shows.
    if (OrrinEngine::Camera* photographer = cutscenes ? cutscenes->get_SubCutsceneCamera() : nullptr;
        ObjectAlive(photographer))
    {
        photographer->set_targetTexture(m_RenderTexture);
        photographer->set_enabled(true);
        ShowOn(m_RenderMaterial, m_RenderTexture);
        cutscenes->set_SubCutsceneCameraGameObject(true);
    }
    if (cutscenes)
        cutscenes->ResumeCutscene();
}

void Magazine::OnDisable()
{
    // Cancelled first, since a panel closed within its first frames would otherwise stage the hero
    // or compose a cover after everything had been put back.
    ExtensionMethods::CancelInvokeKQ(this, Literal<"DelayStart">());
    ExtensionMethods::CancelInvokeKQ(this, Literal<"CutsceneChange">());
    ExtensionMethods::CancelInvokeKQ(this, Literal<"CutsceneEnd">());
    if (CameraController* cameras = CameraController::get_Instance())
        cameras->set_BendWorld(false);
    if (ObjectAlive(m_UICamera))
        m_UICamera->set_targetTexture(nullptr);
    // Stopping the cutscene also takes the photographer's target and puts it away.
    if (CutsceneManager* cutscenes = CutsceneManager::get_Instance())
        cutscenes->StopCutscene();
    if (Dizodi* boss = Dizodi::get_Instance(); boss && ObjectAlive(boss->m_Dizodi))
    {
        boss->m_Dizodi->set_position(OrrinEngine::Vector3());
        boss->m_Dizodi->set_rotation(OrrinEngine::Quaternion::get_identity());
    }
    if (ObjectAlive(m_DeathSmokeGO))
        m_DeathSmokeGO->SetActive(false);
    if (GrumHero* hero = GrumHero::Live(); hero && ObjectAlive(hero->get_GrumTransform()))
    {
        // Zeroing the local pose puts the hero back on its parent; the root itself then returns to
        // where it stood in the run. If DelayStart never ran, the root was not moved and there is
        // no saved pose to use, which the flag guards against.
        hero->get_GrumTransform()->set_localPosition(OrrinEngine::Vector3());
        hero->get_GrumTransform()->set_localRotation(OrrinEngine::Quaternion::get_identity());
        if (m_RootStaged && ObjectAlive(hero->get_GrumTransformRoot()))
        {
            hero->get_GrumTransformRoot()->set_position(m_RunRootPosition);
            hero->get_GrumTransformRoot()->set_rotation(m_RunRootRotation);
        }
    }
    m_RootStaged = false;
    if (ObjectAlive(m_MagazineMesh))
        m_MagazineMesh->SetActive(false);
    // The materials and widgets let go of the textures before these are destroyed, so nothing is
    // left drawing with a dead one.
    ShowOn(m_CoverMaterial, nullptr);
    ShowOn(m_RenderMaterial, nullptr);
    if (ObjectAlive(m_CoverRender))
        OrrinEngine::Object::Destroy(m_CoverRender);
    if (ObjectAlive(m_Cover))
        OrrinEngine::Object::Destroy(m_Cover);
    m_CoverRender = nullptr;
    m_Cover = nullptr;
    if (ObjectAlive(m_RenderTexture))
        m_RenderTexture->Release();
    if (auto* staged = reinterpret_cast<OrrinEngine::Component*>(m_ITrackObjectTrackView); ObjectAlive(staged))
        OrrinEngine::Object::Destroy(staged->get_gameObject().Get());
    m_ITrackObjectTrackView = nullptr;
}

}

// The names registered here are the ones the delayed calls use as text, so renaming DelayStart,
// CutsceneChange or CutsceneEnd means changing those strings as well.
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
    SCRIPT_FIELD(m_ITrackObjectTrackView, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_RootStaged, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_RunRootPosition, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_RunRootRotation, kFieldPrivate | kFieldNotSerialized);
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(CaptureEndGame);
    SCRIPT_METHOD(HandActionShot);
    SCRIPT_METHOD(ScoreSequence);
    SCRIPT_METHOD(DeathCutSequence);
    SCRIPT_METHOD(DelayStart);
    SCRIPT_METHOD(UpdateAnimations);
    SCRIPT_METHOD(CutsceneChange);
    SCRIPT_METHOD(CutsceneEnd);
    SCRIPT_METHOD(RenderMagazine);
    SCRIPT_METHOD(CaptureSizeFor);
}
