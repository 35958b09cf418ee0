/*
 * Turns a page call into a command request for the bridge. Arguments that fail to decode are
 * answered at once through the sink; otherwise the sink moves into the request's reply handle, and
 * the bridge answers through that.
 */
#include "brevantel/platform/gtk/bridge_dispatch.h"

#include <utility>

#include "bridge/command_bridge.h"
#include "bridge/payload_decoding.h"

namespace brevantel::platform::gtk {

PageCallHandler dispatch_to(bridge::CommandBridge& bridge) {
    return [&bridge](PageCall call, PageReplySink sink) {
        // Arguments over the depth limit, or not JSON at all, never become a
        // request: nothing copies or writes them.
        bridge::DecodedPayload payload = bridge::decode_payload(call.args_json, call.args_are_bytes);
        if (!payload.ok) {
            // The page expects JSON text for a rejection too, so the plain refusal is dumped as a
            // JSON string.
            sink({false, bridge::Json(payload.refusal).dump()});
            return;
        }
        bridge::CommandRequest request;
        request.args = std::move(payload.payload);
        request.name = std::move(call.name);
        request.page_url = std::move(call.page_url);
        // Copied here because the next line moves the same label away.
        request.window_label = call.window_label;
        request.webview_label = std::move(call.window_label);
        request.reply = bridge::ReplyHandle(
            [sink = std::move(sink)](bridge::CommandReply reply) { sink({reply.is_resolve(), reply.body()}); });
        bridge.dispatch(std::move(request));
    };
}

}  // namespace brevantel::platform::gtk
