// The report panel in the real program against the demo game server: after
// a played draw the operator claims the winning ticket from the history and
// prints the daily report; the receipt program receives both receipts.
import { test } from "node:test";
import assert from "node:assert/strict";
import { waitFor } from "./webdriver.js";
import { atAndarBahar, stakeAndPrint } from "./andar-bahar-steps.js";
import { decodeReceipt } from "./receipt-recorder.js";

test("REPORT after a played draw: claim from the history and Print Report reach the receipt program", () =>
    atAndarBahar(async ({ server, workdir, program }) => {
        // The page's own automatic claim would take the win first.
        await program.session.execute("localStorage.setItem('autoClaim', 'false'); localStorage.setItem('printClaim', 'true');");
        await stakeAndPrint(program, "10000");
        await waitFor(() => workdir.calls().length === 1, { what: "the bet receipt" });

        // The draw ends on 37 at 2x: the ticket wins 10 x 90 x 2.
        await server.control("POST", "clock",
            { family: "andarbahar", remain_time: 0, result: { andar: 3, bahar: 7, x_val: "2x" } });
        await server.control("POST", "clock", { family: "andarbahar", remain_time: 100, frozen: true });

        await program.session.click(".reportButtonClick");
        const cells = await program.session.waitInPage(
            "const c = $('#gameHistoryTable tr:first td').toArray().map((td) => td.textContent);" +
            "return $('.reportPage').css('display') !== 'none' && c[7] === '37' && c;",
            { what: "the played ticket with its result in the history" });
        assert.deepEqual([cells[4], cells[8]], ["10", "2x"]);
        const ticketId = cells[0];

        await program.session.click(".icon-claim");
        const message = await program.session.waitInPage(
            "return $('.ReportClaimModal').css('display') !== 'none' && $('.ReportClaimMessage').text();",
            { what: "the claim's message" });
        assert.equal(message, "Congratulation you won : 1800 !");
        await program.session.click(".ReportClaimModalCross");

        await program.session.click('.tabs .tab[data-section="report"]');
        await program.session.waitInPage("return reportDetails !== null && reportDetails.sale === '10.00';",
            { what: "today's report" });
        await program.session.click("#print_report");

        const calls = await waitFor(() => workdir.calls().length === 3 && workdir.calls(), { what: "the claim and report receipts" });
        const [claim, report] = calls.slice(1).map((call) => call.args);
        assert.deepEqual(claim.slice(0, 2), ["andar_bahar", "claim"]);
        assert.match(claim[2], /^"[A-Za-z0-9+/=]+"$/);
        const claimRecord = decodeReceipt(claim[2]);
        assert.equal(claimRecord.ticket_id, ticketId);
        assert.equal(claimRecord.terminal_name, "demo1");
        assert.equal(claimRecord.play_point, "10");
        assert.equal(claimRecord.claim_point, "1800");
        assert.deepEqual(report.slice(0, 2), ["andar_bahar", "report"]);
        const reportRecord = decodeReceipt(report[2]);
        assert.equal(reportRecord.total_sale, "10.00");
        assert.equal(reportRecord.total_claim, "1800.00");
        assert.equal(reportRecord.date_from, reportRecord.date_to);
    }));
