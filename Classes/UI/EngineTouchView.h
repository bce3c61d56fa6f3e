#pragma once

#include <vector>

#include "Platform/Host/HostView.h"

enum class ShellTouchPhase
{
    Began,
    Moved,
    Ended,
    Cancelled,
};

// Hands a view's changed touches, with all of the event's touches, to the running engine's entry of the phase.
void ForwardTouchesToEngine(ShellTouchPhase phase, const std::vector<HostTouch>& touches, const std::vector<HostTouch>& all);

// A view whose touches, in every phase, go to the engine.
template <class Base>
class EngineTouchView : public Base
{
public:
    using Base::Base;

    void TouchesBegan(const std::vector<HostTouch>& touches, const std::vector<HostTouch>& all) override
    {
        ForwardTouchesToEngine(ShellTouchPhase::Began, touches, all);
    }
    void TouchesMoved(const std::vector<HostTouch>& touches, const std::vector<HostTouch>& all) override
    {
        ForwardTouchesToEngine(ShellTouchPhase::Moved, touches, all);
    }
    void TouchesEnded(const std::vector<HostTouch>& touches, const std::vector<HostTouch>& all) override
    {
        ForwardTouchesToEngine(ShellTouchPhase::Ended, touches, all);
    }
    void TouchesCancelled(const std::vector<HostTouch>& touches, const std::vector<HostTouch>& all) override
    {
        ForwardTouchesToEngine(ShellTouchPhase::Cancelled, touches, all);
    }
};
