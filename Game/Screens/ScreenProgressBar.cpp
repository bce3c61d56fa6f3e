/*
 * Keeps a bar's stored value and the fill of its foreground sprite in step through one setter.
 */
#include "Game/Screens/ScreenProgressBar.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/Object.h"
#include "UiToolkit/UIBasicSprite.h"

namespace Game
{

void ScreenProgressBar::set_value(float value)
{
    // For example, 1.3 is stored as 1 and -0.2 as 0.
    mValue = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    // Without a foreground the value is still kept for get_value.
    if (OrrinEngine::Object::op_Implicit(mFG))
        mFG->set_fillAmount(mValue);
}

}

SCRIPT_DEFINE_CLASS(Game::ScreenProgressBar, OrrinEngine::ScriptBehaviour, "", "ScreenProgressBar",
                    Game::GetScriptImage)
{
    SCRIPT_FIELD(mFG);
    SCRIPT_FIELD(mValue);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
}
