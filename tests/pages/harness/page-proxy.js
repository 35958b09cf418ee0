// The origin the browser loads pages from: a loopback proxy in front of the
// store server. Every file comes from the store server unchanged, except
// that the game server address the store was built with (by default
// http://127.0.0.1:3000) is replaced by the test's own demo server in
// scripts, HTML and headers, so each test file can run its own demo server
// on a free port. A proxy keeps this on the real network: Playwright's
// request interception would answer the pages' CORS preflights itself and
// hide the demo server's.
import http from "node:http";

const BUILT_API_BASE = (process.env.BREVANTEL_API_BASE ?? "http://127.0.0.1:3000/").replace(/\/+$/, "");
const TEXT_TYPES = /^(text\/html|text\/javascript|application\/javascript)/;

function replaceAll(text, from, to) {
  return text.split(from).join(to);
}

export async function startPageProxy({ storeUrl, demoUrl, fixtures = new Map() }) {
  let ownOrigin = "";
  const rewrite = (text) => replaceAll(replaceAll(text, BUILT_API_BASE, demoUrl), storeUrl, ownOrigin);

  const server = http.createServer((req, res) => {
    const fixture = fixtures.get(req.url.split(/[?#]/)[0]);
    if (fixture) {
      res.writeHead(200, { "Content-Type": fixture.contentType ?? "text/html; charset=utf-8", "Cache-Control": "no-store" });
      res.end(fixture.body);
      return;
    }
    const upstream = http.request(`${storeUrl}${req.url}`, { method: req.method }, (answer) => {
      const chunks = [];
      answer.on("data", (c) => chunks.push(c));
      answer.on("end", () => {
        let body = Buffer.concat(chunks);
        const headers = {};
        for (const [name, value] of Object.entries(answer.headers)) {
          headers[name] = Array.isArray(value) ? value.map(rewrite) : rewrite(String(value));
        }
        if (TEXT_TYPES.test(answer.headers["content-type"] ?? "")) body = Buffer.from(rewrite(body.toString("utf8")), "utf8");
        headers["content-length"] = String(body.length);
        delete headers.connection;
        res.writeHead(answer.statusCode, headers);
        res.end(req.method === "HEAD" ? undefined : body);
      });
    });
    upstream.on("error", (e) => {
      res.writeHead(502, { "Content-Type": "text/plain" });
      res.end(`store server unreachable: ${e.message}`);
    });
    upstream.end();
  });

  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  ownOrigin = `http://127.0.0.1:${server.address().port}`;
  return {
    url: ownOrigin,
    // Serves `body` at `path` from this origin, in place of the store.
    addFixture(path, body, contentType) {
      fixtures.set(path, { body, contentType });
    },
    close: () => new Promise((resolve) => server.close(() => resolve())).then(() => {}),
  };
}
