// The services' page scripts in a bare page context: what each page
// interface sends over the bridge, and that a page without the bridge global
// is left alone.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import vm from "node:vm";

const services = ["dialog", "fs", "shell", "sql", "store"];
const source = (service) => readFileSync(new URL(`../page_scripts/${service}.js`, import.meta.url), "utf8");

// A page with the bridge global whose invoke records each call and answers
// from `replies` (by full command name).
function pageWithBridge(replies = {}) {
  const calls = [];
  const bridge = {
    core: {
      invoke(name, args) {
        calls.push({ name, args: JSON.parse(JSON.stringify(args ?? {})) });
        const reply = replies[name];
        return Promise.resolve(typeof reply === "function" ? reply(args) : reply);
      },
    },
  };
  const context = vm.createContext({ window: { __BREVANTEL__: bridge } });
  for (const service of services) vm.runInContext(source(service), context);
  return { bridge, calls };
}

test("each script defines its service as a read-only property of the bridge", () => {
  const { bridge } = pageWithBridge();
  for (const service of services) {
    const descriptor = Object.getOwnPropertyDescriptor(bridge, service);
    assert.ok(descriptor, service);
    assert.equal(descriptor.writable, false, service);
    assert.equal(descriptor.configurable, false, service);
    assert.throws(() => {
      bridge[service] = "replaced";
    }, TypeError);
  }
});

test("a page without the bridge global is not touched", () => {
  for (const service of services) {
    const context = vm.createContext({ window: {} });
    vm.runInContext(source(service), context);
    assert.deepEqual(Object.keys(context.window), [], service);
  }
});

test("each script is a single statement", () => {
  for (const service of services) {
    const withoutComments = source(service).replace(/^\s*\/\/.*$/gm, "").trim();
    assert.match(withoutComments, /^\(function \(bridge\) \{[\s\S]*\}\)\(window\.__BREVANTEL__\);$/, service);
  }
});

test("dialog boxes send the message with title, kind and button labels", async () => {
  const { bridge, calls } = pageWithBridge({ "plugin:dialog|confirm": true });
  const answer = await bridge.dialog.confirm("Print receipt error: no printer", { title: "Print", kind: "warning" });
  assert.equal(answer, true);
  await bridge.dialog.ask("Sure?", "Question");
  await bridge.dialog.message(42, { title: "T", kind: "info", okLabel: "Fine" });
  await bridge.dialog.confirm("Go on?", { okLabel: "Yes", cancelLabel: "No" });
  assert.deepEqual(calls, [
    { name: "plugin:dialog|confirm", args: { message: "Print receipt error: no printer", title: "Print", kind: "warning" } },
    { name: "plugin:dialog|ask", args: { message: "Sure?", title: "Question" } },
    { name: "plugin:dialog|message", args: { message: "42", title: "T", kind: "info", okLabel: "Fine" } },
    { name: "plugin:dialog|confirm", args: { message: "Go on?", okLabel: "Yes", cancelLabel: "No" } },
  ]);
});

test("dialog file pickers freeze and send their options", async () => {
  const { bridge, calls } = pageWithBridge();
  const options = { multiple: true };
  await bridge.dialog.open(options);
  await bridge.dialog.save();
  assert.ok(Object.isFrozen(options));
  assert.deepEqual(calls.map((c) => [c.name, c.args]), [
    ["plugin:dialog|open", { options: { multiple: true } }],
    ["plugin:dialog|save", { options: {} }],
  ]);
});

test("a rejected command rejects the page's promise with the bridge's text", async () => {
  const bridge = {
    core: { invoke: (name) => Promise.reject(new Error(`Command ${name} not allowed by ACL`)) },
  };
  const context = vm.createContext({ window: { __BREVANTEL__: bridge } });
  vm.runInContext(source("shell"), context);
  await assert.rejects(bridge.shell.Command.create("ls").execute(), /Command plugin:shell\|execute not allowed by ACL/);
});

test("sql sends db, query and values", async () => {
  const { bridge, calls } = pageWithBridge({
    "plugin:sql|load": "sqlite:mydatabase.db",
    "plugin:sql|execute": [1, 7],
    "plugin:sql|select": [{ id: 7 }],
  });
  const db = await bridge.sql.Database.load("sqlite:mydatabase.db");
  // Objects made inside the page context carry its prototypes: compare as JSON.
  const result = await db.execute("INSERT INTO t VALUES ($1)", ["a"]);
  assert.deepEqual(JSON.parse(JSON.stringify(result)), { rowsAffected: 1, lastInsertId: 7 });
  assert.deepEqual(await db.select("SELECT id FROM t"), [{ id: 7 }]);
  await db.close();
  assert.deepEqual(calls, [
    { name: "plugin:sql|load", args: { db: "sqlite:mydatabase.db" } },
    { name: "plugin:sql|execute", args: { db: "sqlite:mydatabase.db", query: "INSERT INTO t VALUES ($1)", values: ["a"] } },
    { name: "plugin:sql|select", args: { db: "sqlite:mydatabase.db", query: "SELECT id FROM t", values: [] } },
    { name: "plugin:sql|close", args: { db: "sqlite:mydatabase.db" } },
  ]);
});

test("shell open sends the path and the program to open it with", async () => {
  const { bridge, calls } = pageWithBridge();
  await bridge.shell.open("https://example.test/", "firefox");
  assert.deepEqual(calls, [{ name: "plugin:shell|open", args: { path: "https://example.test/", with: "firefox" } }]);
});

test("fs functions send the commands their names stand for", async () => {
  const { bridge, calls } = pageWithBridge({ "plugin:fs|open": 5, "plugin:fs|watch": 9 });
  const fs = bridge.fs;
  await fs.exists("a.txt", { baseDir: fs.BaseDirectory.Desktop });
  await fs.copyFile("a", "b");
  await fs.rename("a", "b");
  await fs.writeTextFile("a", "text");
  await fs.writeFile("a", new Uint8Array([1, 2]));
  await fs.readDir("d");
  const file = await fs.open("a");
  await file.seek(3, fs.SeekMode.Start);
  await file.stat();
  await file.truncate(0);
  await file.close();
  const stop = await fs.watch("d");
  await stop();
  assert.deepEqual(calls.map((c) => c.name), [
    "plugin:fs|exists", "plugin:fs|copy_file", "plugin:fs|rename", "plugin:fs|write_text_file",
    "plugin:fs|write_file", "plugin:fs|read_dir", "plugin:fs|open", "plugin:fs|seek", "plugin:fs|fstat",
    "plugin:fs|ftruncate", "plugin:resources|close", "plugin:fs|watch", "plugin:fs|unwatch",
  ]);
  assert.deepEqual(calls[0].args, { path: "a.txt", options: { baseDir: fs.BaseDirectory.Desktop } });
  assert.deepEqual(calls[1].args, { fromPath: "a", toPath: "b" });
  assert.deepEqual(calls[4].args, { path: "a", data: [1, 2] });
  assert.deepEqual(calls[7].args, { rid: 5, offset: 3, whence: 0 });
  assert.deepEqual(calls[11].args, { paths: ["d"], options: { delayMs: 2000 } });
  assert.deepEqual(calls[12].args, { rid: 9 });
});

test("store methods address the store by its handle", async () => {
  const { bridge, calls } = pageWithBridge({
    "plugin:store|load": 3,
    "plugin:store|get": (args) => (args.key === "k" ? ["v", true] : [null, false]),
  });
  const store = await bridge.store.load("settings.json");
  const changes = [];
  await store.onKeyChange("k", (value) => changes.push(value));
  await store.set("k", "v");
  assert.equal(await store.get("k"), "v");
  assert.equal(await store.get("missing"), undefined);
  await store.save();
  assert.deepEqual(changes, ["v"]);
  assert.deepEqual(calls.map((c) => [c.name, c.args]), [
    ["plugin:store|load", { path: "settings.json" }],
    ["plugin:store|set", { rid: 3, key: "k", value: "v" }],
    ["plugin:store|get", { rid: 3, key: "k" }],
    ["plugin:store|get", { rid: 3, key: "missing" }],
    ["plugin:store|save", { rid: 3 }],
  ]);
});

test("a lazy store loads once, at its first use", async () => {
  const { bridge, calls } = pageWithBridge({ "plugin:store|load": 4, "plugin:store|keys": ["a"] });
  const lazy = new bridge.store.LazyStore("lazy.json");
  assert.equal(calls.length, 0);
  assert.deepEqual(await lazy.keys(), ["a"]);
  await lazy.length();
  assert.deepEqual(calls.map((c) => c.name), ["plugin:store|load", "plugin:store|keys", "plugin:store|length"]);
});
