#pragma once
// One reward unit (`DItem`: its kind and evolution) and one list of them (`DailyRewardItem`): a
// day of the daily reward calendar, or the units of the offer of the day.
#include <vector>

#include "core/animal_type.h"

struct DItem {
    animal_type type = animal_type::animal;
    ::evolution evolution = ::evolution::e1;
    bool operator==(const DItem&) const = default;
};

struct DailyRewardItem {
    std::vector<DItem> items;
    bool operator==(const DailyRewardItem&) const = default;
};
