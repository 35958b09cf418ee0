// Bridge round trips measured inside the page: warm-up, then 1000 calls one
// after the other and 1000 at once. `call(i)` makes one call; `report(r)`
// hands the figures (milliseconds) to the shell.
async function runBridgeBench(call, report) {
    const count = 1000;
    for (let i = 0; i < 100; i++) {
        await call(i);
    }
    let start = performance.now();
    for (let i = 0; i < count; i++) {
        await call(i);
    }
    const sequentialMs = performance.now() - start;
    start = performance.now();
    await Promise.all(Array.from({ length: count }, (_, i) => call(i)));
    const parallelMs = performance.now() - start;
    report({ sequentialMs, parallelMs });
}

// Painted-page figures: after the load event, every picture decoded, the
// fonts ready and two animation frames drawn. On the login page of a
// "switch" run the page stores a session and moves to the Andar Bahar page,
// which reports again when painted. `send(kind)` tells the shell
// ("painted" or "switching").
function runPaintedBench(mode, send) {
    addEventListener("load", async () => {
        await Promise.all([...document.images].map((image) => image.decode().catch(() => {})));
        await document.fonts.ready;
        await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
        const onGamePage = location.pathname.toLowerCase().includes("andarbahar");
        if (mode !== "switch" || onGamePage) {
            send("painted");
            return;
        }
        const session = { user_id: "17", user_name: "demo1", balance: "10000", comision_percentage: "4", version: "1.3.6" };
        for (const [key, value] of Object.entries(session)) localStorage.setItem(key, value);
        await send("switching");
        location.href = "Andarbahar/game.html";
    });
}
