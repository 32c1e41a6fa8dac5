// zorblin: see app/app.h and `zorblin --help`.
#include <iostream>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "app/leak_check.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return zg::run_zorblin(args, std::cin, std::cout, std::cerr);
}
