#pragma once

// The internal calls of the script social platform and its leaderboards, which the module's record registers.
void RegisterSocialBindings();
