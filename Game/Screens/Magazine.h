#pragma once

#include "Game/Screens/UIScreen.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace OrrinEngine
{
class Animation;
class Camera;
class GameObject;
class Material;
class RenderTexture;
class Texture;
class Texture2D;
class Transform;
}

namespace Game
{
class ITrackObjectTrackView;
enum class eMagazineState : int32_t;
}

// The cover shown on the panel "Magazine" when a run ends: a picture of the frozen game behind the new score
// (a score cover) or a headline (a death cover), taken as the panel shows. A frame later the hero (and after a
// death the boss, beside a copy of what was hit) is staged apart at the sub-cutscene camera's rig and posed; the
// save-me offer comes over the cover. A death is posed and captured up to three times, as its cutscene calls
// CutsceneChange, until CutsceneEnd composes the cover; from then the rig's live picture is the photo on it.

namespace Game
{

class Magazine : public UIScreen
{
    SCRIPT_CLASS(Magazine)
public:
    Magazine() {}

    void OnEnable();
    void OnDisable();
    // The frozen game view, without the layers of the run's overlays, into m_Cover.
    void CaptureEndGame();
    // A copy of the frozen game view for the results page, which keeps it as the run's action shot.
    void HandActionShot();
    void ScoreSequence();
    void DeathCutSequence();
    // The staging step, a frame after enabling: the first pose, then the save-me offer over the cover.
    void DelayStart();
    void UpdateAnimations();
    void CutsceneChange();
    void CutsceneEnd() { RenderMagazine(); }
    void RenderMagazine();
    // The pose animation's base name for a kind of cover: "Score", or a death's numbered sequence.
    static const char* AnimationNameFor(eMagazineState state);
    // The capture size for a device performance level: 256, 512 or 1024; other levels keep `current`.
    static int32_t CaptureSizeFor(int32_t performanceLevel, int32_t current);

    OrrinEngine::Material* m_CoverMaterial = nullptr;
    OrrinEngine::Material* m_BackgroundMaterial = nullptr;
    OrrinEngine::Material* m_RenderMaterial = nullptr;
    OrrinEngine::Camera* m_UICamera = nullptr;
    OrrinEngine::GameObject* m_MagazineMesh = nullptr;
    OrrinEngine::Transform* m_Polaroid = nullptr;
    OrrinEngine::Animation* m_DeathStarsGO = nullptr;
    OrrinEngine::GameObject* m_DeathSmokeGO = nullptr;
    OrrinEngine::Texture2D* m_Cover = nullptr;
    OrrinEngine::Texture2D* m_CoverRender = nullptr;
    int32_t m_CaptureCount = 0;
    OrrinEngine::Transform* m_RenderRootTransform = nullptr;
    OrrinEngine::Animation* m_RenderCameraAnimation = nullptr;
    int32_t m_MaxRenderSize = 512;
    System::String* m_AnimationName = nullptr;
    OrrinEngine::RenderTexture* m_RenderTexture = nullptr;
    ITrackObjectTrackView* m_ITrackObjectTrackView = nullptr;

    // The layer of the staged copy of the obstacle, which only the magazine's cameras see.
    static constexpr int32_t kStagedObstacleLayer = 19;

    // Where the hero's root stood before the staging: a continued run resumes from its root, so it goes back.
    bool m_RootStaged = false;
    OrrinEngine::Vector3 m_RunRootPosition;
    OrrinEngine::Quaternion m_RunRootRotation;

private:
    // A copy of the obstacle that hit the hero, at the rig, on the staged layer; none when it names no cutscene.
    void StageObstacle();
    bool IsScoreCover();
    // The material shows the texture, and so do the widgets of the magazine that draw with it.
    void ShowOn(OrrinEngine::Material* material, OrrinEngine::Texture* texture);
};

}
