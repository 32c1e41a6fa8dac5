#pragma once
// The built-in automation commands, in groups. docs/automation.md describes each one.
namespace zg {

class CommandTable;

void add_frame_commands(CommandTable& table);    // advance, frames, state, help, quit
void add_pointer_commands(CommandTable& table);  // tap, press, move, release, joystick
void add_store_commands(CommandTable& table);    // get, set, del
void add_device_commands(CommandTable& table);   // clock, network, pause, quit-event
void add_ads_commands(CommandTable& table);      // ads
void add_view_commands(CommandTable& table);     // ui, screenshot
void add_battle_commands(CommandTable& table);   // drag

inline void add_standard_commands(CommandTable& table) {
    add_frame_commands(table);
    add_pointer_commands(table);
    add_store_commands(table);
    add_device_commands(table);
    add_ads_commands(table);
    add_view_commands(table);
    add_battle_commands(table);
}

}  // namespace zg
