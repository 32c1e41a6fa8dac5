// zorblin: see app/app.h and `zorblin --help`.
#include <iostream>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "app/leak_check.h"
#include "render/audio/audio_mixer_backend.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // The game ends with this process, so the exit does not wait for SDL's audio driver to stop.
    zg::leave_audio_driver_to_process_exit();
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return zg::run_zorblin(args, std::cin, std::cout, std::cerr);
}
