/*
 * Finds the front end the run flow talks to and measures the screen when none is installed.
 */
#include "Game/RunFlow/RunFrontEnd.h"

#include "Game/Shared/FaceSlot.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Services/Screen.h"

namespace Game
{

RunFrontEnd& RunFrontEnd::Get()
{
    // A shared fallback lets callers use the result without a null check.
    static NullRunFrontEnd none;
    RunFrontEnd* live = FaceSlot<RunFrontEnd>::Get();
    return live ? *live : none;
}

float NullRunFrontEnd::AspectDelta()
{
    const float w = float(OrrinEngine::Screen::get_width());
    const float h = float(OrrinEngine::Screen::get_height());
    if (w <= 0.0f || h <= 0.0f)
        return 0.0f;
    // Longer side over shorter, so 1920x1080 and 1080x1920 both give 16:9 and a result of 1.
    const float ratio = w > h ? w / h : h / w;
    return OrrinEngine::Mathf::InverseLerp(4.0f / 3.0f, 16.0f / 9.0f, ratio);
}

}
