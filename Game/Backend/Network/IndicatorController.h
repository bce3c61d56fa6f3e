#pragma once

#include "Game/Backend/KelnetClient/HandlerList.h"

#include <cstdint>
#include <functional>

// Whether the run's HUD shows the offline indicator: only inside the zones where it may show, and only while
// the watched link is not online.

namespace KelnetClient
{
class BasicKelnetter;
}

namespace Network
{

class KelnetterLink;

class IndicatorController
{
public:
    using DisplayStatusChangeDelegate = std::function<void(bool)>;

    explicit IndicatorController(KelnetterLink* link);

    bool get_IsInsideDisplayableZone() const { return _IsInsideDisplayableZone; }
    // Raises the display event even when the value stays the same.
    void set_IsInsideDisplayableZone(bool value);
    void StatusChangeOccured(bool unused);
    void OnConnectionChanged(KelnetClient::BasicKelnetter* kelnetter);

    int32_t add_OnDisplayStatusChange(DisplayStatusChangeDelegate handler);
    void remove_OnDisplayStatusChange(int32_t id);

private:
    bool _IsInsideDisplayableZone = false;
    KelnetterLink* _KelnetterLink = nullptr;
    KelnetClient::HandlerList<bool> m_OnDisplayStatusChange;
};

} // namespace Network
