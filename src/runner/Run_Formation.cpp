/*
 * Works out places around the squad's centre and hands them to the members in list order. Both
 * layouts fill places_ first and then pass each place to SetMove; the place functions stop at n,
 * so there are never more places than members.
 */
#include "runner/Run_Formation.h"

#include <algorithm>

#include "platform/game_object.h"
#include "runner/Run_Ally.h"

namespace {
constexpr int32_t kRectangleRow = 10;
constexpr int32_t kRectangleRows = 5;
constexpr float kRectangleSpacingX = 1.2f;
constexpr float kRectangleSpacingZ = 0.8f;
}  // namespace

// Appends up to n places, row by row. Even rows hold one place fewer than odd ones, so 3 rows of 2
// columns give 1 + 2 + 1 = 4 places, and 5 rows of 7 give 32.
void Run_Formation::Stagger(int32_t rows, int32_t cols, int32_t n, std::vector<zg::Vec3>& out) {
    _curCol = cols;
    for (int32_t i = 0; i < rows; ++i) {
        // Integer division centres the rows: 3 rows with offset 2 stand at -2, 0 and 2.
        const float z = offset * static_cast<float>(i - rows / 2);
        const bool odd_row = i % 2 == 1;
        const int32_t in_row = odd_row ? cols : cols - 1;
        int32_t a = -(cols / 2);
        for (int32_t j = 0; j < in_row; ++j, ++a) {
            if (static_cast<int32_t>(out.size()) >= n) return;
            float x;
            // The two cases keep each row centred. With offset 2, 3 columns give -2, 0, 2 on an
            // odd row and -1, 1 on an even one; 2 columns give -1, 1 and 0.
            if (cols % 2 == 1)
                x = offset * static_cast<float>(a) + (odd_row ? 0.0f : offset / 2);
            else
                x = offset + offset * static_cast<float>(a) - (odd_row ? offset / 2 : 0.0f);
            out.emplace_back(x, 0.0f, z);
        }
    }
}

void Run_Formation::StaggeredPlaces(int32_t n, std::vector<zg::Vec3>& out) {
    out.clear();
    if (n <= 0) return;
    if (n == 1) {
        _curCol = 1;
        out.emplace_back(0.0f, 0.0f, 0.0f);
        return;
    }
    if (n == 2) {
        _curCol = 2;
        out.emplace_back(-offset / 2, 0.0f, 0.0f);
        out.emplace_back(offset / 2, 0.0f, 0.0f);
        return;
    }
    if (n <= 4) {
        Stagger(3, 2, n, out);
        return;
    }
    // Picks a width whose three rows (3c - 2 places) hold n: for 8, c is 4 and there are 10
    // places. With maxCenter 7 the five-row block starts at 20 members, and members past its 32
    // places get no new place.
    int32_t c = n / 3 + 1;
    if (n % 3 == 2) ++c;
    if (c > maxCenter)
        Stagger(5, maxCenter, n, out);
    else
        Stagger(3, c, n, out);
}

void Run_Formation::RectanglePlaces(int32_t n, std::vector<zg::Vec3>& out) {
    out.clear();
    if (n <= 0) return;
    const int32_t c = std::min(n, kRectangleRow);
    // Half a spacing recentres an even row: 10 across run from -5.4 to 5.4. Five rows give at most
    // 50 places.
    const float x0 = c % 2 == 0 ? 0.6f : 0.0f;
    for (int32_t i = 0; i < kRectangleRows; ++i)
        for (int32_t j = 0; j < c; ++j) {
            if (static_cast<int32_t>(out.size()) >= n) return;
            out.emplace_back(x0 + kRectangleSpacingX * static_cast<float>(j - c / 2), 0.0f,
                             -kRectangleSpacingZ * static_cast<float>(i));
        }
}

void Run_Formation::SetFormation(const std::vector<zg::Ref<Run_Ally>>& list) {
    _list = list;
    StaggeredPlaces(static_cast<int32_t>(list.size()), places_);
    for (size_t i = 0; i < places_.size() && i < list.size(); ++i)
        if (Run_Ally* a = list[i].get()) a->SetMove(places_[i]);
}

void Run_Formation::FormationRectangle(const std::vector<zg::Ref<Run_Ally>>& list) {
    _list = list;
    RectanglePlaces(static_cast<int32_t>(list.size()), places_);
    for (size_t i = 0; i < places_.size() && i < list.size(); ++i)
        if (Run_Ally* a = list[i].get()) a->SetMove(places_[i]);
}

void Run_Formation::SortFormation() {
    std::vector<zg::Ref<Run_Ally>> children;
    // Works from the child objects instead of _list, and sets their positions directly without
    // SetMove.
    for (size_t i = 0; i < game_object().child_count(); ++i)
        if (Run_Ally* a = game_object().child(i)->get_component<Run_Ally>()) children.emplace_back(a);
    StaggeredPlaces(static_cast<int32_t>(children.size()), places_);
    for (size_t i = 0; i < places_.size(); ++i) children[i]->transform().set_local_position(places_[i]);
}
