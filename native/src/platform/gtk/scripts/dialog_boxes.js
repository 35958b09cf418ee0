// The page's own alert and confirm boxes become the shell's native boxes:
// alert returns at once, confirm returns a promise of the answer.
(function () {
    "use strict";
    const bridge = window.__BREVANTEL__;
    if (!bridge) {
        return;
    }
    window.alert = function (message) {
        bridge.core.invoke("plugin:dialog|message", { message: String(message) })
            .catch(function (error) { console.warn("alert box failed:", error); });
    };
    window.confirm = function (message) {
        return bridge.core.invoke("plugin:dialog|confirm", { message: String(message) });
    };
})();
