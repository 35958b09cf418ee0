// Runs the demo game server on the address the pages are built against
// (127.0.0.1:3000), one fresh server per test, and speaks its control
// interface.
import { spawn } from "node:child_process";
import { waitFor } from "./webdriver.js";

const serverScript = new URL("../../demo-server/server.js", import.meta.url).pathname;
export const GAME_SERVER = "http://127.0.0.1:3000";

async function answersAtAll() {
    try {
        await fetch(`${GAME_SERVER}/`, { signal: AbortSignal.timeout(500) });
        return true;
    } catch {
        return false;
    }
}

export async function startDemoServer() {
    // A server left by an earlier test may still be going away; anything else
    // on the port is a clear failure rather than a test against a stranger.
    await waitFor(async () => !(await answersAtAll()), { timeoutMs: 5000, what: "port 3000 to be free" });
    const child = spawn(process.execPath, [serverScript, "--port", "3000"], { stdio: ["ignore", "pipe", "pipe"] });
    let output = "";
    child.stdout.on("data", (c) => { output += c; });
    child.stderr.on("data", (c) => { output += c; });
    await waitFor(() => output.includes("listening") || child.exitCode !== null, { what: "the demo server" });
    if (child.exitCode !== null) {
        throw new Error(`demo server did not start: ${output}`);
    }
    return {
        async control(method, path, body) {
            const response = await fetch(`${GAME_SERVER}/__control/${path}`, {
                method,
                headers: { "content-type": "application/json" },
                body: body === undefined ? undefined : JSON.stringify(body),
            });
            const text = await response.text();
            if (!response.ok) {
                throw new Error(`control ${method} ${path}: ${response.status} ${text}`);
            }
            return text ? JSON.parse(text) : null;
        },
        async stop() {
            if (child.exitCode === null) {
                child.kill("SIGTERM");
                await new Promise((r) => child.once("exit", r));
            }
        },
    };
}
