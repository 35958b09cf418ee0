// Starts the test build of the program under the WebDriver, one program per
// test, each with a data folder of its own unless a test shares one.
import { existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Session, waitFor } from "./webdriver.js";

const wrapper = new URL("./run-program.sh", import.meta.url).pathname;

export const LOCAL_ORIGIN = "app://localhost";

export function newDataHome() {
    return mkdtempSync(join(tmpdir(), "brevantel-data-"));
}

// The end of the program's standard error shown in a failure.
const STDERR_SHOWN = 4000;

function readIfThere(path) {
    return existsSync(path) ? readFileSync(path, "utf8") : "";
}

// Why the program in `dir` is gone (its exit code and standard error), or null.
function programGone(dir) {
    const code = readIfThere(join(dir, "exit-code")).trim();
    if (!code) return null;
    return `the program exited with code ${code}; its standard error:\n${readIfThere(join(dir, "stderr.txt")).slice(-STDERR_SHOWN)}`;
}

export async function startProgram({ dataHome = newDataHome(), env = {} } = {}) {
    const dir = mkdtempSync(join(tmpdir(), "brevantel-run-"));
    const session = await Session.start({
        binary: wrapper,
        env: { ...process.env, ...env, BREVANTEL_E2E_DIR: dir, XDG_DATA_HOME: dataHome },
        programGone: () => programGone(dir),
    });
    const program = {
        session,
        dataHome,
        exitCodeFile: join(dir, "exit-code"),
        dir,
        stderr: () => readIfThere(join(dir, "stderr.txt")),
        // The program's standard output: progress lines of the receipt calls.
        stdout: () => readIfThere(join(dir, "stdout.txt")),
        pid: () => Number(readFileSync(join(dir, "pid"), "utf8")),
        exited: () => existsSync(program.exitCodeFile),
        async exitCode(timeoutMs = 10000) {
            await waitFor(() => program.exited(), { timeoutMs, what: "the program to exit" });
            return Number(readFileSync(program.exitCodeFile, "utf8").trim());
        },
        // Waits until the first page has loaded; a program that exits ends
        // the wait at once, so a busy machine may take its time.
        async loaded() {
            await session.waitInPage("return document.readyState === 'complete';", { timeoutMs: 60000, what: "the first page" });
        },
        async stop() {
            await session.end();
            // A program whose page process crashed may no longer be the
            // driver's: its stop signal ends it.
            if (existsSync(join(dir, "pid")) && !program.exited()) {
                try {
                    process.kill(program.pid(), "SIGTERM");
                } catch {
                    // already gone
                }
                await waitFor(() => program.exited(), { timeoutMs: 10000, what: "the program to end" }).catch(() => {});
            }
        },
    };
    return program;
}

// One bridge call from the page: {ok, value} or {ok: false, error}.
export function invokeFromPage(program, name, args) {
    return program.session.executeAsync(
        "return window.__BREVANTEL__.core.invoke(arguments[0], arguments[1]);", [name, args ?? {}]);
}

export function saveArtifact(name, bytes) {
    const folder = process.env.BREVANTEL_E2E_ARTIFACTS || "test-artifacts";
    mkdirSync(folder, { recursive: true });
    writeFileSync(join(folder, name), bytes);
}
