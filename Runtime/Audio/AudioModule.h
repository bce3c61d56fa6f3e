#pragma once

struct EngineModule;

// Audio: the audio manager and its kit system, clips, sources, the listener and their script calls. Its
// IAudio fills the slot the frame loop, the player's pause and the web requests reach it through.
const EngineModule& GetAudioEngineModule();
// Adds the module's static module record (its class list, nothing to run at the script runtime's start) and stores
// the module's IAudio; the new count of records.
int RegisterAudioModule();
