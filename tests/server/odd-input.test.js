// Odd values in every key of every endpoint get an answer in the envelope,
// never an internal error, and the server keeps serving.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { buildEndpointTable } from "../../demo-server/lib/endpoints.js";
import { andarBaharBid, connectChannel, nextEvent, startServer } from "./helpers.js";

const ODD_VALUES = [null, {}, [], "", "x".repeat(5000), -1, 0.5, true, "250001", { toString: "x" }, ["demo1"], "__proto__"];
const ODD_FORM_VALUES = ["", "x".repeat(5000), "-1", "NaN", "__proto__", "%E0%A4%A", "demo1\u0000"];

describe("odd input", () => {
  let s;
  before(async () => (s = await startServer()));
  after(() => s.close());

  for (const [path, endpoint] of buildEndpointTable()) {
    const keys = [...endpoint.keys, ...endpoint.optionalKeys];
    if (keys.length === 0) continue;
    it(`${path} answers every odd value in an envelope`, async () => {
      const values = endpoint.form === "json" ? ODD_VALUES : ODD_FORM_VALUES;
      for (const key of keys) {
        for (const value of values) {
          const fields = Object.fromEntries(keys.map((k) => [k, k === key ? value : "demo1"]));
          const res = endpoint.form === "json" ? await s.json(path, fields) : await s.form(path, fields);
          assert.ok(res.status === 200 || res.status === 400, `${key}=${JSON.stringify(value)}: ${res.status}`);
          assert.equal(typeof res.body.status, "string");
          assert.ok(Array.isArray(res.body.extras));
        }
      }
    });
  }

  it("odd bid records get bid_failed and the channel stays usable", async () => {
    const { socket } = await connectChannel(s.url);
    const objectAsId = { ...andarBaharBid(0, { 37: 10 }), game_id: { toString: "x" } };
    for (const bid of [null, "bid", 7, [], { bidds: null }, { bidds: [], counter_name: "demo1", game_type: "andar-bahar" }, objectAsId]) {
      const answer = nextEvent(socket, ["bidd_success", "bid_failed", "server_error"]);
      socket.emit("bid_placed_andar_bahar", bid);
      assert.equal((await answer).name, "bid_failed", JSON.stringify(bid));
    }
    socket.close();
    assert.equal((await s.form("/counter/fetch_balance", { username: "demo1" })).body.extras[0].balance, 10000);
  });
});
