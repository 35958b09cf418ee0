// Runs the demo game server on the address the pages are built against
// (127.0.0.1:3000), one fresh server per test, and speaks its control
// interface. With a state file it can be stopped and started again with its
// books kept, as a real server restart would.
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

async function spawnServer(stateFile) {
    // A server left by an earlier test may still be going away; anything else
    // on the port is a clear failure rather than a test against a stranger.
    await waitFor(async () => !(await answersAtAll()), { timeoutMs: 5000, what: "port 3000 to be free" });
    const args = [serverScript, "--port", "3000", ...(stateFile ? ["--state-file", stateFile] : [])];
    // The server ends with the test file that started it, also when the file
    // is stopped at its time limit: the next file needs the port.
    const child = spawn("setpriv", ["--pdeathsig", "SIGTERM", process.execPath, ...args], { stdio: ["ignore", "pipe", "pipe"] });
    let output = "";
    child.stdout.on("data", (c) => { output += c; });
    child.stderr.on("data", (c) => { output += c; });
    // A server that exits ends the wait at once; a busy machine may take its time.
    await waitFor(() => output.includes("listening") || child.exitCode !== null, { timeoutMs: 60000, what: "the demo server" });
    if (child.exitCode !== null) {
        throw new Error(`demo server did not start: ${output}`);
    }
    return child;
}

async function stopChild(child) {
    if (child.exitCode === null && child.signalCode === null) {
        const exited = new Promise((r) => child.once("exit", r));
        child.kill("SIGTERM");
        await exited;
    }
}

export async function startDemoServer({ stateFile = null } = {}) {
    let child = await spawnServer(stateFile);
    return {
        async control(method, path, body) {
            const call = () => fetch(`${GAME_SERVER}/__control/${path}`, {
                method,
                headers: { "content-type": "application/json" },
                body: body === undefined ? undefined : JSON.stringify(body),
            });
            // A kept-alive connection the server closed while idle fails
            // before the server read anything: the call is made once more.
            const response = await call().catch((error) => {
                if (error?.cause?.code !== "UND_ERR_SOCKET") throw error;
                return call();
            });
            const text = await response.text();
            if (!response.ok) {
                throw new Error(`control ${method} ${path}: ${response.status} ${text}`);
            }
            return text ? JSON.parse(text) : null;
        },
        // Stops the server, keeps it down for `downMs`, and starts it again
        // (from its state file, when it has one).
        async restart(downMs = 0) {
            await stopChild(child);
            await new Promise((r) => setTimeout(r, downMs));
            child = await spawnServer(stateFile);
        },
        async stop() {
            await stopChild(child);
        },
    };
}
