#pragma once
// Whether the window has nowhere to open: on a desktop, when no display is named.
namespace zg {

bool no_display_named();

}  // namespace zg
