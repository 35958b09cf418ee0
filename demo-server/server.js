// Local demo game server for the Brevantel counter terminal.
//   node demo-server/server.js [--port N] [--token TEXT] [--state-file PATH]
// PORT and BREVANTEL_SOCKET_TOKEN in the environment set the same values.
// With a state file the server saves what it holds when it stops (SIGTERM,
// SIGINT) and starts from it again.
import { parseArgs } from "node:util";
import { createDemoServer } from "./lib/app.js";

const { values } = parseArgs({
  options: {
    port: { type: "string" },
    token: { type: "string" },
    "state-file": { type: "string" },
  },
});

const port = Number(values.port ?? process.env.PORT ?? 3000);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`demo server: invalid port ${values.port ?? process.env.PORT}`);
  process.exit(2);
}

try {
  const server = await createDemoServer({
    port,
    socketToken: values.token ?? process.env.BREVANTEL_SOCKET_TOKEN ?? "demo-token",
    stateFile: values["state-file"] ?? null,
  });
  console.log(`demo game server listening on ${server.url}`);
  const stop = () => server.close().then(() => process.exit(0));
  process.on("SIGINT", stop);
  process.on("SIGTERM", stop);
} catch (e) {
  console.error(`demo server: cannot start: ${e.message}`);
  process.exit(1);
}
