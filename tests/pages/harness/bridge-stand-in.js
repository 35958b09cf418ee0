// Stand-in for the shell's page bridge: the same global `window.__BREVANTEL__`
// with the same shape, injected before the page's scripts. Every call goes to
// this Node side, which records it and answers as the shell would. Records
// live here, so they survive page navigation (login page -> game page).

const DEFAULT_PRINT_OUTPUT = "Child process output: printed\n";

// Runs in the page before any of its scripts.
function installBridge() {
  const call = (payload) =>
    window.__brevantelBridgeCall(payload).then((reply) => (reply.ok ? reply.value : Promise.reject(reply.error)));
  // The shell's bridge carries JSON only: serialise as it would.
  const asJson = (value) => (value === undefined ? {} : JSON.parse(JSON.stringify(value)));
  const dialog = (kind) => (message, options) =>
    call({ kind: "dialog", dialog: kind, message: String(message), options: options === undefined ? null : asJson(options) });
  const bridge = {
    core: { invoke: (name, args) => call({ kind: "invoke", name: String(name), args: asJson(args) }) },
    dialog: { confirm: dialog("confirm"), ask: dialog("ask"), message: dialog("message") },
    app: {
      getVersion: () => call({ kind: "app", name: "getVersion" }),
      getName: () => call({ kind: "app", name: "getName" }),
    },
  };
  Object.defineProperty(window, "__BREVANTEL__", { value: Object.freeze(bridge), enumerable: true });
}

export class BridgeStandIn {
  // passwords: the remembered password ({ password } or null at start);
  // print: { resolve: text } | { reject: text } | (args) => either;
  // confirm: what confirm/ask answer; version: what getVersion gives, or
  // { reject: text }; fail: { commandName: error text } rejects those
  // commands; commandDelayMs: how long every command takes to answer.
  constructor({
    password = null,
    print = { resolve: DEFAULT_PRINT_OUTPUT },
    confirm = true,
    version = "1.3.6",
    fail = {},
    commandDelayMs = 0,
  } = {}) {
    this.password = password;
    this.fail = fail;
    this.commandDelayMs = commandDelayMs;
    this.print = print;
    this.confirmAnswer = confirm;
    this.version = version;
    this.invokes = [];
    this.dialogs = [];
    this.appCalls = [];
  }

  static get pageScript() {
    return `(${installBridge.toString()})();`;
  }

  // Install before the first page of a browser context opens.
  async install(context) {
    await context.exposeBinding("__brevantelBridgeCall", (_source, payload) => this.#answer(payload));
    await context.addInitScript({ content: BridgeStandIn.pageScript });
  }

  setPrintOutcome(outcome) {
    this.print = outcome;
  }

  invokesOf(name) {
    return this.invokes.filter((c) => c.name === name).map((c) => c.args);
  }

  #answer(payload) {
    if (payload.kind === "dialog") {
      this.dialogs.push({ dialog: payload.dialog, message: payload.message, options: payload.options });
      return { ok: true, value: payload.dialog === "message" ? null : this.confirmAnswer };
    }
    if (payload.kind === "app") {
      this.appCalls.push(payload.name);
      if (payload.name !== "getVersion") return { ok: true, value: "brevantel" };
      return this.version !== null && typeof this.version === "object" ? { ok: false, error: this.version.reject } : { ok: true, value: this.version };
    }
    this.invokes.push({ name: payload.name, args: payload.args, at: Date.now() });
    return this.#delayed(() => (payload.name in this.fail ? { ok: false, error: this.fail[payload.name] } : this.#command(payload.name, payload.args)));
  }

  async #delayed(answer) {
    if (this.commandDelayMs > 0) await new Promise((r) => setTimeout(r, this.commandDelayMs));
    return answer();
  }

  #command(name, args) {
    switch (name) {
      case "minimize_window":
      case "close_window":
        return { ok: true, value: null };
      case "greet":
        return { ok: true, value: `Hello, ${args.name}!` };
      case "remember_password":
        if (typeof args.password !== "string") {
          return { ok: false, error: "invalid args `password` for command `remember_password`: expected a string" };
        }
        this.password = args.password;
        return { ok: true, value: null };
      case "recall_password":
        return { ok: true, value: this.password };
      case "forget_password":
        this.password = null;
        return { ok: true, value: null };
      case "print_recipt": {
        const outcome = typeof this.print === "function" ? this.print(args) : this.print;
        return "reject" in outcome ? { ok: false, error: outcome.reject } : { ok: true, value: outcome.resolve };
      }
      default:
        return { ok: false, error: `Command ${name} not found` };
    }
  }
}
