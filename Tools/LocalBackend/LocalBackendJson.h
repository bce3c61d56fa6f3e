#pragma once

#include "Tools/LocalBackend/LocalBackendState.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

// The answer objects and the list files every family of the service reads.

namespace LocalBackend
{

using LocalBackendJson = nlohmann::ordered_json;

// {"$classname": className, ...members}.
std::string LocalBackendAnswer(const std::string& className, LocalBackendJson members = LocalBackendJson::object());
// Text a client sent as the service logs it: escaped as in a JSON string (without the quotes), so control
// characters, separators and bytes that are not UTF-8 cannot start or fake a line of the log.
std::string LocalBackendLogText(const std::string& text);
// A JSON array out of a state file; a missing or broken file is an empty list, and a broken one says so.
LocalBackendJson LocalBackendArrayFile(const LocalBackendState& state, const std::string& name,
                                       const std::function<void(const std::string&)>& print);

}
