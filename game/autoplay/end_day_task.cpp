/*
 * Clicks through the day's summary with one click per tick, reading the screen again each time
 * instead of assuming that the last click worked.
 */
#include "game/autoplay/end_day_task.h"

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/autoplay/hands.h"
#include "game/store/summary_screen.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {
void ClickWidget(Hands& hands, engine::Component& widget) {
    hands.ClickAt(engine::RectTransform::Of(widget.GetSceneObject()).ScreenRect().Center());
}
}  // namespace

TaskStatus EndDayTask::Tick(TaskContext& context) {
    const UIManager* hud = UIManager::Instance();
    SummaryScreen* summary =
        hud ? hud->ScreenAs<SummaryScreen>(UIManager::Screen::SummaryScreen) : nullptr;
    // A hidden summary means success only after a click of ours; with none made there was nothing
    // to end.
    if (!summary || !summary->IsShown())
        return clicks > 0 ? TaskStatus::Done : TaskStatus::Failed;
    if (++clicks > 6)
        return TaskStatus::Failed;
    engine::Toggle* toggle = summary->Parts().skipToggle.Get();
    engine::Button* next = summary->Parts().continueButton.Get();
    if (!toggle || !next)
        return TaskStatus::Failed;
    // Continue is clicked only once the toggle reads as on, so a missed click on the toggle is
    // simply repeated, within the six clicks allowed.
    if (!toggle->IsOn())
        ClickWidget(context.hands, *toggle);
    else
        ClickWidget(context.hands, *next);
    return TaskStatus::Running;
}

}  // namespace game
