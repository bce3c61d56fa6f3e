#include "Platform/Services/AdProvider.h"

#include "Platform/Host/HostConfigFile.h"
#include "Platform/Host/HostRunLoop.h"

#include <fstream>
#include <sstream>

namespace
{
bool ReadSeconds(const HostConfigEntry& e, double& out, std::vector<std::string>* messages, const std::string& source)
{
    float value = 0;
    if (!HostParseConfigFloat(e.value, value) || value < 0 || value > 3600)
    {
        if (messages)
            messages->push_back(source + ":" + std::to_string(e.line) + ": " + e.key +
                                " must be a number of seconds from 0 to 3600");
        return false;
    }
    out = value;
    return true;
}

bool ReadSize(const HostConfigEntry& e, float& out, std::vector<std::string>* messages, const std::string& source)
{
    float value = 0;
    if (!HostParseConfigFloat(e.value, value) || value < 1 || value > 4096)
    {
        if (messages)
            messages->push_back(source + ":" + std::to_string(e.line) + ": " + e.key +
                                " must be a size from 1 to 4096 points");
        return false;
    }
    out = value;
    return true;
}
} // namespace

bool AdProviderConfig::Load(const std::string& path, std::vector<std::string>* messages)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        if (messages)
            messages->push_back(path + ": cannot read the ad provider settings; using the defaults");
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return LoadFromText(text.str(), path, messages);
}

bool AdProviderConfig::LoadFromText(const std::string& text, const std::string& source,
                                    std::vector<std::string>* messages)
{
    HostConfig config = HostParseConfig(text, source);
    bool ok = config.errors.empty();
    if (messages)
        messages->insert(messages->end(), config.errors.begin(), config.errors.end());
    for (const HostConfigEntry& e : config.entries)
    {
        bool good = true;
        if (e.key == "interstitial.fill" || e.key == "banner.fill")
        {
            bool value = false;
            good = HostParseConfigBool(e.value, value);
            if (good)
                (e.key == "banner.fill" ? bannerFill : interstitialFill) = value;
            else if (messages)
                messages->push_back(source + ":" + std::to_string(e.line) + ": " + e.key + " must be yes or no");
        }
        else if (e.key == "interstitial.delay")
            good = ReadSeconds(e, interstitialDelay, messages, source);
        else if (e.key == "interstitial.showSeconds")
            good = ReadSeconds(e, interstitialShowSeconds, messages, source);
        else if (e.key == "banner.delay")
            good = ReadSeconds(e, bannerDelay, messages, source);
        else if (e.key == "banner.width")
            good = ReadSize(e, bannerPortrait.width, messages, source);
        else if (e.key == "banner.height")
            good = ReadSize(e, bannerPortrait.height, messages, source);
        else if (e.key == "banner.landscapeWidth")
            good = ReadSize(e, bannerLandscape.width, messages, source);
        else if (e.key == "banner.landscapeHeight")
            good = ReadSize(e, bannerLandscape.height, messages, source);
        else if (e.key == "mediumRectangle.width")
            good = ReadSize(e, mediumRectangle.width, messages, source);
        else if (e.key == "mediumRectangle.height")
            good = ReadSize(e, mediumRectangle.height, messages, source);
        else if (e.key == "noFillError")
            noFillError = e.value;
        else
        {
            good = false;
            if (messages)
                messages->push_back(source + ":" + std::to_string(e.line) + ": unknown key \"" + e.key + "\"");
        }
        ok = ok && good;
    }
    return ok;
}

AdProvider& AdProvider::Shared()
{
    static AdProvider provider;
    return provider;
}

HostRunLoop* AdProvider::Loop() const
{
    return m_Loop ? m_Loop : HostRunLoop::GetMain();
}

AdRequestId AdProvider::Request(Kind kind, Answer answer)
{
    HostRunLoop* loop = Loop();
    if (!loop || !answer)
        return 0;
    AdRequestId id = m_NextId++;
    bool filled = kind == kInterstitial ? m_Config.interstitialFill : m_Config.bannerFill;
    double delay = kind == kInterstitial ? m_Config.interstitialDelay : m_Config.bannerDelay;
    std::string error = filled ? std::string() : m_Config.noFillError;
    m_Pending[id] = loop->AddTimer(delay, 0, [this, id, filled, error, answer = std::move(answer)] {
        m_Pending.erase(id);
        answer(filled, error);
    });
    return id;
}

void AdProvider::Cancel(AdRequestId id)
{
    auto it = m_Pending.find(id);
    if (it == m_Pending.end())
        return;
    if (HostRunLoop* loop = Loop())
        loop->CancelTimer(it->second);
    m_Pending.erase(it);
}

uint64_t AdProvider::After(double seconds, std::function<void()> callback)
{
    HostRunLoop* loop = Loop();
    return loop ? loop->AddTimer(seconds, 0, std::move(callback)) : 0;
}

void AdProvider::CancelAfter(uint64_t timer)
{
    if (HostRunLoop* loop = Loop(); loop && timer)
        loop->CancelTimer(timer);
}
