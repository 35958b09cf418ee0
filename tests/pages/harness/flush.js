// Markers for "nothing else happened" checks: awaited after the path under
// test has shown its own end, each goes the way a forbidden effect would go,
// after it, so an effect the page started before the marker has been
// recorded once the marker has.

const LIMIT_MS = 5000;
const POLL_MS = 25;
let markers = 0;

// Keeps the requests the page has issued and not yet seen answered or
// failed, and the URLs it has issued. An answer's head is enough: the demo
// server logs a request before it answers.
export function trackRequests(page) {
  page.openRequests = new Set();
  page.issuedUrls = new Set();
  page.on("request", (request) => {
    page.openRequests.add(request);
    page.issuedUrls.add(request.url());
  });
  page.on("response", (response) => page.openRequests.delete(response.request()));
  page.on("requestfailed", (request) => page.openRequests.delete(request));
}

// Every request the page issued before this call has been answered, so the
// demo server at `serverUrl` has logged it: a marker request is issued after
// them, and once the browser reports the marker, nothing issued before it may
// still be open.
export async function requestsFlushed(page, serverUrl) {
  const url = `${serverUrl}/__marker/${++markers}`;
  await page.evaluate((url) => void fetch(url, { method: "POST", mode: "no-cors" }), url);
  const deadline = Date.now() + LIMIT_MS;
  while (!(page.issuedUrls.has(url) && page.openRequests.size === 0)) {
    if (Date.now() > deadline) {
      throw new Error(`requests still open after ${LIMIT_MS} ms: ${[...page.openRequests].map((r) => r.url()).join(", ")}`);
    }
    await new Promise((resolve) => setTimeout(resolve, POLL_MS));
  }
}

// Every bridge call the page made before this one has been recorded: the
// stand-in takes the page's calls in the order they were made.
export async function bridgeFlushed(page) {
  await page.evaluate(() => window.__BREVANTEL__.app.getName());
}
