// Render stress: starts the WebDriver test build `runs` times and in each run
// logs in against a fresh demo game server, stakes on the Andar Bahar page,
// lets the draw spin, and counts the runs whose page process crashed (the
// program's log line, or the WebDriver losing its session to a page crash).
// Usage: node tests/e2e/stress-render.mjs [runs]
// Exits 1 when any run crashed or could not finish.
import { waitFor } from "./webdriver.js";
import { atAndarBahar, spinDraw, stakeAndPrint } from "./andar-bahar-steps.js";

const PAGE_PROCESS_ENDED = "the page's web process ended";
const SESSION_LOST = /page crash|session deleted|no such window|invalid session id/i;

// The wheel has stopped once the digits show; the page then keeps painting
// the digits' pulse. Awaits the frames of one whole pulse, counted by
// requestAnimationFrame (a callback per frame the page paints), and answers
// how many there were.
async function resultPulsePainted(session) {
    const painted = await session.executeAsync(`
        const pulse = document.getElementById("andarRes").parentElement.getAnimations()
            .find((a) => a.animationName === "result-pulse");
        if (!pulse) return Promise.reject(new Error("the result digits do not pulse"));
        const spins = [...document.querySelectorAll("#roulette-wheel1, #roulette-wheel2")].flatMap((e) => e.getAnimations());
        return Promise.all(spins.map((a) => a.finished)).then(() => new Promise((done) => {
            const from = pulse.currentTime;
            const period = pulse.effect.getComputedTiming().duration;
            let frames = 0;
            const frame = () => {
                frames++;
                if (pulse.currentTime - from >= period) done(frames);
                else requestAnimationFrame(frame);
            };
            requestAnimationFrame(frame);
        }));`);
    if (!painted.ok) throw new Error(`the result's pulse: ${painted.error}`);
    return painted.value;
}

async function oneRun() {
    const run = {};
    let failure = null;
    try {
        await atAndarBahar(async ({ server, workdir, program }) => {
            await stakeAndPrint(program, "10000");
            await waitFor(() => workdir.calls().length > 0, { what: "the receipt program" });
            await spinDraw(program, server, { andar: 5, bahar: 8, x_val: "3x" });
            await resultPulsePainted(program.session);
        }, run);
    } catch (error) {
        failure = error;
    }
    const { program } = run;
    const log = program ? program.stderr() : "";
    const crashLine = log.split("\n").find((l) => l.includes(PAGE_PROCESS_ENDED));
    const sessionLost = failure !== null && SESSION_LOST.test(String(failure.message));
    if (crashLine || sessionLost) {
        return { outcome: "crash", detail: crashLine || String(failure.message).split("\n")[0] };
    }
    if (failure) {
        return { outcome: "failed", detail: String(failure.message).split("\n")[0] };
    }
    return { outcome: "ok", detail: "" };
}

const runs = Number(process.argv[2] || 5);
const counts = { ok: 0, crash: 0, failed: 0 };
const started = Date.now();
for (let i = 1; i <= runs; i++) {
    const t0 = Date.now();
    const { outcome, detail } = await oneRun();
    counts[outcome]++;
    const seconds = ((Date.now() - t0) / 1000).toFixed(1);
    console.log(`run ${i}/${runs}: ${outcome} (${seconds} s)${detail ? ": " + detail : ""}`);
}
console.log(JSON.stringify({ runs, ...counts, minutes: +((Date.now() - started) / 60000).toFixed(1) }));
process.exit(counts.crash === 0 && counts.failed === 0 ? 0 : 1);
