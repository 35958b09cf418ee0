// Page interface of the shell service: opening documents and links, and
// running programs (which the pages are not granted).
(function (bridge) {
  if (!bridge) return;
  const invoke = (command, args) => bridge.core.invoke("plugin:shell|" + command, args);

  class EventEmitter {
    constructor() {
      this.listeners = new Map();
    }
    on(event, listener) {
      if (!this.listeners.has(event)) this.listeners.set(event, []);
      this.listeners.get(event).push(listener);
      return this;
    }
    once(event, listener) {
      const wrapper = (...args) => {
        this.off(event, wrapper);
        listener(...args);
      };
      return this.on(event, wrapper);
    }
    off(event, listener) {
      const list = this.listeners.get(event) || [];
      this.listeners.set(event, list.filter((l) => l !== listener));
      return this;
    }
    emit(event, ...args) {
      const list = this.listeners.get(event) || [];
      list.slice().forEach((listener) => listener(...args));
      return list.length > 0;
    }
  }

  class Child {
    constructor(pid) {
      this.pid = pid;
    }
    write(data) {
      const buffer = typeof data === "string" ? data : Array.from(data);
      return invoke("stdin_write", { pid: this.pid, buffer });
    }
    kill() {
      return invoke("kill", { cmd: "killChild", pid: this.pid });
    }
  }

  class Command extends EventEmitter {
    constructor(program, args = [], options = {}) {
      super();
      this.program = program;
      this.args = typeof args === "string" ? [args] : args;
      this.options = options;
      this.stdout = new EventEmitter();
      this.stderr = new EventEmitter();
    }
    static create(program, args, options) {
      return new Command(program, args, options);
    }
    // Runs the program to its end: {code, signal, stdout, stderr}.
    execute() {
      return invoke("execute", { program: this.program, args: this.args, options: this.options });
    }
    async spawn() {
      return new Child(await invoke("spawn", { program: this.program, args: this.args, options: this.options }));
    }
  }

  const shell = Object.freeze({
    open(path, openWith) {
      return invoke("open", { path, with: openWith });
    },
    Command,
    Child,
    EventEmitter,
  });
  Object.defineProperty(bridge, "shell", { value: shell, enumerable: true });
})(window.__BREVANTEL__);
