/*
 * Keeps a currency label in step with the player's stored balance and animates it when an amount
 * is added. UpdateValues reads the setting and jumps straight to it, while IncrementCoinCount only
 * sets up a count that Update then advances frame by frame. The derived containers supply the
 * setting's name and the button's action through script virtual methods.
 */
#include "Game/Screens/CurrencyContainerBase.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/User.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Services/Time.h"
#include "UiToolkit/UILabel.h"

#include <string>

namespace Game
{

using ScriptRuntime::Literal;

namespace
{
void CurrencyContainerOpenMiniShop()
{
    if (UI* ui = UI::get_Instance())
        ui->DisplayPanel(Literal<"MiniShop">(), true);
}
}

System::String* CurrencyContainerBase::get_m_CurrencyName()
{
    // Dispatches through the script class, so a CoinsContainer answers with its own setting name;
    // the base body returns null.
    return ScriptRuntime::CallVirtual<&CurrencyContainerBase::BaseCurrencyName>(this);
}

void CurrencyContainerBase::AddCoinsCallback()
{
    ScriptRuntime::CallVirtual<&CurrencyContainerBase::BaseAddCoinsCallback>(this);
}

void CurrencyContainerBase::Show()
{
    if (OrrinEngine::Object::op_Implicit(m_coins))
        m_coins->set_text(System::String::New(std::to_string(_currentCoins)));
}

void CurrencyContainerBase::UpdateValues()
{
    // Without a User the counter shows 0.
    int32_t balance = 0;
    if (User* user = User::get_Instance())
        user->GetSetting(get_m_CurrencyName(), balance);
    _currentCoins = balance;
    _coinsTarget = balance;
    Show();
}

void CurrencyContainerBase::IncrementCoinCount(int32_t amount)
{
    // Restarts the full two seconds from the number now on show and adds to the target instead of
    // replacing it, so a second raise during a count loses nothing of the first.
    _timeRemain = CoinIncrementTime;
    _coinsTarget += amount;
    _startCoins = _currentCoins;
}

void CurrencyContainerBase::Update()
{
    if (m_updateValuesEveryFrame)
    {
        UpdateValues();
        return;
    }
    if (!(_timeRemain > 0.0f))
        return;
    _timeRemain -= OrrinEngine::Time::get_deltaTime();
    // The elapsed share of the count; the factor 0.5 is 1 / CoinIncrementTime and must change with
    // it. Going from 100 to 150, half a second in, t is 0.25 and the label shows 112, as the cast
    // drops the fraction.
    const float t = OrrinEngine::Mathf::Clamp01((CoinIncrementTime - _timeRemain) * 0.5f);
    _currentCoins = int32_t(float(_startCoins) + float(_coinsTarget - _startCoins) * t);
    if (!(_timeRemain > 0.0f))
    {
        // Lands exactly on the target, whatever rounding the float arithmetic left.
        _currentCoins = _coinsTarget;
        _timeRemain = 0.0f;
    }
    Show();
}

System::String* CoinsContainer::CoinsCurrencyName()
{
    return Literal<"Currency_Coins">();
}

void CoinsContainer::CoinsAddCoinsCallback()
{
    CurrencyContainerOpenMiniShop();
}

System::String* DiamondContainer::DiamondCurrencyName()
{
    return Literal<"Currency_Gems">();
}

void DiamondContainer::DiamondAddCoinsCallback()
{
    CurrencyContainerOpenMiniShop();
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::CurrencyContainerBase, OrrinEngine::ScriptBehaviour, "", "CurrencyContainerBase",
                          Game::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeAbstract)
{
    using namespace ScriptRuntime;
    using Self = Game::CurrencyContainerBase;
    SCRIPT_FIELD(m_coins);
    SCRIPT_FIELD(m_updateValuesEveryFrame);
    SCRIPT_FIELD(_currentCoins, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_startCoins, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_coinsTarget, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(_timeRemain, kFieldPrivate | kFieldNotSerialized);
    // The derived classes override by these names, so a rename here must be made there too.
    builder.Virtual<&Self::BaseCurrencyName>("get_m_CurrencyName");
    builder.Virtual<&Self::BaseAddCoinsCallback>("AddCoinsCallback");
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(UpdateValues);
    SCRIPT_METHOD(IncrementCoinCount);
}

SCRIPT_DEFINE_CLASS(Game::CoinsContainer, Game::CurrencyContainerBase, "", "CoinsContainer", Game::GetScriptImage)
{
    using Self = Game::CoinsContainer;
    builder.Override<&Self::CoinsCurrencyName>("get_m_CurrencyName");
    builder.Override<&Self::CoinsAddCoinsCallback>("AddCoinsCallback");
}

SCRIPT_DEFINE_CLASS(Game::DiamondContainer, Game::CurrencyContainerBase, "", "DiamondContainer", Game::GetScriptImage)
{
    using Self = Game::DiamondContainer;
    builder.Override<&Self::DiamondCurrencyName>("get_m_CurrencyName");
    builder.Override<&Self::DiamondAddCoinsCallback>("AddCoinsCallback");
}
