// The Andar Bahar page in the real program against the demo game server: a
// stake sent with PRINT reaches the receipt program in the program's working
// folder, the balance follows and the draw's end spins the wheel.
import { test } from "node:test";
import assert from "node:assert/strict";
import { waitFor } from "./webdriver.js";
import { decodeReceipt } from "./receipt-recorder.js";
import { atAndarBahar, spinDraw, stakeAndPrint } from "./andar-bahar-steps.js";

test("a stake sent with PRINT prints its receipt through the receipt program, lowers the balance, and the draw spins", () =>
    atAndarBahar(async ({ server, workdir, program }) => {
        await stakeAndPrint(program, "10000");

        const [{ args }] = await waitFor(() => workdir.calls().length > 0 && workdir.calls(), { what: "the receipt program" });
        assert.equal(args.length, 3, JSON.stringify(args));
        const [game, kind, record] = args;
        assert.equal(game, "andar_bahar");
        assert.equal(kind, "bet_details");
        assert.match(record, /^"[A-Za-z0-9+/=]+"$/, "the Base64 record goes in double quotes");
        const receipt = decodeReceipt(record);
        assert.equal(receipt.terminal_name, "demo1");
        assert.equal(Number(receipt.total_point), 10);
        assert.deepEqual(receipt.table_data, [["37", "10"]]);

        const shown = await program.session.waitInPage(
            "const b = $('#user_balance').text(); return b !== '10000' && b;", { what: "the balance to change" });
        assert.equal(shown, "9990");
        const state = await server.control("GET", "state");
        assert.equal(state.operators.find((o) => o.username === "demo1").balance, 9990,
            "the server holds the same balance");

        // The draw ends: the wheel spins to the declared result and shows its digits.
        const { rings, digits } = await spinDraw(program, server, { andar: 4, bahar: 3, x_val: "2x" });
        assert.deepEqual(rings, ["rotate(3924deg)", "rotate(-3924deg)"]);
        assert.deepEqual(digits, ["4", "3"]);
    }));
