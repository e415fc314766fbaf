/*
 * Builds a cart row and fills it for one ordered purchasable. Prefab creates the widgets and
 * stores references to them in the component; Initialize then writes the texts and hooks up the
 * remove button. A click goes to the computer's cart first and then takes the row away, allowing
 * for the row having been destroyed in between.
 */
#include "game/ordering/cart_item.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/product.h"
#include "game/ordering/listing_texts.h"
#include "game/ordering/pc.h"
#include "game/ordering/program_widgets.h"
#include "lib/text/format.h"

namespace game {

engine::Template CartItem::Prefab() {
    return engine::Template("Cart Item", [](engine::SceneObject& root) {
        using namespace program;
        engine::Transform& row = root.GetTransform();
        engine::RectTransform::Of(root);
        MakeRow(row, rowHeight);
        Widgets parts;
        parts.nameText =
            AddLabel(row, "Name", TopLeft(24.0f, 8.0f), {760.0f, 60.0f}, nameSize, true);
        parts.amountText = AddLabel(row, "Amount", TopLeft(800.0f, 8.0f), {200.0f, 60.0f}, nameSize,
                                    false, engine::TextAlignment::Center);
        engine::Text& total = AddLabel(row, "Total", TopRight(130.0f, 8.0f), {300.0f, 60.0f},
                                       nameSize, true, engine::TextAlignment::Right);
        total.SetColor(moneyColor);
        parts.totalText = total;
        parts.removeButton =
            AddButton(row, "Remove", "X", TopRight(24.0f, 10.0f), {80.0f, 56.0f}, removeColor);
        root.AddComponent<CartItem>().SetWidgets(parts);
    });
}

// Call it once for each row, since every call with a purchasable adds another listener to the
// remove button. A null purchasable leaves the texts as built and the button without a listener.
void CartItem::Initialize(std::shared_ptr<const IPurchasable> ordered, const std::int32_t amount) {
    purchasable = std::move(ordered);
    if (!purchasable)
        return;
    const auto* product = dynamic_cast<const Product*>(purchasable.get());
    // Prices are for a single unit, while a product is ordered by the box. Two boxes of 12 at 1.50
    // come to 1.50 * 12 * 2 = 36; anything that is not a product counts as 1.
    const std::int32_t units = product ? product->GetBoxQuantity() : 1;
    if (engine::Text* name = widgets.nameText.Get())
        name->SetText(purchasable->Name());
    if (engine::Text* shown = widgets.amountText.Get())
        shown->SetText(text::Format("{0}", amount));
    if (engine::Text* total = widgets.totalText.Get())
        total->SetText(listing::RowTotal(purchasable->Price() * money::Decimal(units) *
                                         money::Decimal(amount)));
    if (engine::Button* remove = widgets.removeButton.Get()) {
        // The listener holds a reference it can test rather than a bare pointer, because the row
        // may be gone when it runs.
        engine::Ref<CartItem> self = *this;
        remove->OnClick().AddListener([self] {
            CartItem* row = self.Get();
            if (!row)
                return;
            // This copy keeps the purchasable alive through the call: if the row is destroyed
            // during it, the row's own pointer goes too.
            const std::shared_ptr<const IPurchasable> removed = row->purchasable;
            if (PC* pc = PC::Instance(); pc && removed)
                pc->RemoveFromCart(*removed);
            // The cart's change may have rebuilt the rows already.
            if (CartItem* still = self.Get()) {
                // Hidden before it is destroyed, so that it stops showing whenever the destruction
                // takes effect.
                still->GetSceneObject().SetActive(false);
                still->GetScene().Destroy(still->GetSceneObject());
            }
        });
    }
}

}  // namespace game
