#pragma once

#include <string>

// The programs of this build tree that tests run.
inline const std::string kGrumProgram = std::string(GRUM_BUILD_DIR) + "/grum";
inline const std::string kDataBuilderProgram = std::string(GRUM_BUILD_DIR) + "/Tools/DataBuilder/DataBuilder";
inline const std::string kLocalBackendProgram = std::string(GRUM_BUILD_DIR) + "/Tools/LocalBackend/LocalBackend";
