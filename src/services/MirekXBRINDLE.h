#pragma once
// The in-house analytics wrapper. The game reports level results and resource flows to it, but
// it has no back end: every call is deliberately empty.
#include <cstdint>
#include <string_view>

enum class LevelStatus { Fail = 0, Pass = 1 };
enum class FlowType { Sink = 0, Source = 1 };

class MirekXBRINDLE {
public:
    static MirekXBRINDLE& Instance() {
        static MirekXBRINDLE wrapper;
        return wrapper;
    }

    void LogLevel(int32_t /*level*/, int32_t /*duration*/, LevelStatus /*levelStatus*/) {}
    void LogSession(int32_t /*sessionTime*/, std::string_view /*gameName*/) {}
    void LogAds(int32_t /*maxPassedLevel*/, std::string_view /*type*/, std::string_view /*adWhere*/) {}
    void LogResource(int32_t /*maxPassedLevel*/, FlowType /*flowType*/, std::string_view /*itemType*/,
                     std::string_view /*itemId*/, std::string_view /*currency*/, int64_t /*amount*/) {}

private:
    MirekXBRINDLE() = default;
};
