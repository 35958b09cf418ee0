// The pages' bridge to the shell: defines window.__BREVANTEL__ before any page
// script runs. The shell appends the call that supplies the per-start key and
// the name of WebKit's message handler.
(function (key, handlerName) {
    "use strict";
    if (window.__BREVANTEL__) {
        return;
    }

    const RETRY_MS = 50;
    const waiting = [];
    let retryTimer = null;

    function transport() {
        const handlers = window.webkit && window.webkit.messageHandlers;
        return handlers ? handlers[handlerName] : undefined;
    }

    // WebKit rejects with an Error whose message is the reply's text.
    function errorText(error) {
        return error !== null && typeof error === "object" && typeof error.message === "string"
            ? error.message : String(error);
    }

    // WebKit would silently lose a function or DOM node and never settle the
    // call, so arguments are turned into JSON text here, where failures show.
    function isByteBuffer(value) {
        return value instanceof ArrayBuffer || ArrayBuffer.isView(value);
    }

    function bytesOf(buffer) {
        return Array.from(buffer instanceof ArrayBuffer
            ? new Uint8Array(buffer)
            : new Uint8Array(buffer.buffer, buffer.byteOffset, buffer.byteLength));
    }

    // A plain array as the whole arguments travels as bytes, like a byte
    // buffer; an item that is no byte would be changed on the way, so refuse it.
    function bytesOfArray(list) {
        const bytes = [];
        for (let index = 0; index < list.length; index++) {
            const item = list[index];
            if (!Number.isInteger(item) || item < 0 || item > 255) {
                throw new TypeError("an array given as a command's arguments is sent as bytes, and item "
                    + index + " is not a whole number from 0 to 255");
            }
            bytes.push(item);
        }
        return bytes;
    }

    function isBytesPayload(args) {
        return isByteBuffer(args) || Array.isArray(args);
    }

    function encodeArgs(args) {
        if (args === undefined || args === null) {
            return "{}";
        }
        if (isByteBuffer(args)) {
            return JSON.stringify(bytesOf(args));
        }
        if (Array.isArray(args)) {
            return JSON.stringify(bytesOfArray(args));
        }
        return JSON.stringify(args, function (name, value) {
            if (typeof value === "function" || typeof value === "symbol") {
                return undefined;
            }
            if (typeof Node !== "undefined" && value instanceof Node) {
                return undefined;
            }
            if (isByteBuffer(value)) {
                return bytesOf(value);
            }
            return value;
        });
    }

    // Replies are JSON texts; a text that is not JSON reaches the page as is.
    function decodeReply(text) {
        if (typeof text !== "string") {
            return text;
        }
        try {
            return JSON.parse(text);
        } catch (notJson) {
            return text;
        }
    }

    function send(call) {
        const channel = transport();
        if (!channel) {
            return false;
        }
        let answer;
        try {
            // One text: WebKit carries a string far faster than an object.
            answer = channel.postMessage(
                key + (call.bytes ? "b" : "j") + call.cmd.length + ":" + call.cmd + call.args);
        } catch (error) {
            call.reject(errorText(error));
            return true;
        }
        Promise.resolve(answer).then(
            function (text) { call.resolve(decodeReply(text)); },
            function (error) { call.reject(decodeReply(errorText(error))); });
        return true;
    }

    function sendWaiting() {
        while (waiting.length && send(waiting[0])) {
            waiting.shift();
        }
        if (!waiting.length && retryTimer !== null) {
            clearInterval(retryTimer);
            retryTimer = null;
        }
    }

    function invoke(cmd, args) {
        return new Promise(function (resolve, reject) {
            let argsText;
            try {
                argsText = encodeArgs(args);
            } catch (error) {
                reject(errorText(error));
                return;
            }
            const call = {
                cmd: String(cmd), args: argsText, bytes: isBytesPayload(args), resolve: resolve, reject: reject,
            };
            // Keep calls in order: nothing overtakes a call that is waiting.
            if (waiting.length || !send(call)) {
                waiting.push(call);
                if (retryTimer === null) {
                    retryTimer = setInterval(sendWaiting, RETRY_MS);
                }
            }
        });
    }

    const bridge = {
        core: { invoke: invoke },
        app: {
            getVersion: function () { return invoke("plugin:app|version"); },
            getName: function () { return invoke("plugin:app|name"); },
        },
    };
    Object.defineProperty(window, "__BREVANTEL__", {
        value: bridge, writable: false, configurable: false, enumerable: true,
    });
})
