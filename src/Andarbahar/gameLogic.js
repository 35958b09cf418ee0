// The Andar Bahar board: chips, stakes on 100 jodi boxes and 10 Andar and
// 10 Bahar boxes, line buttons, DOUBLE, REPEAT and CLEAR. The board keeps
// its state in its elements; the shown balance stays net of the board.

const JODI_LIMIT = 1000;
const SIDE_LIMIT = 10000;
const JODI_PAYOUT = 90;
const SIDE_PAYOUT = 9;

var selectedCoinValue = 2;
var previousBet = {};
const playBox = document.getElementById("playBox");
const balanceBox = document.getElementById("user_balance");

// Elements are matched by position: the i-th stake element of a class
// belongs to box i.
const jodiStakeElements = document.getElementsByClassName("betBox");
const jodiFloatingBoxes = document.getElementsByClassName("floating-box");
const sideBoxes = {
  A: {
    stakes: document.getElementsByClassName("andar-bet-box"),
    floats: document.getElementsByClassName("floating-andar"),
  },
  B: {
    stakes: document.getElementsByClassName("bahar-bet-box"),
    floats: document.getElementsByClassName("floating-bahar"),
  },
};

function playBoardSound(name) {
  if (soundNotSwitchedOff()) playPageSound("./sounds/" + name + ".mp3");
}

function readBox(element) {
  return readWholeNumber(element.textContent);
}

function writeFloatingBox(floatingBox, stake, payout) {
  floatingBox.querySelector(".top-text").textContent = stake;
  floatingBox.querySelector(".bottom-text").textContent = stake * payout;
}

function jodiStake(i) {
  return readBox(jodiStakeElements[i]);
}

function setJodiStake(i, stake) {
  const element = jodiStakeElements[i];
  element.textContent = stake;
  element.classList.toggle("shown", stake > 0);
  writeFloatingBox(jodiFloatingBoxes[i], stake, JODI_PAYOUT);
}

function sideStake(side, k) {
  return readBox(sideBoxes[side].stakes[k]);
}

function setSideStake(side, k, stake) {
  const element = sideBoxes[side].stakes[k];
  element.textContent = stake;
  element.classList.toggle("shown", stake > 0);
  writeFloatingBox(sideBoxes[side].floats[k], stake, SIDE_PAYOUT);
}

// Runs a change of the board against the shown balance B and play box P,
// writing both back when the change is done.
function withTotals(change) {
  const totals = { balance: readBox(balanceBox), play: readBox(playBox) };
  change(totals);
  balanceBox.textContent = totals.balance;
  playBox.textContent = totals.play;
}

function charge(totals, points) {
  totals.balance -= points;
  totals.play += points;
}

function selectCoin() {
  if (localStorage.getItem("sound") === "true") playPageSound("./sounds/chipsound.mp3");
  $(".coin")
    .off("click.coin")
    .on("click.coin", function () {
      if (localStorage.getItem("sound") === "true") playPageSound("./sounds/chipsound.mp3");
      $(".coin").removeClass("active");
      $(this).addClass("active");
      selectedCoinValue = readWholeNumber($(this).attr("data-value"));
    });
}

function jodiBet(i) {
  playBoardSound("chipsound");
  const chip = selectedCoinValue;
  withTotals((totals) => {
    if (totals.balance < chip) {
      messageShow("Insufficient Balance");
      return;
    }
    const stake = jodiStake(i);
    const next = Math.min(stake + chip, JODI_LIMIT);
    if (next === stake) return;
    charge(totals, next - stake);
    setJodiStake(i, next);
    if (next === JODI_LIMIT) messageShow("Max Limit 1000");
  });
}

function stakeJodiLine(boxes) {
  playBoardSound("cardsound");
  const chip = selectedCoinValue;
  withTotals((totals) => {
    if (totals.balance < 10 * chip) {
      messageShow("Insufficient Balance");
      return;
    }
    for (const i of boxes) {
      const stake = jodiStake(i);
      let next = stake + chip;
      if (next > JODI_LIMIT) {
        messageShow("Max Limit 1000");
        next = JODI_LIMIT;
      }
      charge(totals, next - stake);
      setJodiStake(i, next);
    }
  });
}

function rowBoxes(first) {
  return Array.from({ length: 10 }, (_, n) => first + n);
}

function columnBoxes(column) {
  return Array.from({ length: 10 }, (_, n) => column + 10 * n);
}

function sideAllButtonClick(first) {
  stakeJodiLine(rowBoxes(first));
}

function lowerAllButtonClick(column) {
  stakeJodiLine(columnBoxes(column));
}

function sideBet(side, k) {
  playBoardSound("chipsound");
  const chip = selectedCoinValue;
  withTotals((totals) => {
    if (totals.balance < chip) {
      messageShow("Insufficient Balance");
      return;
    }
    const stake = sideStake(side, k);
    let next = stake + chip;
    if (next > SIDE_LIMIT) {
      messageShow("Max Limit 10000");
      next = SIDE_LIMIT;
    }
    charge(totals, next - stake);
    setSideStake(side, k, next);
  });
}

function andarBet(k) {
  sideBet("A", k);
}

function baharBet(k) {
  sideBet("B", k);
}

// Right clicks take one chip (or what is left) off each box; they check
// nothing and return false so no menu opens.
function takeOffJodi(boxes, sound) {
  playBoardSound(sound);
  const chip = selectedCoinValue;
  withTotals((totals) => {
    for (const i of boxes) {
      const stake = jodiStake(i);
      if (stake === 0) continue;
      const removed = Math.min(chip, stake);
      charge(totals, -removed);
      setJodiStake(i, stake - removed);
    }
  });
  return false;
}

function rightClickBet(i) {
  return takeOffJodi([i], "buttonSound");
}

function rightClickSideAllButton(first) {
  return takeOffJodi(rowBoxes(first), "buttonSound");
}

function rightClickLowerAllButton(column) {
  return takeOffJodi(columnBoxes(column), "buttonSound");
}

function takeOffSide(side, k) {
  playBoardSound("chipsound");
  const stake = sideStake(side, k);
  if (stake === 0) return false;
  const removed = Math.min(selectedCoinValue, stake);
  withTotals((totals) => charge(totals, -removed));
  setSideStake(side, k, stake - removed);
  return false;
}

function rightClickAndarBet(k) {
  return takeOffSide("A", k);
}

function rightClickBaharBet(k) {
  return takeOffSide("B", k);
}

// Doubling needs twice a box's stake in the running balance and charges the
// stake once (or up to the limit).
function doubleBet() {
  playBoardSound("buttonSound");
  withTotals((totals) => {
    for (let i = 0; i < 100; i++) {
      const stake = jodiStake(i);
      if (totals.balance < 2 * stake) {
        messageShow("Insufficient Balance");
        continue;
      }
      let next = 2 * stake;
      if (next > JODI_LIMIT) {
        messageShow("Max limit 1000!");
        next = JODI_LIMIT;
      }
      charge(totals, next - stake);
      if (next > 0) setJodiStake(i, next);
    }
    for (let k = 0; k < 10; k++) {
      for (const side of ["A", "B"]) {
        const stake = sideStake(side, k);
        if (totals.balance < 2 * stake) continue;
        let next = 2 * stake;
        if (next > SIDE_LIMIT) {
          messageShow("Max limit 10000");
          next = SIDE_LIMIT;
        }
        charge(totals, next - stake);
        if (next > 0) setSideStake(side, k, next);
      }
    }
  });
}

// Bet keys in board order: jodi "00" to "99", then "A_0".."A_9", "B_0".."B_9".
function jodiKey(i) {
  return String(i).padStart(2, "0");
}

function readBoard() {
  const board = {};
  for (let i = 0; i < 100; i++) board[jodiKey(i)] = jodiStake(i);
  for (const side of ["A", "B"]) {
    for (let k = 0; k < 10; k++) board[side + "_" + k] = sideStake(side, k);
  }
  return board;
}

function boardTotal() {
  return Object.values(readBoard()).reduce((sum, stake) => sum + stake, 0);
}

// Puts back every stake of the last placed board; checks neither balance
// nor limits.
function repeat() {
  playBoardSound("buttonSound");
  const before = boardTotal();
  for (const [key, value] of Object.entries(previousBet)) {
    const stake = readWholeNumber(value);
    if (stake <= 0) continue;
    if (key.startsWith("A_") || key.startsWith("B_")) setSideStake(key[0], readWholeNumber(key.slice(2)), stake);
    else setJodiStake(readWholeNumber(key), stake);
  }
  const after = boardTotal();
  playBox.textContent = after;
  balanceBox.textContent = readBox(balanceBox) - (after - before);
  messageShow("Repeated", 2000);
}

// Empties the board and the play box; the shown balance is left alone.
function clearAll() {
  playBox.textContent = "0";
  for (let i = 0; i < 100; i++) setJodiStake(i, 0);
  for (const side of ["A", "B"]) {
    for (let k = 0; k < 10; k++) {
      setSideStake(side, k, 0);
      sideBoxes[side].stakes[k].textContent = "";
    }
  }
}

function clearAllButton() {
  playBoardSound("buttonSound");
  clearAll();
  sync_balance();
}
