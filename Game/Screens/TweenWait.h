#pragma once

#include "UiToolkit/UITweener.h"

// A tween that changes nothing: it runs for its delay and duration only, so its finish comes on time.

namespace Game
{

class TweenWait : public UiToolkit::UITweener
{
    SCRIPT_CLASS(TweenWait)
public:
    TweenWait() {}

    void WaitOnUpdate(float, bool) {}
};

}
