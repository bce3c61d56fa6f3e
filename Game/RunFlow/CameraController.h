#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

namespace OrrinEngine
{
class Camera;
class MeshRenderer;
}

// The camera rig's controller. So far it holds the main camera, its sky quad and the bent-world controller, and
// blends the bent-world fog for the zone effects; the camera behaviours and the camera split build on it.

namespace Game
{

class GrumBentWorldController;
class TransitionList;

class CameraController : public SingletonScriptBehaviour<CameraController>
{
    SCRIPT_CLASS(CameraController)
public:
    CameraController() {}

    GrumBentWorldController* get_BentWorldController() { return m_BentWorldController; }
    void set_BentWorldController(GrumBentWorldController* value) { m_BentWorldController = value; }

    // Both fog bands of the bent-world controller at t between the two records, then pushes the second band.
    void LerpFog(TransitionList* from, TransitionList* to, float t);
    // The bent-world controller's fog values of both bands into the record.
    void SaveFog(TransitionList* into);
    // Splits the view at a distance between the main camera (near, with a 0.01 overlap) and the LOD camera
    // (far); past the far plane the LOD camera takes it all, at 0 or below the main camera does.
    void CameraLod(float split);
    void Debug_ToogleLod(bool on) { CameraLod(on ? m_LodDistance : -1.0f); }

    OrrinEngine::Camera* mainCamera = nullptr;
    OrrinEngine::MeshRenderer* mainCameraSkyQuad = nullptr;
    OrrinEngine::Camera* m_LodCamera = nullptr;
    float m_LodDistance = 15.0f;
    float m_NearDistance = 0.01f;
    float m_FarDistance = 120.0f;

private:
    GrumBentWorldController* m_BentWorldController = nullptr;
};

}
