// The order program's layout on its HUD screen: a window over the store that leaves the
// HUD's balance bar and the ad offer above it and the key prompts below it in view, a header with
// the program's name and the tabs, and the screens under the header.
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_style.h"
#include "engine/ui/widget_factory.h"
#include "game/localisation/language_control.h"
#include "game/ordering/listing_texts.h"
#include "game/ordering/pc_monitor.h"
#include "game/ordering/program_widgets.h"

namespace game {
namespace {

using engine::RectTransform;
using engine::UiStyle;
using namespace program;

// MakeScreen starts the screens 8 units below this height, so a taller header pushes them down
// with it.
constexpr float headerHeight = 96.0f;  // [canvas units]
constexpr float tabWidth = 210.0f;
constexpr float tabGap = 10.0f;
// Space kept free under the cart's list. The bar itself is 10 units lower, 90 in all, which leaves
// a gap between it and the list.
constexpr float cartBarHeight = 100.0f;

// Inactive tabs are dimmed; the current one, which cannot be clicked, shows full blue.
void StyleTab(engine::Button& tab) {
    // The tint is laid over the accent colour that the tab is created with. White, used for the
    // disabled state, leaves that colour as it is; the greys darken it.
    engine::Selectable::ColorTint tint;
    tint.normal = {0.36f, 0.40f, 0.47f, 1.0f};
    tint.highlighted = {0.52f, 0.58f, 0.68f, 1.0f};
    tint.pressed = {0.70f, 0.76f, 0.86f, 1.0f};
    tint.disabled = {1.0f, 1.0f, 1.0f, 1.0f};
    tab.SetColors(tint);
}

// Fills the screen with a scrolling list, except for a strip of the given height at the bottom.
// Only the cart passes a strip, for its bar; the other lists pass 0.
engine::ScrollList& MakeList(engine::Transform& screen, const float bottom) {
    engine::ScrollList& list = engine::CreateScrollList(screen, "List");
    RectTransform::Of(list.GetSceneObject()).Stretch(0.0f, bottom, 0.0f, 0.0f);
    list.SetPadding({8.0f, 8.0f, 8.0f, 8.0f});
    list.SetSpacing(10.0f);
    list.SetScrollSensitivity(90.0f);
    return list;
}

// A staff card: who, what they do, the price and the hire button.
void MakeStaffCard(engine::Transform& screen, const float top, const std::string& title,
                   const std::string& duty, engine::Ref<engine::Text>& price,
                   engine::Ref<engine::Button>& hire) {
    // The title doubles as the object's name, so that name changes with the language.
    engine::SceneObject& card = screen.GetSceneObject().GetScene().CreateObject(title, &screen);
    engine::UiImage& back = card.AddComponent<engine::UiImage>(rowColor);
    back.SetCornerRadius(UiStyle::controlRadius);
    // The card hangs from the top edge and spans the screen's width. The size delta of -16 around
    // a centred pivot leaves 8 units free on each side, and the negative y moves the card down by
    // top.
    RectTransform::Of(card).SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    RectTransform::Of(card).SetPivot({0.5f, 1.0f});
    RectTransform::Of(card).SetSizeDelta({-16.0f, 150.0f});
    RectTransform::Of(card).SetAnchoredPosition({0.0f, -top});
    engine::Transform& row = card.GetTransform();
    AddLabel(row, "Name", TopLeft(24.0f, 14.0f), {600.0f, 50.0f}, nameSize, true).SetText(title);
    engine::Text& description =
        AddLabel(row, "Description", TopLeft(24.0f, 70.0f), {900.0f, 60.0f});
    description.SetText(duty);
    description.SetColor(UiStyle::mutedText);
    // The button covers 24 to 264 units from the right edge, so a price that ends at 300 stays 36
    // units clear of it.
    engine::Text& shownPrice = AddLabel(row, "Price", TopRight(300.0f, 45.0f), {360.0f, 60.0f},
                                        nameSize, true, engine::TextAlignment::Right);
    shownPrice.SetColor(moneyColor);
    // The price text is left empty here. The two references go back to the caller, which stores
    // them in the layout so that the monitor can reach them.
    price = shownPrice;
    hire = AddButton(row, "Hire", listing::InLanguage("İşe Al", "Hire"), TopRight(24.0f, 45.0f),
                     {240.0f, 60.0f}, UiStyle::accent);
}

// All screens are given the same area under the header and so lie on top of one another.
engine::SceneObject& MakeScreen(engine::Transform& window, const std::string& name) {
    engine::SceneObject& screen = window.GetSceneObject().GetScene().CreateObject(name, &window);
    RectTransform::Of(screen).Stretch(UiStyle::padding, UiStyle::padding, UiStyle::padding,
                                      headerHeight + 8.0f);
    return screen;
}

void MakeCartBar(engine::Transform& screen, PCMonitor::Layout& parts) {
    engine::SceneObject& bar = screen.GetSceneObject().GetScene().CreateObject("Cart Bar", &screen);
    engine::UiImage& back = bar.AddComponent<engine::UiImage>(UiStyle::panelRaised);
    back.SetCornerRadius(UiStyle::controlRadius);
    RectTransform& rect = RectTransform::Of(bar);
    // Anchored to the bottom edge at full width, in the strip that the cart's list leaves free.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({0.0f, cartBarHeight - 10.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    engine::Transform& row = bar.GetTransform();
    engine::Text& total =
        AddLabel(row, "Total", TopLeft(24.0f, 15.0f), {700.0f, 60.0f}, UiStyle::titleSize, true);
    total.SetColor(moneyColor);
    parts.totalPriceText = total;
    parts.checkoutButton = AddButton(row, "Checkout", listing::InLanguage("Ödeme Yap", "Checkout"),
                                     TopRight(20.0f, 13.0f), {280.0f, 64.0f}, moneyColor);
    // Checkout ends 20 + 280 = 300 units from the right edge, so starting at 320 leaves 20 units
    // between the two buttons.
    parts.clearCartButton =
        AddButton(row, "Clear Cart", listing::InLanguage("Sepeti Boşalt", "Clear Cart"),
                  TopRight(320.0f, 13.0f), {280.0f, 64.0f}, removeColor);
}

}  // namespace

// Builds the whole program on the given panel and returns the monitor component added to it. Each
// step stores references to its widgets in parts, and the finished set is handed over at the end,
// so a widget that the monitor must reach has to be stored before that.
PCMonitor& PCMonitor::Build(engine::SceneObject& panel) {
    // The backdrop keeps clicks meant for the program out of the store behind it.
    panel.AddComponent<engine::UiImage>(glm::vec4(0.0f, 0.0f, 0.0f, 0.45f));
    engine::UiImage& window =
        engine::CreatePanel(panel.GetTransform(), "Window", {0.07f, 0.08f, 0.10f, 0.94f});
    // The insets are left, bottom, right and top. The large bottom and top ones keep the key
    // prompts, the balance bar and the ad offer uncovered.
    RectTransform::Of(window.GetSceneObject()).Stretch(40.0f, 120.0f, 40.0f, 196.0f);
    engine::Transform& frame = window.GetTransform();
    Layout parts;

    engine::SceneObject& header = frame.GetSceneObject().GetScene().CreateObject("Header", &frame);
    RectTransform& headerRect = RectTransform::Of(header);
    headerRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    headerRect.SetPivot({0.5f, 1.0f});
    headerRect.SetSizeDelta({0.0f, headerHeight});
    parts.header = headerRect;
    AddLabel(header.GetTransform(), "Title", TopLeft(28.0f, 18.0f), {420.0f, 60.0f},
             UiStyle::titleSize, true)
        .SetText(listing::InLanguage("Sipariş Programı", "Order Program"));

    // The order must match the Tab enumeration, because the same index picks the caption, the tab
    // button, the screen and the list.
    const std::array<std::string, tabCount> names = {listing::InLanguage("Ürünler", "Products"),
                                                     listing::InLanguage("Mobilya", "Furniture"),
                                                     listing::InLanguage("Lisanslar", "Licenses"),
                                                     listing::InLanguage("Genişleme", "Expansions"),
                                                     listing::InLanguage("Personel", "Staff"),
                                                     listing::CartLabel(0)};
    for (int i = 0; i < tabCount; ++i) {
        // Tabs are placed from the right edge, the last one at the padding. Each earlier tab lies
        // 210 + 10 = 220 units further left, so the one before the last starts at padding + 220.
        const float fromRight =
            UiStyle::padding + static_cast<float>(tabCount - 1 - i) * (tabWidth + tabGap);
        engine::Button& tab = AddButton(
            header.GetTransform(), "Tab " + std::to_string(i), names[static_cast<std::size_t>(i)],
            TopRight(fromRight, 18.0f), {tabWidth, 62.0f}, UiStyle::accent);
        StyleTab(tab);
        parts.tabs[static_cast<std::size_t>(i)] = tab;
    }
    // The cart's caption carries the number of units and changes while the program is in use, so
    // its text is kept apart from the button.
    if (engine::Button* cart = parts.tabs[static_cast<std::size_t>(Tab::Cart)].Get())
        parts.cartLabel = ButtonLabel(*cart);

    // Same order as the captions above, as both are indexed by Tab.
    const std::array<std::string, tabCount> screenNames = {"Product Screen", "Furniture Screen",
                                                           "License Screen", "Expansion Screen",
                                                           "Staff Screen",   "Cart Screen"};
    for (int i = 0; i < tabCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        engine::SceneObject& screen = MakeScreen(frame, screenNames[index]);
        parts.screens[index] = screen;
        // The staff screen holds two fixed cards instead of a list, so its entry in parts.lists
        // stays empty.
        if (static_cast<Tab>(i) == Tab::Staff) {
            MakeStaffCard(screen.GetTransform(), 8.0f, listing::InLanguage("Kasiyer", "Cashier"),
                          listing::InLanguage("Bugün sizin yerinize müşterilerin ödemelerini alır.",
                                              "Takes the customers' payments for you today."),
                          parts.cashierPriceText, parts.hireCashierButton);
            // The first card reaches from 8 to 158, so 176 leaves 18 units between the two.
            MakeStaffCard(screen.GetTransform(), 176.0f,
                          listing::InLanguage("Temizlikçi", "Cleaner"),
                          listing::InLanguage("Mağazadaki boş kutuları toplar.",
                                              "Clears the empty boxes out of the store."),
                          parts.cleanerPriceText, parts.hireCleanerButton);
            continue;
        }
        const bool cart = static_cast<Tab>(i) == Tab::Cart;
        parts.lists[index] = MakeList(screen.GetTransform(), cart ? cartBarHeight : 0.0f);
        if (cart)
            MakeCartBar(screen.GetTransform(), parts);
    }

    PCMonitor& monitor = panel.AddComponent<PCMonitor>();
    // parts is moved from here and must not be used afterwards.
    monitor.SetLayout(std::move(parts));
    return monitor;
}

}  // namespace game
