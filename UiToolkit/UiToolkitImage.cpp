#include "UiToolkit/UiToolkitImage.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Image.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/RealTime.h"
#include "UiToolkit/UIAtlas.h"
#include "UiToolkit/UIBasicSprite.h"
#include "UiToolkit/UIDrawCall.h"
#include "UiToolkit/UIGeometry.h"
#include "UiToolkit/UIRoot.h"
#include "UiToolkit/UISpriteData.h"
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
    ScriptRuntime::ClassOf<BetterList<OrrinEngine::Vector3>>();
    ScriptRuntime::ClassOf<BetterList<OrrinEngine::Vector2>>();
    ScriptRuntime::ClassOf<BetterList<OrrinEngine::Vector4>>();
    ScriptRuntime::ClassOf<BetterList<OrrinEngine::Color32>>();
    ScriptRuntime::ClassOf<BetterList<System::String*>>();
    ScriptRuntime::ClassOf<RealTime>();
    ScriptRuntime::ClassOf<DORUMath>();
    ScriptRuntime::ClassOf<DORUTools>();
    ScriptRuntime::ClassOf<AnchorUpdate>();
    ScriptRuntime::ClassOf<UIRect::AnchorPoint>();
    ScriptRuntime::ClassOf<UIRect>();
    ScriptRuntime::ClassOf<RootScaling>();
    ScriptRuntime::ClassOf<RootConstraint>();
    ScriptRuntime::ClassOf<UIRoot>();
    ScriptRuntime::ClassOf<UIGeometry>();
    ScriptRuntime::ClassOf<Clipping>();
    ScriptRuntime::ClassOf<UIDrawCall::OnRenderCallback>();
    ScriptRuntime::ClassOf<UIDrawCall>();
    ScriptRuntime::ClassOf<BetterList<UIDrawCall*>>();
    ScriptRuntime::ClassOf<RenderQueue>();
    ScriptRuntime::ClassOf<UIPanel::OnGeometryUpdated>();
    ScriptRuntime::ClassOf<UIPanel::OnClippingMoved>();
    ScriptRuntime::ClassOf<UIPanel>();
    ScriptRuntime::ClassOf<BetterList<UIPanel*>>();
    ScriptRuntime::ClassOf<Pivot>();
    ScriptRuntime::ClassOf<AspectRatioSource>();
    ScriptRuntime::ClassOf<UIWidget::OnDimensionsChanged>();
    ScriptRuntime::ClassOf<UIWidget::OnPostFillCallback>();
    ScriptRuntime::ClassOf<UIWidget::HitCheck>();
    ScriptRuntime::ClassOf<UIWidget>();
    ScriptRuntime::ClassOf<BetterList<UIWidget*>>();
    ScriptRuntime::ClassOf<SpriteType>();
    ScriptRuntime::ClassOf<FillDirection>();
    ScriptRuntime::ClassOf<AdvancedType>();
    ScriptRuntime::ClassOf<Flip>();
    ScriptRuntime::ClassOf<UIBasicSprite>();
    ScriptRuntime::ClassOf<UISpriteData>();
    ScriptRuntime::ClassOf<Coordinates>();
    ScriptRuntime::ClassOf<UIAtlas::Sprite>();
    ScriptRuntime::ClassOf<UIAtlas>();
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
