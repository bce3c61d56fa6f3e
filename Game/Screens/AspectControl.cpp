/*
 * Measures the screen once on waking and keeps both the raw aspect and its 0 to 1 place between
 * 4:3 and 16:9.
 */
#include "Game/Screens/AspectControl.h"

#include "Game/GameImage.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Services/Screen.h"

#include <algorithm>

namespace Game
{

float AspectControl::AspectDeltaFor(int32_t width, int32_t height, float& aspect)
{
    const int32_t longSide = std::max(width, height);
    const int32_t shortSide = std::min(width, height);
    // Long over short makes portrait and landscape agree; a zero side gives 1.0, which clamps to 0
    // below.
    aspect = shortSide > 0 ? float(longSide) / float(shortSide) : 1.0f;
    // 2.25 is 1 / (16/9 - 4/3), so 1920 by 1200, aspect 1.6, gives about 0.6.
    return OrrinEngine::Mathf::Clamp01((aspect - m_4_3) * 2.2500002f);
}

void AspectControl::Awake()
{
    SingletonScriptBehaviour<AspectControl>::Awake();
    m_AspectDelta = AspectDeltaFor(OrrinEngine::Screen::get_width(), OrrinEngine::Screen::get_height(), m_ScreenAspect);
}

}

SCRIPT_DEFINE_CLASS(Game::AspectControl, Game::SingletonBehaviourBase, "", "AspectControl", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_AspectDelta, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_ScreenAspect, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_AspectDelta);
}
