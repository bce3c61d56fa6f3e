#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The analytics service on this machine: a session per tracking code and the hits sent in it, kept in memory (the
// newest kLimit of them) where a device's client would batch them to its service. Nothing leaves the process.

struct AnalyticsIdentity
{
    std::string productName;
    std::string trackingCode;
    std::string bundleIdentifier;
    std::string bundleVersion;
    // The user's age, once the game gives it.
    std::optional<int32_t> age;
};

struct AnalyticsHit
{
    enum class Kind
    {
        Event,
        Timing,
    };
    Kind kind = Kind::Event;
    std::string category;
    // Event: the action; timing: the timing's name.
    std::string action;
    std::string label;
    // Event: the value, when one was given; timing: the interval in seconds.
    std::optional<int64_t> value;
    // An event's text parameters in the order given, and whether it begins a timed event.
    std::vector<std::pair<std::string, std::string>> parameters;
    bool timed = false;
};

class AnalyticsService
{
public:
    static constexpr size_t kLimit = 1000;

    static AnalyticsService& Shared();

    void StartSession(const AnalyticsIdentity& identity);
    void StopSession();
    bool SessionRunning() const { return m_Running; }
    const AnalyticsIdentity& Identity() const { return m_Identity; }
    void SetAge(int32_t age) { m_Identity.age = age; }
    // False, and nothing kept, outside a session.
    bool Send(AnalyticsHit hit);
    const std::vector<AnalyticsHit>& Hits() const { return m_Hits; }
    void Reset();

private:
    AnalyticsIdentity m_Identity;
    bool m_Running = false;
    std::vector<AnalyticsHit> m_Hits;
};
