#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

namespace OrrinEngine
{
class Camera;
class Transform;
}

// Widens the main camera's view for culling while the hero is far off the track's middle, so objects the bent
// world brings into the picture are not culled away; the rendering itself keeps the camera's own angle. A renderer
// that is always in view (CameraCullHackScript) tells the controller when rendering begins.

namespace Game
{

class CameraCullController : public SingletonScriptBehaviour<CameraCullController>
{
    SCRIPT_CLASS(CameraCullController)
public:
    CameraCullController() {}

    void Start();
    void OnPreCull();
    void OnWillRenderObject();
    void set_EnableOverdraw(bool value) { m_EnableOverdraw = value; }
    bool get_EnableOverdraw() { return m_EnableOverdraw; }

    float preCullFOV = 179.0f;
    bool m_EnableOverdraw = false;
    OrrinEngine::Camera* m_MainCamera = nullptr;
    float _fovCache = 0.0f;
    // The level-of-detail bias raised for the wide cull, given back when drawing begins; 0 when not raised.
    float m_LodBiasRaisedFrom = 0.0f;
};

class CameraCullHackScript : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CameraCullHackScript)
public:
    CameraCullHackScript() {}

    void Awake();
    void OnWillRenderObject();

    CameraCullController* parentController = nullptr;
};

// Keeps its object at a distance and height from a target, turned towards it.
class FollowGameObject : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(FollowGameObject)
public:
    FollowGameObject() {}

    void Update();
    void SetInitialPositionAndOrientation();

    OrrinEngine::Transform* followGameObject = nullptr;
    float distance = 0.0f;
    float height = 1.0f;
};

}
