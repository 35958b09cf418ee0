// A crashed page process: the program loads the start page again, and gives
// up with an error box and exit code 70 when it crashes three times within a
// minute.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { waitFor } from "./webdriver.js";
import { startProgram } from "./program.js";
import { startDemoServer } from "./demo-server.js";
import { logInToAndarBahar, loginPageReady } from "./login-steps.js";

const PAGE_CRASH_EXIT_CODE = 70;

function children(pid) {
    const found = [];
    for (const entry of readdirSync("/proc")) {
        if (!/^\d+$/.test(entry)) continue;
        try {
            const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
            const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
            if (parent === pid) found.push(Number(entry));
        } catch {
            // the process ended meanwhile
        }
    }
    return found;
}

// The program's page processes: descendants named WebKitWebProcess (WebKit
// may hold a spare one beside the page's).
function pageProcesses(programPid) {
    const found = [];
    const queue = [programPid];
    while (queue.length > 0) {
        const pid = queue.shift();
        for (const child of children(pid)) {
            let stat = "";
            try {
                stat = readFileSync(`/proc/${child}/stat`, "utf8");
            } catch {
                continue;
            }
            const name = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")"));
            const state = stat.slice(stat.lastIndexOf(")") + 2, stat.lastIndexOf(")") + 3);
            if (name.startsWith("WebKitWebProces")) {
                if (state !== "Z") found.push(child);
            } else {
                queue.push(child);
            }
        }
    }
    return found;
}

// Kills every page process of the program; answers their ids.
async function killPageProcesses(program) {
    const pids = await waitFor(() => { const p = pageProcesses(program.pid()); return p.length > 0 && p; },
        { what: "the page process" });
    for (const pid of pids) process.kill(pid, "SIGKILL");
    return pids;
}

function newPageProcess(program, killed) {
    return pageProcesses(program.pid()).find((pid) => !killed.includes(pid));
}

function versionQueries({ requests }) {
    return requests.filter((r) => r.path.endsWith("/get_current_version")).length;
}

test("a killed page process brings the login page back", async () => {
    const server = await startDemoServer();
    let program;
    try {
        program = await startProgram();
        await logInToAndarBahar(program, "demo1", "demo1pass");
        const before = versionQueries(await server.control("GET", "requests"));
        const killed = await killPageProcesses(program);

        // The start page loads again in a new page process and asks the game
        // server for its version once more.
        await waitFor(async () => versionQueries(await server.control("GET", "requests")) > before,
            { what: "the login page to load again" });
        assert.ok(newPageProcess(program, killed), "a new page process runs the page");
        assert.match(program.stderr(), /the page's web process ended \(reason 0\)\nbrevantel: loading the start page again/);
        assert.equal(program.exited(), false);
    } finally {
        await program?.stop();
        await server.stop();
    }
});

test("three page crashes within a minute end the program with an error box and exit code 70", async () => {
    const server = await startDemoServer();
    let program;
    try {
        program = await startProgram();
        await loginPageReady(program);
        for (let crash = 1; crash <= 3; crash++) {
            const before = versionQueries(await server.control("GET", "requests"));
            await killPageProcesses(program);
            await waitFor(() => (program.stderr().match(/web process ended/g) || []).length === crash,
                { what: `crash ${crash} to be logged` });
            if (crash < 3) {
                await waitFor(async () => versionQueries(await server.control("GET", "requests")) > before,
                    { what: "the login page to load again" });
            }
        }
        await waitFor(() => /stopped working 3 times within a minute/.test(program.stderr()),
            { what: "the program to give up" });
        assert.equal(program.exited(), false, "the error box waits for the operator");
        // The box is up; the operator's answer (here the stop signal) ends the program.
        process.kill(program.pid(), "SIGTERM");
        assert.equal(await program.exitCode(), PAGE_CRASH_EXIT_CODE, program.stderr());
        assert.match(program.stderr(), /ending with exit code 70/);
    } finally {
        await program?.stop();
        await server.stop();
    }
});
