#pragma once

#include <string>
#include <vector>

struct HostInputEvent;

// The input script's waits on log lines: the engine's log is watched for the first wait not yet passed, so a line
// counts only once the previous wait has been passed. One watcher at a time.
class InputScriptWaits
{
public:
    explicit InputScriptWaits(const std::vector<HostInputEvent>& events);
    ~InputScriptWaits();
    InputScriptWaits(const InputScriptWaits&) = delete;
    InputScriptWaits& operator=(const InputScriptWaits&) = delete;

    // The script source's question for its pending wait; passing it moves the watch to the next one.
    bool Met(const HostInputEvent& wait);

private:
    static void Observe(const char* message);

    std::vector<std::string> m_Texts;
    size_t m_Current = 0;
    bool m_CurrentSeen = false;
};
