#pragma once

struct EngineModule;

// The platform's social gaming service: sign-in, friends, achievements, scores and leaderboards for the script
// social platform, with its results delivered at the end of each frame.
const EngineModule& GetSocialModule();
