// The card game's page-wide state, kept current by the round loop.
const USER_NAME = localStorage.getItem("user_name");
const USER_ID = localStorage.getItem("user_id");
const GAME_DURATION = 90;
const GAME_OFF_BET_TIME = 10;
const GAME_TYPE = LUCKY_CARD_EDITION.gameType;
var TIMER = GAME_DURATION + GAME_OFF_BET_TIME;
var CURRENT_GAME_ID = "";
var CURRENT_GAME_START_TIME = "";
// The running game's end: the draw time printed on the receipts of its bids.
var CURRENT_GAME_END_TIME = "";
