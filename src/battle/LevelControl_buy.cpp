// Buying units (coins, bundles, gems, videos), the prices and the buy buttons' looks, and the
// start of the fight.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/Ally.h"
#include "battle/Enemy.h"
#include "battle/GridSelection.h"
#include "battle/LevelBonus.h"
#include "battle/LevelControl.h"
#include "battle/Tutorial.h"
#include "battle/unit_price.h"
#include "core/pref_data.h"
#include "framework/SoundControl.h"
#include "framework/ref_helpers.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/text.h"
#include "services/AdsAdapter.h"
#include "ui/PanelGem.h"
#include "ui/PanelMoney.h"
#include "ui/UIController.h"
#include "ui/Utils.h"

using zg::GameObject;

namespace {

constexpr const char* kNotEnoughMoney = "Not enough money";
constexpr const char* kNotEnoughGem = "Not enough gem";
constexpr const char* kLackOfSpace = "Lack of space";
constexpr const char* kWatchFailed = "Watch failed, try again!";

void notice(const char* text) { UIController::Notice(text, false); }

// total is the whole balance, not the change, so callers read the store again after a purchase
// before they pass it on. With no UI or no money panel nothing happens.
void count_coins(int64_t total) {
    if (UIController* ui = UIController::instace)
        if (PanelMoney* p = ui->panelMoney.get()) p->CountCoin(total);
}

void count_gems(int64_t total) {
    if (UIController* ui = UIController::instace)
        if (PanelGem* p = ui->panelGem.get()) p->CountCoin(total);
}

// The list must not be empty, since there would be no index to draw; the callers return early on a
// full board. The upper bound of range is exclusive, so 3 cells draw 0, 1 or 2.
GameObject* pick(zg::Engine& engine, const std::vector<GameObject*>& cells) {
    return cells[static_cast<size_t>(engine.random().range(0, static_cast<int>(cells.size())))];
}

// A null cell counts as not free, so a lesson cell that cannot be found falls back to a random
// one.
bool is_free(const std::vector<GameObject*>& cells, const GameObject* cell) {
    return cell && std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// Runs `reward` when a rewarded video pays out; says so when it does not, or when no video can
// be asked for at all.
void request_video(zg::Engine& engine, where placement, std::function<void()> reward, std::string_view offer) {
    AdsAdapter* ads = AdsAdapter::instance;
    if (!ads) {
        notice(kWatchFailed);
        return;
    }
    ads->ShowRewardedVideo(
        std::move(reward), [] { notice(kWatchFailed); }, PrefData(engine).level_unlock(), placement, offer);
}

}  // namespace

void LevelControl::UpdatePrice() { UpdatePrice(0, 0); }

// Prices the board as if the unit just bought were not yet counted: one is taken off the saved
// count of its kind only. With a saved melee count of 2 the melee price is worked out for 1, while
// the ranged price uses its full count.
void LevelControl::UpdatePriceBefore(const Ally& bought) {
    if (bought.animalType != animal_type::animal)
        UpdatePrice(0, 1);
    else
        UpdatePrice(1, 0);
}

// Works out both prices from the saved levels and counts, then brings labels and buttons in line.
// The two arguments are how many units to leave out of each saved count.
void LevelControl::UpdatePrice(int32_t melee_uncounted, int32_t ranged_uncounted) {
    PrefData prefs(engine());
    const int32_t animal_count = prefs.animal_spawn_count() - melee_uncounted;
    price_animal = StoredUnitCoinPrice(prefs.animal_level(), prefs.level_unlock(), animal_count);
    price_human = StoredUnitCoinPrice(prefs.human_level(), prefs.level_unlock(),
                                      prefs.human_spawn_count() - ranged_uncounted);
    if (animal_count == 1) price_animal = 2;  // the first melee purchase after the free unit
    // The result of GetNumberAround is what the field keeps, and the buy methods charge the field,
    // so the label and the charge come from the same number.
    price_animal = Utils::GetNumberAround(price_animal);
    price_human = Utils::GetNumberAround(price_human);

    if (txt_animal) txt_animal->set_text(Utils::GetNumberAroundString(price_animal));
    if (txt_human) txt_human->set_text(Utils::GetNumberAroundString(price_human));
    // Needs both price fields set, since it compares the coins with them.
    UpdateButtonBuy();
    if (UIController* ui = UIController::instace) ui->UpdateAddCoinText();
}

// Sets the buttons from the stored coins and the current price fields. It can run on its own after
// the coins change, but after a level or spawn count changes UpdatePrice has to run first.
void LevelControl::UpdateButtonBuy() {
    PrefData prefs(engine());
    // Hidden first and shown again by the last step if no cell is free. The early return for the
    // lessons leaves it hidden.
    set_active(txt_all_positio_filled, false);
    // level_unlock counts from 0, so this covers 0 and 1, and only while both kinds are still at
    // level 1.
    if (prefs.level_unlock() + 1 <= 2 && prefs.animal_level() == 1 && prefs.human_level() == 1) {
        // The lessons of the first two levels show the one button they teach.
        for (auto* b : {&buy_animal, &notbuy_animal, &buy_human, &notbuy_human, &buy_animal2, &buy_human2})
            set_active(*b, false);
        return;
    }
    // A bundle button shows what a press charges, set with the mark that decides it: the coins
    // change without a price update (a video, a reward), so the label follows the coins here.
    // Prices are capped (unit_price.h), so the bundle products fit in 64 bits.
    const int64_t coins = prefs.long_coin();
    const auto kind = [coins](int64_t price, const zg::Ref<GameObject>& buy, const zg::Ref<GameObject>& notbuy,
                              const zg::Ref<GameObject>& bundle, const zg::Ref<zg::Text>& bundle_label,
                              const zg::Ref<GameObject>& mark4, const zg::Ref<GameObject>& mark7) {
        // Having exactly the price is enough, as in the buy methods: at a price of 20, 19 coins
        // show the notbuy button and 20 show the buy button.
        if (coins < price) {
            set_active(buy, false);
            set_active(notbuy, true);
            set_active(bundle, false);
            return;
        }
        set_active(buy, true);
        set_active(notbuy, false);
        // The dearer bundle wins when both can be paid. Below the bonus_price4 product no bundle
        // is shown, and the marks keep their former state behind the hidden button.
        const bool e7 = coins >= price * bonus_price7;
        if (!e7 && coins < price * bonus_price4) {
            set_active(bundle, false);
            return;
        }
        // Exactly one mark is on whenever the bundle is shown. buy_bundle reads the e7 mark back
        // to choose the unit and the price, so the marks are state and not just looks.
        set_active(mark4, !e7);
        set_active(mark7, e7);
        if (zg::Text* label = bundle_label.get())
            label->set_text(Utils::GetNumberAroundString(price * (e7 ? bonus_price7 : bonus_price4)));
        set_active(bundle, true);
    };
    kind(price_animal, buy_animal, notbuy_animal, buy_animal2, txt_animal2, i_animal4, i_animal7);
    kind(price_human, buy_human, notbuy_human, buy_human2, txt_human2, i_human4, i_human7);
    // Has to come last: a full board overrides whatever the two calls above have shown.
    if (GetGridAvailable().empty()) deactiveIfAllPositionFilled();
}

// Does not check the board itself, so call it only when no cell is left. The next UpdateButtonBuy
// with a free cell undoes it.
void LevelControl::deactiveIfAllPositionFilled() {
    for (auto* b : {&buy_animal, &notbuy_animal, &buy_human, &notbuy_human, &buy_animal2, &buy_human2})
        set_active(*b, false);
    set_active(txt_all_positio_filled, true);
}

// Coin purchases are paid in the same write as the unit (SpawnOptions): a purchase the store
// refuses shows no unit and takes no coin. What follows a purchase on screen comes after it is
// stored.
void LevelControl::BuyAnimal() {
    PrefData prefs(engine());
    if (prefs.long_coin() < price_animal) {
        notice(kNotEnoughMoney);
        return;
    }
    // This list is from before the purchase and is not updated by it, which the size test further
    // down relies on.
    const std::vector<GameObject*> cells = GetGridAvailable();
    if (cells.empty()) return;
    GameObject* cell = Cell(11);
    // In the second level, once there is more than one ally, the unit goes to cell 11 if that is
    // free. In other cases the cell is random.
    if (!(prefs.level_unlock() == 1 && allies.size() > 1 && is_free(cells, cell))) cell = pick(engine(), cells);
    Ally* ally = SpawnAlly(*cell, ::evolution::e1, animal_type::animal, {.coins = price_animal});
    // Null means the purchase did not go through, so the counter, prices and tutorial are left
    // alone.
    if (!ally) return;
    count_coins(prefs.long_coin());
    UpdatePriceBefore(*ally);
    // One free cell before the purchase means the new unit took the last one. This follows the
    // price update, which sets the buttons again.
    if (cells.size() == 1) deactiveIfAllPositionFilled();
    if (tutorial) tutorial->OnClickBuyAnimal();
}

void LevelControl::BuyBow() {
    PrefData prefs(engine());
    if (prefs.long_coin() < price_human) {
        notice(kNotEnoughMoney);
        return;
    }
    const std::vector<GameObject*> cells = GetGridAvailable();
    if (cells.empty()) return;
    const int32_t L = prefs.level_unlock();
    GameObject* cell = Cell(1);
    // The first level's purchase with exactly one ally on the board goes to cell 1 if it is free,
    // and others go to a random cell.
    if (!(L == 0 && allies.size() == 1 && is_free(cells, cell))) {
        cell = pick(engine(), cells);
        // The first level keeps cells 11 and 12 for the second level's lesson.
        if (L == 0 && prefs.animal_spawn_count() == 1) {
            // The limit of 100 draws ends the loop even when 11 and 12 are the only free cells;
            // the unit then takes one of them.
            for (int i = 0; i < 100 && (cell == Cell(11) || cell == Cell(12)); ++i) cell = pick(engine(), cells);
        }
    }
    Ally* ally = SpawnAlly(*cell, ::evolution::e1, animal_type::human, {.coins = price_human});
    if (!ally) return;
    count_coins(prefs.long_coin());
    UpdatePriceBefore(*ally);
    if (cells.size() == 1) deactiveIfAllPositionFilled();
    if (tutorial) tutorial->OnClickBuyHuman();
}

// The bundle buttons: one e7 unit when the e7 mark is shown, else one e4 unit.
static void buy_bundle(LevelControl& lc, animal_type kind) {
    const bool melee = kind == animal_type::animal;
    // The mark, not the coins, decides the bundle, so the player gets what the button showed. If
    // the coins have since dropped below that price, the purchase is refused and not turned into
    // the cheaper bundle.
    const bool e7 = melee ? shown(lc.i_animal7) : shown(lc.i_human7);
    const int64_t unit = melee ? lc.price_animal : lc.price_human;
    const int64_t price = unit * (e7 ? LevelControl::bonus_price7 : LevelControl::bonus_price4);
    PrefData prefs(lc.engine());
    if (prefs.long_coin() < price) {
        notice(kNotEnoughMoney);
        return;
    }
    const std::vector<GameObject*> cells = lc.GetGridAvailable();
    if (cells.empty()) return;
    if (!lc.SpawnAlly(*pick(lc.engine(), cells), e7 ? ::evolution::e7 : ::evolution::e4, kind, {.coins = price}))
        return;
    if (melee) zg::log_info("coin: " + std::to_string(prefs.long_coin()));
    count_coins(prefs.long_coin());
    // Uses the full saved counts, unlike the single purchases, which leave out the unit just
    // bought.
    lc.UpdatePrice();
    if (cells.size() == 1) lc.deactiveIfAllPositionFilled();
    if (lc.tutorial) lc.tutorial->OnClickBuyAnimal();
}

void LevelControl::BuyAnimal2() { buy_bundle(*this, animal_type::animal); }
void LevelControl::BuyBow2() { buy_bundle(*this, animal_type::human); }

// A unit of any reached evolution from the summon shop, for gems.
static void buy_with_gems(LevelControl& lc, animal_type kind, int32_t index) {
    const bool melee = kind == animal_type::animal;
    const auto& rows = melee ? lc.animal_level_data.animal_levels : lc.animal_level_data.human_levels;
    // index is both the row in the level data and the value cast to evolution below, so this check
    // must come before either use.
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) {
        zg::log_error("LevelControl: no unit row for evolution index " + std::to_string(index));
        return;
    }
    const int32_t cost = rows[static_cast<size_t>(index)].cost_gem;
    PrefData prefs(lc.engine());
    if (prefs.gem() < cost) {
        notice(kNotEnoughGem);
        return;
    }
    const std::vector<GameObject*> cells = lc.GetGridAvailable();
    // The player learns of a full board before any gems are spent, and the buttons are brought in
    // line with it.
    if (cells.empty()) {
        notice(kLackOfSpace);
        lc.deactiveIfAllPositionFilled();
        return;
    }
    // The gem cost travels with the spawn, so on null nothing has been announced: sound, counter
    // and camera all come after this check.
    Ally* ally = lc.SpawnAlly(*pick(lc.engine(), cells), static_cast<::evolution>(index), kind, {.gems = cost});
    if (!ally) return;
    if (SoundControl* sound = SoundControl::instance()) sound->PlayShot(sound->new_ally, 1.0f);
    count_gems(prefs.gem());
    lc.UpdatePriceBefore(*ally);
    if (lc.tutorial) {
        if (melee)
            lc.tutorial->OnClickBuyAnimal();
        else
            lc.tutorial->OnClickBuyHuman();
    }
    if (UIController* ui = UIController::instace) ui->HideSummon();
    // index counts from 0 and the camera sequence is given a number from 1, so row 0 passes 1.
    lc.start_sequence(lc.IEPanCamera(ally, false, index + 1));
}

void LevelControl::BuyAnimalGem(int32_t index) { buy_with_gems(*this, animal_type::animal, index); }
void LevelControl::BuyBowGem(int32_t index) { buy_with_gems(*this, animal_type::human, index); }

void LevelControl::BuyAnimalByAds() {
    // The reward runs when the video pays out, and the level control may be gone by then, so the
    // callback tests self before using it.
    const zg::Ref<LevelControl> self(this);
    // The x4 mark is tested before x3, so it wins if both are shown; with neither, the offer is 2.
    const int32_t offered = shown(notbuy_animal_hotx4) ? 4 : shown(notbuy_animal_hotx3) ? 3 : 2;
    request_video(
        engine(), where::rw_buy_animal,
        [self] {
            if (!self) return;
            const int32_t count = shown(self->notbuy_animal_hotx4) ? 4 : shown(self->notbuy_animal_hotx3) ? 3 : 2;
            self->SpawnMultipleAlly(animal_type::animal, ::evolution::e1, count);
        },
        "Watch to get " + std::to_string(offered) + " melee units");
}

void LevelControl::BuyBowByAds() {
    const zg::Ref<LevelControl> self(this);
    request_video(
        engine(), where::rw_buy_human,
        [self] {
            if (self) self->SpawnMultipleAlly(animal_type::human, ::evolution::e1, 2);
        },
        "Watch to get 2 ranged units");
}

// A video's units, on random free cells, stored as one change.
void LevelControl::SpawnMultipleAlly(animal_type type, ::evolution e, int32_t count) {
    if (count <= 0) return;
    std::vector<GameObject*> cells = GetGridAvailable();
    std::vector<NewAlly> units;
    // Stops at whichever runs out first: a count of 4 with 3 free cells places 3 units.
    for (int32_t i = 0; i < count && !cells.empty(); ++i) {
        const auto at = static_cast<size_t>(engine().random().range(0, static_cast<int>(cells.size())));
        units.push_back({cells[at], e, type});
        // A used cell leaves the list, so no two units of one batch get the same cell.
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // An empty result means the batch was not placed, so the buttons stay as they are.
    if (units.empty() || SpawnAllies(units, {}).empty()) return;
    // cells now holds just what the batch left over, so empty means the board is full.
    if (cells.empty()) deactiveIfAllPositionFilled();
}

void LevelControl::AddAllyInBattle() {
    // Cells of the fallen stay taken: their bodies lie there until the next level.
    std::vector<zg::Ref<GameObject>> cells;
    for (GameObject* c : GetGridAvailable()) {
        const bool fallen_here = std::any_of(allies_dead.begin(), allies_dead.end(),
                                             [c](const zg::Ref<Ally>& a) { return a && a->grid.get() == c; });
        if (!fallen_here) cells.emplace_back(c);
    }
    // The cells are kept as references and tested again in the callback, because some may be gone
    // by the time the video ends.
    const zg::Ref<LevelControl> self(this);
    request_video(
        engine(), where::rw_buy_animal,
        [self, cells] {
            if (!self) return;
            std::vector<GameObject*> alive;
            for (const auto& c : cells)
                if (c) alive.push_back(c.get());
            if (alive.empty()) return;
            // The fight is already running, so start_attack makes the unit join it; StartBattle's
            // loop over the allies has passed.
            if (self->SpawnAlly(*pick(self->engine(), alive), ::evolution::e1, animal_type::animal,
                                {.start_attack = true}) &&
                alive.size() == 1)
                self->deactiveIfAllPositionFilled();
        },
        "Watch to get a melee unit into the fight");
}

// Refuses to start while the tutorial is unfinished or the board has no ally, and changes nothing
// in either case. After that it sets both teams fighting, swaps the buttons, moves the camera and
// logs the start.
void LevelControl::StartBattle() {
    if (tutorial && !tutorial->CompleteTutorial()) {
        notice("Follow the hand instructions");
        return;
    }
    if (allies.empty()) {
        notice(InBonusLevel() && !LevelBonus::instance->merged ? "Drag to merge all allies" : "Drop an ally");
        return;
    }
    // Copies: a unit that starts fighting may change the lists.
    const std::vector<zg::Ref<Ally>> team = allies;
    for (const auto& a : team)
        if (a) a->StartAttack();
    // Summed afresh for each fight, after each foe's StartAttack: foes with 100 and 250 hp give
    // 350.
    total_enemy_hp = 0;
    const std::vector<zg::Ref<Enemy>> foes = enemies;
    for (const auto& e : foes) {
        if (!e) continue;
        e->StartAttack();
        total_enemy_hp += e->hp;
    }
    set_active(start_ui, false);
    set_active(btn_summon, false);
    if (grid) grid->StartFight();
    set_active(btn_add_ally_in_battle, true);

    if (GameObject* cam = camera.get()) {
        // A camera move still running would pull against the two new tweens, so it is ended first.
        engine().tweens().kill(cam);
        engine().tweens().move(*cam, {0.0f, 16.76f, -11.09f}, 1.0f);
        engine().tweens().rotate(*cam, {60.0f, 0.0f, 0.0f}, 1.0f);
    }
    // level_unlock counts from 0, so the first level is logged as level_start_1.
    const std::string number = std::to_string(PrefData(engine()).level_unlock() + 1);
    AdsAdapter::LogAFAndFB("level_start_" + number, number, number);
}
