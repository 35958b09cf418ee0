// A small WebDriver client for WebKit's WebKitWebDriver: one driver process
// and one program per session, spoken to over plain HTTP. A driver whose
// program has exited leaves commands unanswered: every command is bounded and
// ends at once, with the reason, when the driver or the program is gone.
import { spawn } from "node:child_process";
import { createServer } from "node:net";

async function freePort() {
    return new Promise((resolve, reject) => {
        const server = createServer();
        server.unref();
        server.on("error", reject);
        server.listen(0, "127.0.0.1", () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

// Longest wait for one command's answer (a page script may run for a while).
const COMMAND_LIMIT_MS = 60000;
// How often a pending command looks whether its driver and program still run.
const LIVENESS_STEP_MS = 100;

async function waitFor(check, { timeoutMs = 15000, stepMs = 50, what = "condition" } = {}) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
        const value = await check();
        if (value) {
            return value;
        }
        if (Date.now() > deadline) {
            throw new Error(`timed out waiting for ${what}`);
        }
        await new Promise((r) => setTimeout(r, stepMs));
    }
}

export class Session {
    // binary: the program (or a wrapper) the driver starts; env: its environment;
    // programGone: answers why the program is no longer there (its exit code
    // and standard error), or nothing while it runs.
    static async start({ binary, args = [], env, programGone = () => null }) {
        const port = await freePort();
        // The driver ends with the test file, also one stopped at its time limit.
        const driver = spawn("setpriv", ["--pdeathsig", "SIGTERM", "WebKitWebDriver", `--port=${port}`], {
            env, stdio: ["ignore", "ignore", "pipe"],
        });
        let driverErrors = "";
        driver.stderr.on("data", (chunk) => { driverErrors += chunk; });
        const base = `http://127.0.0.1:${port}`;
        const session = new Session(base, driver, () => driverErrors, programGone);
        try {
            await waitFor(async () => {
                session.throwIfGone("the WebDriver to listen");
                try {
                    return (await fetch(`${base}/status`)).ok;
                } catch {
                    return false;
                }
            }, { what: "the WebDriver to listen" });
            const created = await session.command("POST", "/session", {
                capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary, args } } },
            });
            session.id = created.sessionId;
        } catch (error) {
            await session.end();
            throw error;
        }
        return session;
    }

    constructor(base, driver, driverErrors, programGone = () => null) {
        this.base = base;
        this.driver = driver;
        this.driverErrors = driverErrors;
        this.programGone = programGone;
        this.id = null;
    }

    // Why the session can no longer answer, or null.
    gone() {
        if (this.driver.exitCode !== null || this.driver.signalCode !== null) {
            return `the WebDriver exited (${this.driver.exitCode ?? this.driver.signalCode})\n${this.driverErrors()}`;
        }
        return this.programGone();
    }

    throwIfGone(waitingFor) {
        const reason = this.gone();
        if (reason) throw new Error(`${reason}\n(while waiting for ${waitingFor})`);
    }

    async command(method, path, body) {
        const url = this.id && path !== "/session" ? `${this.base}/session/${this.id}${path}` : `${this.base}${path}`;
        const what = `WebDriver ${method} ${path}`;
        this.throwIfGone(what);
        const abort = new AbortController();
        const limit = setTimeout(() => abort.abort(new Error(`${what}: no answer within ${COMMAND_LIMIT_MS / 1000} s`)),
            COMMAND_LIMIT_MS);
        const watch = setInterval(() => {
            const reason = this.gone();
            if (reason) abort.abort(new Error(`${reason}\n(while waiting for ${what})`));
        }, LIVENESS_STEP_MS);
        let response;
        let text;
        try {
            response = await fetch(url, {
                method,
                signal: abort.signal,
                headers: { "content-type": "application/json" },
                body: body === undefined ? undefined : JSON.stringify(body),
            });
            // The driver answers some commands that navigate (a click on a
            // link or a login button) with an empty body.
            text = await response.text();
        } catch (error) {
            throw abort.signal.aborted ? abort.signal.reason : error;
        } finally {
            clearTimeout(limit);
            clearInterval(watch);
        }
        const answer = text ? JSON.parse(text) : {};
        if (!response.ok) {
            const detail = answer.value ? `${answer.value.error}: ${answer.value.message}` : response.status;
            throw new Error(`WebDriver ${method} ${path} failed: ${detail}\n${this.driverErrors()}`);
        }
        return answer.value;
    }

    // Runs `source` as a function body in the page; its result comes back.
    execute(source, args = []) {
        return this.command("POST", "/execute/sync", { script: source, args });
    }

    // Awaits the promise that `source` (a function body) returns.
    executeAsync(source, args = []) {
        const body = `const done = arguments[arguments.length - 1];
            Promise.resolve((function () { ${source} }).apply(null, Array.from(arguments).slice(0, -1)))
                .then((value) => done({ ok: true, value }), (error) => done({ ok: false, error: String(error && error.message !== undefined ? error.message : error) }));`;
        return this.command("POST", "/execute/async", { script: body, args });
    }

    // A real click (a user gesture for the page) on the first match of a CSS selector.
    async click(selector) {
        const found = await this.command("POST", "/element", { using: "css selector", value: selector });
        const id = Object.values(found)[0];
        await this.command("POST", `/element/${id}/click`, {});
    }

    url() {
        return this.command("GET", "/url");
    }

    navigate(url) {
        return this.command("POST", "/url", { url });
    }

    async screenshotPng() {
        return Buffer.from(await this.command("GET", "/screenshot"), "base64");
    }

    // Waits until `source` (a function body) returns a truthy value in the
    // page; a page between loads fails a check, a program that is gone ends the wait.
    waitInPage(source, options) {
        return waitFor(() => this.execute(source).catch((error) => {
            if (this.gone()) throw error;
            return false;
        }), options);
    }

    async end() {
        if (this.id) {
            await this.command("DELETE", "").catch(() => {});
            this.id = null;
        }
        this.driver.kill("SIGTERM");
        await new Promise((r) => (this.driver.exitCode !== null || this.driver.signalCode !== null ? r() : this.driver.once("exit", r)));
    }
}

export { waitFor };
