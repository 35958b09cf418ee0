// Values in which the three game pages differ for the frame, client and
// receipt code they share. Each page's bundle ends its frame part by picking
// its row into PAGE_PROFILE.
const GAME_PAGE_PROFILES = Object.freeze({
  andar_bahar: Object.freeze({
    gameFamily: "andarbahar",
    permissionFamily: "andarbahar",
    receiptGameName: "andar_bahar",
    bidEvent: "bid_placed_andar_bahar",
    lastRoundKey: "last_round_game_id",
    removeLastRoundKeyAtStart: true,
    claimAllOrder: ["andarbahar", "lucky_card_timer_16", "lucky_card"],
    betAcceptedToast: { prefix: "Bet Accepted # ", duration: 2000 },
    winBox: "#winBox",
    balanceBox: "#user_balance",
    // The board has already taken the stakes off the shown balance.
    showBalanceOnBetAccepted: false,
    keepsServerBalance: true,
    claimField: "#ticket_input",
    // When the first claim-all answer claimed nothing: "empty" (no record
    // only), "emptyOrZero", or "none".
    reportNothingClaimed: "empty",
    switcherTiles: [
      { id: "andar_bahar_game", permission: "andar_bahar", target: "../Andarbahar/game.html" },
      { id: "lucky_card_game", permission: "lucky_card_12", target: "../game/game.html" },
      { id: "sixteen_card", permission: "lucky_card_16", target: "../SixteenCard/sixteen_card.html" },
    ],
  }),
  lucky_card: Object.freeze({
    gameFamily: "lucky_card",
    permissionFamily: "andarbahar",
    receiptGameName: "lucky_card",
    bidEvent: "bid_placed",
    lastRoundKey: "last_round_game_id_lucky_card",
    removeLastRoundKeyAtStart: false,
    claimAllOrder: ["lucky_card", "lucky_card_timer_16", "andarbahar"],
    betAcceptedToast: { prefix: "Bet Accepted #", duration: 1000 },
    winBox: "#win_amt_lbl",
    balanceBox: ".user_balance",
    showBalanceOnBetAccepted: true,
    keepsServerBalance: false,
    claimField: "#manual_claim_front_input",
    reportNothingClaimed: "none",
    switcherTiles: [
      { id: "andar_bahar", permission: "andar_bahar", target: "../Andarbahar/game.html" },
      { id: "lucky_card", permission: "lucky_card_12", target: "../game/game.html" },
      { id: "sixteen_card", permission: "lucky_card_16", target: "../SixteenCard/sixteen_card.html" },
    ],
  }),
  sixteen_card: Object.freeze({
    gameFamily: "lucky_card_timer_16",
    permissionFamily: "lucky_card_timer_16",
    receiptGameName: "sixteen_card",
    bidEvent: "bid_placed_lct_16",
    lastRoundKey: "last_round_game_id_lucky_card",
    removeLastRoundKeyAtStart: false,
    claimAllOrder: ["lucky_card_timer_16", "lucky_card", "andarbahar"],
    betAcceptedToast: { prefix: "Bet Accepted #", duration: 1000 },
    winBox: "#win_amt_lbl",
    balanceBox: ".user_balance",
    showBalanceOnBetAccepted: true,
    keepsServerBalance: false,
    claimField: "#manual_claim_front_input",
    reportNothingClaimed: "emptyOrZero",
    switcherTiles: [
      { id: "andar_bahar", permission: "andar_bahar", target: "../Andarbahar/game.html" },
      { id: "lucky_card", permission: "lucky_card_12", target: "../game/game.html" },
      { id: "sixteen_card", permission: "lucky_card_16", target: "../SixteenCard/sixteen_card.html" },
    ],
  }),
});
