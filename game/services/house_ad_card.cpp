/*
 * Builds a full-screen ad card from a promotion and runs it until it is closed. Present refuses or
 * builds; BuildCard lays out the widgets and hands the ones that change later to HouseAdCard as
 * Parts. On start the card saves the pointer state and time scale, pauses the game and begins a
 * countdown in real time. When the countdown ends the card becomes closable, and Close restores
 * what was saved, destroys the card and reports back through the callbacks in the showing.
 */
#include "game/services/house_ad_card.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/input/input.h"
#include "engine/platform/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_style.h"
#include "engine/ui/widget_factory.h"
#include "game/core/game_colors.h"
#include "game/localisation/language_control.h"
#include "game/services/house_ad_promotion.h"

namespace game {
namespace {

using engine::RectTransform;
using engine::Text;
using engine::TextAlignment;
using engine::Transform;
using engine::UiImage;
using engine::UiStyle;

constexpr glm::vec2 cardSize{1240.0f, 680.0f};
constexpr glm::vec4 backdrop{0.02f, 0.03f, 0.05f, 0.94f};
constexpr glm::vec4 cardColor{0.12f, 0.13f, 0.16f, 1.0f};

// Positions are offsets from the parent's centre. Shapes ignore the pointer so that a press on the
// artwork reaches the card button underneath.
UiImage& Shape(Transform& parent, std::string name, const glm::vec4& color, const float radius,
               const glm::vec2 size, const glm::vec2 position) {
    UiImage& image = engine::CreateImage(parent, std::move(name), color);
    image.SetCornerRadius(radius);
    image.SetRaycastTarget(false);
    RectTransform::Of(image).Place({0.5f, 0.5f}, size, position);
    return image;
}

Text& Label(Transform& parent, std::string name, std::string text, const float size,
            const glm::vec2 box, const glm::vec2 position, const glm::vec4& color,
            const bool bold = false, const TextAlignment alignment = TextAlignment::Left) {
    Text& label = engine::CreateText(parent, std::move(name), std::move(text), size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetVerticalAlignment(Text::VerticalAlignment::Middle);
    label.SetWrap(true);
    label.SetRaycastTarget(false);
    if (bold)
        label.SetFont(Text::DefaultFont(engine::FontWeight::Bold));
    RectTransform::Of(label).Place({0.5f, 0.5f}, box, position);
    return label;
}

// A product carton in the promotion's colour: the art on the card's left.
void DrawArt(Transform& card, const HouseAdPromotion& promotion) {
    // The card spans -620 to 620 across. The art covers -590 to -150 and the text column, centred
    // at 250 and 640 wide, covers -70 to 570, so changing one width means checking the other.
    UiImage& art = Shape(card, "Art", promotion.color, 26.0f, {440.0f, 600.0f}, {-370.0f, 0.0f});
    Transform& at = art.GetTransform();
    // The shadow comes before the carton so that it lies behind it, showing only where the offset
    // pushes it out.
    Shape(at, "Shadow", {0.0f, 0.0f, 0.0f, 0.18f}, 18.0f, {236.0f, 300.0f}, {10.0f, -14.0f});
    Shape(at, "Carton", {0.98f, 0.98f, 0.97f, 1.0f}, 18.0f, {236.0f, 300.0f}, {0.0f, 0.0f});
    Shape(at, "Band", promotion.color, 0.0f, {236.0f, 76.0f}, {0.0f, -10.0f});
    // The lid is flush with the carton's top: its centre at 133 plus half its height, 17, equals
    // half the carton's height, 150.
    Shape(at, "Lid", {0.86f, 0.87f, 0.88f, 1.0f}, 10.0f, {236.0f, 34.0f}, {0.0f, 133.0f});
    Label(at, "Brand", "Q", 64.0f, {236.0f, 76.0f}, {0.0f, -10.0f}, UiStyle::white, true,
          TextAlignment::Center);
    if (!promotion.price.empty()) {
        UiImage& badge = Shape(at, "PriceBadge", {1.0f, 0.86f, 0.1f, 1.0f}, 44.0f, {220.0f, 88.0f},
                               {100.0f, 215.0f});
        Text& price = Label(badge.GetTransform(), "Price", promotion.price, 36.0f, {196.0f, 60.0f},
                            {0.0f, 0.0f}, {0.1f, 0.1f, 0.12f, 1.0f}, true, TextAlignment::Center);
        // The price stays on one line and changes its size to fit the badge, instead of wrapping
        // as other labels do.
        price.SetWrap(false);
        price.SetAutoSize(true, UiStyle::captionSize);
    }
}

HouseAdCard& BuildCard(engine::Scene& scene, engine::HouseAdShowing showing,
                       const HouseAdPromotion& promotion) {
    engine::Canvas& canvas = engine::CreateCanvas(scene, "HouseAd", HouseAdCards::sortOrder);
    Transform& root = canvas.GetTransform();
    UiImage& shade = engine::CreateImage(root, "Backdrop", backdrop);
    RectTransform::Of(shade)
        .Stretch();  // and it catches the pointer, so nothing behind the ad is pressed

    engine::Button& body = engine::CreateButton(root, "Card", "");
    UiImage* cardImage = body.GetSceneObject().GetComponent<UiImage>();
    cardImage->SetColor(cardColor);
    cardImage->SetCornerRadius(32.0f);
    RectTransform::Of(body).Place({0.5f, 0.5f}, cardSize);
    Transform& card = body.GetTransform();
    DrawArt(card, promotion);

    const glm::vec4 tagColor = promotion.color;
    Label(card, "Tag", promotion.tag, UiStyle::captionSize, {640.0f, 40.0f}, {250.0f, 270.0f},
          tagColor, true);
    Label(card, "Headline", promotion.headline, 52.0f, {640.0f, 170.0f}, {250.0f, 150.0f},
          UiStyle::white, true);
    Label(card, "Body", promotion.body, UiStyle::bodySize, {640.0f, 150.0f}, {250.0f, -20.0f},
          UiStyle::mutedText);

    HouseAdCard::Parts parts;
    parts.body = &body;
    const bool rewarded = showing.format == engine::HouseAdFormat::Rewarded;
    // Only a rewarded card gets a progress bar and label. On an interstitial those two parts stay
    // empty, which is why the code that updates them tests each one first.
    if (rewarded) {
        Shape(card, "ProgressTrack", UiStyle::track, 8.0f, {640.0f, 16.0f}, {250.0f, -210.0f});
        UiImage& fill = Shape(card, "ProgressFill", GameColors::moneyIn, 8.0f, {640.0f, 16.0f},
                              {250.0f, -210.0f});
        fill.SetFillMethod(engine::UiFill::Method::Horizontal);
        fill.SetFillAmount(0.0f);
        parts.progressFill = &fill;
        parts.progressLabel = &Label(card, "ProgressLabel", "", UiStyle::captionSize,
                                     {640.0f, 44.0f}, {250.0f, -260.0f}, UiStyle::text);
    }

    engine::Button& close = engine::CreateButton(card, "CloseButton", "×");
    UiImage* closeImage = close.GetSceneObject().GetComponent<UiImage>();
    closeImage->SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    closeImage->SetCornerRadius(36.0f);
    RectTransform::Of(close).Place({1.0f, 1.0f}, {72.0f, 72.0f}, {-56.0f, -56.0f});
    if (Text* glyph = close.GetSceneObject().GetComponentInChildren<Text>())
        glyph->SetFontSize(48.0f);
    // The close button and the countdown disc share the same corner, so the button stays hidden
    // until the countdown ends and the disc is switched off.
    close.GetSceneObject().SetActive(false);
    parts.closeButton = &close;

    UiImage& timer =
        Shape(card, "Countdown", {0.0f, 0.0f, 0.0f, 0.55f}, 36.0f, {72.0f, 72.0f}, {0.0f, 0.0f});
    // Shape has placed the disc at the card's centre; this second placement moves it to the
    // corner.
    RectTransform::Of(timer).Place({1.0f, 1.0f}, {72.0f, 72.0f}, {-56.0f, -56.0f});
    Text& seconds = Label(timer.GetTransform(), "Seconds", "", UiStyle::bodySize, {72.0f, 72.0f},
                          {0.0f, 0.0f}, UiStyle::text, true, TextAlignment::Center);
    parts.countdown = &seconds;

    // The whole canvas is kept, since the card component sits on it and the widgets in Parts are
    // its descendants.
    scene.KeepAcrossLoads(canvas.GetSceneObject());
    // The showing is moved away here, so anything needed from it, such as the format, must be read
    // earlier.
    return canvas.GetSceneObject().AddComponent<HouseAdCard>(std::move(showing), std::move(parts));
}

}  // namespace

HouseAdCard::HouseAdCard(engine::HouseAdShowing showing, Parts parts)
    : showing(std::move(showing)), parts(std::move(parts)) {
    // IsRewarded reads the member, which is already filled in; the parameter of the same name has
    // been moved from by now.
    watchSeconds = IsRewarded() ? rewardedWatchSeconds : interstitialCloseSeconds;
}

bool HouseAdCard::IsRewarded() const {
    return showing.format == engine::HouseAdFormat::Rewarded;
}

void HouseAdCard::OnStart() {
    // The old pointer state and time scale must be read before they are overwritten, or Close
    // would restore the ad's own settings.
    cursorWasLocked = engine::Input::CursorLocked();
    cursorWasVisible = engine::Input::CursorVisible();
    engine::Input::SetCursorLocked(false);
    engine::Input::SetCursorVisible(true);
    timeScaleWas = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    paused = true;
    if (engine::Button* close = parts.closeButton.Get())
        closeClick = close->OnClick().Subscribe([this] { Close(); });
    if (engine::Button* body = parts.body.Get()) {
        bodyClick = body->OnClick().Subscribe([this] {
            // A card reports at most one click, however often it is pressed. The flag is set
            // before the callback runs, so a press arriving during the callback is not reported
            // again.
            if (clicked || !showing.clicked)
                return;
            clicked = true;
            showing.clicked();
        });
    }
    // Fills the texts at once, so the card does not depend on the routine's first step to show a
    // number.
    ShowSecondsLeft(watchSeconds);
    StartRoutine(CountDown());
}

void HouseAdCard::ShowSecondsLeft(const float left) {
    // Rounding up keeps a started second on display: 2.3 left shows 3, and 0 appears only when
    // nothing is left.
    const int whole = static_cast<int>(std::ceil(left));
    if (Text* countdown = parts.countdown.Get())
        countdown->SetText(std::to_string(whole));
    if (Text* label = parts.progressLabel.Get())
        label->SetText(LanguageControl::CheckLanguage(
            "Ödülün için izlemeye devam et: " + std::to_string(whole) + " sn",
            "Keep watching for your reward: " + std::to_string(whole) + " s"));
    // The bar grows as time runs out: with 2 of 5 seconds left it is filled to 1 - 2/5 = 0.6.
    if (UiImage* fill = parts.progressFill.Get())
        fill->SetFillAmount(1.0f - left / watchSeconds);
}

engine::Routine HouseAdCard::CountDown() {
    constexpr float tick = 0.1f;
    for (float left = watchSeconds; left > 0.0f; left -= tick) {
        ShowSecondsLeft(left);
        // The wait must use real time. OnStart has set the time scale to 0, so a wait in game time
        // would never end and the card could not be closed.
        co_await engine::WaitForSecondsRealtime(tick);
    }
    // The loop shows only values above zero, so the final 0 and the full bar are set here. The
    // reward text below must come after this call, which writes the same label.
    ShowSecondsLeft(0.0f);
    if (IsRewarded()) {
        if (Text* label = parts.progressLabel.Get())
            label->SetText(LanguageControl::CheckLanguage(
                "Ödül kazanıldı! Kapat ve $100 al.", "Reward earned! Close it to collect $100."));
        // The reward is reported before closable is set, so for a rewarded card this callback
        // comes before the closed one.
        if (showing.watchedToEnd)
            showing.watchedToEnd();
    }
    // The stored part is the number; its parent is the disc, and switching that off hides both.
    if (Text* countdown = parts.countdown.Get())
        countdown->GetTransform().Parent()->GetSceneObject().SetActive(false);
    if (engine::Button* close = parts.closeButton.Get())
        close->GetSceneObject().SetActive(true);
    closable = true;
}

void HouseAdCard::OnUpdate() {
    // Close itself ignores the key until the countdown is over, so no test is needed here.
    if (engine::Input::GetKeyDown(engine::KeyCode::Return) ||
        engine::Input::GetKeyDown(engine::KeyCode::KeypadEnter))
        Close();
}

void HouseAdCard::OnDestroy() {
    Resume();
}

void HouseAdCard::Resume() {
    // Close and OnDestroy both come here. The flag lets the first call restore the time scale and
    // makes the second do nothing, so a scale set in between is not overwritten. It also covers a
    // card destroyed before OnStart, which has no saved scale.
    if (!paused)
        return;
    paused = false;
    engine::Time::SetTimeScale(timeScaleWas);
}

void HouseAdCard::Close() {
    // Early presses and repeated ones both end here, so the closed callback runs at most once.
    if (closed || !closable)
        return;
    closed = true;
    engine::Input::SetCursorLocked(cursorWasLocked);
    engine::Input::SetCursorVisible(cursorWasVisible);
    // Pointer and time scale are back to their saved values before the closed callback runs, so
    // what it starts is not paused by the ad.
    Resume();
    GetScene().Destroy(GetSceneObject());
    if (showing.closed)
        showing.closed();
}

// Returns false with a reason when no card can be shown; in that case the showing's callbacks are
// not called and the card counter does not move.
bool HouseAdCards::Present(engine::HouseAdShowing showing, std::string& reason) {
    if (!engine::Scene::Exists()) {
        reason = "No screen to show the ad on.";
        return false;
    }
    if (current) {
        reason = "Another ad is on screen.";
        return false;
    }
    // The promotion is chosen while the showing still holds its creative id, before the move
    // below. The first card gets number 0, and the counter is shared by all kinds: a licence card
    // after two product cards gets 2.
    const HouseAdPromotion promotion = PromotionFor(showing.creativeId, cardsShown++);
    current = &BuildCard(engine::Scene::Current(), std::move(showing), promotion);
    return true;
}

}  // namespace game
