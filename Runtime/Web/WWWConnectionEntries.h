#pragma once

#include <cstdint>
#include <map>
#include <string>

// Header names to values, in the form the connection delegate takes them.
using WWWHeaderDictionary = std::map<std::string, std::string>;
WWWHeaderDictionary StringMapToDictionary(const std::map<std::string, std::string>& map);

// The connection delegate a download runs on. The shell installs its own; without one the engine's runs the
// transfer on the main thread's network session. A connection is returned with one reference that `destroy`
// gives back; its events reach the request through the iPhoneWWW event entries.
struct WWWConnectionEntries
{
    void* (*startGet)(void* request, const WWWHeaderDictionary* headers, const char* url) = nullptr;
    void* (*startPost)(void* request, const WWWHeaderDictionary* headers, const char* url, const void* body,
                       int32_t length) = nullptr;
    void (*destroy)(void* connection) = nullptr;
    // The bytes received so far; null before the first arrival.
    const void* (*getData)(void* connection) = nullptr;
    int32_t (*getDataLength)(void* connection) = nullptr;
    // The URL without its credentials.
    const char* (*getURL)(void* connection) = nullptr;
    // The connection is cancelled when the next data arrive.
    void (*abort)(void* connection) = nullptr;
    // Delivers the events of every running connection, waiting up to the given seconds for one.
    void (*poll)(double waitSeconds) = nullptr;
};
// Null goes back to the engine's own.
void SetWWWConnectionEntries(const WWWConnectionEntries* entries);
const WWWConnectionEntries& GetWWWConnectionEntries();
