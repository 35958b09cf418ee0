// Win query, automatic claims and the claim by ticket id.

// At page start, on pages whose last-round key is theirs alone, a key left
// by an earlier visit is no bid of this page.
function forgetLastRoundAtStart() {
  if (PAGE_PROFILE.removeLastRoundKeyAtStart) localStorage.removeItem(PAGE_PROFILE.lastRoundKey);
}

async function winAmountFetch() {
  const gameId = localStorage.getItem(PAGE_PROFILE.lastRoundKey);
  if (gameId === null) {
    $(PAGE_PROFILE.winBox).text(0);
    return;
  }
  try {
    const response = await jsonCall(PAGE_PROFILE.gameFamily, "get_win_amount", {
      game_id: gameId,
      user_name: user_name,
    });
    if (!response.ok) {
      showNoInternet();
      return;
    }
    const record = firstRecord(await response.json());
    if (!record) return;
    if (record.win_amount !== null && record.win_amount !== undefined) {
      $(PAGE_PROFILE.winBox).text(record.win_amount);
    }
    // A bid accepted while the query was out has stored its own draw.
    if (localStorage.getItem(PAGE_PROFILE.lastRoundKey) === gameId) localStorage.removeItem(PAGE_PROFILE.lastRoundKey);
  } catch (error) {
    console.error("Error fetching win amount:", error);
  }
}

// Claims every winning ticket of the three games. Every answer is read, and
// the total won is shown, also when a later call fails.
async function autoClaim() {
  if (localStorage.getItem("autoClaim") !== "true") return;
  let totalWon = 0;
  let ownAnswer;
  try {
    for (const family of PAGE_PROFILE.claimAllOrder) {
      const response = await jsonCall(family, "claim_all_tickets", { user_name: user_name });
      if (!response.ok) {
        showNoInternet();
        break;
      }
      const envelope = await response.json();
      if (ownAnswer === undefined) ownAnswer = envelope;
      const won = parseInt(firstRecord(envelope)?.won_balance, 10);
      if (won > 0) totalWon += won;
    }
  } catch (error) {
    console.error("Error claiming tickets:", error);
  }
  if (totalWon > 0) {
    openClaimModal(winText(totalWon));
    sync_balance();
  } else if (ownAnswer !== undefined) {
    reportNothingClaimed(ownAnswer);
  }
}

// The report panel's message box takes the server's word when the page's
// own game claimed nothing.
function reportNothingClaimed(envelope) {
  const record = firstRecord(envelope);
  const nothing =
    PAGE_PROFILE.reportNothingClaimed === "empty"
      ? !record
      : PAGE_PROFILE.reportNothingClaimed === "emptyOrZero" && !(parseInt(record?.won_balance, 10) > 0);
  if (!nothing) return;
  $(".ReportClaimMessage").text(envelope.message ?? "");
  $(".ReportClaimModal").show();
}

// Returns the claim's outcome, or undefined when the call failed.
async function claim_ticket_manual(ticketId) {
  try {
    const response = await jsonCall(PAGE_PROFILE.gameFamily, "claim_ticket", { tiket_id: ticketId });
    if (!response.ok) {
      showNoInternet();
      return undefined;
    }
    const envelope = await response.json();
    if (!envelope || !Array.isArray(envelope.extras)) throw new Error("answer without extras");
    const record = firstRecord(envelope);
    if (!record) return { status: false, message: envelope.message };
    // The server has claimed the ticket even when it sends no ticket data;
    // the outcome then lacks those members.
    const ticket = Array.isArray(record.ticket_data) ? record.ticket_data[0] : undefined;
    return {
      status: true,
      game_id: ticket?.game_id,
      play_balance: ticket?.play_balance,
      win_amount: parseInt(record.won_balance, 10),
      draw_time: ticket?.ticket_date_time,
      message: envelope.message,
    };
  } catch (error) {
    console.error("Error Fetching claim_ticket -> ", error);
    return undefined;
  }
}

async function claimManual() {
  const $field = $(PAGE_PROFILE.claimField);
  const ticketId = String($field.val() ?? "").trim();
  if (ticketId === "") {
    openClaimModal("Please Enter Ticket ID !");
  } else {
    const outcome = await claim_ticket_manual(ticketId);
    if (outcome === undefined) return;
    if (!outcome.status) {
      openClaimModal(String(outcome.message ?? ""));
    } else if (outcome.win_amount > 0) {
      openClaimModal(winText(outcome.win_amount));
      const $balance = $(PAGE_PROFILE.balanceBox);
      $balance.text(readWholeNumber($balance.text()) + outcome.win_amount);
      printTicketClaim(ticketId, outcome);
    } else {
      openClaimModal("Better Luck Next Time !");
    }
  }
  sync_balance();
  $field.val("");
}

function printTicketClaim(ticketId, outcome) {
  const record = {
    terminal_name: user_name,
    ticket_id: ticketId,
    game_id: outcome.game_id,
    draw_time: outcome.draw_time,
    play_point: outcome.play_balance,
    claim_point: outcome.win_amount,
    claim_time: ukShortTimeStamp(new Date()),
  };
  printReceipt("claim", record, { quoted: false, preference: "printClaim" });
}

// Any typed character or Enter goes to the claim field; Enter claims.
function bindClaimKey() {
  $(document).on("keypress", (event) => {
    $(PAGE_PROFILE.claimField).trigger("focus");
    if (event.which === 13) claimManual();
  });
}
