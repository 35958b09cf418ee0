/*
 * Writes reply values as JSON text and delivers the first answer to a request.
 */
#include "bridge/command_request.h"

namespace brevantel::bridge {

std::string CommandReply::body() const {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

ReplyHandle::ReplyHandle(ReplyCallback deliver)
    : state_(std::make_shared<State>()) {
    state_->deliver = std::move(deliver);
}

void ReplyHandle::send(CommandReply reply) const {
    // The atomic exchange lets just one of several answering threads through; a handle without
    // state drops the reply.
    if (!state_ || state_->used.exchange(true)) return;
    if (state_->deliver) state_->deliver(std::move(reply));
}

bool ReplyHandle::answered() const { return !state_ || state_->used.load(); }

}  // namespace brevantel::bridge
