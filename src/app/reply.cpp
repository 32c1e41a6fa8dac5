/*
 * Builds the two basic replies and turns any reply into text.
 */
#include "app/reply.h"

namespace zg {

Reply ok_reply() {
    Reply r = Reply::object();
    r["ok"] = true;
    return r;
}

Reply error_reply(std::string_view message) {
    Reply r = Reply::object();
    r["ok"] = false;
    r["error"] = message;
    return r;
}

// An indent of -1 gives the compact form; line breaks inside strings are escaped.
std::string write_reply(const Reply& reply) { return reply.dump(-1, ' ', false, Reply::error_handler_t::replace); }

}  // namespace zg
