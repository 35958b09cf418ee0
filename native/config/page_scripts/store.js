// Page interface of the key-value store service: stores are opened by path
// and addressed by the handle the service answers.
(function (bridge) {
  if (!bridge) return;
  const invoke = (command, args) => bridge.core.invoke("plugin:store|" + command, args);

  class Store {
    constructor(rid) {
      this.rid = rid;
      this.listeners = [];
    }
    // Change listeners hear the changes this page makes through the store.
    notify(key, value) {
      this.listeners.slice().forEach((listener) => listener(key, value));
    }
    async set(key, value) {
      await invoke("set", { rid: this.rid, key, value });
      this.notify(key, value);
    }
    async get(key) {
      const [value, exists] = await invoke("get", { rid: this.rid, key });
      return exists ? value : undefined;
    }
    has(key) {
      return invoke("has", { rid: this.rid, key });
    }
    async delete(key) {
      const deleted = await invoke("delete", { rid: this.rid, key });
      if (deleted) this.notify(key, undefined);
      return deleted;
    }
    async clear() {
      await invoke("clear", { rid: this.rid });
      this.notify(null, undefined);
    }
    async reset() {
      await invoke("reset", { rid: this.rid });
      this.notify(null, undefined);
    }
    keys() {
      return invoke("keys", { rid: this.rid });
    }
    values() {
      return invoke("values", { rid: this.rid });
    }
    entries() {
      return invoke("entries", { rid: this.rid });
    }
    length() {
      return invoke("length", { rid: this.rid });
    }
    reload() {
      return invoke("reload", { rid: this.rid });
    }
    save() {
      return invoke("save", { rid: this.rid });
    }
    async onKeyChange(key, callback) {
      return this.onChange((changed, value) => {
        if (changed === key || changed === null) callback(value);
      });
    }
    async onChange(callback) {
      this.listeners.push(callback);
      return () => {
        this.listeners = this.listeners.filter((l) => l !== callback);
      };
    }
    close() {
      return bridge.core.invoke("plugin:resources|close", { rid: this.rid });
    }
  }

  async function load(path, options) {
    return new Store(await invoke("load", { path, options }));
  }
  async function getStore(path) {
    const rid = await invoke("get_store", { path });
    return rid === null || rid === undefined ? undefined : new Store(rid);
  }

  // Opens its store at the first call that needs it.
  class LazyStore {
    constructor(path, options) {
      this.path = path;
      this.options = options;
      this.opened = null;
    }
    store() {
      if (!this.opened) this.opened = load(this.path, this.options);
      return this.opened;
    }
    async init() {
      await this.store();
    }
  }
  for (const method of Object.getOwnPropertyNames(Store.prototype)) {
    if (method === "constructor" || method === "notify") continue;
    LazyStore.prototype[method] = async function (...args) {
      return (await this.store())[method](...args);
    };
  }

  Object.defineProperty(bridge, "store", {
    value: Object.freeze({ load, getStore, Store, LazyStore }),
    enumerable: true,
  });
})(window.__BREVANTEL__);
