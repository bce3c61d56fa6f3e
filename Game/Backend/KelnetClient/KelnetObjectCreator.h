#pragma once

#include <string>
#include <vector>

namespace System
{
class String;
}

// New, empty messages by their wire class name ("KelnetClient.KelnetSession"), for the answers and records that
// arrive from the backend; requests are only sent and so not listed. Logs nothing: its callers do. A message
// family joins by adding its answer and record classes to the list in the source.

namespace KelnetClient
{

class KelnetObject;

class KelnetObjectCreator
{
public:
    // Null for null and for a name not listed; names match exactly, letter case included. A new object each call.
    static KelnetObject* CreateObject(System::String* name);
    // Every registered wire class name, in the list's order; for checks that walk the whole catalogue.
    static std::vector<std::string> RegisteredNames();
};

}
