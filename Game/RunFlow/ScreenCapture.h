#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"

#include <cstdint>

namespace OrrinEngine
{
class Behaviour;
class Camera;
class Component;
class Texture2D;
}

// Snapshots of the game for the screens that show one (the results magazine, the blurred menu background): a
// camera rendered once into a square texture, optionally through the capture camera's blur.

namespace Game
{

class ScreenCapture : public SingletonScriptBehaviour<ScreenCapture>
{
    SCRIPT_CLASS(ScreenCapture)
public:
    ScreenCapture() {}

    OrrinEngine::Texture2D* CaptureScreenshot(OrrinEngine::Camera* camera, int32_t size, OrrinEngine::Texture2D* texture,
                                              bool blur);
    // Lays the UI root out at once (its widgets' Start, Update and LateUpdate) before the capture.
    static OrrinEngine::Texture2D* CaptureScreenshotUI(OrrinEngine::Camera* camera, OrrinEngine::Component* uiRoot,
                                                       int32_t size, OrrinEngine::Texture2D* texture);
    // An existing texture keeps its own size: size is then its width.
    static OrrinEngine::Texture2D* DoCapture(OrrinEngine::Camera* camera, OrrinEngine::Texture2D* texture, int32_t size);

    OrrinEngine::Behaviour* m_BlurEffect = nullptr;
};

}
