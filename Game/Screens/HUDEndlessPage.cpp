/*
 * Drives the display during a run: counters, pickup bars, the grind combo, flying score carriers,
 * the distance popup and the friend badge. Start and OnEnable prepare counters and pools, Update
 * copies the run's result into the labels, and other methods answer game events. TakeFromPool
 * lends bars and carriers and lists them in _tokenLookup; ReturnTokenToPool takes them back. A
 * rail's score goes from its carrier through QueueGrindScore into _grindScoreUpdater, and
 * GrindSuccessAnimEnd adds it to the run. Widgets are mostly found by name, so their names are
 * part of the contract.
 */
#include "Game/Screens/HUDEndlessPage.h"

#include "Game/Backend/GrumRally2/FriendChallengeMessages.h"
#include "Game/Backend/Online/FacebookLoginManager.h"
#include "Game/Backend/Online/FriendChallengeChaser.h"
#include "Game/Backend/Online/FriendChaser.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/ChallengeManager.h"
#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GrumHero.h"
#include "Game/Screens/AssetTokenLookup.h"
#include "Game/Screens/GrindScoreCarrier.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Containers.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Shared/Generic.h"
#include "Game/Shared/Localisation.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Shared/UIUtil.h"
#include "Game/Track/Pools/AssetPool.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/PropertyReference.h"
#include "UiToolkit/TweenAlpha.h"
#include "UiToolkit/TweenColor.h"
#include "UiToolkit/TweenPosition.h"
#include "UiToolkit/TweenRotation.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITexture.h"

#include <cmath>
#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;

namespace
{

String* HUDNumber(int32_t value)
{
    return String::New(std::to_string(value));
}

// Index 0 gives "GrindCombo0". The result must match the panel names known to the UI, which count
// in step with m_GrindComboLabel.
String* HUDPanelName(int32_t index)
{
    return String::New("GrindCombo" + std::to_string(index));
}

// Null has three causes here: a dead root, no child of that name, or a child without the
// component. Callers test the result instead of telling these apart.
template <class T>
T* HUDChild(OrrinEngine::GameObject* root, const char* name)
{
    if (!ObjectAlive(root))
        return nullptr;
    Ref<OrrinEngine::Transform> child =
        Transform_FindInChildren::FindInChildren(root->get_transform().Get(), String::New(name));
    return child.Get() ? child->GetComponent<T>().Get() : nullptr;
}

UiToolkit::EventDelegate::Callback* HUDBarOutCallback(HUDEndlessPage* hud)
{
    return UiToolkit::EventDelegate::Callback::FromMember<&HUDEndlessPage::PickupBarOutComplete,
                                                          UiToolkit::EventDelegate::Callback>(hud);
}
}

void HUDEndlessPage::OpenMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"HUDEndless">(), true);
}

void HUDEndlessPage::HideMenu()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"HUDEndless">(), false);
    // The badge is put away directly, without its slide, because the panel it sits in is being
    // hidden.
    if (HUDEndlessPage* hud = Find())
        hud->FriendChaseHideDone();
}

// Walks from the UI to its panel and from there to the component, and gives null if one of them is
// missing. Carriers call this at the end of their flight, when the page may be gone, so the result
// has to be tested.
HUDEndlessPage* HUDEndlessPage::Find()
{
    UI* ui = UI::get_Instance();
    if (!ui)
        return nullptr;
    Ref<UiToolkit::UIPanel> panel = ui->GetPanel(Literal<"HUDEndless">());
    if (!ObjectAlive(panel.Get()))
        return nullptr;
    Ref<HUDEndlessPage> hud = panel->get_gameObject()->GetComponent<HUDEndlessPage>();
    return ObjectAlive(hud.Get()) ? hud.Get() : nullptr;
}

// Creates only what is missing and leaves running values alone. Methods that need the counters
// call it first, so they work in whatever order OnEnable, Start and the game's events arrive.
void HUDEndlessPage::EnsureCounters()
{
    if (!_grindScoreUpdater)
        _grindScoreUpdater = ScriptRuntime::New<TimedScoreUpdate>(0.5f, 0);
    if (!_scoreMultiplierUpdater)
        _scoreMultiplierUpdater = ScriptRuntime::New<TimedScoreUpdate>(3.0f, 0);
    if (!m_grindMultiplierValue)
        m_grindMultiplierValue = Literal<"x1">();
    if (!_tokenLookup)
        _tokenLookup = ScriptRuntime::New<TokenLookup>();
}

void HUDEndlessPage::Start()
{
    UIScreen::Start();
    EnsureCounters();
    SetupPools();
}

// Steps the pool until it reports nothing more to do, so its instances exist on return instead of
// being spread over several frames.
void HUDEndlessPage::PopulateAssetPool(AssetPool* pool)
{
    if (pool)
        while (pool->UpdateInstanceCountNextStep())
        {
        }
}

void HUDEndlessPage::SetupPools()
{
    EnsureCounters();
    // The first pool stands for all five: once it exists, later calls make nothing new.
    if (_pickupPool)
        return;
    auto make = [this](OrrinEngine::GameObject* prefab, int32_t count) -> AssetPool*
    {
        // A missing prefab gives a null pool, which TakeFromPool answers with a null instance.
        if (!ObjectAlive(prefab))
            return nullptr;
        Ref<AssetPool> pool = ScriptRuntime::New<AssetPool>(prefab, count, m_assetPool);
        PopulateAssetPool(pool.Get());
        return pool.Get();
    };
    // These counts are starting sizes, not limits: TakeFromPool enlarges a pool that has run out.
    _pickupPool = make(m_pickupBar, 5);
    _pickupPoolSmall = make(m_pickupBarSmall, 2);
    _pickupPoolNoSkateboard = make(m_pickupBarNoSkateboards, 2);
    _grindScoreCarrierPool = make(m_grindScoreCarrier, 5);
    _subScoreCarrierPool = make(m_subScoreCarrier, 5);
}

void HUDEndlessPage::ShowGroups(bool left, bool centre, bool right)
{
    if (ObjectAlive(m_leftUI))
        m_leftUI->get_gameObject()->SetActive(left);
    if (ObjectAlive(m_centerUI))
        m_centerUI->get_gameObject()->SetActive(centre);
    if (ObjectAlive(m_rightUI))
        m_rightUI->get_gameObject()->SetActive(right);
}

void HUDEndlessPage::OnEnable()
{
    UIScreen::OnEnable();
    EnsureCounters();
    if (Ref<UiToolkit::UIPanel> combo = DisplayPanel(Literal<"GrindCombo">(), true); ObjectAlive(combo.Get()))
    {
        Ref<OrrinEngine::Transform> rail =
            Transform_FindInChildren::FindInChildren(combo->get_transform().Get(), Literal<"RailScore">());
        // The rail score object serves as a template. It stays hidden itself, while its parent and
        // local position tell the carriers where to appear.
        _grindScoreCurrent = rail.Get();
        if (rail.Get())
            rail->get_gameObject()->SetActive(false);
    }
    _scoreMultiplier = GetLabel(Literal<"ManagedLabel ScoreMultiplier">());
    // The colour pulse stays off until AddToScoreMultiplier plays it.
    if (ObjectAlive(_scoreMultiplier))
        if (Ref<UiToolkit::TweenColor> pulse = _scoreMultiplier->GetComponent<UiToolkit::TweenColor>();
            ObjectAlive(pulse.Get()))
            pulse->set_enabled(false);
    _totalGrindScore = GetLabel(Literal<"ManagedLabel TotalGrindScore">());
    IRunState* game = GetRunState();
    // During the tutorial only the right group is shown and no friend is chased. TutorialComplete
    // later makes up for both.
    if (game && game->TutorialComplete())
    {
        ShowGroups(true, true, true);
        InitFriendChaser();
    }
    else
        ShowGroups(false, false, true);
    GrindComboReset();
    if (ObjectAlive(m_grindPanel))
        UIUtil::DisableAllTweens(m_grindPanel);
}

void HUDEndlessPage::OnDisable()
{
    DisplayPanel(Literal<"GrindCombo">(), false);
}

void HUDEndlessPage::TutorialComplete()
{
    ShowGroups(true, true, true);
    InitFriendChaser();
}

// An active friend challenge gets its own kind of chaser, otherwise the general one is used. The
// new chaser replaces the one held before.
void HUDEndlessPage::InitFriendChaser()
{
    ChallengeManager* challenges = ChallengeManager::get_Instance();
    ChallengeManager::FriendChallenge* challenge =
        ObjectAlive(challenges) ? challenges->get_ActiveFriendChallenge() : nullptr;
    Ref<FriendChaser> chaser = challenge ? ScriptRuntime::New<FriendChallengeChaser>(challenge)
                                         : ScriptRuntime::New<FriendChaser>();
    _friendChaser = chaser.Get();
    chaser->add_OnShouldHideFriendChase(
        ShouldHideFriendChaseDelegate::FromMember<&HUDEndlessPage::FriendChaseHideCallback>(
            this));
    chaser->add_OnShouldShowFriendChase(
        ShouldShowFriendChaseDelegate::FromMember<&HUDEndlessPage::FriendChaseShowCallback>(
            this));
    // Comes after both subscriptions, so an event raised by this first update already reaches the
    // page.
    chaser->UpdateProgress(0, 0, 0);
}

// The badge's label is bound to this value under the name m_FriendScore. Without a chaser it reads
// -1.
int32_t HUDEndlessPage::get_m_FriendScore()
{
    return _friendChaser ? _friendChaser->get_DisplayableScoreDifference() : -1;
}

void HUDEndlessPage::FriendChaseShowCallback(KelnetClient::GrumRally2::FriendChase::FriendChaseScore* friendScore)
{
    // The old badge goes first, even when no new one can be made, so there is at most one and no
    // outdated friend stays on screen.
    if (ObjectAlive(_friendChaseInstance))
        OrrinEngine::Object::DestroyImmediate(_friendChaseInstance);
    _friendChaseInstance = nullptr;
    if (!ObjectAlive(m_friendChasePrefab) || !friendScore)
        return;
    Ref<OrrinEngine::GameObject> badge =
        ScriptRuntime::Cast<OrrinEngine::GameObject>(OrrinEngine::Object::Instantiate(m_friendChasePrefab));
    _friendChaseInstance = badge.Get();
    // Kept hidden until FriendChaseShowReadyCallback, so the badge does not appear with an
    // unfinished picture.
    badge->SetActive(false);
    // The score label pulls its value from this page through the binding, so it follows the chase
    // without further calls.
    if (Ref<UiToolkit::PropertyBinding> binding =
            HUDChild<UiToolkit::PropertyBinding>(badge.Get(), "Label FriendScore");
        ObjectAlive(binding.Get()))
        binding->source = ScriptRuntime::New<UiToolkit::PropertyReference>(this, Literal<"m_FriendScore">());
    if (Ref<UiToolkit::UILabel> name = HUDChild<UiToolkit::UILabel>(badge.Get(), "Label FriendName");
        ObjectAlive(name.Get()))
        name->set_text(friendScore->DisplayName ? friendScore->DisplayName : Literal<"">());
    Ref<UiToolkit::UITexture> picture = HUDChild<UiToolkit::UITexture>(badge.Get(), "Sprite Button");
    FacebookLoginManager* login = FacebookLoginManager::get_Singleton();
    // A friend without a picture to fetch is shown at once: waiting for a download that never starts would keep
    // the badge hidden for the whole chase.
    if (!friendScore->ImageUrl || friendScore->ImageUrl->get_Length() == 0 || !ObjectAlive(login) ||
        !ObjectAlive(picture.Get()))
    {
        FriendChaseShowReadyCallback();
        return;
    }
    StartCoroutine(login->LoadSocialNetworkProfilePictureAsync(
        friendScore->ImageUrl, picture.Get(),
        System::Action<>::FromMember<&HUDEndlessPage::FriendChaseShowReadyCallback>(this)));
}

// Runs at once or when the picture request completes. By then the badge may have been destroyed,
// hence the first test.
void HUDEndlessPage::FriendChaseShowReadyCallback()
{
    if (!ObjectAlive(_friendChaseInstance))
        return;
    if (ObjectAlive(m_rightGrid))
    {
        Generic::ObjectAttach(_friendChaseInstance->get_transform().Get(), m_rightGrid->get_transform().Get());
        m_rightGrid->Reposition();
    }
    _friendChaseInstance->SetActive(true);
}

// Plays the badge's entrance backwards and leaves the rest to FriendChaseHideDone. Without a slide
// tween the badge is put away immediately.
void HUDEndlessPage::FriendChaseHideCallback()
{
    if (!ObjectAlive(_friendChaseInstance))
        return;
    Ref<UiToolkit::TweenPosition> slide = HUDChild<UiToolkit::TweenPosition>(_friendChaseInstance, "Transform");
    if (!ObjectAlive(slide.Get()))
    {
        FriendChaseHideDone();
        return;
    }
    // Not added as a one-time callback: FriendChaseHideDone removes it by hand, which also covers
    // HideMenu putting the badge away in the middle of a slide.
    UiToolkit::EventDelegate::Add(
        slide->onFinished,
        UiToolkit::EventDelegate::Callback::FromMember<&HUDEndlessPage::FriendChaseHideDone,
                                                       UiToolkit::EventDelegate::Callback>(this));
    slide->PlayReverse();
}

// The badge is detached and switched off but not destroyed; _friendChaseInstance keeps it until
// the next friend is shown.
void HUDEndlessPage::FriendChaseHideDone()
{
    if (!ObjectAlive(_friendChaseInstance))
        return;
    Ref<OrrinEngine::GameObject> badge = _friendChaseInstance;
    badge->get_transform()->set_parent(nullptr);
    badge->SetActive(false);
    // Left in place, the callback would also fire at the end of a later forward slide and hide a
    // badge that had just come in.
    if (Ref<UiToolkit::TweenPosition> slide = HUDChild<UiToolkit::TweenPosition>(badge.Get(), "Transform");
        ObjectAlive(slide.Get()))
        UiToolkit::EventDelegate::Remove(
            slide->onFinished,
            UiToolkit::EventDelegate::Callback::FromMember<&HUDEndlessPage::FriendChaseHideDone,
                                                           UiToolkit::EventDelegate::Callback>(this));
}

// Without a live hero the multiplier is the neutral 1.
int32_t HUDEndlessPage::CurrentScoreMultiplier()
{
    GrumHero* hero = GrumHero::Live();
    return hero ? hero->get_CurrentScoreMultiplier() : 1;
}

void HUDEndlessPage::SetLabel(const char* name, String* text)
{
    if (UI* ui = get_UiInstance())
        if (Ref<UiToolkit::UILabel> label = ui->GetLabel(String::New(name)); ObjectAlive(label.Get()))
            label->set_text(text);
}

// The chaser and the current carrier are fed first, then the counters advance, and the labels are
// written last so that they show this frame's values.
void HUDEndlessPage::Update()
{
    UI* ui = get_UiInstance();
    if (!ui)
        return;
    EnsureCounters();
    if (_friendChaser)
        _friendChaser->UpdateProgress(UI::get_RunResult().m_Score, UI::get_RunResult().m_Coins,
                                      UI::get_RunResult().m_Distance);
    // The rail being ground now carries the controller's running sub-combo score.
    if (ObjectAlive(_currentGrindScoreCarrier))
        if (GrumHero* hero = GrumHero::Live())
            _currentGrindScoreCarrier->m_score = hero->get_SubGrindComboScore();
    _grindScoreUpdater->Update();
    _scoreMultiplierUpdater->Update();
    SetLabel("ManagedLabel HUDScore", HUDNumber(UI::get_RunResult().m_Score));
    SetLabel("ManagedLabel HUDCoins", HUDNumber(UI::get_RunResult().m_Coins));
    SetLabel("ManagedLabel HUDDistance", String::New(std::to_string(UI::get_RunResult().m_Distance) + "m"));
    if (ObjectAlive(_totalGrindScore))
        _totalGrindScore->set_text(HUDNumber(_grindScoreUpdater->GetCurrentValue()));
    // While the counter runs its own value is shown, for example on the way from 4 to 6. Once it
    // is complete the label follows the hero directly, so changes made without
    // AddToScoreMultiplier appear too.
    const int32_t multiplier =
        !_scoreMultiplierUpdater->get_IsComplete() ? _scoreMultiplierUpdater->GetCurrentValue() : CurrentScoreMultiplier();
    if (ObjectAlive(_scoreMultiplier))
        _scoreMultiplier->set_text(String::New("x" + std::to_string(multiplier)));
}

// Lends one instance, active and attached to the parent if that is alive. Null means no pool or a
// dead instance, and callers must expect it. What is lent must come back through
// ReturnTokenToPool.
OrrinEngine::GameObject* HUDEndlessPage::TakeFromPool(AssetPool* pool, OrrinEngine::Transform* parent)
{
    if (!pool)
        return nullptr;
    // A pool that has lent everything grows by one rather than failing the run.
    if (pool->get_freeInstances() == 0)
    {
        // A pool of 5 with nothing free gets a target of 6 and is filled on the spot, so the Take
        // below finds an instance.
        pool->set_targetInstanceCount(pool->get_targetInstanceCount() + 1);
        PopulateAssetPool(pool);
    }
    Ref<AssetToken> token = pool->Take();
    Ref<OrrinEngine::GameObject> instance = token->assetGameObject;
    if (!ObjectAlive(instance.Get()))
        return nullptr;
    // Listed before it is activated, so scripts that wake up with the instance already find it
    // among the lent ones.
    _tokenLookup->set_Item(instance.Get(), ScriptRuntime::New<AssetTokenLookup>(token.Get(), pool));
    instance->SetActive(true);
    if (ObjectAlive(parent))
        Generic::ObjectAttach(instance->get_transform().Get(), parent);
    return instance.Get();
}

// An object that was not lent, or was already given back, has no entry and is ignored. EndGame
// relies on this when it passes in children without knowing which are carriers.
void HUDEndlessPage::ReturnTokenToPool(OrrinEngine::GameObject* instance)
{
    if (!_tokenLookup || !instance)
        return;
    AssetTokenLookup* entry = nullptr;
    if (!_tokenLookup->TryGetValue(instance, entry) || !entry)
        return;
    // Holds the entry while it is removed from the dictionary, because its pool and token are
    // still needed afterwards.
    Ref<AssetTokenLookup> held = entry;
    _tokenLookup->Remove(instance);
    if (held->pool && held->token)
        held->pool->Return(held->token);
}

// Entries exist exactly while an instance is lent, so their number is the count of bars and
// carriers that are out.
int32_t HUDEndlessPage::get_LentCount()
{
    return _tokenLookup ? _tokenLookup->get_Count() : 0;
}

void HUDEndlessPage::RepositionLeft()
{
    if (ObjectAlive(m_leftGrid))
        m_leftGrid->set_repositionNow(true);
}

void HUDEndlessPage::UpdatePickups()
{
    RepositionLeft();
}

// Returns the bar's progress sprite, which is also the handle that PickupBarOut later takes. Null
// means that no bar was lent or that it has no such sprite.
UiToolkit::UISprite* HUDEndlessPage::CreatePickupBar(ePickups pickup)
{
    SetupPools();
    // The coin multiplier uses the small bar, and the other pickups share the normal one.
    AssetPool* pool = pickup == ePickups::CoinMultiplier ? _pickupPoolSmall : _pickupPool;
    Ref<OrrinEngine::GameObject> bar =
        TakeFromPool(pool, ObjectAlive(m_leftGrid) ? m_leftGrid->get_transform().Get() : nullptr);
    if (!bar.Get())
        return nullptr;
    RepositionLeft();
    Ref<UiToolkit::UISprite> progress = HUDChild<UiToolkit::UISprite>(bar.Get(), "Progress");
    // A reused bar still has the fill it ended with, so it is set to full again.
    if (ObjectAlive(progress.Get()))
        progress->set_fillAmount(1.0f);
    if (Ref<UiToolkit::UISprite> icon = HUDChild<UiToolkit::UISprite>(bar.Get(), "Sprite Icon");
        ObjectAlive(icon.Get()))
    {
        // The sprite name is built from the enum's own name: CoinMultiplier becomes
        // "Icon_Graphic_CoinMultiplier". Renaming a pickup therefore also changes the sprite that
        // is looked for.
        String* kind = System::Enum::GetName(ScriptRuntime::ClassOf<ePickups>(), int64_t(pickup));
        icon->set_spriteName(String::Concat(Literal<"Icon_Graphic_">(), kind));
    }
    if (Ref<UiToolkit::UILabel> quantity = HUDChild<UiToolkit::UILabel>(bar.Get(), "Quantity");
        ObjectAlive(quantity.Get()))
    {
        UI* ui = get_UiInstance() ? get_UiInstance() : UI::get_Instance();
        // Only skateboards show a number. The others get an empty text, which also wipes what an
        // earlier use of the bar left there.
        quantity->set_text(pickup == ePickups::Skateboard && ui ? HUDNumber(ui->m_Skateboards) : Literal<"">());
    }
    return progress.Get();
}

// Climbs from the given part, itself included, to the first object listed in _tokenLookup. This
// lets callers start from a nested widget; null means that nothing on the way up is lent.
OrrinEngine::GameObject* HUDEndlessPage::LentInstanceOf(OrrinEngine::Transform* part)
{
    for (Ref<OrrinEngine::Transform> node = part; node.Get(); node = node->get_parent())
    {
        AssetTokenLookup* entry = nullptr;
        Ref<OrrinEngine::GameObject> object = node->get_gameObject();
        if (_tokenLookup && _tokenLookup->TryGetValue(object.Get(), entry))
            return object.Get();
    }
    return nullptr;
}

// Starts the slide out and returns; the bar goes back to its pool in PickupBarOutComplete. The
// slide is expected on the parent of the progress sprite.
void HUDEndlessPage::PickupBarOut(UiToolkit::UISprite* progress)
{
    if (!ObjectAlive(progress))
        return;
    Ref<OrrinEngine::Transform> parent = progress->get_transform()->get_parent();
    if (!parent.Get())
        return;
    Ref<UiToolkit::TweenPosition> slide = parent->GetComponent<UiToolkit::TweenPosition>();
    // A bar without its slide goes back at once.
    if (!ObjectAlive(slide.Get()))
    {
        ReturnTokenToPool(LentInstanceOf(parent.Get()));
        RepositionLeft();
        return;
    }
    // Once: the slide of a bar taken again later must not give it back.
    UiToolkit::EventDelegate::Add(slide->onFinished, HUDBarOutCallback(this), true);
    slide->PlayReverse();
}

// The callback has no argument, so the bar is traced from the tween that is just finishing.
// UITweener::current is therefore needed here, and a call from elsewhere may find none.
void HUDEndlessPage::PickupBarOutComplete()
{
    Ref<UiToolkit::UITweener> tween = UiToolkit::UITweener::current;
    if (!ObjectAlive(tween.Get()))
        return;
    // The slide and the fade are restored before the bar goes back, so its next user finds it at
    // the start of its entrance and fully opaque.
    tween->ResetToBeginning();
    // The slide sits on a child of the bar.
    Ref<OrrinEngine::GameObject> bar = LentInstanceOf(tween->get_transform().Get());
    if (!bar.Get())
        return;
    Ref<UiToolkit::TweenAlpha> fade = reinterpret_cast<UiToolkit::TweenAlpha*>(
        bar->GetComponentInChildren(ScriptRuntime::TypeObjectOf<UiToolkit::TweenAlpha>()));
    if (ObjectAlive(fade.Get()))
    {
        fade->ResetToBeginning();
        fade->set_enabled(false);
        fade->set_value(1.0f);
    }
    ReturnTokenToPool(bar.Get());
    RepositionLeft();
}

// Shows one such bar at a time: while noSkateboardSprite is alive further calls do nothing.
// RemoveNoSkateboard sends it away two seconds later.
void HUDEndlessPage::ShowNoSkateboards()
{
    if (ObjectAlive(noSkateboardSprite))
        return;
    SetupPools();
    Ref<OrrinEngine::GameObject> bar = TakeFromPool(
        _pickupPoolNoSkateboard, ObjectAlive(m_leftGrid) ? m_leftGrid->get_transform().Get() : nullptr);
    if (!bar.Get())
        return;
    RepositionLeft();
    noSkateboardSprite = HUDChild<UiToolkit::UISprite>(bar.Get(), "Progress");
    // An empty bar, unlike the full one of a pickup just collected.
    if (ObjectAlive(noSkateboardSprite))
        noSkateboardSprite->set_fillAmount(0.0f);
    if (Ref<UiToolkit::UISprite> icon = HUDChild<UiToolkit::UISprite>(bar.Get(), "Sprite Icon");
        ObjectAlive(icon.Get()))
        icon->set_spriteName(Literal<"Icon_Graphic_Skateboard">());
    if (Ref<UiToolkit::UILabel> quantity = HUDChild<UiToolkit::UILabel>(bar.Get(), "Quantity");
        ObjectAlive(quantity.Get()))
        if (UI* ui = UI::get_Instance())
            quantity->set_text(HUDNumber(ui->m_Skateboards));
    // The bar without its sprite would never leave: it goes back as soon as it is out.
    if (!ObjectAlive(noSkateboardSprite))
        ReturnTokenToPool(bar.Get());
    else
        Invoke(Literal<"RemoveNoSkateboard">(), 2.0f);
}

void HUDEndlessPage::RemoveNoSkateboard()
{
    Ref<UiToolkit::UISprite> sprite = noSkateboardSprite;
    // Cleared before the slide starts, so a new bar can be shown while this one is still leaving.
    noSkateboardSprite = nullptr;
    PickupBarOut(sprite.Get());
}

// The popup is created on first use and then kept: DistanceAnimFinished only detaches it and
// switches it off.
void HUDEndlessPage::ShowDistance(float metres)
{
    if (!ObjectAlive(_distanceInstance))
    {
        if (!ObjectAlive(m_distancePopup))
            return;
        _distanceInstance =
            ScriptRuntime::Cast<OrrinEngine::GameObject>(OrrinEngine::Object::Instantiate(m_distancePopup));
    }
    Ref<OrrinEngine::GameObject> popup = _distanceInstance;
    popup->SetActive(true);
    // The cast drops the fraction, so 999.7 metres are shown as 999, inserted into the localised
    // text.
    if (Ref<UiToolkit::UILabel> label = HUDChild<UiToolkit::UILabel>(popup.Get(), "Label"); ObjectAlive(label.Get()))
        label->set_text(String::Format(LocalisationManager::Localised(Literal<"X_Metres">()),
                                       reinterpret_cast<System::Object*>(HUDNumber(int32_t(metres)))));
    Ref<OrrinEngine::Transform> first;
    if (popup->get_transform()->get_childCount() > 0)
        first = popup->get_transform()->GetChild(0);
    if (first.Get())
    {
        auto* tweens = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::Component*>*>(
            first->GetComponents(ScriptRuntime::TypeObjectOf<UiToolkit::TweenPosition>()));
        // The last position tween on the first child is taken as the end of the animation. The
        // callback is added for one firing, because the same popup gets it again at the next
        // showing.
        if (tweens && tweens->get_Length() > 0)
        {
            auto* last = reinterpret_cast<UiToolkit::TweenPosition*>((*tweens)[tweens->get_Length() - 1]);
            UiToolkit::EventDelegate::Add(last->onFinished,
                                          UiToolkit::EventDelegate::Callback::FromMember<&HUDEndlessPage::DistanceAnimFinished,
                                                                                         UiToolkit::EventDelegate::Callback>(this),
                                          true);
        }
    }
    if (ObjectAlive(m_rightGrid))
    {
        Generic::ObjectAttach(popup->get_transform().Get(), m_rightGrid->get_transform().Get());
        m_rightGrid->set_repositionNow(true);
    }
}

// Also called by EndGame, where it cuts a popup short. The instance stays for the next
// ShowDistance.
void HUDEndlessPage::DistanceAnimFinished()
{
    if (!ObjectAlive(_distanceInstance))
        return;
    _distanceInstance->get_transform()->set_parent(nullptr);
    _distanceInstance->SetActive(false);
}

// Clears the combo's labels, distance and meter but not the collected grind score: GrindComboEnd
// calls this before that score has been added to the run or dropped.
void HUDEndlessPage::GrindComboReset()
{
    UI* ui = get_UiInstance();
    if (!ui)
        return;
    m_GrindComboSide = 0;
    ui->m_GrindDistance = 0;
    const int32_t count = ui->m_GrindComboLabel ? ui->m_GrindComboLabel->get_Length() : 0;
    // Only the shown labels are hidden: each hide is a developer note, and a reset at every rail would fill a run's
    // lines with panels that were never shown.
    for (int32_t i = 0; i < count; ++i)
        if (UiToolkit::UIPanel* panel = ui->GetPanel(HUDPanelName(i));
            ObjectAlive(panel) && panel->get_gameObject()->get_activeSelf())
            ui->DisplayPanel(HUDPanelName(i), false);
    // The meter is left full and in its normal colour, ready for the next manual.
    if (Ref<UiToolkit::UISprite> meter = GetSprite(Literal<"ManagedSprite GrindManual">()); ObjectAlive(meter.Get()))
    {
        meter->set_fillAmount(1.0f);
        meter->set_color(m_grindManualColour);
    }
}

// Clears the last combo before the panel comes in. The right grid moves aside for it and returns
// in GrindComboMeterOffScreenCallback.
void HUDEndlessPage::GrindComboStart()
{
    GrindComboReset();
    if (ObjectAlive(m_grindPanel))
    {
        m_grindPanel->SetActive(true);
        UIUtil::PlayTweenGroup(m_grindPanel, kGrindAnimIn);
    }
    if (ObjectAlive(m_rightGrid))
        if (Ref<UiToolkit::TweenPosition> aside = m_rightGrid->GetComponent<UiToolkit::TweenPosition>();
            ObjectAlive(aside.Get()))
            aside->PlayForward();
}

// An index past the last label is ignored, but a negative one is not tested, so callers must pass
// 0 or more. The panel is shown even if its label is dead.
void HUDEndlessPage::ShowComboLabel(int32_t index, String* text, OrrinEngine::Color colour)
{
    UI* ui = get_UiInstance();
    if (!ui || !ui->m_GrindComboLabel || index >= ui->m_GrindComboLabel->get_Length())
        return;
    if (UiToolkit::UILabel* label = (*ui->m_GrindComboLabel)[index]; ObjectAlive(label))
    {
        label->set_text(text);
        label->set_gradientBottom(colour);
        label->set_color(colour);
    }
    ui->DisplayPanel(HUDPanelName(index), true);
}

// A value of 0 or less does nothing, 1 shows the plain word, and from 2 on the number is shown in
// a colour that moves with it. A multiple of five adds a cool word.
void HUDEndlessPage::GrindComboMultiplier(int32_t multiplier)
{
    UI* ui = get_UiInstance();
    if (multiplier <= 0 || !ui)
        return;
    const int32_t count = ui->m_GrindComboLabel ? ui->m_GrindComboLabel->get_Length() : 0;
    if (multiplier == 1)
    {
        // Label 7 is fixed for the opening word, so with fewer than eight labels nothing appears.
        // The side counter does not move.
        ShowComboLabel(7, LocalisationManager::Localised(Literal<"Grind">()), ui->m_ComboStartColor);
        return;
    }
    m_grindMultiplierValue = String::New("x" + std::to_string(multiplier));
    if (ObjectAlive(m_grindPanel))
        UIUtil::PlayTweenGroup(m_grindPanel, kGrindMultiplierPulse);
    // Also guards the remainders below, which would divide by zero.
    if (count == 0)
        return;
    // With a scale of 20, a multiplier of 5 gives 0.25, a quarter of the way to the end colour.
    // From 20 on it stays at the end colour.
    const float t = OrrinEngine::Mathf::Clamp01(float(multiplier) / ui->m_ComboColorScale);
    const OrrinEngine::Color colour = OrrinEngine::Color::Lerp(ui->m_ComboStartColor, ui->m_ComboEndColor, t);
    // Each step takes two labels, the multiplier's and beside it the cool word's, so a word never covers the
    // multiplier of the step after it.
    const int32_t side = m_GrindComboSide;
    // With eight labels and side 6, the number takes 6, the word 7, and the next step starts at (7
    // + 1) % 8 = 0. The side moves by two even when no word is shown.
    const int32_t wordSide = (side + 1) % count;
    ShowComboLabel(side, m_grindMultiplierValue, colour);
    m_GrindComboSide = (wordSide + 1) % count;
    if (multiplier % 5 != 0)
        return;
    // Drawn again until it differs from the last one, so the same word does not come twice
    // running. The range must therefore offer at least two values.
    int32_t word = OrrinEngine::Random::Range(1, 11);
    while (word == randLast)
        word = OrrinEngine::Random::Range(1, 11);
    randLast = word;
    String* key = String::New("CoolWord" + std::to_string(word));
    String* text = LocalisationManager::Localised(key)->ToUpper();
    OrrinEngine::Debug::Log(reinterpret_cast<System::Object*>(String::Format(
        Literal<"{0} - {1}">(), reinterpret_cast<System::Object*>(key), reinterpret_cast<System::Object*>(text))));
    ShowComboLabel(wordSide, text, colour);
}

// The colour changes just below a quarter: 0.25 is still normal and 0.24 is urgent.
void HUDEndlessPage::GrindManualProgress(float progress)
{
    Ref<UiToolkit::UISprite> meter = GetSprite(Literal<"ManagedSprite GrindManual">());
    if (!ObjectAlive(meter.Get()))
        return;
    meter->set_fillAmount(progress);
    // A progress that is no number counts as urgent.
    meter->set_color(progress >= 0.25f ? m_grindManualColour : m_grindManualColourUrgent);
}

// The enabled state of the label's rotation tween is the answer, with no flag kept beside it. A
// missing label or tween counts as not shaking.
bool HUDEndlessPage::get_IsGrindComboShake()
{
    Ref<UiToolkit::UILabel> label = GetLabel(Literal<"ManagedLabel GrindScore">());
    if (!ObjectAlive(label.Get()))
        return false;
    Ref<UiToolkit::TweenRotation> shake = label->GetComponent<UiToolkit::TweenRotation>();
    return ObjectAlive(shake.Get()) && shake->get_enabled();
}

// Only refills the manual meter and restores its normal colour; no tween is started here.
void HUDEndlessPage::GrindComboShake()
{
    if (Ref<UiToolkit::UISprite> meter = GetSprite(Literal<"ManagedSprite GrindManual">()); ObjectAlive(meter.Get()))
    {
        meter->set_fillAmount(1.0f);
        meter->set_color(m_grindManualColour);
    }
}

void HUDEndlessPage::CreateTempToast()
{
    if (ObjectAlive(m_grindPanel))
        UIUtil::PlayTweenGroup(m_grindPanel, tempAnimTest);
}

// Clears the labels, plays the way out that fits the result and sends off the last rail's carrier.
// The collected score is settled separately, in GrindSuccessAnimEnd or GrindFailAnimEnd.
void HUDEndlessPage::GrindComboEnd(bool failed)
{
    GrindComboReset();
    if (ObjectAlive(m_grindPanel))
        UIUtil::PlayTweenGroup(m_grindPanel, failed ? kGrindAnimOutFail : kGrindAnimOut);
    GrindEnd();
}

// The score must be added before GrindFailAnimEnd, which sets the counter to zero. What counts is
// the counter's value at this moment.
void HUDEndlessPage::GrindSuccessAnimEnd()
{
    EnsureCounters();
    if (UI* ui = get_UiInstance())
        ui->AddScore(_grindScoreUpdater->GetCurrentValue());
    GrindFailAnimEnd();
    if (UI* ui = get_UiInstance())
        if (Ref<UiToolkit::UILabel> score = ui->GetLabel(Literal<"ManagedLabel HUDScore">()); ObjectAlive(score.Get()))
            UIUtil::PlayTweenGroup(score->get_gameObject().Get(), 0);
}

// The clearing shared by both outcomes. Called directly, after a failed combo, it drops the
// collected points without adding them to the run.
void HUDEndlessPage::GrindFailAnimEnd()
{
    EnsureCounters();
    _grindScoreUpdater->SetCurrentScore(0);
    m_grindMultiplierValue = Literal<"x1">();
    if (ObjectAlive(_totalGrindScore))
        _totalGrindScore->set_text(HUDNumber(0));
}

void HUDEndlessPage::GrindComboMeterOffScreenCallback()
{
    if (ObjectAlive(m_rightGrid))
        if (Ref<UiToolkit::TweenPosition> aside = m_rightGrid->GetComponent<UiToolkit::TweenPosition>();
            ObjectAlive(aside.Get()))
            aside->PlayReverse();
}

// If the last rail's carrier was not sent off, SpawnGrindScore returns that one and no second
// carrier is lent.
void HUDEndlessPage::GrindNewRail()
{
    _currentGrindScoreCarrier = SpawnGrindScore();
}

GrindScoreCarrier* HUDEndlessPage::SpawnGrindScore()
{
    if (ObjectAlive(_currentGrindScoreCarrier))
        return _currentGrindScoreCarrier;
    if (!ObjectAlive(_grindScoreCurrent))
        return nullptr;
    SetupPools();
    // Attached beside the template, not under it, so the template's local position also holds for
    // the carrier.
    Ref<OrrinEngine::GameObject> instance = TakeFromPool(_grindScoreCarrierPool, _grindScoreCurrent->get_parent());
    if (!instance.Get())
        return nullptr;
    Ref<GrindScoreCarrier> carrier = instance->GetComponent<GrindScoreCarrier>();
    if (!ObjectAlive(carrier.Get()))
        return nullptr;
    carrier->m_clone = _grindScoreCurrent;
    carrier->m_target = ObjectAlive(_totalGrindScore) ? _totalGrindScore->get_transform().Get() : nullptr;
    // A starting value: while this carrier is the current one, Update replaces it with the hero's
    // running score.
    if (UI* ui = get_UiInstance())
        carrier->m_score = ui->m_SubGrindDistance;
    // Needs m_clone, set above, to place the carrier before the kick.
    carrier->ResetPhysics();
    return carrier.Get();
}

// The pointer is dropped as soon as the flight begins. Update then stops writing into the carrier,
// so it delivers the score it had when the rail ended.
void HUDEndlessPage::GrindEnd()
{
    if (ObjectAlive(_currentGrindScoreCarrier))
        _currentGrindScoreCarrier->FinishAnimation();
    _currentGrindScoreCarrier = nullptr;
}

// The carrier comes from a pool of its own and is not kept as the current one, so several can be
// in the air at once, beside a rail's.
void HUDEndlessPage::SpawnSubScore(int32_t score)
{
    if (!ObjectAlive(_grindScoreCurrent))
        return;
    SetupPools();
    Ref<OrrinEngine::GameObject> instance = TakeFromPool(_subScoreCarrierPool, _grindScoreCurrent->get_parent());
    if (!instance.Get())
        return;
    Ref<GrindScoreCarrier> carrier = instance->GetComponent<GrindScoreCarrier>();
    if (!ObjectAlive(carrier.Get()))
        return;
    carrier->m_clone = _grindScoreCurrent;
    carrier->m_target = ObjectAlive(_totalGrindScore) ? _totalGrindScore->get_transform().Get() : nullptr;
    carrier->m_score = score;
    carrier->ResetPhysics();
    // Starts the one-second wait, so it follows the reset that puts the carrier in its starting
    // place.
    carrier->SpotScore();
}

// Called by the carrier itself when its flight ends. The object is not destroyed but goes back to
// be lent again.
void HUDEndlessPage::DestroyCarrier(OrrinEngine::GameObject* carrier)
{
    ReturnTokenToPool(carrier);
}

// Adds to the grind counter and not yet to the run, so a combo that fails afterwards can still
// lose these points.
void HUDEndlessPage::QueueGrindScore(int32_t score)
{
    EnsureCounters();
    _grindScoreUpdater->IncrementScore(score);
    if (ObjectAlive(m_grindPanel))
        UIUtil::PlayTweenGroup(m_grindPanel, kGrindScorePulse);
}

// Goes past the grind counter straight into the run's score, so a combo that fails later does not
// take it away.
void HUDEndlessPage::QueueSpotScore(int32_t score)
{
    if (UI* ui = get_UiInstance())
        ui->AddScore(score);
}

void HUDEndlessPage::AddToScoreMultiplier(int32_t amount)
{
    EnsureCounters();
    // Read before the hero is raised: at 4 with 2 added, the counter starts at 4 and is raised by
    // 2 to meet the hero's 6. Read afterwards, it would start at 6 and overshoot to 8.
    _scoreMultiplierUpdater->SetCurrentScore(CurrentScoreMultiplier());
    if (GrumHero* hero = GrumHero::Live())
        hero->IncrementSessionScoreMultiplier(amount);
    _scoreMultiplierUpdater->IncrementScore(amount);
    if (ObjectAlive(_scoreMultiplier))
        if (Ref<UiToolkit::TweenColor> pulse = _scoreMultiplier->GetComponent<UiToolkit::TweenColor>();
            ObjectAlive(pulse.Get()))
            pulse->PlayForward();
}

// Puts the page back to its idle state without waiting for animations. Grind points not yet added
// to the run are dropped with the counter.
void HUDEndlessPage::EndGame()
{
    EnsureCounters();
    DistanceAnimFinished();
    _grindScoreUpdater->SetCurrentScore(0);
    _scoreMultiplierUpdater->SetCurrentScore(0);
    m_grindMultiplierValue = Literal<"x1">();
    if (ObjectAlive(_totalGrindScore))
        _totalGrindScore->set_text(HUDNumber(0));
    if (ObjectAlive(_currentGrindScoreCarrier))
    {
        // Given back without FinishAnimation, so its score is not queued. Children that were not
        // lent, such as the template, are passed over by ReturnTokenToPool.
        ReturnTokenToPool(_currentGrindScoreCarrier->get_gameObject().Get());
        _currentGrindScoreCarrier = nullptr;
        // Carriers still in flight go back with it.
        if (ObjectAlive(_grindScoreCurrent))
            if (Ref<OrrinEngine::Transform> parent = _grindScoreCurrent->get_parent(); parent.Get())
                // From the last child: a carrier given back leaves the parent and moves the later ones only.
                for (int32_t i = parent->get_childCount() - 1; i >= 0; --i)
                    ReturnTokenToPool(parent->GetChild(i)->get_gameObject().Get());
    }
    GrindComboReset();
}

}
