// What every visit to the order computer shares: reaching it until its program shows,
// choosing a tab and clicking a button of a list once it is scrolled into view.
#pragma once

#include "game/autoplay/task.h"
#include "game/ordering/pc_monitor.h"

namespace engine {
class Button;
class ScrollList;
}  // namespace engine

namespace game {

class PC;

// The order program's screen; null before the HUD is built.
PCMonitor* OrderProgram();

// Leaves the counter, stands at the computer and uses it. Running while on the way (the
// program then opens); Failed with a box in hand or after 6 looks that did not find it.
// reaches: the looks so far [kept by the caller].
TaskStatus ReachComputer(TaskContext& context, int& reaches);

// What a visit does while the program is closed: Done once the player is free after leaving
// (leaving: the visit's last step), reaching the computer while still to reach it (reaching),
// Failed when it closed under any other step.
TaskStatus WhileProgramClosed(TaskContext& context, bool leaving, bool reaching, int& reaches);
// Leaves the program with the return key, waiting a moment while the key is not offered.
TaskStatus LeaveProgram(TaskContext& context);
// Shows the Cart tab, then clicks its Checkout; true once clicked.
bool CheckOut(TaskContext& context, const PCMonitor& program);
// Empties a cart left over from an earlier visit: shows the Cart tab, then clicks its
// clear button; true while the cart still holds something.
bool ClearCart(TaskContext& context, const PCMonitor& program, const PC& pc);

// Clicks the tab unless it shows; true when it shows already.
bool ShowTab(TaskContext& context, const PCMonitor& program, PCMonitor::Tab tab);

enum class ListClick { Clicked, Scrolling, Lost };
// Clicks the button once the list shows it whole, else scrolls toward it; Lost after 200
// scrolls. scrolls: the scrolls so far for this button [kept by the caller].
ListClick ClickInList(TaskContext& context, const engine::ScrollList& list,
                      const engine::Button& button, int& scrolls);

}  // namespace game
