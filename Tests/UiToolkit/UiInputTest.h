#pragma once

#include "ScriptApi/Services/Input.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"
#include "UiToolkit/UICamera.h"

#include <string>
#include <vector>

class InputManager;
class PhysicsManager;

namespace OrrinEngine
{
class Camera;
}

namespace UiToolkit
{
class UIPanel;
class UIWidget;
}

// UI cameras over a panel of widgets with box colliders on the physics module, on a 400 x 400 screen whose
// pixels are world units (the camera's orthographic size is 200). Touches come from the test through the
// camera's touch callbacks, keys and the mouse through the engine's input manager; every object made by
// `Widget` logs the notifications it receives into `Log()` as "Name:Message[:argument]".
class UiInputTest : public UiToolkitSceneTest
{
protected:
    UiInputTest();
    void SetUp() override;
    void TearDown() override;

    // A UI camera of that camera depth looking at the panel layer (all layers), at the origin.
    UiToolkit::UICamera* AddUICamera(const char* name, float depth);
    // A widget of the size centred at (x, y) on the panel, with a matching box collider and the message log.
    UiToolkit::UIWidget* Widget(const char* name, float x, float y, int width, int height, int depth,
                                OrrinEngine::Transform* parent = nullptr);

    // The touches of the next frame; each entry is (finger, phase, x, y, tap count).
    void Touch(int finger, OrrinEngine::TouchPhase phase, float x, float y, int taps = 1);
    void Key(OrrinEngine::KeyCode key, bool down);
    void Mouse(float x, float y);
    // One frame of that length: the queued touches are processed and cleared, then the input frame ends.
    void Frame(double seconds = 1.0 / 60.0);
    // A finger down at `from`, moved in `steps` equal frames to `to`, and lifted there.
    void Slide(OrrinEngine::Vector2 from, OrrinEngine::Vector2 to, int steps);

    static std::vector<std::string>& Log();
    // How often "Recurse" reached a logging object; each one notifies its object again.
    static int& Recursions();
    static std::vector<std::string> Take();

    UiToolkit::UIPanel* m_Panel = nullptr;
    InputManager* m_Input = nullptr;
    PhysicsManager* m_Physics = nullptr;
};
