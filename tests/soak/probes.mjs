// What the soak run measures on the running program: memory of its process
// tree, the shell's answer time, and the native boxes it opened.
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync } from "node:fs";

function childrenOf(pid) {
    const children = [];
    for (const entry of readdirSync("/proc")) {
        if (!/^\d+$/.test(entry)) continue;
        try {
            const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
            // The parent id follows the command name, which may hold spaces.
            const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
            if (parent === pid) children.push(Number(entry));
        } catch {
            // gone meanwhile
        }
    }
    return children;
}

// Memory of a process and all its descendants (the program and its WebKit
// processes), in MiB, in all and by process name: the proportional set size
// of anonymous and shared memory. File pages (the WebKit and GTK libraries)
// are left out: their proportional share falls and rises as other programs
// on the machine map the same libraries, which moved a whole tree by a
// third between two draws with nothing leaking.
export function treeMemory(pid) {
    const all = [pid];
    for (let i = 0; i < all.length; i++) all.push(...childrenOf(all[i]));
    const byProcess = {};
    let mib = 0;
    for (const p of all) {
        try {
            const rollup = readFileSync(`/proc/${p}/smaps_rollup`, "utf8");
            const name = readFileSync(`/proc/${p}/comm`, "utf8").trim();
            const kib = (field) => Number(new RegExp(`^${field}:\\s+(\\d+)`, "m").exec(rollup)?.[1] ?? 0);
            const part = (kib("Pss_Anon") + kib("Pss_Shmem")) / 1024;
            byProcess[name] = (byProcess[name] ?? 0) + part;
            mib += part;
        } catch {
            // gone meanwhile
        }
    }
    return { mib, byProcess };
}

function xdotool(args) {
    try {
        return execFileSync("xdotool", args, { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] }).trim();
    } catch {
        return "";
    }
}

// One minimize_window round trip as the page sees it (bridge call to the
// shell and its answer), in ms; the window is brought back afterwards so
// the run can go on clicking.
export async function minimizeRoundTrip(session) {
    const answer = await session.executeAsync(`
        const started = performance.now();
        return window.__BREVANTEL__.core.invoke("minimize_window").then(() => performance.now() - started);`);
    restoreWindow();
    if (!answer.ok) throw new Error(`minimize_window failed: ${answer.error}`);
    return answer.value;
}

export function restoreWindow() {
    for (const id of xdotool(["search", "--name", "^Brevantel$"]).split("\n").filter(Boolean)) {
        xdotool(["windowactivate", "--sync", id]);
    }
}

// Closes every native message box of the program whose title is one of
// `titles` (the page's texts, e.g. "Receipt printer"), and every keyring
// prompt, by Escape; says how many it closed.
export function dismissBoxes(titles) {
    const windows = [
        ...titles.flatMap((title) => xdotool(["search", "--onlyvisible", "--name", `^${title}$`]).split("\n")),
        ...xdotool(["search", "--onlyvisible", "--class", "gcr-prompter"]).split("\n"),
    ].filter(Boolean);
    // GTK ignores sent key events: activate the box and type the key.
    for (const id of new Set(windows)) {
        xdotool(["windowactivate", "--sync", id]);
        xdotool(["key", "Escape"]);
    }
    if (windows.length) restoreWindow();
    return new Set(windows).size;
}

// Locks the login keyring, as after a screen lock; a program that asks for a
// secret then meets the keyring's unlock prompt.
export function lockKeyring() {
    execFileSync("gdbus", ["call", "--session", "--dest", "org.freedesktop.secrets", "--object-path",
        "/org/freedesktop/secrets", "--method", "org.freedesktop.Secret.Service.Lock",
        "['/org/freedesktop/secrets/collection/login']"], { timeout: 10000, stdio: "ignore" });
}
