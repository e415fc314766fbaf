/*
 * Gets through the first panels by acting on whatever shows at each tick: the language button
 * first, then one sign-up field at a time, then the save button. No step is remembered; the panels
 * and the texts in their fields tell what is left, and the task is done when neither panel shows.
 */
#include "game/autoplay/first_run_task.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/autoplay/hands.h"
#include "game/services/sign_up_panel.h"

namespace game {

namespace {

engine::Button* EnglishButton(engine::Scene& scene) {
    for (engine::Button* button : scene.FindObjectsOfType<engine::Button>())
        if (button->GetSceneObject().Name() == "English" &&
            button->GetSceneObject().ActiveInHierarchy())
            return button;
    return nullptr;
}

SignUpPanel* ShownSignUp(engine::Scene& scene) {
    for (SignUpPanel* panel : scene.FindObjectsOfType<SignUpPanel>())
        if (panel->GetSceneObject().ActiveInHierarchy())
            return panel;
    return nullptr;
}

}  // namespace

bool FirstRunTask::Showing(engine::Scene& scene) {
    return EnglishButton(scene) || ShownSignUp(scene);
}

TaskStatus FirstRunTask::Tick(TaskContext& context) {
    if (!Showing(context.scene))
        return TaskStatus::Done;
    // A smooth run takes four ticks (language, two names, save), which leaves six of the ten for
    // repeats.
    if (++tries > 10)
        return TaskStatus::Failed;
    if (engine::Button* english = EnglishButton(context.scene)) {
        context.hands.ClickOn(*english);
        return TaskStatus::Running;
    }
    // Cannot be null here: Showing was true and there is no English button, so the sign-up panel
    // is the one that shows.
    const SignUpPanel::Parts& parts = ShownSignUp(context.scene)->GetParts();
    if (parts.usernameInput && parts.usernameInput->GetText().empty()) {
        context.hands.ClickOn(*parts.usernameInput);
        context.hands.Type("Autoplayer");
    } else if (parts.storeNameInput && parts.storeNameInput->GetText().empty()) {
        context.hands.ClickOn(*parts.storeNameInput);
        context.hands.Type("Autoplay Market");
    } else if (parts.saveButton) {
        context.hands.ClickOn(*parts.saveButton);
        context.hands.Wait(0.5f);
    }
    return TaskStatus::Running;
}

}  // namespace game
