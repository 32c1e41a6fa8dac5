#include "battle/LevelControl.h"
// STUB: the level helper replaces this file (and may split it).
#include <algorithm>

#include "battle/Ally.h"
#include "battle/Enemy.h"
#include "battle/GridSelection.h"
#include "battle/LevelBonus.h"
#include "platform/game_object.h"

void LevelControl::LoadLevel(int32_t) {}
void LevelControl::GoBonusLevel() {}
void LevelControl::ClearLevel() {}
Ally* LevelControl::SpawnAlly(zg::GameObject&, ::evolution, animal_type, bool, bool, bool) { return nullptr; }
void LevelControl::AddTeam(Ally&) {}
void LevelControl::SaveData(Ally&) {}
std::vector<zg::GameObject*> LevelControl::GetGridAvailable() const { return {}; }
void LevelControl::AddAlly(Ally& ally) { allies.emplace_back(&ally); }
void LevelControl::AddEnemy(Enemy& enemy) { enemies.emplace_back(&enemy); }
void LevelControl::RemoveAlly(Ally&) {}
void LevelControl::RemoveAlly(Ally& ally, bool) { std::erase(allies, zg::Ref<Ally>(&ally)); }
void LevelControl::RemoveEnemy(Enemy& enemy, bool) { std::erase(enemies, zg::Ref<Enemy>(&enemy)); }
int32_t LevelControl::play_bonus_level_count() const { return 0; }
void LevelControl::set_play_bonus_level_count(int32_t) {}
bool LevelControl::InBonusLevel() const { return LevelBonus::playing(); }
int32_t LevelControl::CellIndex(const zg::GameObject*) const { return -1; }
zg::GameObject* LevelControl::Cell(int32_t) const { return nullptr; }
void LevelControl::Merge(Ally&, Ally&, animal_type) {}
void LevelControl::MoveAllyToNewGrid(zg::GameObject&, zg::GameObject&) {}
zg::Sequence LevelControl::IEPanCamera(zg::Ref<Ally>, bool, int32_t) { co_return; }
void LevelControl::UpdatePrice() {}
void LevelControl::UpdateButtonBuy() {}
void LevelControl::deactiveIfAllPositionFilled() {}
void LevelControl::BuyAnimal() {}
void LevelControl::BuyBow() {}
void LevelControl::BuyAnimal2() {}
void LevelControl::BuyBow2() {}
void LevelControl::BuyAnimalGem(int32_t) {}
void LevelControl::BuyBowGem(int32_t) {}
void LevelControl::BuyAnimalByAds() {}
void LevelControl::BuyBowByAds() {}
void LevelControl::AddAllyInBattle() {}
void LevelControl::SpawnMultipleAlly(animal_type, ::evolution, int32_t) {}
void LevelControl::StartBattle() {}
void LevelControl::awake() { instance = this; }
void LevelControl::start() {}
void LevelControl::update() {}
void LevelControl::on_destroy() { if (instance == this) instance = nullptr; }
zg::Sequence LevelControl::IEStart() { co_return; }
zg::Sequence LevelControl::IEShowWin() { co_return; }
zg::Sequence LevelControl::IEShowLose() { co_return; }
