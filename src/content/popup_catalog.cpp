/*
 * Builds the frame that two unit lists share: title, a tab for each list, the list panels and a
 * close button. It works on the base type UnitCatalogPopup and fills its fields, so rows can be
 * added to the lists afterwards. Clicks go back to the popup through a Ref that is tested first.
 */
#include "content/popup_catalog.h"

#include "content/popup_widgets.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "ui/UnitCatalogPopup.h"

using namespace zg;
using namespace popup_widgets;

namespace popup_catalog {

namespace {

const Vec2 kTabSize{300.0f, 100.0f};
constexpr float kTabY = 600.0f;

// A tab: a dim plate, its lit highlight over it (shown for the open tab), and the caption.
GameObject& tab(GameObject& main, const char* name, const char* caption, float x, std::function<void()> on_click,
                Ref<GameObject>& highlight) {
    Button* b = button(main, name, {}, {x, kTabY}, kTabSize, kInset, std::move(on_click));
    Image* lit = icon(b->game_object(), "active", "button", {0, 0}, kTabSize, kBlue);
    lit->set_preserve_aspect(false);
    // The highlight goes straight into the popup's field, passed in by reference.
    highlight = &lit->game_object();
    label(b->game_object(), "label", caption, {0, 0}, kTabSize - Vec2(20.0f, 10.0f), 46.0f, kText, true);
    return b->game_object();
}

}  // namespace

void build_frame(GameObject& root, UnitCatalogPopup& popup, const std::string& title) {
    GameObject& main = panel(root, kPanelSize, kPanelPosition);
    popup.main = &main;
    label(main, "title", title, {0.0f, 705.0f}, {900.0f, 100.0f}, 72.0f, kGold, true);
    Ref<UnitCatalogPopup> self(&popup);
    tab(
        main, "btn_tab_animal", "MELEE", -170.0f,
        [self] {
            if (UnitCatalogPopup* p = self.get()) p->ShowAnimal();
        },
        popup.img_active_animal);
    tab(
        main, "btn_tab_human", "RANGED", 170.0f,
        [self] {
            if (UnitCatalogPopup* p = self.get()) p->ShowHuman();
        },
        popup.img_active_human);
    for (Ref<GameObject>* list : {&popup.animal, &popup.human}) {
        RectTransform* r = make_rect(main, list == &popup.animal ? "animal" : "human", kPanelSize);
        // Each list is centred and as large as the panel, so row_position, measured from the
        // panel's centre, also holds inside a list.
        place(r->game_object(), {0, 0}, kPanelSize);
        *list = &r->game_object();
    }
    // The button's top edge is at -712 + 50 = -662. The fifteenth row is centred at 500 - 14 * 80
    // = -620 and ends at -657, which leaves 5 units between them.
    button(main, "btn_close", "Close", {0.0f, -712.0f}, {360.0f, 100.0f}, kGrey, [self] {
        if (UnitCatalogPopup* p = self.get()) p->Hide();
    });
    // Comes last, once the highlights and both lists are in the popup's fields.
    popup.ShowAnimal();
}

}  // namespace popup_catalog
