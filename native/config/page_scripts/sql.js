// Page interface of the SQL service: one Database object per database URL.
(function (bridge) {
  if (!bridge) return;
  const invoke = (command, args) => bridge.core.invoke("plugin:sql|" + command, args);
  class Database {
    constructor(path) {
      this.path = path;
    }
    // Opens (and migrates) the database, e.g. "sqlite:mydatabase.db".
    static async load(path) {
      return new Database(await invoke("load", { db: path }));
    }
    // A handle without opening; the service opens it on first use.
    static get(path) {
      return new Database(path);
    }
    // Answers {rowsAffected, lastInsertId}; the service replies with the pair.
    async execute(query, values = []) {
      const reply = await invoke("execute", { db: this.path, query, values });
      const [rowsAffected, lastInsertId] = Array.isArray(reply) ? reply : [reply.rowsAffected, reply.lastInsertId];
      return { rowsAffected, lastInsertId };
    }
    select(query, values = []) {
      return invoke("select", { db: this.path, query, values });
    }
    close(db) {
      return invoke("close", { db: db === undefined ? this.path : db });
    }
  }
  Object.defineProperty(bridge, "sql", { value: Object.freeze({ Database }), enumerable: true });
})(window.__BREVANTEL__);
