// What a game page holds at a draw's end, read through WebDriver beside the
// memory figures, so that a page process that keeps growing can be set
// against the page's own things that pile up per draw (nodes, handlers,
// pictures, arrays) or shown to grow without them (WebKit's own caches).

// Runs in the page; every count that the page does not offer is null.
const COUNT_IN_PAGE = `
    const all = document.getElementsByTagName("*");
    const counts = { path: location.pathname, nodes: all.length };
    // jQuery keeps its handlers in its private data of each element.
    if (typeof jQuery === "function" && typeof jQuery._data === "function") {
        let handlers = 0;
        for (const el of [window, document, ...all]) {
            const events = jQuery._data(el, "events");
            if (events) for (const list of Object.values(events)) handlers += list.length;
        }
        counts.jqueryHandlers = handlers;
    } else {
        counts.jqueryHandlers = null;
    }
    // The event channel's handlers (Socket.IO keeps them as "$event" lists).
    const channel = typeof socket === "object" && socket !== null ? socket : null;
    counts.socketHandlers = channel && channel._callbacks
        ? Object.values(channel._callbacks).reduce((n, list) => n + list.length, 0) : null;
    const images = [...document.images];
    counts.images = images.length;
    counts.imageMegapixels = images.reduce((n, img) => n + img.naturalWidth * img.naturalHeight, 0) / 1e6;
    const canvases = [...document.getElementsByTagName("canvas")];
    counts.canvasMegapixels = canvases.reduce((n, c) => n + c.width * c.height, 0) / 1e6;
    // Page-wide arrays (var and function scope of the page's scripts): the
    // sum of their lengths and the longest, to catch a list that only grows.
    let arrayItems = 0;
    let longest = null;
    for (const name of Object.keys(window)) {
        let value;
        try { value = window[name]; } catch { continue; }
        if (!Array.isArray(value)) continue;
        arrayItems += value.length;
        if (!longest || value.length > longest.length) longest = { name, length: value.length };
    }
    counts.globalArrayItems = arrayItems;
    counts.longestGlobalArray = longest;
    counts.jsHeapMiB = performance.memory ? performance.memory.usedJSHeapSize / 1048576 : null;
    return counts;`;

// The page's counts, or { error } when the page could not be read (a page
// loading again, a crashed page process): a sample is never lost for it.
export async function pageCounts(session) {
    try {
        return await session.execute(COUNT_IN_PAGE);
    } catch (error) {
        return { error: error.message.split("\n")[0] };
    }
}
