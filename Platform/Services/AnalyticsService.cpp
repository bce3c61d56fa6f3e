/*
 * Keeps one identity and a bounded list of hits in memory; StartSession opens the gate that Send
 * checks, and StopSession closes it without dropping the hits.
 */
#include "Platform/Services/AnalyticsService.h"

AnalyticsService& AnalyticsService::Shared()
{
    static AnalyticsService service;
    return service;
}

void AnalyticsService::StartSession(const AnalyticsIdentity& identity)
{
    // An age given before the session stays.
    const std::optional<int32_t> age = m_Identity.age;
    m_Identity = identity;
    if (!m_Identity.age)
        m_Identity.age = age;
    m_Running = true;
}

void AnalyticsService::StopSession()
{
    m_Running = false;
}

bool AnalyticsService::Send(AnalyticsHit hit)
{
    if (!m_Running)
        return false;
    // At the limit the oldest hit makes room, keeping the rest in sending order.
    if (m_Hits.size() >= kLimit)
        m_Hits.erase(m_Hits.begin());
    m_Hits.push_back(std::move(hit));
    return true;
}

void AnalyticsService::Reset()
{
    *this = AnalyticsService();
}
