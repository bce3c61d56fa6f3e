#pragma once

#include <filesystem>
#include <string>

// The programs of this build tree that tests run.
inline const std::string kGrumProgram = std::string(GRUM_BUILD_DIR) + "/grum";
inline const std::string kDataBuilderProgram = std::string(GRUM_BUILD_DIR) + "/Tools/DataBuilder/DataBuilder";
// The data builder as the tests run it: with the tree's cache of converted shader programs, which the build's own
// data builds fill, so that a test's build converts only the shaders it changed.
inline const std::string kDataBuilderCommand = kDataBuilderProgram + " --cache '" + GRUM_BUILD_DIR + "/DataBuilderCache'";
inline const std::string kLocalBackendProgram = std::string(GRUM_BUILD_DIR) + "/Tools/LocalBackend/LocalBackend";

// The data folder the build made from the shipped content with this data builder, which a run test that plays the
// shipped data can read in place of a build of its own (grum only reads its data folder); empty when the build has
// not made it since the builder last changed.
inline std::filesystem::path BuildsPlayerData()
{
    const std::filesystem::path data = std::filesystem::path(GRUM_BUILD_DIR) / "Data";
    std::error_code error;
    const auto made = std::filesystem::last_write_time(std::filesystem::path(GRUM_BUILD_DIR) / "Data.stamp", error);
    const auto builder = error ? made : std::filesystem::last_write_time(kDataBuilderProgram, error);
    return !error && made >= builder && std::filesystem::is_directory(data) ? data : std::filesystem::path();
}
