#pragma once

#include "Game/MetaGame/IAdProvider.h"
#include "Platform/Services/AdProvider.h"

#include <string>

// The ad networks' clients on this machine: each wrapper asks the local ad provider under its network's name,
// which answers by that network's settings. The provider answers on the run loop, after the wrapper may have
// gone, so each answer reaches the wrapper only while it is the live one.

namespace Game
{

template <class T>
void RequestNetworkAd(T* wrapper, AdProvider::Kind kind, const char* network,
                      void (T::*answered)(bool filled, const std::string& error))
{
    AdProvider::Shared().Request(
        kind,
        [wrapper, answered](bool filled, const std::string& error) {
            if (T* live = LiveAdWrapper(wrapper))
                (live->*answered)(filled, error);
        },
        network);
}

// False, with nothing called, while another video plays.
template <class T>
bool PlayNetworkVideo(T* wrapper, const char* network, void (T::*ended)(double watched, double length))
{
    return AdProvider::Shared().PlayVideo(
        [wrapper, ended](double watched, double length) {
            if (T* live = LiveAdWrapper(wrapper))
                (live->*ended)(watched, length);
        },
        network);
}

// A shown interstitial covers the game until it closes itself.
template <class T>
void ShowNetworkInterstitial(T* wrapper, void (T::*closed)())
{
    AdProvider::Shared().After(AdProvider::Shared().GetConfig().interstitialShowSeconds, [wrapper, closed] {
        if (T* live = LiveAdWrapper(wrapper))
            (live->*closed)();
    });
}

}

// The members every wrapper registers: its singleton slot, the provider interface and its operations.
#define SCRIPT_AD_PROVIDER_MEMBERS() \
    SCRIPT_SINGLETON_MEMBERS(); \
    builder.Implements<Game::IAdProvider>(); \
    SCRIPT_METHOD(GetOrCreateGameObject); \
    SCRIPT_METHOD(Init); \
    SCRIPT_METHOD(getName); \
    SCRIPT_METHOD(isAvailable); \
    SCRIPT_METHOD(showAd); \
    SCRIPT_METHOD(isEnabled); \
    SCRIPT_METHOD(setEnabled)
