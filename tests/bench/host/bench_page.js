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
