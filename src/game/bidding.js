// The card board: stakes on cells, column and row buttons, Double up, Repeat,
// Clear and taking the board for a bid. The same file on both card pages:
// keys, rows and columns come from the page's markup. Every stake lives in
// its element's data-bid_val; an element takes chips only while its
// data-status is "1".

const MAX_STAKE = 10000;
const TOPUP_TEXT = "Topup please!";

var NEW_BID_ADD = 5;
// The last bid's values by position ("row-2_col-1"), for Repeat.
var previousBids = {};
var previousBidAmount = 0;

function update_new_bid(new_bid) {
  NEW_BID_ADD = new_bid;
}

// Board order: row by row from the top, column by column.
function board_elements() {
  return $(".bids_td")
    .filter("[data-bid_val]")
    .toArray()
    .map((element) => ({ element, row: grid_place(element, "tr-"), col: grid_place(element, "tc-") }))
    .sort((a, b) => a.row - b.row || a.col - b.col)
    .map((placed) => placed.element);
}

function grid_place(element, prefix) {
  const name = Array.from(element.classList).find((c) => c.startsWith(prefix));
  return name ? parseInt(name.slice(prefix.length), 10) : 0;
}

function stake_of(element) {
  return readStake($(element).attr("data-bid_val"));
}

function readStake(value) {
  const parsed = parseInt(value, 10);
  return Number.isNaN(parsed) ? 0 : parsed;
}

function set_stake(element, value) {
  $(element).attr("data-bid_val", String(value)).trigger("change");
}

function is_open(element) {
  return $(element).attr("data-status") === "1";
}

function cells_of_line(button) {
  const $button = $(button);
  const selector = $button.hasClass("bidable_all_col") ? ".tc-" + $button.attr("data-col") : ".tr-" + $button.attr("data-row");
  return board_elements().filter((element) => $(element).is(".bidable_btn" + selector));
}

function check_balance(up_balance) {
  const balance = parseInt(localStorage.getItem("balance"), 10);
  if (Number.isNaN(balance)) return false;
  return readStake($("#play_amt_lbl").attr("data-secret")) + up_balance <= balance;
}

function shwo_topup_dialog() {
  $("#dialog_box_lbl").text(TOPUP_TEXT);
  setTimeout(() => {
    if ($("#dialog_box_lbl").text() === TOPUP_TEXT) $("#dialog_box_lbl").text("");
  }, 3000);
}

function get_bid_img(bid_val) {
  const stake = readStake(bid_val);
  const chip = stake < 10 ? 5 : stake < 50 ? 10 : stake < 100 ? 50 : stake < 500 ? 100 : 500;
  return "./assets/chips" + chip + "w.png";
}

const STAKE_TEXT_SIZES = { 1: ["2.6vh"], 2: ["2.6vh"], 3: ["1.8vh", "-5.11%"], 4: ["1.7vh", "-3.11%"], 5: ["1.3vh", "-3.11%"] };

function fit_font_size(ele) {
  const size = STAKE_TEXT_SIZES[$(ele).text().length];
  if (!size) return;
  $(ele).css("font-size", size[0]);
  if (size[1] !== undefined) $(ele).css("top", size[1]);
}

function show_play() {
  $(".play_lbl, .play_lbl_all, .play_lbl_all2").show();
}

function hide_play() {
  $(".play_lbl, .play_lbl_all, .play_lbl_all2").hide();
}

function enable_bidding() {
  $(".bids_td[data-status]").attr("data-status", "1");
}

function disable_bidding() {
  $(".bids_td[data-status]").attr("data-status", "0");
}

// Every cell's key with its stake text, in board order.
function get_current_bids() {
  const bids = {};
  for (const element of board_elements()) {
    const key = $(element).attr("data-key");
    if (key !== undefined) bids[key] = $(element).attr("data-bid_val");
  }
  return bids;
}

function redraw(element) {
  const value = stake_of(element);
  const $overlay = $(element).children(".bet_click_btn, .bet_click_btn2, .bet_click_btn3");
  const $text = $overlay.find(".bid_btn_value").text(String(value));
  $overlay.toggleClass("hide", value === 0);
  $overlay.find("img").attr("src", get_bid_img(value));
  fit_font_size($text);
  $("#play_amt_lbl").trigger("update");
}

function recount_play() {
  const total = Object.values(get_current_bids()).reduce((sum, stake) => sum + readStake(stake), 0);
  $("#play_amt_lbl").text(String(total)).attr("data-secret", String(total));
}

function add_to_cell(element) {
  const stake = stake_of(element);
  if (stake + NEW_BID_ADD > MAX_STAKE) return;
  if (check_balance(NEW_BID_ADD)) set_stake(element, stake + NEW_BID_ADD);
  else shwo_topup_dialog();
}

function take_from_cell(element) {
  const stake = stake_of(element);
  if (stake - NEW_BID_ADD >= 0) set_stake(element, stake - NEW_BID_ADD);
}

function add_to_line(button) {
  const counter = stake_of(button);
  if (counter + NEW_BID_ADD > MAX_STAKE) return;
  const cells = cells_of_line(button);
  if (!check_balance(NEW_BID_ADD * cells.length)) {
    shwo_topup_dialog();
    return;
  }
  set_stake(button, counter + NEW_BID_ADD);
  for (const cell of cells) {
    const stake = stake_of(cell);
    if (stake + NEW_BID_ADD <= MAX_STAKE) set_stake(cell, stake + NEW_BID_ADD);
  }
}

function take_from_line(button) {
  const counter = stake_of(button);
  if (counter - NEW_BID_ADD < 0) return;
  set_stake(button, counter - NEW_BID_ADD);
  for (const cell of cells_of_line(button)) take_from_cell(cell);
}

// Every click on the board empties the message label and the Win box, also
// while the board is closed.
function board_click(element, right) {
  $("#dialog_box_lbl").text("");
  if (is_open(element)) {
    const line = !$(element).hasClass("bidable_btn");
    if (line) (right ? take_from_line : add_to_line)(element);
    else (right ? take_from_cell : add_to_cell)(element);
  }
  $("#win_amt_lbl").text(0);
}

function elements_by_kind() {
  const all = board_elements();
  return [".bidable_all_row", ".bidable_all_col", ".bidable_btn"].map((kind) => all.filter((e) => $(e).is(kind)));
}

function doubleUp_bids() {
  for (const element of elements_by_kind().flat()) {
    if (!is_open(element)) continue;
    const doubled = stake_of(element) * 2;
    if (doubled > MAX_STAKE) continue;
    if (check_balance(doubled)) set_stake(element, doubled);
    else shwo_topup_dialog();
  }
  $("#play_amt_lbl").trigger("update");
}

function repeat_bids() {
  if (check_balance(previousBidAmount)) {
    for (const [position, value] of Object.entries(previousBids)) {
      const [, row, col] = position.match(/^row-(\d+)_col-(\d+)$/) || [];
      const element = board_elements().find((e) => grid_place(e, "tr-") === Number(row) && grid_place(e, "tc-") === Number(col));
      if (element && is_open(element)) set_stake(element, readStake(value));
    }
  } else {
    shwo_topup_dialog();
  }
  $("#play_amt_lbl").trigger("update");
}

function reset_bids() {
  for (const element of elements_by_kind().flat()) set_stake(element, 0);
  $("#play_amt_lbl").trigger("update");
}

// Takes every stake off the board for a bid and keeps the board for Repeat.
function place_bid() {
  const bids = {};
  previousBids = {};
  for (const element of board_elements()) {
    const key = $(element).attr("data-key");
    const value = $(element).attr("data-bid_val");
    if (key !== undefined) bids[key] = value;
    previousBids["row-" + grid_place(element, "tr-") + "_col-" + grid_place(element, "tc-")] = value;
    set_stake(element, 0);
  }
  const total = Object.values(bids).reduce((sum, stake) => sum + readStake(stake), 0);
  $("#play_amt_lbl").text(String(total));
  previousBidAmount = total;
  return bids;
}

(function bindBoard() {
  for (const element of board_elements()) {
    $(element)
      .children()
      .on("click", () => board_click(element, false))
      .on("contextmenu", () => board_click(element, true));
    $(element).on("change", () => redraw(element));
  }
  $("#play_amt_lbl").on("update", recount_play);
  show_play();
})();
