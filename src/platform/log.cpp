#include "platform/log.h"

namespace zg {
namespace {
bool g_enabled = true;
LogSink g_sink = nullptr;
void* g_user = nullptr;
}  // namespace

void set_logging_enabled(bool enabled) { g_enabled = enabled; }
bool logging_enabled() { return g_enabled; }
void set_log_sink(LogSink sink, void* user) {
    g_sink = sink;
    g_user = user;
}

void log_message(LogLevel level, std::string_view text) {
    // Errors always reach the sink: switching the development log off must not hide failures.
    if (!g_enabled && level != LogLevel::Error) return;
    if (g_sink) {
        g_sink(level, text, g_user);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

}  // namespace zg
