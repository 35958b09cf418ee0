// Values in which the three game pages differ for the frame, client and
// receipt code they share. Each page's bundle ends its frame part by picking
// its row into PAGE_PROFILE.
//
// Bid answers (bid-answers.js, pending-bids.js):
//   betAcceptedToast    { prefix, duration }: toast of an accepted bid, prefix + ticket id
//   winBoxOnBetAccepted text written into winBox when a bid is accepted
//   showBalanceOnBetAccepted  the lowered stored balance is also shown
//   betRejectedToast    { text, duration } of a refused bid, or null for none
//   shownBalanceNetOfBoard    the shown balance is the balance less the
//                       board's stakes, so syncs after a refusal or a lost
//                       channel show it that way
//   bidDataEchoed       the page's bids carry bid_data, which the answer
//                       echoes; it must name the bid the answer is paired with
//   lastRoundKey, removeLastRoundKeyAtStart  the win query's key, and whether
//                       the page start removes it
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
    winBoxOnBetAccepted: "",
    betRejectedToast: { text: "Bet Rejected", duration: 2000 },
    bidDataEchoed: false,
    winBox: "#winBox",
    balanceBox: "#user_balance",
    // The board has already taken the stakes off the shown balance.
    showBalanceOnBetAccepted: false,
    shownBalanceNetOfBoard: true,
    keepsServerBalance: true,
    claimField: "#ticket_input",
    // When the first claim-all answer claimed nothing: "empty" (no record
    // only), "emptyOrZero", or "none".
    reportNothingClaimed: "empty",
    // Report panel: its opening button, and the folder of the result
    // pictures (none: results show as digits).
    reportOpener: { selector: ".reportButtonClick", waitForHistory: true },
    reportPictureFolder: null,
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
    winBoxOnBetAccepted: "0",
    betRejectedToast: { text: "Bet Rejected", duration: 2000 },
    bidDataEchoed: true,
    winBox: "#win_amt_lbl",
    balanceBox: ".user_balance",
    showBalanceOnBetAccepted: true,
    shownBalanceNetOfBoard: false,
    keepsServerBalance: false,
    claimField: "#manual_claim_front_input",
    reportNothingClaimed: "none",
    reportOpener: { selector: "#info_button", waitForHistory: false },
    reportPictureFolder: "./assets/",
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
    // Its own key: the 12-card key holds a game of the other family.
    lastRoundKey: "last_round_game_id_sixteen_card",
    removeLastRoundKeyAtStart: false,
    claimAllOrder: ["lucky_card_timer_16", "lucky_card", "andarbahar"],
    betAcceptedToast: { prefix: "Bet Accepted #", duration: 1000 },
    winBoxOnBetAccepted: "0",
    betRejectedToast: { text: "Bet Rejected", duration: 2000 },
    bidDataEchoed: true,
    winBox: "#win_amt_lbl",
    balanceBox: ".user_balance",
    showBalanceOnBetAccepted: true,
    shownBalanceNetOfBoard: false,
    keepsServerBalance: false,
    claimField: "#manual_claim_front_input",
    reportNothingClaimed: "emptyOrZero",
    reportOpener: { selector: "#info_button", waitForHistory: false },
    reportPictureFolder: "./assets/",
    switcherTiles: [
      { id: "andar_bahar", permission: "andar_bahar", target: "../Andarbahar/game.html" },
      { id: "lucky_card", permission: "lucky_card_12", target: "../game/game.html" },
      { id: "sixteen_card", permission: "lucky_card_16", target: "../SixteenCard/sixteen_card.html" },
    ],
  }),
});
