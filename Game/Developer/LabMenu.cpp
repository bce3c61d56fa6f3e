/*
 * Turns a list of level names into overlay entries at Start and takes them away again in
 * OnDestroy. The slot of an entry follows from the name's place in the list, and m_Registered
 * tells OnDestroy how far the slots reach.
 */
#include "Game/Developer/LabMenu.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"

namespace Game
{

void LabMenu::Start()
{
    const int32_t count = labs != nullptr ? labs->get_Count() : 0;
    for (int32_t i = 0; i < count && i < kMaxLabs; ++i)
    {
        System::String* level = labs->get_Item(i);
        // A blank name leaves its slot unused, and the later labs keep theirs.
        if (System::String::IsNullOrEmpty(level))
            continue;
        Vorrel::AddFunction(kFirstLabSlot + i, System::String::Concat(System::String::New("Open "), level),
                            CustomFunctionCallback::FromLambda<CustomFunctionCallback>(
                                [level]
                                {
                                    OrrinEngine::Debug::Log(System::String::Concat(
                                        System::String::New("[LabMenu] Opening '"), level, System::String::New("'")));
                                    OrrinEngine::Application::LoadLevel(level);
                                }));
        // The end of the range used, not a count of entries: names at places 0 and 2 with a blank
        // between them give 3, so OnDestroy goes through slots 6 to 8.
        m_Registered = i + 1;
    }
}

void LabMenu::OnDestroy()
{
    for (int32_t i = 0; i < m_Registered; ++i)
        Vorrel::RemoveFunction(kFirstLabSlot + i);
    m_Registered = 0;
}

} // namespace Game

SCRIPT_DEFINE_CLASS(Game::LabMenu, OrrinEngine::ScriptBehaviour, "", "LabMenu", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    using namespace ScriptRuntime;
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_FIELD(labs);
    SCRIPT_FIELD(m_Registered, kFieldPrivate | kFieldNotSerialized);
}
