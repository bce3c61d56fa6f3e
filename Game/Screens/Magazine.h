#pragma once

#include "Game/Screens/UIScreen.h"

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

// The cover shown on the panel "Magazine" when a run ends: a picture of the frozen game behind the new score
// (a score cover) or a headline (a death cover), taken as the panel shows. The save-me offer comes over it a
// frame later. The score or death cutscene poses the sub-cutscene camera before the hero, and once the cover is
// composed that camera's live picture is the photo on it. The hero is photographed where the run ended (he is not
// staged apart), so the cover is composed at once, without the death's posed captures.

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
    void ScoreSequence();
    void DeathCutSequence();
    // The staging step, a frame after enabling: the first pose, then the save-me offer over the cover.
    void DelayStart();
    void UpdateAnimations();
    void CutsceneChange();
    void CutsceneEnd() { RenderMagazine(); }
    void RenderMagazine();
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

private:
    bool IsScoreCover();
    // The material shows the texture, and so do the widgets of the magazine that draw with it.
    void ShowOn(OrrinEngine::Material* material, OrrinEngine::Texture* texture);
};

}
