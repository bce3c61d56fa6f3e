/*
 * Builds the tagged answer objects, escapes client text for the log and loads list files, turning
 * unreadable ones into empty lists.
 */
#include "Tools/LocalBackend/LocalBackendJson.h"

namespace LocalBackend
{

std::string LocalBackendAnswer(const std::string& className, LocalBackendJson members)
{
    LocalBackendJson answer = LocalBackendJson::object();
    answer["$classname"] = className;
    for (auto& [key, value] : members.items())
        answer[key] = value;
    return answer.dump();
}

std::string LocalBackendLogText(const std::string& text)
{
    // ASCII only: the line and paragraph separators and other characters a terminal acts on are escaped too.
    const std::string quoted = LocalBackendJson(text).dump(-1, ' ', true, LocalBackendJson::error_handler_t::replace);
    return quoted.substr(1, quoted.size() - 2);
}

LocalBackendJson LocalBackendArrayFile(const LocalBackendState& state, const std::string& name,
                                       const std::function<void(const std::string&)>& print)
{
    const std::optional<std::string> text = state.Text(name);
    if (!text)
        return LocalBackendJson::array();
    // With exceptions off, bad syntax gives a discarded value, which is no array either, so both
    // kinds of broken file take the branch below.
    LocalBackendJson parsed = LocalBackendJson::parse(*text, nullptr, false);
    if (!parsed.is_array())
    {
        print("local-backend: " + name + " is not a JSON array; answering an empty list");
        return LocalBackendJson::array();
    }
    return parsed;
}

}
