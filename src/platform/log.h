#pragma once
// Development log. Release builds of the game switch it off at start-up.
#include <cstdio>
#include <string_view>

namespace zg {

enum class LogLevel { Info, Warning, Error };

void log_message(LogLevel level, std::string_view text);
void set_logging_enabled(bool enabled);
bool logging_enabled();
// Where log lines go; standard error by default. Tests point it at a buffer.
using LogSink = void (*)(LogLevel, std::string_view, void* user);
void set_log_sink(LogSink sink, void* user);

inline void log_info(std::string_view text) { log_message(LogLevel::Info, text); }
inline void log_warning(std::string_view text) { log_message(LogLevel::Warning, text); }
inline void log_error(std::string_view text) { log_message(LogLevel::Error, text); }

}  // namespace zg
