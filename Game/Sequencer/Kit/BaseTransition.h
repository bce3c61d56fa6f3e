#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/EnumTable.h"

#include <cstdint>

namespace OrrinEngine
{
class Camera;
class Material;
class RenderTexture;
}

// A screen transition between two cameras: each renders into a texture of its own and a transition material
// blends the two pictures onto the screen, the source's weight falling from 1 to 0.

namespace RevuRizad::Shared
{

class TransitionPresenter;

namespace StateMachine
{
#define GRUM_ENUM_TypeOfTransition(ENTRY) \
    ENTRY(Cut, 0) \
    ENTRY(Dissolve, 1) \
    ENTRY(WipeLeft, 2) \
    ENTRY(WipeRight, 3) \
    ENTRY(WipeUp, 4) \
    ENTRY(WipeDown, 5)
enum class TypeOfTransition : int32_t
{
    GRUM_ENUM_TypeOfTransition(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TypeOfTransition);
}

class BaseTransition : public System::Object
{
    SCRIPT_CLASS(BaseTransition)
public:
    using TypeOfTransition = StateMachine::TypeOfTransition;
    BaseTransition() {}

    // Loads the type's material from "Transitions/RevuRizad<type>" and records both cameras' enabled states.
    void InitializeTransition(OrrinEngine::Camera* sourceCamera, OrrinEngine::Camera* destinationCamera,
                              TypeOfTransition transitionType);
    // Renders both cameras into their textures by hand and sets the blend for the time since the start.
    void ProcessEventFromNoneOnGUI(float deltaTime, float duration);
    // Draws the blend onto the screen, from a GUI pass.
    void ProcessTransitionFromOnGUI();
    void TransitionComplete();
    void RevertTransition();

    OrrinEngine::Camera* get_SourceCamera() { return sourceCamera; }
    void set_SourceCamera(OrrinEngine::Camera* value) { sourceCamera = value; }
    // Made on first use at the game view's size.
    OrrinEngine::RenderTexture* get_IntroRenderTexture();
    void set_IntroRenderTexture(OrrinEngine::RenderTexture*) {}
    OrrinEngine::RenderTexture* get_OutroRenderTexture();
    void set_OutroRenderTexture(OrrinEngine::RenderTexture*) {}

    OrrinEngine::Camera* sourceCamera = nullptr;
    OrrinEngine::Camera* destinationCamera = nullptr;
    OrrinEngine::Material* renderMaterial = nullptr;
    OrrinEngine::RenderTexture* introRenderTexture = nullptr;
    OrrinEngine::RenderTexture* outroRenderTexture = nullptr;
    bool shouldRender = false;
    bool prevIntroCameraState = false;
    bool prevOutroCameraState = false;
    float ratio = 0.0f;
    // Draws the blend in the GUI pass while it shows; on the destination camera's object for that long.
    TransitionPresenter* presenter = nullptr;

private:
    void Unpresent();
};

}
