/*
 * Runs the life of a daily event, from an arriving bulletin to its end, and answers item and price
 * questions while it lasts. OnBulletin filters the bulletin, makes it the current event, marks it
 * as seen, announces it and starts the end check, a coroutine that calls EndEvent once the time is
 * up and asks for new bulletins. For an item discount, ChooseItemSet first trims the bulletin
 * itself to what the player can still buy; IsDailyEventItem and DiscountedPrice later rely on that
 * trimmed set. The state they share is m_CurrentEvent, which is null between events.
 */
#include "Game/MetaGame/DailyEventManager.h"

#include "Game/Backend/GrumRally2/DailyEventBulletins.h"
#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/Backend/KelnetClient/EncryptedKelnetter.h"
#include "Game/Backend/KelnetClient/KelnetClientTools.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/Backend/Network/ConnectivityMonitor.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/BulletinManager.h"
#include "Game/MetaGame/ScreenRequests.h"
#include "Game/MetaGame/StoreCatalogue.h"
#include "Game/MetaGame/StoreItemExtensions.h"
#include "Game/MetaGame/User.h"
#include "Game/Shared/Json.h"
#include "Game/Shared/PeerText.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Coroutines/YieldInstructions.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Random.h"
#include "UiToolkit/UIPanel.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace Game
{

using ScriptRuntime::Literal;
namespace DailyEvents = KelnetClient::GrumRally2::DailyEventBulletins;

namespace
{

// A null list holds nothing, and neither does an empty one.
bool DailyEventListHolds(ScriptRuntime::ArrayOf<int32_t>* ids, int32_t wanted)
{
    if (!ids)
        return false;
    return std::find(ids->Data(), ids->Data() + ids->get_Length(), wanted) != ids->Data() + ids->get_Length();
}

} // namespace

// Reached from OnBulletin for a null bulletin or one of unknown kind. It logs the bulletin's text
// and leaves the current event alone.
bool DailyEventManager::ProcessBulletin(DailyEventBulletin* pBulletin)
{
    OrrinEngine::Debug::LogError(
        System::String::Concat(Literal<"[DailyEvent] Unhandled event: ">(), pBulletin ? pBulletin->Serialise() : nullptr));
    return false;
}

// Every check comes before m_CurrentEvent is touched, so a bulletin that is turned down leaves the
// running event in place. One that passes replaces the running event directly, without EndEvent:
// listeners get a single call with the new event and no null in between.
void DailyEventManager::OnBulletin(DailyEventBulletin* pBulletin)
{
    eDailyEventType kind;
    if (!pBulletin || !DailyEvent::TryEnumFromObject(pBulletin, kind))
    {
        ProcessBulletin(pBulletin);
        return;
    }
    // A repeat of the running bulletin stops here, or it would be announced and marked as seen
    // again. Both identifiers must be present to match, so a bulletin without one counts as new.
    if (m_CurrentEvent && m_CurrentEvent->bulletin && m_CurrentEvent->bulletin->Identifier && pBulletin->Identifier &&
        System::String::Equals(m_CurrentEvent->bulletin->Identifier, pBulletin->Identifier))
        return;
    auto* event = ScriptRuntime::New<DailyEvent>();
    event->Initialise(pBulletin);
    if (event->get_secondsLeft() <= 0.0f)
    {
        Vorrel::Log(System::String::Concat(Literal<"[DailyEvent] Event already over: ">(), DailyEventTypeName(kind)));
        return;
    }
    // The set has to be chosen before the event becomes current, because listeners may ask
    // IsDailyEventItem, which reads the first set, as soon as the change is announced.
    if (kind == eDailyEventType::ItemDiscount &&
        !ChooseItemSet(ScriptRuntime::Cast<DailyEvents::DailyEventItemDiscount>(reinterpret_cast<System::Object*>(pBulletin))))
    {
        Vorrel::Log(Literal<"[DailyEvent] Item discount not run: no item set holds an item still to buy">());
        return;
    }
    // Set before the announcement, so a listener that reads the current event sees the new one.
    m_CurrentEvent = event;
    Vorrel::Log(System::String::Concat(Literal<"[DailyEvent] Event started: ">(), DailyEventTypeName(kind)));
    MarkBulletinAsSeen(pBulletin);
    OnEventChanged.Invoke(event);
    // The end check loops without end and looks at whatever event is current, so one coroutine
    // serves later events too; the flag keeps a second from starting beside it.
    if (!m_EndCheckRunning)
    {
        m_EndCheckRunning = true;
        StartCoroutine(CheckEventEnd().GetEnumerator());
    }
}

void DailyEventManager::EndEvent()
{
    DailyEvent* ended = m_CurrentEvent;
    if (!ended)
        return;
    Vorrel::Log(System::String::Concat(Literal<"[DailyEvent] Event ended: ">(), DailyEventTypeName(ended->type)));
    // Cleared before listeners are called with null, so the event they are told about and the
    // current event agree. A further call then finds nothing to end and returns early.
    m_CurrentEvent = nullptr;
    OnEventChanged.Invoke(static_cast<DailyEvent*>(nullptr));
    // The page of an ended event closes.
    if (IScreenRequests* screens = GetScreenRequests())
        if (UiToolkit::UIPanel* page = screens->Panel(Literal<"DailyEvent">());
            OrrinEngine::Object::op_Implicit(page) && page->get_gameObject()->get_activeSelf())
            screens->HideDailyEventPage();
}

float DailyEventManager::EndCheckWait()
{
    float wait = 10.0f;
    if (DailyEvent* running = m_CurrentEvent)
    {
        const float left = running->get_secondsLeft();
        wait = std::min(wait, left);
        if (left < 0.0f)
        {
            // The event ends before new bulletins are requested. Should the same bulletin come
            // back, the identifier check no longer stops it, but the check for time left does.
            EndEvent();
            if (BulletinManager* bulletins = BulletinManager::get_Instance())
                bulletins->RequestBulletins();
        }
    }
    return wait;
}

ScriptRuntime::Enumerator DailyEventManager::CheckEventEnd()
{
    // A wait already under way was worked out for the earlier event. The 10 s cap therefore bounds
    // how late the end of a short event that replaced it is noticed.
    for (;;)
    {
        const float wait = EndCheckWait();
        // A wait of 0 or less resumes on the next frame.
        co_yield ScriptRuntime::New<OrrinEngine::WaitForSeconds>(std::max(wait, 0.0f));
    }
}

// Records the bulletin in two places: in the user's settings under one fixed key, and on the
// server. Without a user or a client that half is skipped, and a failed request is logged but not
// repeated.
void DailyEventManager::MarkBulletinAsSeen(DailyEventBulletin* pBulletin)
{
    if (!pBulletin)
        return;
    System::String* identifier = pBulletin->Identifier;
    if (User* user = User::get_Instance())
        user->SetSetting(Literal<"DailyEventManager Seen">(), identifier);
    KelnetClient::AuthenticatedKelnetter* client = Network::ConnectivityMonitor::PrimaryClient();
    if (!client)
        return;
    auto* request = ScriptRuntime::New<KelnetClient::Bulletin::Core::MarkBulletinsAsRead>();
    request->Identifiers = ScriptRuntime::ArrayOf<System::String*>::New(1);
    (*request->Identifiers)[0] = identifier;
    request->set_kelnetRequestCompleteCallback(System::Action<KelnetClient::KelnetRequest*>::FromLambda(
        [identifier](KelnetClient::KelnetRequest* answered)
        {
            if (answered->kelnetResponse.Get())
                OrrinEngine::Debug::Log(System::String::New("Bulletin read " + Game::PeerTextForLog(identifier)));
            else if (KelnetClient::KelnetError* error = answered->kelnetError.Get())
                OrrinEngine::Debug::LogError(System::String::New("Could not Mark bulletin as read on server. " +
                                                                 Game::PeerTextForLog(error->message)));
        }));
    client->Send(request);
}

// Temporary items, item trials and item discounts name their items by id. Any other kind, an
// outfit discount included, gives false for every item, as does having no event.
bool DailyEventManager::IsDailyEventItem(int32_t pItemId)
{
    DailyEvent* running = m_CurrentEvent;
    if (!running)
        return false;
    auto* bulletin = reinterpret_cast<System::Object*>(running->bulletin);
    switch (running->type)
    {
    case eDailyEventType::TemporaryItem:
        if (auto* items = ScriptRuntime::As<DailyEvents::DailyEventTemporaryItem>(bulletin))
            return DailyEventListHolds(items->itemIds, pItemId);
        return false;
    case eDailyEventType::ItemTrial:
        if (auto* trial = ScriptRuntime::As<DailyEvents::DailyEventItemTrial>(bulletin))
            return DailyEventListHolds(trial->itemIdHints, pItemId);
        return false;
    case eDailyEventType::ItemDiscount:
        // Looking at the first set is enough, because ChooseItemSet has cut the bulletin down to
        // one set before the event started.
        if (auto* discount = ScriptRuntime::As<DailyEvents::DailyEventItemDiscount>(bulletin);
            discount && discount->itemSets && discount->itemSets->get_Length() > 0 && (*discount->itemSets)[0])
            return DailyEventListHolds((*discount->itemSets)[0]->itemIds, pItemId);
        return false;
    default:
        return false;
    }
}

// A price of 0 or less comes back unchanged, as does the price of an item outside the event's set.
int32_t DailyEventManager::DiscountedPrice(StoreItem* pItem, int32_t pPrice)
{
    if (!pItem || pPrice <= 0 || !m_CurrentEvent || m_CurrentEvent->type != eDailyEventType::ItemDiscount ||
        !IsDailyEventItem(pItem->ItemId))
        return pPrice;
    auto* discount =
        ScriptRuntime::As<DailyEvents::DailyEventItemDiscount>(reinterpret_cast<System::Object*>(m_CurrentEvent->bulletin));
    // The backend's figure is not trusted to stay within a whole price: a negative one costs nothing extra, and
    // over 100 percent makes the item free, never a credit.
    const int64_t percent = std::clamp<int64_t>(DailyEventBulletinExentions::PercentageDiscount(discount, pItem), 0, 100);
    // Adding 50 rounds the amount taken off to the nearest whole, halves upwards: 99 at 15 percent
    // is 1485, plus 50 is 1535, so 15 comes off and 84 is left. The product is formed in 64 bits
    // because a large price times 100 would overflow 32.
    return int32_t(int64_t(pPrice) - (int64_t(pPrice) * percent + 50) / 100);
}

// Looks for the same two cost classes as PercentageDiscount, so an item that passes has a cost
// that a discount percentage can be taken from.
bool DailyEventManager::HasCoinGemPurchase(StoreItem* pItem)
{
    if (!pItem || !pItem->Costs)
        return false;
    for (int32_t i = 0; i < pItem->Costs->get_Length(); ++i)
    {
        auto* cost = reinterpret_cast<System::Object*>((*pItem->Costs)[i]);
        if (ScriptRuntime::As<KelnetClient::GrumRally2::StoreItems::CoinPackage>(cost) ||
            ScriptRuntime::As<KelnetClient::GrumRally2::StoreItems::GemPackage>(cost))
            return true;
    }
    return false;
}

// Items come in the order of the given names, then in each front's own order; one sold in two
// fronts is listed twice. Without a store or names the result is an empty array, not null. Without
// a user nothing counts as purchased.
ScriptRuntime::ArrayOf<DailyEventManager::StoreItem*>* DailyEventManager::FindUnpurchasedItems(
    ScriptRuntime::ArrayOf<System::String*>* pStoreFrontNames, bool pCoinGemPurchasesOnly)
{
    auto* kept = ScriptRuntime::New<System::Collections::Generic::List<StoreItem*>>();
    IStoreCatalogue* store = GetStoreCatalogue();
    User* user = User::get_Instance();
    for (int32_t n = 0; store && pStoreFrontNames && n < pStoreFrontNames->get_Length(); ++n)
    {
        KelnetClient::Store::Core::StoreFront* front = store->FindStoreFront((*pStoreFrontNames)[n]);
        if (!front || !front->Items)
            continue;
        for (int32_t i = 0; i < front->Items->get_Length(); ++i)
        {
            StoreItem* item = (*front->Items)[i];
            if (!item || !StoreItemExtensions::HasKnownCharacters(item) || !item->ItemEnabled)
                continue;
            // An item without costs is left out even when the caller does not ask for coin or gem
            // prices.
            if ((user && user->CheckPurchase(item->ItemId)) || !item->Costs || item->Costs->get_Length() == 0)
                continue;
            if (pCoinGemPurchasesOnly && !HasCoinGemPurchase(item))
                continue;
            kept->Add(item);
        }
    }
    return kept->ToArray();
}

// Changes the bulletin in place when it succeeds. With sets {11, 12} and {13, 14} and only 14
// still to buy, the first set is passed over and the bulletin ends up with the single set {14}.
// When no set qualifies, the bulletin keeps its sets as they were.
bool DailyEventManager::ChooseItemSet(DailyEvents::DailyEventItemDiscount* pDiscount)
{
    if (!pDiscount || !pDiscount->itemSets)
        return false;
    constexpr int32_t fronts = int32_t(std::size(kAllStorefrontNames));
    auto* names = ScriptRuntime::ArrayOf<System::String*>::New(fronts);
    for (int32_t i = 0; i < fronts; ++i)
        (*names)[i] = System::String::New(kAllStorefrontNames[i]);
    ScriptRuntime::ArrayOf<StoreItem*>* unbought = FindUnpurchasedItems(names, true);
    // An item the showroom keeps hidden cannot be sold at any price, so a discount does not offer it.
    const auto stillToBuy = [unbought](int32_t id)
    {
        // The first entry with the id decides. An id that is not among the unbought items is
        // already owned, disabled, not sold in these fronts or has no coin or gem price.
        for (int32_t i = 0; i < unbought->get_Length(); ++i)
            if ((*unbought)[i]->ItemId == id)
                return !StoreItemExtensions::HiddenUntilOwned((*unbought)[i]);
        return false;
    };
    for (int32_t s = 0; s < pDiscount->itemSets->get_Length(); ++s)
    {
        DailyEvents::ItemSet* set = (*pDiscount->itemSets)[s];
        if (!set || !set->itemIds)
            continue;
        std::vector<int32_t> kept;
        for (int32_t i = 0; i < set->itemIds->get_Length(); ++i)
            if (stillToBuy((*set->itemIds)[i]))
                kept.push_back((*set->itemIds)[i]);
        if (kept.empty())
            continue;
        // Script arrays have a fixed length, so the shorter list needs a new one.
        set->itemIds = ScriptRuntime::ArrayOf<int32_t>::New(int32_t(kept.size()));
        std::copy(kept.begin(), kept.end(), set->itemIds->Data());
        pDiscount->itemSets = ScriptRuntime::ArrayOf<DailyEvents::ItemSet*>::New(1);
        (*pDiscount->itemSets)[0] = set;
        return true;
    }
    return false;
}

// Sends an authored bulletin through OnBulletin, so it meets the same checks as any other. The day
// and the end time given here replace whatever the text holds.
void DailyEventManager::TriggerDebugBulletin(System::String* pJSON, float pExpiryMinutes, int32_t pDay)
{
    auto* bulletin = ScriptRuntime::Cast<DailyEvents::DailyEventBulletin>(reinterpret_cast<System::Object*>(
        KelnetClient::KelnetClientTools::ConvertObject(Json::Deserialize(pJSON))));
    if (!bulletin)
        return;
    // A random identifier keeps a second trigger of the same text from being taken for the
    // bulletin already running.
    bulletin->Identifier = System::String::Concat(
        Literal<"Test Bulletin:">(), System::String::New(std::to_string(OrrinEngine::Random::Range(0, 2147483647))));
    bulletin->StartTimestamp = 0;
    bulletin->EventDay = pDay;
    // Timestamps count milliseconds: 5 minutes adds 300000 to the present time.
    bulletin->EndTimestamp = KelnetClient::KelnetTime::DateTimeToEpoch(System::DateTime::get_UtcNow(), false) +
                             int64_t(pExpiryMinutes * 60000.0f);
    Vorrel::Log(Literal<"[DailyEvent] Triggering debug event">());
    OnBulletin(bulletin);
}

} // namespace Game

// Serializable, so the scene can author the bulletins.
SCRIPT_DEFINE_CLASS_FLAGS(Game::DebugBulletin, System::Object, "", "DebugBulletin", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    builder.Constructor<>();
    SCRIPT_FIELD(debugName);
    SCRIPT_FIELD(json);
}

SCRIPT_DEFINE_CLASS_FLAGS(Game::DailyEventManager::EventChanged, System::MulticastDelegate, "",
                          "DailyEventManager/EventChanged", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    // The signature given here has to match the one EventChanged derives from, since Invoke is
    // defined from it.
    ScriptRuntime::DelegateOf<void(Game::DailyEvent*)>::DefineInvoke<Game::DailyEventManager::EventChanged>(
        builder.GetClass());
}

SCRIPT_DEFINE_CLASS(Game::DailyEventManager, Game::SingletonBehaviourBase, "", "DailyEventManager", Game::GetScriptImage)
{
    using Self = Game::DailyEventManager;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(debugBulletins);
    builder.StaticField<&Self::debugWin>("debugWin");
    // Kept out of serialization because it describes a live coroutine: a stored true would stop
    // OnBulletin from starting the end check.
    SCRIPT_FIELD(m_EndCheckRunning, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(m_CurrentEvent, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    builder.EventField<&Self::OnEventChanged>("OnEventChanged");
    SCRIPT_METHOD(add_OnEventChanged);
    SCRIPT_METHOD(remove_OnEventChanged);
    SCRIPT_METHOD(get_currentEvent);
    SCRIPT_METHOD(set_currentEvent);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(EndEvent);
    SCRIPT_METHOD(ToggleDebugWindow);
    SCRIPT_METHOD(DrawDebugWindow);
}
