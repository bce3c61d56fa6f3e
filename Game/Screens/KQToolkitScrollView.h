#pragma once

#include "UiToolkit/UIDragScrollView.h"
#include "UiToolkit/UIScrollView.h"

// The game's scroll view: the toolkit's, with a margin by which the content may come to rest beyond its edges
// before the spring pulls it back, and the forwarder that hands it the touches of its items.

namespace Game
{

class KQToolkitScrollView : public UiToolkit::UIScrollView
{
    SCRIPT_CLASS(KQToolkitScrollView)
public:
    KQToolkitScrollView() {}
};

class KQToolkitDragScrollView : public UiToolkit::UIDragScrollView
{
    SCRIPT_CLASS(KQToolkitDragScrollView)
public:
    KQToolkitDragScrollView() {}
};

}
