#include "Game/RunFlow/GameController.h"
#include "Game/RunFlow/RunFrontEnd.h"

#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/Network/KelnetterLink.h"
#include "Game/Backend/Network/NetworkInitialiser.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/MetaGame/AwardManager.h"
#include "Game/MetaGame/Stats.h"
#include "Game/MetaGame/StoreDataCacheManager.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/LetterPickupManager.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/PerformanceDetector.h"
#include "Game/Track/Builder/TrackBuilder.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/Objects/TrackParticleMgr.h"
#include "Game/Track/Pools/AssetPool.h"
#include "Game/Track/Pools/AssetPoolInterfaces.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/ResMan.h"
#include "Game/Track/Pools/ThemePoolGroup.h"
#include "Game/Track/Pools/TrackAssetFactory.h"
#include "Game/Track/Pools/TrackAssetPoolGroup.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;

namespace
{
// Where every pooled asset is shown once while loading, so its data reaches the device before it streams in.
const OrrinEngine::Vector3 kWarmUpPosition(0.0f, 0.0f, -10.0f);

void LoadingError(System::String* message)
{
    OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(message));
}
}

float GameController::BuildProgress(float buildProgress)
{
    return buildProgress * 0.5f;
}

float GameController::WarmUpProgress(int32_t groupsDone, int32_t poolsDone, int32_t poolsInGroup, int32_t groups)
{
    if (groups <= 0)
        return 1.0f;
    const float inGroup = poolsInGroup > 0 ? float(poolsDone) / float(poolsInGroup) : 0.0f;
    return 0.5f * (1.0f + (float(groupsDone) + inGroup) / float(groups));
}

void GameController::Initialize()
{
    // The state events fire even though the state stays Null.
    EndState(m_GameState, State::Null);
    BeginState(State::Null);
    ResMan::set_Instance(ScriptRuntime::New<ResMan>());
    if (OrrinEngine::Object::op_Implicit(endlessControllerReference))
    {
        System::String* loaded = System::String::GetEmpty();
        for (System::String* theme : *Ref<System::Collections::Generic::List<System::String*>>(
                 endlessControllerReference->GetAllThemes()))
        {
            ResMan::get_Instance()->LoadThemeIndex(theme, nullptr);
            loaded = System::String::Concat(loaded, System::String::Concat(theme, Literal<", ">()));
        }
        OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(
            System::String::Concat(Literal<"[TrackBuilder] Loaded ResMan Theme Indexes: ">(), loaded)));
    }
    TrackParticleMgr::AttachToGrum();
    if (!stats)
        stats = ScriptRuntime::New<Stats>();
    stats->LoadStats();
    if (User* user = User::get_Instance())
        user->GetSetting(Literal<"TutorialComplete">(), _tutorialComplete);
    OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(System::String::Concat(
        Literal<"Loaded Tutorial Complete state: ">(), _tutorialComplete ? Literal<"true">() : Literal<"false">())));
    // A build or run without backend nodes starts offline and says so once.
    if (kelnetter == nullptr)
        if (Network::KelnetterLink* link = Network::NetworkInitialiser::InitialiseNetwork())
            kelnetter = dynamic_cast<KelnetClient::AuthenticatedKelnetter*>(link->Kelnetter);
    if (kelnetter == nullptr)
        Vorrel::LogWarning(Literal<"[GameController] No primary connection link: starting offline">());
    RunFrontEnd::Get().FacebookState(false);
    StoreDataCacheManager::GetCachedStoreData(nullptr, [](KelnetClient::Store::Core::GetStoreFrontsResponse* catalogue) {
        if (catalogue)
            RunFrontEnd::Get().InitStore(catalogue);
    });
    if (kelnetter != nullptr)
    {
        SubscribeToPrimaryLink();
        // The hero asks for the day's word at his start, which can come before the client exists: ask again.
        if (LetterPickupManager* word = LetterPickupManager::get_Instance();
            OrrinEngine::Object::op_Implicit(word) && !word->get_WordAvailable() && !word->m_wordRequested)
            word->GetWordFromServer();
    }
    if (AwardManager* awards = AwardManager::get_Instance(); OrrinEngine::Object::op_Implicit(awards))
        awards->Load();
    RunFrontEnd::Get().BeginGame();
    RunFrontEnd::Get().LoadingProgress(0.0f);
    SetState(State::Loading, false);
    auto* report = System::Action<float>::FromLambda([this](float progress) {
        loadingProgress = progress;
        RunFrontEnd::Get().LoadingProgress(progress);
    });
    StartCoroutine(Load(OrrinEngine::Object::op_Implicit(endlessControllerReference)
                            ? endlessControllerReference->GetAllThemeContexts(eThemeContextFlags::All)
                            : nullptr,
                        OrrinEngine::Object::op_Implicit(endlessControllerReference)
                            ? endlessControllerReference->GetAllThemeContexts(eThemeContextFlags::Normal)
                            : nullptr,
                        ScriptRuntime::New<YieldTimer>(yieldTime), report)
                       .GetEnumerator());
}

ScriptRuntime::Enumerator GameController::Load(ContextList* pAllThemes, ContextList* pLoadThemes, YieldTimer* pTimer,
                                               System::Action<float>* pOnProgressReport)
{
    isLoading = true;
    if (PerformanceDetector* detector = PerformanceDetector::get_Instance())
    {
        detector->calculatePerformanceLevel();
        while (!detector->get_isComplete())
            co_yield nullptr;
    }
    else
        LoadingError(Literal<"[GameController] No performance detector: the device's settings stay as they are">());
    // The live controller is made a frame after start: objects made in the level's first frame take their ids in
    // a race with the level's own additive loads, and a replay would order them differently.
    co_yield nullptr;
    if (!OrrinEngine::Object::op_Implicit(endlessControllerReference))
    {
        LoadingError(Literal<"[GameController] No endless track controller template: the run has no track">());
        FinishLoading();
        co_return;
    }
    auto* copy = ScriptRuntime::As<OrrinEngine::GameObject>(
        OrrinEngine::Object::Instantiate(endlessControllerReference->get_gameObject().Get()));
    EndlessTrackController* live = copy->GetComponent<EndlessTrackController>().Get();
    endlessController = live;
    // Beside its template, under the scene root the floating origin moves, so the pieces move with the hero.
    live->get_transform()->SetParent(endlessControllerReference->get_transform()->get_parent(), false);
    live->get_gameObject()->SetActive(true);
    live->get_transform()->set_position(OrrinEngine::Vector3(0.0f, 0.0f, endlessTrackOffsetZ));
    Ref<System::Action<float>> report(pOnProgressReport);
    auto* buildProgress = System::Action<float>::FromLambda(
        [report](float p) { Ref<System::Action<float>>(report)->Invoke(BuildProgress(p)); });
    Ref<System::Collections::IEnumerator> e(
        live->Build(pAllThemes, pLoadThemes, decorationLevel, pTimer, buildProgress).GetEnumerator());
    while (e->MoveNext())
        if (pTimer->ShouldYieldAfter(e->get_Current()))
        {
            co_yield nullptr;
            pTimer->ResumedFromYield();
        }
    if (OrrinEngine::Object::op_Implicit(live->builder) && live->builder->layerAssetPools)
    {
        ThemePoolGroup* themes = live->builder->layerAssetPools;
        const int32_t eMax = themes->get_themedPoolCount();
        int32_t eCount = 0;
        Ref<System::Collections::Generic::List<AssetToken*>> preloadedInstances(
            ScriptRuntime::New<System::Collections::Generic::List<AssetToken*>>());
        Ref<System::Collections::Generic::List<OrrinEngine::Object*>> createdInstances(
            ScriptRuntime::New<System::Collections::Generic::List<OrrinEngine::Object*>>());
        for (TrackAssetPoolGroup* group : *Ref<ThemePoolGroup::ThemedPools>(themes->GetThemedPoolEnumerator())->get_Values())
        {
            preloadedInstances->Clear();
            Ref<PresentReceivers> messageReceivers(ScriptRuntime::New<PresentReceivers>());
            const int32_t assPoolSize = group->GetUniquePoolsCount();
            int32_t assPoolCounter = 0;
            for (AssetPool* pool : *Ref<TrackAssetPoolGroup::PoolMap>(group->uniquePools)->get_Values())
            {
                WarmUpPool(pool, preloadedInstances.Get(), createdInstances.Get(), messageReceivers.Get());
                ++assPoolCounter;
                report->Invoke(WarmUpProgress(eCount, assPoolCounter, assPoolSize, eMax));
                if (pTimer->ShouldYield())
                {
                    co_yield nullptr;
                    pTimer->ResumedFromYield();
                }
            }
            // The shown objects are drawn once before they go back.
            co_yield nullptr;
            pTimer->ResumedFromYield();
            for (ILoadPresentMessages* receiver : *messageReceivers)
                Ref<ILoadPresentMessages>(receiver)->OnDidPresentForLoad();
            for (AssetToken* token : *preloadedInstances)
            {
                if (OrrinEngine::Object::op_Implicit(token->assetGameObject))
                    token->assetGameObject->SetActive(false);
                token->Return();
            }
            for (OrrinEngine::Object* created : *createdInstances)
                OrrinEngine::Object::DestroyImmediate(created);
            createdInstances->Clear();
            ++eCount;
            report->Invoke(WarmUpProgress(eCount, 0, 0, eMax));
        }
    }
    while (e->MoveNext())
        if (pTimer->ShouldYieldAfter(e->get_Current()))
        {
            co_yield nullptr;
            pTimer->ResumedFromYield();
        }
    FinishLoading();
}

ScriptRuntime::Enumerator GameController::WarmUpShaders(YieldTimer* pTimer)
{
    shadersWarmedUp = false;
    co_yield nullptr;
    // The menu comes first: the frames that bring it in draw what it shows, and slices beside them only hold it
    // back. Bounded, so a start that never shows the menu still warms.
    for (int32_t waited = 0; !RunFrontEnd::Get().IsMenuShown() && waited < kShaderWarmUpLongestMenuWait; ++waited)
        co_yield nullptr;
    // The menu's first frame after it shows draws its blurred backdrop from the camera: a slice of its own.
    co_yield nullptr;
    // A screen fades in from black only once a frame of normal length comes, and the warm-up's frames are long:
    // it waits for one (a few frames at the most) so the menu is seen while the warm-up goes on.
    for (int32_t waited = 0;
         OrrinEngine::Time::get_deltaTime() >= kShaderWarmUpShortFrame && waited < kShaderWarmUpLongestWait; ++waited)
        co_yield nullptr;
    // A slice a frame, within the yield budget: a headless run's clock stands still within a frame, so the slice
    // measures its own time. A run's frames are the player's: the warm-up waits while the hero runs.
    for (;;)
    {
        const bool running = m_GameState == State::Intro || m_GameState == State::Endless ||
                             m_GameState == State::ChangingEndlessTheme;
        if (!running && OrrinEngine::Shader::WarmupAllShadersStep(kShaderWarmUpPerFrame, pTimer->maxProcessTime))
            break;
        co_yield nullptr;
    }
    shadersWarmedUp = true;
}

void GameController::WarmUpPool(AssetPool* pool, System::Collections::Generic::List<AssetToken*>* preloadedInstances,
                                System::Collections::Generic::List<OrrinEngine::Object*>* createdInstances,
                                PresentReceivers* messageReceivers)
{
    Ref<System::Collections::Generic::List<OrrinEngine::GameObject*>> objects(
        ScriptRuntime::New<System::Collections::Generic::List<OrrinEngine::GameObject*>>());
    IAssetFactory* source = pool->get_assetFactory();
    auto* factory = source ? ScriptRuntime::As<TrackAssetFactory>(source->AsObject()) : nullptr;
    if (factory && factory->references && factory->references->get_Length() >= 2)
    {
        for (OrrinEngine::Object* reference : *factory->references)
        {
            OrrinEngine::Object* copy = OrrinEngine::Object::Instantiate(reference);
            createdInstances->Add(copy);
            if (auto* go = ScriptRuntime::As<OrrinEngine::GameObject>(copy))
                objects->Add(go);
        }
    }
    else
    {
        AssetToken* token = pool->Take();
        preloadedInstances->Add(token);
        if (OrrinEngine::Object::op_Implicit(token->assetGameObject))
        {
            token->assetGameObject->get_transform()->SetParent(nullptr);
            token->assetGameObject->SetActive(true);
            objects->Add(token->assetGameObject);
        }
    }
    for (OrrinEngine::GameObject* shown : *objects)
    {
        shown->get_transform()->set_position(kWarmUpPosition);
        Ref<ScriptRuntime::ArrayOf<ILoadPresentMessages*>> receivers(
            GameObject_GetInterfacesInChildren::GetInterfacesInChildren<ILoadPresentMessages>(shown, true));
        for (int32_t i = 0; i < receivers->get_Length(); ++i)
        {
            Ref<ILoadPresentMessages>((*receivers)[i])->OnWillPresentForLoad();
            messageReceivers->Add((*receivers)[i]);
        }
    }
}

void GameController::FinishLoading()
{
    SetState(State::MainMenu, false);
    // The shaders warm up over the menu's frames, not before it: the pooled assets shown while loading had the
    // driver make what the first run draws, and the whole warm-up takes seconds with a driver that compiles each
    // combination on first use.
    StartCoroutine(WarmUpShaders(ScriptRuntime::New<YieldTimer>(yieldTime)).GetEnumerator());
    // The build's garbage and the warm-up's instances go now, behind the loading screen, not in the first run.
    ScriptRuntime::Collect();
    isLoading = false;
    RunFrontEnd::Get().LoadingEnd();
    SetIndicatorZone(true);
}

}
