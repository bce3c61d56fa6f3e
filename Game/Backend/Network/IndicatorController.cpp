/*
 * Combines two inputs, the zone flag and the link's online state, into one value that says whether
 * the indicator shows. The zone setter and the link's up and down events all end in
 * StatusChangeOccured, which works the value out afresh.
 */
#include "Game/Backend/Network/IndicatorController.h"

#include "Game/Backend/Network/KelnetterLink.h"

#include <utility>

namespace Network
{

IndicatorController::IndicatorController(KelnetterLink* link) : _KelnetterLink(link)
{
    // The ids are dropped, so these handlers stay on the link; the indicator must live as long as
    // the link does.
    link->add_OnConnectionDown([this](KelnetClient::BasicKelnetter* kelnetter) { OnConnectionChanged(kelnetter); });
    link->add_OnConnectionUp([this](KelnetClient::BasicKelnetter* kelnetter) { OnConnectionChanged(kelnetter); });
}

void IndicatorController::set_IsInsideDisplayableZone(bool value)
{
    _IsInsideDisplayableZone = value;
    StatusChangeOccured(value);
}

void IndicatorController::StatusChangeOccured(bool)
{
    if (!m_OnDisplayStatusChange.Empty())
        m_OnDisplayStatusChange.Raise(_IsInsideDisplayableZone && !_KelnetterLink->get_CurrentlyOnline());
}

void IndicatorController::OnConnectionChanged(KelnetClient::BasicKelnetter*)
{
    StatusChangeOccured(false);
}

int32_t IndicatorController::add_OnDisplayStatusChange(DisplayStatusChangeDelegate handler)
{
    return m_OnDisplayStatusChange.Add(std::move(handler));
}

void IndicatorController::remove_OnDisplayStatusChange(int32_t id)
{
    m_OnDisplayStatusChange.Remove(id);
}

} // namespace Network
