/*
 * Helpers with which the challenge screens build their content. Text and Decimal turn keys and
 * numbers into managed strings, FrontEnd hands out the UI singleton by reference so that callers
 * need no null test, and CopyTile clones a grid tile from a template.
 */
#include "Game/Screens/ChallengeScreenParts.h"

#include "Game/Screens/UI.h"
#include "Game/Shared/Generic.h"
#include "Game/Shared/Localisation.h"
#include "Platform/ScriptRuntime/Corlib/Convert.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game::ChallengeScreenParts
{

System::String* Text(const char* key)
{
    return LocalisationManager::Localised(System::String::New(key));
}

System::String* Decimal(int32_t value)
{
    return System::Convert::ToString(int64_t(value), 10);
}

UI& FrontEnd()
{
    UI* ui = UI::get_Instance();
    if (ui == nullptr)
        ScriptRuntime::RaiseNullReferenceException("The challenge screens need the front end's controller.");
    return *ui;
}

OrrinEngine::GameObject* CopyTile(OrrinEngine::GameObject* original, const char* nameFormat, int32_t index,
                                  OrrinEngine::Transform* grid)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> copy =
        reinterpret_cast<OrrinEngine::GameObject*>(OrrinEngine::Object::Instantiate(original));
    // The index is boxed because Format takes objects; "DailyGoal_{0}" with index 3 names the tile
    // DailyGoal_3.
    copy->set_name(System::String::Format(System::String::New(nameFormat), ScriptRuntime::Box<int32_t>(index)));
    Generic::ObjectAttach(copy->get_transform().Get(), grid);
    return copy.Get();
}

}
