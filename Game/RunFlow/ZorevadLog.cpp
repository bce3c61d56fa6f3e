/*
 * Reads the build number from a JSON text asset at start and passes it to Vorrel, followed by the
 * build config. A missing asset or entry is logged as an error, and both lines are still sent.
 */
#include "Game/RunFlow/ZorevadLog.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/Json.h"
#include "Game/Shared/JsonTypes.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Assets/TextAsset.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Services/Debug.h"

namespace Game
{

using ScriptRuntime::Literal;

void ZorevadLog::Start()
{
    // Gives Concat a string even when loading fails; a version that was already set is then kept.
    if (m_Version == nullptr)
        m_Version = System::String::GetEmpty();
    auto* asset = OrrinEngine::Resources::Load<OrrinEngine::TextAsset>(Literal<"buildInformation">());
    if (!OrrinEngine::Object::op_Implicit(asset))
        GameLogError("[Application] buildInformation text asset missing. No build numbers available");
    else
    {
        // A root that is not a JSON object becomes null here and ends in the same error as a
        // missing entry.
        auto* root = ScriptRuntime::As<JsonObject>(Json::Deserialize(asset->get_text()));
        System::Object* number = nullptr;
        // ToString lets the entry be a JSON number or a string.
        if (root != nullptr && root->TryGetValue(Literal<"buildNumber">(), number) && number != nullptr)
            m_Version = number->ToString();
        else
            GameLogError("[Application] buildInformation does not contain 'buildNumber' entry");
    }
    Vorrel::ApplicationData(0, System::String::Concat(Literal<"Build Number: ">(), m_Version));
    Vorrel::ApplicationData(0, System::String::Concat(Literal<"Config: ">(), GetBuildConfig()));
}

System::String* ZorevadLog::GetBuildConfig()
{
    // The slash is added only to a config that is set: Release becomes /Release, while an empty
    // one stays empty.
    if (System::String::IsNullOrEmpty(m_BuildConfig))
        return System::String::GetEmpty();
    return System::String::Concat(Literal<"/">(), m_BuildConfig);
}

}

SCRIPT_DEFINE_CLASS(Game::ZorevadLog, Game::SingletonBehaviourBase, "", "ZorevadLog", Game::GetScriptImage)
{
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(m_Version);
    SCRIPT_FIELD(m_BuildConfig);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(GetBuildConfig);
}
