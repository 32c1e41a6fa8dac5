// The fight's coins and the store. A fight is never stopped by a store that cannot write: a
// hit's coins the store refuses are held by the battle instead (unstored_coin) and go in with
// the next hit that is stored, or with one more try when the fight ends. The coin counter and
// the result popup show only what is stored, so neither ever shows more than a relaunch gives
// back; the player is told when the first coins are held and again at the result if some still
// are. Coins still held then stay held, across levels, until a hit is stored.
#include "battle/LevelControl.h"
#include "core/pref_data.h"
#include "platform/engine.h"
#include "ui/CoinMath.h"
#include "ui/PanelMoney.h"
#include "ui/UIController.h"

bool LevelControl::PayFightCoins(int64_t c) {
    const int64_t owed = CoinMath::Pay(unstored_coin, c);
    PrefData prefs(engine());
    const int64_t total = CoinMath::Pay(prefs.long_coin(), owed);
    prefs.set_long_coin(total);
    if (!prefs.all_stored()) {
        if (unstored_coin == 0) UIController::NoticeNotStored();
        unstored_coin = owed;
        return false;
    }
    coin = CoinMath::Add(coin, owed - unstored_coin_before);
    unstored_coin = unstored_coin_before = 0;
    if (UIController* ui = UIController::instace)
        if (PanelMoney* panel = ui->panelMoney.get()) panel->CountCoin(total);
    return true;
}

void LevelControl::StoreHeldCoins() {
    if (unstored_coin != 0 && !PayFightCoins(0)) UIController::NoticeNotStored();
}
