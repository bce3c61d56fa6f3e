#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Vector2.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}
namespace OrrinEngine
{
class Camera;
class GameObject;
class Transform;
}
namespace RevuRizad
{
class CsSequencer;
}

// The scene's short scripted scenes (the run's intro, the results magazine's shots), each a sequence played by
// name. The manager owns the cutscene camera with its off-centre projection and puts everything back when a
// cutscene stops, so at most one cutscene is ever current.

namespace Game
{

class CutsceneItem : public System::Object
{
    SCRIPT_CLASS(CutsceneItem)
public:
    CutsceneItem() {}

    System::String* m_Name = nullptr;
    RevuRizad::CsSequencer* m_Cutscene = nullptr;
    OrrinEngine::Transform* m_Transform = nullptr;
};

class CutsceneManager : public SingletonScriptBehaviour<CutsceneManager>
{
    SCRIPT_CLASS(CutsceneManager)
public:
    CutsceneManager() {}

    void Start();
    void LateUpdate();

    // An unknown name is logged and changes nothing; a current cutscene, even the same one, is stopped first.
    void PlayCutscene(System::String* name);
    // Also with nothing playing: the cameras, the cutscene objects and the projection centre are reset.
    void StopCutscene();
    void PauseCutscene();
    void ResumeCutscene();
    void SetCutsceneTime(float seconds);
    void RestartCutscene() { SetCutsceneTime(0.0f); }
    // The first item of that exact name, or null.
    CutsceneItem* FindCutecene(System::String* name);

    bool get_IsPlaying() { return m_CurrentCutscene != nullptr; }
    OrrinEngine::Camera* get_CutsceneCamera() { return m_CutsceneCamera; }
    OrrinEngine::Camera* get_SubCutsceneCamera() { return m_SubCutsceneCamera; }
    void set_CutsceneCameraGameObject(bool active);
    void set_SubCutsceneCameraGameObject(bool active);
    OrrinEngine::Vector2 get_CameraCenterFlocalPosition() { return m_CenterFlocalPosition; }
    // In 1/800 of the near plane's width and height; a positive offset moves the picture right and up.
    void set_CameraCenterFlocalPosition(OrrinEngine::Vector2 value);

    void UpdateCameraProjection();
    void PerspectiveOffCenter(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    OrrinEngine::Transform* m_CutsceneObjects = nullptr;
    OrrinEngine::GameObject* m_CutsceneCameraGameObject = nullptr;
    OrrinEngine::GameObject* m_SubCutsceneCameraGameObject = nullptr;
    OrrinEngine::Camera* m_CutsceneCamera = nullptr;
    OrrinEngine::Camera* m_SubCutsceneCamera = nullptr;
    ScriptRuntime::ArrayOf<CutsceneItem*>* m_CutsceneList = nullptr;
    OrrinEngine::GameObject* m_CutsceneSequences = nullptr;
    CutsceneItem* m_CurrentCutscene = nullptr;
    OrrinEngine::Vector2 m_CenterFlocalPosition;
    OrrinEngine::Matrix4x4 m_PrjectionMatrix = OrrinEngine::Matrix4x4::get_identity();
};

}
