#pragma once

#include <cstdint>
#include <string>

class WWW;

// Once per installation the device describes itself (system, processor, graphics hardware, screen) in a form
// posted to the statistics endpoint, with a keyed hash that marks reports of this engine. Sent only in an
// interactive run, with the player setting on and both the endpoint (https) and the hash key configured; the
// preference "StatsDone" records that it went (before it is sent: a failed report is never repeated).

struct HardwareStatisticsValues
{
    std::string os;
    std::string cpu;
    std::string gfxName;
    std::string gfxVendor;
    std::string gfxVersion;
    std::string gfxDriver;
    int cpuCount = 0;
    int ramMB = 0;
    int vramMB = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    int platform = 8;
    uint32_t flags = 0;
    std::string appId;
    std::string uuid;
    std::string model;
    std::string engineVersion;
    std::string build;
};

// Space as "+"; control bytes, bytes above 0x7E and the characters @&;:<>=?"'/\!#%+ as "%" and two lowercase hex
// digits; every other byte as it is.
std::string EscapeFormValue(const std::string& text);
// The values of this device: the system, the graphics capabilities, the screen and the player's settings.
HardwareStatisticsValues GatherHardwareStatistics();
// The form body, hash included, keyed with `hashKey`. A version string that ends in a space and the driver string
// loses both first.
std::string BuildHardwareStatisticsBody(HardwareStatisticsValues values, const std::string& hashKey);

// The graphics start-up's call: sends the report into `slot` when it is due.
void SendHardwareStatistics(WWW*& slot);
// The clean-up's call: releases a request in the slot and clears it.
void ReleaseHardwareStatisticsRequest(WWW*& slot);

// The process's slot, sent into by the web module's graphics start-up and moved on once a frame until done.
void SendProcessHardwareStatistics();
void UpdateProcessHardwareStatistics();
void ReleaseProcessHardwareStatistics();
