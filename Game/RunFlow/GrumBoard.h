#pragma once

namespace OrrinEngine
{
class Transform;
}

// The board's run state: the power-up's handler while he rides, the board's transforms, the time left of a
// board's start (and of the lean back out of a pipe) and the player's buffered ask for a board.

namespace Game
{

class PickupHandler;

struct GrumBoard
{
    PickupHandler* m_SkateboardPickupHandler = nullptr;
    bool m_BufferedSkateboard = false;
    bool m_SkateboardState = false;
    float m_SkateboardCooldown = 0.0f;
    OrrinEngine::Transform* m_SkateboardRootTransform = nullptr;
    OrrinEngine::Transform* m_SkateboardTransform = nullptr;

    // The buffered ask, taken once.
    bool TakeBufferedAsk()
    {
        const bool asked = m_BufferedSkateboard;
        m_BufferedSkateboard = false;
        return asked;
    }
    // One step of the time before the board's start ends; true once it has.
    bool CountDownStart(float deltaTime)
    {
        m_SkateboardCooldown -= deltaTime;
        return m_SkateboardCooldown <= 0.0f;
    }
};

}
