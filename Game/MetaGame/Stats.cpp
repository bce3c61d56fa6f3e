/*
 * Copies two distances between this object's fields and the settings of User, under one key each.
 * LoadStats has to run before SaveStats, because a save writes whatever the fields hold at that
 * moment.
 */
#include "Game/MetaGame/Stats.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/User.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/Debug.h"

namespace Game
{

void Stats::LoadStats()
{
    // Counted before User is looked up, so an attempt that finds no User still counts as a load
    // for the check in SaveStats.
    ++loaded;
    // Zeroed first, so that without a User the fields read zero and not the values of an earlier
    // load.
    endlessDistanceSinceTutorial = 0.0f;
    vegasDayDistance = 0.0f;
    if (User* user = User::get_Instance())
    {
        user->GetSetting(System::String::New("EndlessDistanceSinceTutorial"), endlessDistanceSinceTutorial);
        user->GetSetting(System::String::New("VegasDayDistance"), vegasDayDistance);
    }
}

void Stats::SaveStats()
{
    if (loaded == 0)
        OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(System::String::New(
            "Trying to save stats without having attempted to load them first. This will wipe saved values!")));
    if (User* user = User::get_Instance())
    {
        user->SetSetting(System::String::New("EndlessDistanceSinceTutorial"), endlessDistanceSinceTutorial);
        user->SetSetting(System::String::New("VegasDayDistance"), vegasDayDistance);
    }
}

}

SCRIPT_DEFINE_CLASS(Game::Stats, System::Object, "", "Stats", Game::GetScriptImage)
{
    SCRIPT_FIELD(loaded);
    SCRIPT_FIELD(endlessDistanceSinceTutorial);
    SCRIPT_FIELD(vegasDayDistance);
    SCRIPT_METHOD(LoadStats);
    SCRIPT_METHOD(SaveStats);
}
