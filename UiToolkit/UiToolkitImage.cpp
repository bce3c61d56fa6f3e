#include "UiToolkit/UiToolkitImage.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Image.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/SpringPanel.h"
#include "UiToolkit/TweenPosition.h"
#include "UiToolkit/UIButton.h"
#include "UiToolkit/UIEventTrigger.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIRect.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UITable.h"
#include "UiToolkit/UITexture.h"
#include "UiToolkit/UITweener.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UIWidgetContainer.h"

namespace UiToolkit
{

namespace
{
// Every class of the assembly, so that lookups by name find them.
void PopulateUiToolkit()
{
    ScriptRuntime::ClassOf<EventDelegate>();
    ScriptRuntime::ClassOf<EventDelegate::Callback>();
    ScriptRuntime::ClassOf<UIRect>();
    ScriptRuntime::ClassOf<Clipping>();
    ScriptRuntime::ClassOf<UIPanel>();
    ScriptRuntime::ClassOf<Pivot>();
    ScriptRuntime::ClassOf<UIWidget>();
    ScriptRuntime::ClassOf<UISprite>();
    ScriptRuntime::ClassOf<UITexture>();
    ScriptRuntime::ClassOf<UILabel>();
    ScriptRuntime::ClassOf<TweenMethod>();
    ScriptRuntime::ClassOf<TweenStyle>();
    ScriptRuntime::ClassOf<UITweener>();
    ScriptRuntime::ClassOf<TweenPosition>();
    ScriptRuntime::ClassOf<UIWidgetContainer>();
    ScriptRuntime::ClassOf<UIButton>();
    ScriptRuntime::ClassOf<UIEventTrigger>();
    ScriptRuntime::ClassOf<GridArrangement>();
    ScriptRuntime::ClassOf<GridSorting>();
    ScriptRuntime::ClassOf<UIGrid::OnReposition>();
    ScriptRuntime::ClassOf<UIGrid>();
    ScriptRuntime::ClassOf<TableDirection>();
    ScriptRuntime::ClassOf<TableSorting>();
    ScriptRuntime::ClassOf<UITable::OnReposition>();
    ScriptRuntime::ClassOf<UITable>();
    ScriptRuntime::ClassOf<SpringPanel::OnFinished>();
    ScriptRuntime::ClassOf<SpringPanel>();
    ScriptRuntime::ClassOf<ScrollMovement>();
    ScriptRuntime::ClassOf<ScrollDragEffect>();
    ScriptRuntime::ClassOf<ScrollShowCondition>();
    ScriptRuntime::ClassOf<UIScrollView::OnDragNotification>();
    ScriptRuntime::ClassOf<UIScrollView>();
}
}

SCRIPT_DEFINE_IMAGE(GetScriptImage, "UiToolkit.dll", PopulateUiToolkit)

}
