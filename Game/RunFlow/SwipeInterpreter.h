#pragma once

#include "Game/Shared/SingletonScriptBehaviour.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace OrrinEngine
{
struct Touch;
}

// Turns the first touch of each frame of a run into one-frame actions: swipes left, right, up and down, taps
// and double taps. One gesture gives at most one swipe, recognised while the finger still moves.

namespace Game
{

class InputController;

#define GRUM_ENUM_SwipeState(ENTRY) \
    ENTRY(Begin, 0) \
    ENTRY(Moving, 1) \
    ENTRY(End, 2) \
    ENTRY(Cancel, 3)
enum class SwipeState : int32_t
{
    GRUM_ENUM_SwipeState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(SwipeState);

class SwipeInterpreter : public SingletonScriptBehaviour<SwipeInterpreter>
{
    SCRIPT_CLASS(SwipeInterpreter)
public:
    using Vector3 = OrrinEngine::Vector3;

    SwipeInterpreter() {}

    void Awake();
    void Start();
    void Update();

    InputController* get_InputController() { return m_InputController; }
    void set_NormalSwipeControl(bool) { m_SquareRecogniser = false; }
    void Reset();
    void StartPoint(Vector3 point);
    void ProcessSwipeFromTouch(const OrrinEngine::Touch& touch);
    void ProcessSwipeFromMouse();
    void ProcessSwipeFromJoystick();
    void ProcessSwipe(SwipeState state, Vector3 point);
    // Sideways within the aspect threshold of the horizontal, otherwise up or down.
    bool ProcessPoint(Vector3 point);
    // Up or down and left or right together, past twice the distance.
    bool ProcessPointSquare(Vector3 point);

    float m_TapTolerance = 1.0f;
    float m_SwipeDelta_4_3 = 0.6f;
    float m_SwipeDelta_16_9 = 0.6f;
    float m_Aspect = 0.6f;
    float m_SwipeMinDist = 40.0f;
    bool m_IsDown = false;
    Vector3 m_NspDownAt;
    bool m_Detected = false;
    float m_TapTime = 0.0f;
    InputController* m_InputController = nullptr;

private:
    void SetAction(int32_t action);
    // The point recogniser in use: the sideways-dominant one unless the square one is installed.
    bool RecognisePoint(Vector3 point) { return m_SquareRecogniser ? ProcessPointSquare(point) : ProcessPoint(point); }

    bool m_SquareRecogniser = false;
};

}
