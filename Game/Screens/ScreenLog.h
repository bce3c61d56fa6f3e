#pragma once

namespace System
{
class String;
}

// The screens' diagnostic lines (panels shown and hidden). They go to the engine log for now.

namespace Game
{
void ScreenLog(System::String* text);
}
