/*
 * Runs one scripted check of bundle loading and logs every stage. Start builds the address from
 * the first seed host and starts Fetch as a coroutine, which downloads the bundle, reads its
 * assets, then loads its level twice, first added and then alone. The object outlives the level
 * change so that the coroutine can finish its report. A failed download or a missing bundle ends
 * the run early with a log line.
 */
#include "Game/Developer/BundleLoadLogger.h"

#include <string>
#include <vector>

#include "Game/Backend/Network/NetworkInitialiser.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Runtime/Utilities/Logging.h"
#include "ScriptApi/Assets/AssetBundle.h"
#include "ScriptApi/Assets/TextAsset.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/WWW.h"

namespace SR = ScriptRuntime;

namespace Game
{

namespace
{
void LogBundleLoad(const std::string& text)
{
    LogString("BundleLoadLogger: " + text);
}

// Formats one log fragment, such as "'Marker' is in the scene", from a search made at the moment
// of the call. Fetch therefore calls it only after the frame in which a level load completes.
std::string Presence(System::String* objectName)
{
    return "'" + SR::ToUtf8(objectName) + "' " +
           (OrrinEngine::GameObject::Find(objectName) != nullptr ? "is in the scene" : "is missing");
}

// The version the developer bundle is cached under.
constexpr int32_t kDeveloperBundleVersion = 1;
}

void BundleLoadLogger::Start()
{
    // Offline runs have no host to fetch from.
    const std::vector<std::string> seeds = Network::NetworkInitialiser::SeedAddresses();
    if (seeds.empty() || bundleName == nullptr)
        return;
    // A bundleName of "demo" gives the path "/bundles/demo.orrin3d" on that host.
    const std::string url = "http://" + seeds.front() + "/bundles/" + SR::ToUtf8(bundleName) + ".orrin3d";
    // It reports the single load from the level that replaced its own.
    OrrinEngine::Object::DontDestroyOnLoad(get_gameObject().Get());
    StartCoroutine(Fetch(SR::Str(url.c_str())));
}

SR::Enumerator BundleLoadLogger::Fetch(System::String* url)
{
    // The version is part of the cache key, so a later run with the same address and version can
    // be served from the cache. A changed bundle under the same name needs a new version to be
    // fetched again.
    SR::Ref<OrrinEngine::WWW> request =
        OrrinEngine::WWW::LoadFromCacheOrDownload(url, kDeveloperBundleVersion);
    // Yielding the request suspends the coroutine until the download is done; the error and the
    // bundle are read only after that.
    co_yield request.Get();
    const std::string name = SR::ToUtf8(bundleName);
    if (System::String* error = request->get_error())
    {
        LogBundleLoad("'" + name + "' failed: " + SR::ToUtf8(error));
        co_return;
    }
    SR::Ref<OrrinEngine::AssetBundle> bundle = request->get_assetBundle();
    if (bundle.Get() == nullptr)
    {
        LogBundleLoad("'" + name + "' holds no bundle");
        co_return;
    }
    OrrinEngine::Object* main = bundle->get_mainAsset();
    LogBundleLoad("'" + name + "' main asset: " + (main != nullptr ? SR::ToUtf8(main->get_name()) : "none"));
    // Asked for by type as well as name, and the cast gives null on a miss, which is logged as
    // "not found" without ending the run.
    auto* text = SR::As<OrrinEngine::TextAsset>(bundle->Load(textName, SR::TypeObjectOf<OrrinEngine::TextAsset>()));
    LogBundleLoad("'" + SR::ToUtf8(textName) + "': " +
                  (text != nullptr ? "\"" + SR::ToUtf8(text->get_text()) + "\"" : std::string("not found")));

    OrrinEngine::Application::LoadLevelAdditive(levelName);
    // The load completes in the next frame's preload step.
    co_yield nullptr;
    LogBundleLoad("added level '" + SR::ToUtf8(levelName) + "': " + Presence(markerName) + ", level '" +
                  SR::ToUtf8(OrrinEngine::Application::get_loadedLevelName()) + "' still loaded");
    // This load replaces the levels present, so finding the marker afterwards shows that it came
    // with the fresh load.
    OrrinEngine::Application::LoadLevel(levelName);
    co_yield nullptr;
    LogBundleLoad("loaded level '" + SR::ToUtf8(OrrinEngine::Application::get_loadedLevelName()) +
                  "' alone: " + Presence(markerName));
    // Left to the end because the levels come from the bundle. The false argument releases the
    // bundle but keeps objects already loaded from it.
    bundle->Unload(false);
}

}

SCRIPT_DEFINE_CLASS(Game::BundleLoadLogger, OrrinEngine::ScriptBehaviour, "", "BundleLoadLogger", Game::GetScriptImage)
{
    // A test behaviour: its lines are no player's, so only developer data holds it.
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    using Game::BundleLoadLogger;
    // These four names are the whole configuration; Start does nothing when bundleName is null.
    SCRIPT_FIELD(bundleName);
    SCRIPT_FIELD(textName);
    SCRIPT_FIELD(levelName);
    SCRIPT_FIELD(markerName);
    builder.Constructor<>();
    builder.Method<&BundleLoadLogger::Start>("Start", ScriptRuntime::kMethodPrivate);
}
