// Shared by every page: the game server's base URL, the bindings to the
// desktop shell and the window buttons. Loaded after jQuery and after the
// window buttons' markup, before any script that calls the server or the shell.

// The build writes the server address here. Callers join paths as
// API_BASE + "/family/name", so any trailing slash of the setting is dropped.
const API_BASE = "__BREVANTEL_API_BASE__".replace(/\/+$/, "");

// The shell injects its bridge before any page script runs. A page opened in a
// plain browser has none: commands then reject with a clear text and the
// confirmation box falls back to the browser's own, so the page still loads.
const invoke = (function bindInvoke(bridge) {
  if (bridge && bridge.core && typeof bridge.core.invoke === "function") {
    return bridge.core.invoke.bind(bridge.core);
  }
  return function invokeWithoutShell(name) {
    return Promise.reject("the desktop shell is not available for command " + name);
  };
})(window.__BREVANTEL__);

// Replaces the page's built-in confirm for every later script of the page.
const confirm = (function bindConfirm(bridge, builtinConfirm) {
  if (bridge && bridge.dialog && typeof bridge.dialog.confirm === "function") {
    return bridge.dialog.confirm.bind(bridge.dialog);
  }
  return function confirmWithoutShell(message) {
    return Promise.resolve(builtinConfirm(String(message)));
  };
})(window.__BREVANTEL__, window.confirm.bind(window));

(function bindWindowButtons($) {
  // Only the buttons present now are bound; the reply is not needed, and a
  // failure can only happen while the program is closing.
  $(".minimize_window").on("click", function () {
    invoke("minimize_window").catch(function (error) {
      console.error("minimize_window failed:", error);
    });
  });

  // A game page's close icon (.close_window) is bound by the game page's own
  // script: it goes back to the login page once waiting bids are answered.

  // The web view's own menu never opens; elements' right-click handlers still run.
  document.addEventListener("contextmenu", function (event) {
    event.preventDefault();
  });
})(jQuery);
