/*
 * Provides the shared part of tweens that drive one integer dimension of a widget. An update
 * blends the two end sizes as floats, rounds the result, writes it through the derived class and
 * then passes the object to the table helper. The widget is found on the tween's own object and
 * cached. A derived class adds only its accessors and calls DefineSize to register everything held
 * here.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Maths/Mathf.h"
#include "UiToolkit/UITable.h"
#include "UiToolkit/UITweener.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitPrivate.h"

// A widget's width or height tweened in whole pixels (halves away from zero); with `updateTable` the enclosing
// table lays out again. `Derived` reads and writes the one dimension.

namespace UiToolkit
{

// `Derived` must offer static ReadSize(UIWidget*) and WriteSize(UIWidget*, int32_t) that this base
// can access. They are bound at compile time, so no virtual call is involved.
template <class Derived>
class TweenWidgetSize : public UITweener
{
public:
    // Looked up again while there is none.
    UIWidget* get_cachedWidget()
    {
        if (!Exists(mWidget))
            mWidget = get_gameObject()->template GetComponent<UIWidget>().Get();
        return mWidget;
    }
    // 0 without a widget.
    int32_t get_value()
    {
        UIWidget* w = get_cachedWidget();
        return Exists(w) ? Derived::ReadSize(w) : 0;
    }
    void set_value(int32_t value)
    {
        UIWidget* w = get_cachedWidget();
        // Without a widget the value is dropped, and a later write looks for one again.
        if (Exists(w))
            Derived::WriteSize(w, value);
    }

    void SizeOnUpdate(float factor, bool)
    {
        // Rounding comes after the blend: from 100 to 105 at factor 0.5 gives 50 + 52.5 = 102.5,
        // written as 103.
        set_value(OrrinEngine::Mathf::RoundToInt(float(from) * (1.0f - factor) + float(to) * factor));
        // The new size is already on the widget when the table is asked to lay out.
        RepositionTable(get_gameObject().Get(), updateTable, mTable);
    }
    void SizeSetStartToCurrentValue() { from = get_value(); }
    void SizeSetEndToCurrentValue() { to = get_value(); }
    void SetCurrentValueToStart() { set_value(from); }
    void SetCurrentValueToEnd() { set_value(to); }

    // The tween goes on the widget's object.
    static Derived* Begin(UIWidget* widget, float duration, int32_t size)
    {
        // The widget must not be null, as its object is read at once.
        return BeginTowards<Derived>(widget->get_gameObject().Get(), duration, size);
    }

    // The class's stored settings and members; `alias` names the property beside `value`.
    static void DefineSize(ScriptRuntime::ClassBuilder<Derived>& builder, const char* getAlias, const char* setAlias)
    {
        using namespace ScriptRuntime;
        builder.template Field<&TweenWidgetSize::from>("from");
        builder.template Field<&TweenWidgetSize::to>("to");
        builder.template Field<&TweenWidgetSize::updateTable>("updateTable");
        builder.template Field<&TweenWidgetSize::mWidget>("mWidget", kFieldPrivate | kFieldNotSerialized);
        builder.template Field<&TweenWidgetSize::mTable>("mTable", kFieldPrivate | kFieldNotSerialized);
        builder.template Method<&TweenWidgetSize::get_cachedWidget>("get_cachedWidget");
        builder.template Method<&TweenWidgetSize::get_value>("get_value");
        builder.template Method<&TweenWidgetSize::set_value>("set_value");
        // The same two functions are registered a second time, so scripts reach one value under
        // either name.
        builder.template Method<&TweenWidgetSize::get_value>(getAlias);
        builder.template Method<&TweenWidgetSize::set_value>(setAlias);
        builder.template Method<&TweenWidgetSize::SetCurrentValueToStart>("SetCurrentValueToStart");
        builder.template Method<&TweenWidgetSize::SetCurrentValueToEnd>("SetCurrentValueToEnd");
        builder.template Method<&TweenWidgetSize::Begin>("Begin");
        builder.template Override<&TweenWidgetSize::SizeOnUpdate>("OnUpdate", kMethodFamily);
        builder.template Override<&TweenWidgetSize::SizeSetStartToCurrentValue>("SetStartToCurrentValue");
        builder.template Override<&TweenWidgetSize::SizeSetEndToCurrentValue>("SetEndToCurrentValue");
    }

    // Sizes are whole pixels; a tween left at its defaults sets its widget to 100.
    int32_t from = 100;
    int32_t to = 100;
    bool updateTable = false;
    UIWidget* mWidget = nullptr;
    UITable* mTable = nullptr;
};

}
