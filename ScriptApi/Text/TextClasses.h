#pragma once

namespace OrrinEngine
{
// Files the font and text generator classes with the OrrinEngine image.
void DeclareTextClasses();
}
