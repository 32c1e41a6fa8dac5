#pragma once
// A subscriber's handler, named in its class's table (no run-time reflection):
//
//   std::span<const EventHandler> event_handlers() const override {
//       static const EventHandler table[] = {
//           EventHandler::of<&SceneData::LoadScene>(EventKey::LoadScene),
//       };
//       return table;
//   }
//
// A handler takes its parameters from the pushed values in order and must match them exactly
// (count and kinds); a handler taking EventArgs receives the whole list. A class that adds
// handlers to an inherited table lists the inherited entries in its own table too.
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "framework/EventKey.h"
#include "platform/object.h"

class EventSubscriber;

// What a handler reports: empty when it ran, otherwise why it could not.
using EventError = std::optional<std::string>;

struct EventHandler {
    using Thunk = EventError (*)(EventSubscriber& self, EventArgs args);

    EventKey key = EventKey::AssignPlayer;
    // Also the handler's identity: one thunk per (class, operation).
    Thunk thunk = nullptr;

    template <auto Method>
    static constexpr EventHandler of(EventKey key = EventKey::AssignPlayer);
};

// Every subscriber derives from this, so one table entry can reach its concrete class.
class EventSubscriber {
public:
    virtual ~EventSubscriber() = default;
    // The class's handler table (empty by default).
    virtual std::span<const EventHandler> event_handlers() const { return {}; }
};

namespace event_detail {

template <class M>
struct MethodTraits;
template <class C, class R, class... P>
struct MethodTraits<R (C::*)(P...)> {
    using Class = C;
    using Params = std::tuple<std::remove_cvref_t<P>...>;
};

template <class P>
inline constexpr bool kIsObjectPointer =
    std::is_pointer_v<P>&& std::is_base_of_v<zg::Object, std::remove_cv_t<std::remove_pointer_t<P>>>;

template <class P>
bool matches(const EventValue& v) {
    if constexpr (kIsObjectPointer<P>) {
        auto* o = std::get_if<zg::Object*>(&v);
        return o && (!*o || dynamic_cast<P>(*o));
    } else {
        return std::holds_alternative<P>(v);
    }
}

template <class P>
decltype(auto) get_arg(const EventValue& v) {
    if constexpr (kIsObjectPointer<P>) {
        zg::Object* o = std::get<zg::Object*>(v);
        return o ? dynamic_cast<P>(o) : P{nullptr};
    } else {
        return std::get<P>(v);  // a reference into the pushed list
    }
}

template <auto Method, class Params, size_t... I>
EventError call(EventSubscriber& self, EventArgs args, std::index_sequence<I...>) {
    using Class = typename MethodTraits<decltype(Method)>::Class;
    constexpr size_t n = sizeof...(I);
    if (args.size() != n)
        return "handler takes " + std::to_string(n) + " values, " + std::to_string(args.size()) + " pushed";
    if (!(matches<std::tuple_element_t<I, Params>>(args[I]) && ...))
        return std::string("pushed values do not match the handler's parameters");
    (static_cast<Class&>(self).*Method)(get_arg<std::tuple_element_t<I, Params>>(args[I])...);
    return std::nullopt;
}

template <auto Method>
EventError thunk(EventSubscriber& self, EventArgs args) {
    using Traits = MethodTraits<decltype(Method)>;
    using Params = typename Traits::Params;
    if constexpr (std::is_same_v<Params, std::tuple<EventArgs>>) {
        (static_cast<typename Traits::Class&>(self).*Method)(args);
        return std::nullopt;
    } else {
        return call<Method, Params>(self, args, std::make_index_sequence<std::tuple_size_v<Params>>{});
    }
}

}  // namespace event_detail

template <auto Method>
constexpr EventHandler EventHandler::of(EventKey key) {
    static_assert(std::is_base_of_v<EventSubscriber, typename event_detail::MethodTraits<decltype(Method)>::Class>,
                  "handlers belong to an EventBehaviour or EventClass subscriber");
    return EventHandler{key, &event_detail::thunk<Method>};
}
