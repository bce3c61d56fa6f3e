#pragma once

#include <string>

// The programs of this build tree that tests run.
inline const std::string kGrumProgram = std::string(GRUM_BUILD_DIR) + "/grum";
inline const std::string kDataBuilderProgram = std::string(GRUM_BUILD_DIR) + "/Tools/DataBuilder/DataBuilder";
// The data builder as the tests run it: with the tree's cache of converted shader programs, which the build's own
// data builds fill, so that a test's build converts only the shaders it changed.
inline const std::string kDataBuilderCommand = kDataBuilderProgram + " --cache '" + GRUM_BUILD_DIR + "/DataBuilderCache'";
inline const std::string kLocalBackendProgram = std::string(GRUM_BUILD_DIR) + "/Tools/LocalBackend/LocalBackend";
