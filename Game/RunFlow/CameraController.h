#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

namespace OrrinEngine
{
class Camera;
class MeshRenderer;
class Transform;
}

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

// The camera rig's controller: it registers the camera behaviours among its children by the key in their object
// names ("Camera_Follow" is "Follow"), blends from the last behaviour to the current one and puts the result on
// the main camera, splits the view between the main and the LOD camera, and blends the bent-world fog for the
// zone effects.

namespace Game
{

class CameraBehaviour;
class GrumBentWorldController;
class TransitionList;

class CameraController : public SingletonScriptBehaviour<CameraController>
{
    SCRIPT_CLASS(CameraController)
public:
    using BehaviourMap = System::Collections::Generic::Dictionary<System::String*, CameraBehaviour*>;

    CameraController() {}

    void Start();
    void LateUpdate();
    // The rig places its cameras in world terms every frame, so it stays at the origin when the world moves.
    void OnSceneTransposed(OrrinEngine::Vector3 offset);
    // Switches to b, blending over its transitionTime when transition is set; b null or current does nothing.
    void BeginUse(CameraBehaviour* b, bool transition);
    void BeginUse(System::String* name, bool transition);
    // A blend over the given time instead of the behaviour's own.
    void BeginUse(System::String* name, float transitionTime);
    void EndUse(CameraBehaviour* b);
    // Null for a name no behaviour carries.
    CameraBehaviour* GetBehaviour(System::String* name);
    // The key of a behaviour's object name: the text between its first and second '_', or null without one.
    static System::String* BehaviourKey(System::String* objectName);

    float get_AspectScale() { return m_AspectScale; }
    bool get_InTransition() { return m_InTransition; }
    void set_InTransition(bool value) { m_InTransition = value; }
    float get_FarDistance() { return m_FarDistance; }
    void set_FarDistance(float value) { m_FarDistance = value; }
    CameraBehaviour* get_CurrentBehaviour() { return m_CurrentBehaviour; }

    GrumBentWorldController* get_BentWorldController() { return m_BentWorldController; }
    void set_BentWorldController(GrumBentWorldController* value) { m_BentWorldController = value; }
    // The bent-world controller's off switch: true flattens the world (the results magazine stages its photo
    // flat); false without a controller.
    bool get_BendWorld();
    void set_BendWorld(bool value);

    // Both fog bands of the bent-world controller at t between the two records, then pushes the second band.
    void LerpFog(TransitionList* from, TransitionList* to, float t);
    // The bent-world controller's fog values of both bands into the record.
    void SaveFog(TransitionList* into);
    // Splits the view at a distance between the main camera (near, with a 0.01 overlap) and the LOD camera
    // (far); past the far plane the LOD camera takes it all, at 0 or below the main camera does.
    void CameraLod(float split);
    void Debug_ToogleLod(bool on) { CameraLod(on ? m_LodDistance : -1.0f); }

    OrrinEngine::Transform* focusTransform = nullptr;
    System::String* defaultBehaviour = nullptr;
    OrrinEngine::Camera* mainCamera = nullptr;
    OrrinEngine::Transform* mainCameraTransform = nullptr;
    OrrinEngine::MeshRenderer* mainCameraSkyQuad = nullptr;
    OrrinEngine::Camera* m_LodCamera = nullptr;
    // Clears the screen while the main camera's object is off (its LOD camera with it), so that nothing the last
    // frame left shows behind the front end.
    OrrinEngine::Camera* m_ScreenClearCamera = nullptr;
    float m_LodDistance = 15.0f;
    float m_NearDistance = 0.01f;
    float m_FarDistance = 120.0f;
    float m_TransitionWeight = 1.0f;
    float m_TransitionTime = 1.0f;
    CameraBehaviour* m_LastBehaviour = nullptr;
    CameraBehaviour* m_CurrentBehaviour = nullptr;
    BehaviourMap* m_CameraBehaviours = nullptr;
    float m_AspectScale = 1.0f;

private:
    GrumBentWorldController* m_BentWorldController = nullptr;
    bool m_InTransition = false;
};

}
