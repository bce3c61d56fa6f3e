#pragma once

#include "Game/MetaGame/IAdProvider.h"

#include <string>
#include <utility>

// The ad networks' clients (Platform/Services) raise their events on the run loop, after the wrapper that
// subscribed may have gone: a handler reaches the wrapper only while it is the live one.

namespace Game
{

template <class T, class F>
auto ForLiveWrapper(T* wrapper, F body)
{
    return [wrapper, body](auto&&... args)
    {
        if (T* live = LiveAdWrapper(wrapper))
            body(live, args...);
    };
}

// The wrapper's handler on a client's event, in place of the one an earlier wrapper of its class left there.
template <class Event, class Handler>
void SubscribeWrapper(Event& event, const void* owner, Handler handler)
{
    event.RemoveOwner(owner);
    event.Add(owner, std::move(handler));
}

// A client's text as the script string the wrapper's handlers take.
inline System::String* AdClientText(const std::string& text)
{
    return System::String::New(text);
}

inline std::string AdWrapperText(System::String* text)
{
    return text ? text->ToUtf8() : std::string();
}

}

// The members every wrapper registers: its singleton slot, the provider interface and its operations.
#define SCRIPT_AD_PROVIDER_MEMBERS()                                                                                   \
    SCRIPT_SINGLETON_MEMBERS();                                                                                        \
    builder.Implements<Game::IAdProvider>();                                                                           \
    SCRIPT_METHOD(GetOrCreateGameObject);                                                                              \
    SCRIPT_METHOD(Init);                                                                                               \
    SCRIPT_METHOD(getName);                                                                                            \
    SCRIPT_METHOD(isAvailable);                                                                                        \
    SCRIPT_METHOD(showAd);                                                                                             \
    SCRIPT_METHOD(isEnabled);                                                                                          \
    SCRIPT_METHOD(setEnabled)
