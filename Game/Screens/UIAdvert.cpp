/*
 * Supplies the ad screen's two timer coroutines and registers its class with the script runtime.
 */
#include "Game/Screens/UIAdvert.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"

namespace Game
{

ScriptRuntime::Enumerator UIAdvert::AutoHideFlurry()
{
    co_yield ScriptRuntime::New<OrrinEngine::WaitForSeconds>(6.0f);
}

ScriptRuntime::Enumerator UIAdvert::AutoRefreshTapjoy()
{
    co_yield ScriptRuntime::New<OrrinEngine::WaitForSeconds>(6.0f);
}

}

SCRIPT_DEFINE_CLASS(Game::UIAdvert, OrrinEngine::ScriptBehaviour, "", "UIAdvert", Game::GetScriptImage)
{
    using Self = Game::UIAdvert;
    SCRIPT_METHOD(Start);
    // All seven handler names are bound to the one empty Ignore, so each resolves to a method that
    // does nothing. Another handler without work needs only its name in this list.
    for (const char* handler : {"AdColonyCallback", "ChartboostCallback", "FlurryBannerCallback", "FlurryFullCallback",
                                "TapJoyCallback", "VungleCallback", "AutoRequestChartboost"})
        builder.Method<&Self::Ignore>(handler);
    SCRIPT_METHOD(AutoHideFlurry);
    SCRIPT_METHOD(AutoRefreshTapjoy);
}
