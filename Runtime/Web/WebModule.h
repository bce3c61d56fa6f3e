#pragma once

struct EngineModule;

// Web requests: the script WWW and its downloads.
const EngineModule& GetWebModule();
