// Starts the test-only store server (tests/store_server), which answers every
// GET from the packed asset store linked into it.
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const REPO = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");

export function storeServerBinary() {
  const buildDir = path.resolve(REPO, process.env.BREVANTEL_BUILD_DIR ?? "build");
  return path.join(buildDir, "tests/store_server/brevantel_store_server");
}

export async function startStoreServer() {
  const binary = storeServerBinary();
  if (!existsSync(binary)) {
    throw new Error(`store server not built: ${binary} (run scripts/build.sh)`);
  }
  const child = spawn(binary, ["--port", "0"], { stdio: ["ignore", "pipe", "inherit"] });
  const url = await new Promise((resolve, reject) => {
    let out = "";
    child.stdout.on("data", (chunk) => {
      out += chunk;
      const match = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(out);
      if (match) resolve(match[1]);
    });
    child.once("exit", (code) => reject(new Error(`store server ended with ${code} before listening`)));
    child.once("error", reject);
  });
  return {
    url,
    stop: () =>
      new Promise((resolve) => {
        if (child.exitCode !== null) return resolve();
        child.once("exit", () => resolve());
        child.kill("SIGTERM");
      }),
  };
}
