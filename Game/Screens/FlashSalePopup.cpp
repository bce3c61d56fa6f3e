/*
 * Turns a sales bulletin into a running offer. MessageSetup takes the bulletin from the message,
 * fills the product row and keeps the new and old prices as text; once both texts are non-empty,
 * CheckReadyToUpdatePanelPrices parses them back into numbers and writes the saving. Update counts
 * down to _targetTime and, on expiry, hides the panel and drops _activeSale, which frees the popup
 * for the next bulletin. OnEnable repeats the owned count and the saving from the stored state, so
 * it may run before or after the set-up.
 */
#include "Game/Screens/FlashSalePopup.h"

#include "Game/Backend/GrumRally2/SalesBulletin.h"
#include "Game/Backend/GrumRally2/StoreItemPackages.h"
#include "Game/Backend/KelnetClient/KelnetTime.h"
#include "Game/Backend/KelnetClient/StoreMessages.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/User.h"
#include "Game/Screens/MessageManager.h"
#include "Game/Screens/StoreProductItem.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/Extensions/CollectionExtensions.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/Localisation.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISprite.h"

#include <optional>
#include <string>

namespace Game
{

namespace
{
using ScriptRuntime::Literal;
using ScriptRuntime::Ref;
using System::String;
namespace Packages = KelnetClient::GrumRally2::StoreItems;
using KelnetClient::Store::Core::StoreCostPackage;

StoreCostPackage* FlashSaleFirst(ScriptRuntime::ArrayOf<StoreCostPackage*>* costs)
{
    return costs && costs->get_Length() > 0 ? (*costs)[0] : nullptr;
}

// A price text as a number scaled by 100 (two decimals): everything but digits, '.', ',' and '-' is dropped, ','
// groups thousands; empty when nothing numeric is left or the text is malformed.
std::optional<int64_t> FlashSalePrice(String* text)
{
    if (text == nullptr)
        return std::nullopt;
    std::string kept;
    // Bytes of multi-byte characters match none of these tests, so a currency sign vanishes whole,
    // and a minus that followed one still lands at index 0 below.
    for (char c : text->ToUtf8())
        if ((c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-')
            kept += c;
    bool negative = false, point = false, digits = false;
    int64_t whole = 0;
    int fraction = 0, fractionDigits = 0;
    for (size_t i = 0; i < kept.size(); ++i)
    {
        const char c = kept[i];
        if (c == '-')
        {
            if (i != 0)
                return std::nullopt;
            negative = true;
        }
        else if (c == ',')
        {
            // Group sizes are not checked, so 1,2,3 reads as 123; a comma is refused only after
            // the point.
            if (point)
                return std::nullopt;
        }
        else if (c == '.')
        {
            if (point)
                return std::nullopt;
            point = true;
        }
        else if (point)
        {
            digits = true;
            // Further decimals are dropped, not rounded: 1.999 becomes 199.
            if (fractionDigits < 2)
                fraction = fraction * 10 + (c - '0'), ++fractionDigits;
        }
        else
        {
            digits = true;
            // Tested before the multiplication, so whole ends at 10,000,000,000,009 at most;
            // scaled by 100, and by 100 again for the percentage, that still fits in 64 bits.
            if (whole > 1000000000000LL)
                return std::nullopt;
            whole = whole * 10 + (c - '0');
        }
    }
    if (!digits)
        return std::nullopt;
    // Pads to two decimals so the sum below has one scale: 1,299.5 gives whole 1299 and fraction
    // 50, hence 129950.
    for (; fractionDigits < 2; ++fractionDigits)
        fraction *= 10;
    const int64_t value = whole * 100 + fraction;
    return negative ? -value : value;
}

// A saving makes sense only within one currency, so both packages must be coins or both gems; 500
// coins against 20 gems, or any other package kind, is no match.
bool FlashSaleSameKind(StoreCostPackage* a, StoreCostPackage* b)
{
    const auto object = [](StoreCostPackage* p) { return reinterpret_cast<System::Object*>(p); };
    return (ScriptRuntime::As<Packages::CoinPackage>(object(a)) && ScriptRuntime::As<Packages::CoinPackage>(object(b))) ||
           (ScriptRuntime::As<Packages::GemPackage>(object(a)) && ScriptRuntime::As<Packages::GemPackage>(object(b)));
}
}

FlashSalePopup* FlashSalePopup::get_Instance()
{
    if (m_Instance)
        return m_Instance;
    UI* ui = UI::get_Instance();
    UiToolkit::UIPanel* panel = ui ? ui->GetPanel(Literal<"FlashSale">()) : nullptr;
    if (panel)
        m_Instance = panel->get_gameObject()->GetComponent<FlashSalePopup>().Get();
    return m_Instance;
}

String* FlashSalePopup::PopupScreenName()
{
    return Literal<"FlashSale">();
}

void FlashSalePopup::Awake()
{
    // get_Instance may have registered this very popup before its Awake ran, hence the comparison
    // with this: the set-up below must still happen then. A different copy leaves the registration
    // alone.
    if (m_Instance && m_Instance != this)
    {
        OrrinEngine::Debug::LogWarning(
            reinterpret_cast<System::Object*>(Literal<"[Singleton]FlashSalePopup.Awake DEFINED">()));
        return;
    }
    m_Instance = this;
    m_Transform = get_transform();
    m_GameObject = get_gameObject();
    OrrinEngine::Object::DontDestroyOnLoad(reinterpret_cast<OrrinEngine::Object*>(m_GameObject.Get()));
    m_currentTab = ETabs::kNone;
}

void FlashSalePopup::OnEnable()
{
    ShopBase::OnEnable();
    RefreshOwnedCount();
    CheckReadyToUpdatePanelPrices();
}

void FlashSalePopup::RefreshOwnedCount()
{
    // A bulletin can set the sale up while the game still loads, before the front end has read the owned counts.
    if (!_activeSale || !_activeSale->RewardItem || !OrrinEngine::Object::op_Implicit(StoreProduct.Get()))
        return;
    SetDescription(StoreProduct.Get(), DisplayNameOf(_activeSale->RewardItem->Name), false);
}

void FlashSalePopup::MessageSetup(MessageData* message)
{
    // A running sale is not replaced by a later message. Either a sale must already be set or the
    // message must carry a SalesBulletin, since sale is used below without a null test.
    if (_activeSale == nullptr && message != nullptr)
        _activeSale = ScriptRuntime::As<KelnetClient::GrumRally2::GameBulletins::SalesBulletin>(message->messageData);
    // Emptied first so that ReadyToDisplayMessage stays false until this run has found both
    // prices, and no price from an earlier set-up is paired with a new one.
    newCostFound = String::GetEmpty();
    oldCostFound = String::GetEmpty();
    Ref<KelnetClient::GrumRally2::GameBulletins::SalesBulletin> sale = _activeSale;

    // A stored expiry takes precedence over the bulletin's TimeWindow, so a repeated set-up does
    // not restart the countdown; without one the whole window, in milliseconds, starts now.
    int64_t expiry = 0;
    User* user = User::get_Instance();
    // The stored end is on the device's clock, and the countdown runs on the server's, as the main menu's does.
    if (user && user->GetSetting(Literal<"ActiveFlashSaleExpiry">(), expiry))
        _targetTime = KelnetClient::KelnetTime::EpochToDateTime(expiry, true);
    else
        _targetTime = KelnetClient::KelnetTime::get_UtcNow().AddMilliseconds(double(sale->TimeWindow));

    Ref<KelnetClient::Store::Core::StoreItem> item = sale->RewardItem;
    // The one name drives the title's key, the description and the icon: an item named Shield
    // would use Store_Shield and Icon_Shield.
    String* name = DisplayNameOf(item->Name);
    Ref<StoreProductItem> product = StoreProduct;
    String* nameKey = String::Format(Literal<"Store_{0}">(), reinterpret_cast<System::Object*>(name));
    Ref<UiToolkit::UILabel>(product->productName)->set_text(LocalisationManager::Localised(nameKey));
    SetDescription(product.Get(), name, false);
    String* icon = String::Format(Literal<"Icon_{0}">(), reinterpret_cast<System::Object*>(name));
    Ref<UiToolkit::UISprite>(product->productImage)->set_spriteName(icon);
    MainIcon->set_spriteName(icon);
    if (product->productLongDescriptionButton)
        product->productLongDescriptionButton->set_isEnabled(true);
    for (int32_t i = 0; product->upgradeButtons && i < product->upgradeButtons->get_Length(); ++i)
        if (UiToolkit::UISprite* bar = (*product->upgradeButtons)[i])
            bar->get_gameObject()->SetActive(false);
    StoreBuyButton(product.Get(), item.Get(), Literal<"FlashSale">(), false);

    StoreCostPackage* saleCost = FlashSaleFirst(item->Costs);
    auto* object = reinterpret_cast<System::Object*>(saleCost);
    // The sale price is the row's label text as it stands after StoreBuyButton, not the package's
    // number, so that call has to come first. Kinds other than coins or gems leave the text empty.
    if (ScriptRuntime::As<Packages::CoinPackage>(object) || ScriptRuntime::As<Packages::GemPackage>(object))
        newCostFound = Ref<UiToolkit::UILabel>(product->costText)->get_text();

    auto* old = reinterpret_cast<System::Object*>(FlashSaleFirst(sale->OldCosts));
    if (auto* coins = ScriptRuntime::As<Packages::CoinPackage>(old))
    {
        oldCostFound = String::New(std::to_string(coins->Coins));
        OldCost->set_text(oldCostFound);
        OldCostIcon->set_spriteName(Literal<"Icon_Graphic_Coin">());
    }
    else if (auto* gems = ScriptRuntime::As<Packages::GemPackage>(old))
    {
        oldCostFound = String::New(std::to_string(gems->Gems));
        OldCost->set_text(oldCostFound);
        OldCostIcon->set_spriteName(Literal<"Icon_Graphic_Gem">());
    }
    CheckReadyToUpdatePanelPrices();
}

bool FlashSalePopup::ReadyToDisplayMessage()
{
    return !String::IsNullOrEmpty(oldCostFound) && !String::IsNullOrEmpty(newCostFound);
}

bool FlashSalePopup::IsActive()
{
    UI* ui = UI::get_Instance();
    // The panel is looked up by this object's own name, so that name has to match the one the
    // front end knows. No front end or no panel counts as inactive.
    UiToolkit::UIPanel* panel = ui ? ui->GetPanel(get_gameObject()->get_name()) : nullptr;
    return panel && panel->get_gameObject()->get_activeSelf();
}

void FlashSalePopup::CheckReadyToUpdatePanelPrices()
{
    GameLog("[FLASHSALE] CheckReadyToShow");
    if (!ReadyToDisplayMessage())
        return;
    GameLog("[FLASHSALE] Got old and new cost so making visible");
    String* saving = String::GetEmpty();
    StoreCostPackage* saleCost = _activeSale && _activeSale->RewardItem ? FlashSaleFirst(_activeSale->RewardItem->Costs) : nullptr;
    StoreCostPackage* oldCost = _activeSale ? FlashSaleFirst(_activeSale->OldCosts) : nullptr;
    // A mismatch keeps saving empty, and the empty text still goes to the label, which wipes a
    // percentage left from before.
    if (saleCost && oldCost && FlashSaleSameKind(saleCost, oldCost))
    {
        // With 1,000 before and 750 now the values are 100000 and 75000, and 25000 * 100 / 100000
        // gives 25; 300 down to 200 gives 33. An old price of zero is skipped because it is the
        // divisor.
        const std::optional<int64_t> sale = FlashSalePrice(newCostFound);
        const std::optional<int64_t> before = FlashSalePrice(oldCostFound);
        // Exact in scaled integers, truncated toward zero as the decimal sum is.
        if (sale && before && *before != 0)
            saving = String::Format(LocalisationManager::Localised(Literal<"SavePercent">()),
                                    ScriptRuntime::Box<int32_t>(int32_t((*before - *sale) * 100 / *before)));
    }
    SaveLabel->set_text(saving);
}

void FlashSalePopup::Update()
{
    if (!IsActive())
        return;
    System::TimeSpan remaining = System::DateTime::op_Subtraction(_targetTime, KelnetClient::KelnetTime::get_UtcNow());
    if (remaining.get_TotalSeconds() <= 0.0)
    {
        remaining = System::TimeSpan();
        if (UI* ui = UI::get_Instance())
            ui->DisplayPanel(Literal<"FlashSale">(), false);
        // Lets the next MessageSetup accept a new bulletin, as it takes one only while this is
        // null.
        _activeSale = nullptr;
    }
    TimeLeft->set_text(TimespanExtension::ToReadableString(remaining));
}

}

SCRIPT_DEFINE_CLASS(Game::FlashSalePopup, Game::ShopBase, "", "FlashSalePopup", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::FlashSalePopup;
    builder.Implements<Game::IDelayedMessage>();
    SCRIPT_FIELD(SaveLabel);
    SCRIPT_FIELD(TimeLeft);
    SCRIPT_FIELD(OldCostIcon);
    SCRIPT_FIELD(OldCost);
    SCRIPT_FIELD(MainIcon);
    SCRIPT_FIELD(StoreProduct);
    SCRIPT_FIELD(newCostFound, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(oldCostFound, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_targetTime, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_activeSale, kFieldPrivate | kFieldNotSerialized);
    builder.StaticField<&Self::m_Instance>("m_Instance", kFieldPrivate);
    SCRIPT_FIELD(m_GameObject, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Transform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_Instance);
    // The script side knows this method as get_m_ScreenName; the override is bound by that string,
    // so renaming the C++ method alone changes nothing there.
    builder.Override<&Self::PopupScreenName>("get_m_ScreenName");
    SCRIPT_METHOD(Awake);
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(HasActiveSale);
    SCRIPT_METHOD(IsReadyToDisplay);
    SCRIPT_METHOD(MessageSetup);
    SCRIPT_METHOD(ReadyToDisplayMessage);
    SCRIPT_METHOD(IsActive);
    SCRIPT_METHOD(CheckReadyToUpdatePanelPrices);
    SCRIPT_METHOD(RefreshOwnedCount);
    SCRIPT_METHOD(Update);
}
