#include "brevantel/platform/gtk/bridge_dispatch.h"

#include <utility>

#include "bridge/command_bridge.h"

namespace brevantel::platform::gtk {
namespace {

// The page script sends byte buffers as arrays of numbers with a flag.
bridge::Payload payload_of(const PageCall& call) {
    auto args = bridge::Json::parse(call.args_json, nullptr, /*allow_exceptions=*/false);
    if (call.args_are_bytes && args.is_array()) {
        bridge::Bytes bytes;
        bytes.reserve(args.size());
        for (const auto& byte : args) {
            bytes.push_back(byte.is_number_unsigned() ? byte.get<std::uint8_t>() : 0);
        }
        return bytes;
    }
    return args;
}

}  // namespace

PageCallHandler dispatch_to(bridge::CommandBridge& bridge) {
    return [&bridge](PageCall call, PageReplySink sink) {
        bridge::CommandRequest request;
        request.args = payload_of(call);
        request.name = std::move(call.name);
        request.page_url = std::move(call.page_url);
        request.window_label = call.window_label;
        request.webview_label = std::move(call.window_label);
        request.reply = bridge::ReplyHandle(
            [sink = std::move(sink)](bridge::CommandReply reply) { sink({reply.is_resolve(), reply.body()}); });
        bridge.dispatch(std::move(request));
    };
}

}  // namespace brevantel::platform::gtk
