#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace UiToolkit
{
class UILabel;
}

// The coin or gem counter of a front-end screen: it shows the stored balance and counts up to a raised one over
// two seconds; the caller stores the balance itself. CoinsContainer and DiamondContainer name the currency.

namespace Game
{

class CurrencyContainerBase : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(CurrencyContainerBase)
public:
    CurrencyContainerBase() {}

    static constexpr float CoinIncrementTime = 2.0f;

    void OnEnable() { UpdateValues(); }
    void Update();
    void UpdateValues();
    void IncrementCoinCount(int32_t amount);
    // Virtual: the player setting that holds the currency.
    System::String* get_m_CurrencyName();
    // Virtual, bound beside the counter: opens the mini shop.
    void AddCoinsCallback();
    System::String* BaseCurrencyName() { return nullptr; }
    void BaseAddCoinsCallback() {}

    UiToolkit::UILabel* m_coins = nullptr;
    bool m_updateValuesEveryFrame = false;
    int32_t _currentCoins = 0;
    int32_t _startCoins = 0;
    int32_t _coinsTarget = 0;
    float _timeRemain = 0.0f;

private:
    void Show();
};

class CoinsContainer : public CurrencyContainerBase
{
    SCRIPT_CLASS(CoinsContainer)
public:
    CoinsContainer() {}
    System::String* CoinsCurrencyName();
    void CoinsAddCoinsCallback();
};

class DiamondContainer : public CurrencyContainerBase
{
    SCRIPT_CLASS(DiamondContainer)
public:
    DiamondContainer() {}
    System::String* DiamondCurrencyName();
    void DiamondAddCoinsCallback();
};

}
