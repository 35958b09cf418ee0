// Page interface of the dialog service: message boxes and file pickers.
(function (bridge) {
  if (!bridge) return;
  const invoke = (command, args) => bridge.core.invoke("plugin:dialog|" + command, args);
  // The second argument is a title text or {title, kind, okLabel, cancelLabel}.
  const boxOptions = (options) => (typeof options === "string" ? { title: options } : options || {});
  const question = (command) => (message, options) => {
    const o = boxOptions(options);
    return invoke(command, {
      message: String(message),
      title: o.title,
      kind: o.kind,
      okLabel: o.okLabel,
      cancelLabel: o.cancelLabel,
    });
  };
  const dialog = Object.freeze({
    ask: question("ask"),
    confirm: question("confirm"),
    message(message, options) {
      const o = boxOptions(options);
      return invoke("message", { message: String(message), title: o.title, kind: o.kind, okLabel: o.okLabel });
    },
    open(options = {}) {
      return invoke("open", { options: Object.freeze(options) });
    },
    save(options = {}) {
      return invoke("save", { options: Object.freeze(options) });
    },
  });
  Object.defineProperty(bridge, "dialog", { value: dialog, enumerable: true });
})(window.__BREVANTEL__);
