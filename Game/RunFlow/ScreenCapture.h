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

// Renders a camera once into a square texture, for the screens that show a picture of the game (the magazine
// cover, the blurred backdrop of menus). A texture passed in is overwritten at its own size.

namespace Game
{

class ScreenCapture : public SingletonScriptBehaviour<ScreenCapture>
{
    SCRIPT_CLASS(ScreenCapture)
public:
    ScreenCapture() {}

    // The blur effect is switched on for the capture when asked; without one the picture is sharp.
    OrrinEngine::Texture2D* CaptureScreenshot(OrrinEngine::Camera* camera, int32_t size, OrrinEngine::Texture2D* texture,
                                              bool blur);
    // Shows the UI root, lays its widgets out at once, captures and hides it again.
    static OrrinEngine::Texture2D* CaptureScreenshotUI(OrrinEngine::Camera* camera, OrrinEngine::Component* uiRoot,
                                                       int32_t size, OrrinEngine::Texture2D* texture);
    static OrrinEngine::Texture2D* DoCapture(OrrinEngine::Camera* camera, OrrinEngine::Texture2D* texture,
                                             int32_t size);

    OrrinEngine::Behaviour* m_BlurEffect = nullptr;
};

}
