/*
 * Finds the hero's maximum score multiplier and tests the mission sets of a built scene against
 * it. Both functions take one object and look for a script instance behind it, so the multiplier
 * found on one object is handed to the check of another.
 */
#include "Tools/DataBuilder/Content/MissionSetChecks.h"

#include "Game/MetaGame/MissionManager.h"
#include "Game/RunFlow/GrumController.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Scripting/ScriptBehaviour.h"

namespace
{
template <class T>
T* MissionSetScript(Object& object)
{
    auto* behaviour = dynamic_cast<ScriptBehaviour*>(&object);
    auto* instance = behaviour ? reinterpret_cast<System::Object*>(behaviour->GetInstance()) : nullptr;
    return instance ? ScriptRuntime::As<T>(instance) : nullptr;
}
}

int32_t MaxScoreMultiplierOf(Object& object)
{
    Game::GrumController* hero = MissionSetScript<Game::GrumController>(object);
    return hero ? hero->m_maxScoreMultiplier : -1;
}

std::vector<std::string> CheckMissionSets(Object& object, int32_t maxScoreMultiplier)
{
    std::vector<std::string> errors;
    Game::MissionManager* manager = MissionSetScript<Game::MissionManager>(object);
    if (!manager)
        return errors;
    const int32_t sets = manager->m_missionGroups ? manager->m_missionGroups->get_Length() : 0;
    // A multiplier of -1 means that no hero was found. With a maximum of 10, ten sets have the
    // indices 0 to 9 and none from 10 on, so 11 sets are the fewest accepted.
    if (maxScoreMultiplier < 0)
        errors.push_back("the mission sets have no hero controller beside them to take the maximum score multiplier from");
    else if (sets <= maxScoreMultiplier)
        errors.push_back("there are " + std::to_string(sets) + " mission sets, but past the maximum score multiplier " +
                         std::to_string(maxScoreMultiplier) + " the levels need more sets than that to cycle through");
    for (int32_t i = 0; i < sets; ++i)
    {
        Game::MissionGroup* group = (*manager->m_missionGroups)[i];
        int32_t missions = 0;
        // A null group or list counts as zero missions and null entries are not counted, so a gap
        // is reported like a missing mission.
        if (group && group->m_missions)
            for (Game::Mission* mission : *group->m_missions)
                missions += mission != nullptr;
        if (missions != Game::MissionGroup::kMissionsPerSet)
            errors.push_back("the mission set " + std::to_string(i + 1) + " holds " + std::to_string(missions) +
                             " missions instead of 3");
    }
    return errors;
}
