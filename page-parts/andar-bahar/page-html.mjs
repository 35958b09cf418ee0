// The markup of the Andar Bahar page ("/Andarbahar/game.html"), rendered at
// staging; the blocks every game page shares come from the frame.
import { claimModal, noInternetNotice, settingsPanel } from "../frame/markup.mjs";

const ASSETS = "./Assets/";
const DIGITS = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9];

// A board row: its ALL button (stakes on the ten pairs of the row's tens
// digit), then the ten pairs; the pairs alternate their two colours like a
// chess board.
function boardRow(tens) {
  const first = tens * 10;
  const pair = (units) => {
    const n = first + units;
    const label = String(n).padStart(2, "0");
    const colour = (tens + units) % 2 === 0 ? "even-box" : "odd-box";
    return `        <div id="jodi-${n}" class="sigle_number ${colour}" onclick="jodiBet(${n})" oncontextmenu="return rightClickBet(${n})"><span class="jodi-label">${label}</span><span class="betBox">0</span><div class="floating-box"><div class="top-text">0</div><div class="bottom-text">0</div></div></div>`;
  };
  return [
    `      <div class="board-row">`,
    `        <div id="side-all-${tens}" class="side-all" onclick="sideAllButtonClick(${first})" oncontextmenu="return rightClickSideAllButton(${first})">ALL</div>`,
    ...DIGITS.map(pair),
    `      </div>`,
  ].join("\n");
}

// Under the board, one ALL button a units digit.
function lowerRow() {
  return [
    `      <div class="board-row lower-row">`,
    `        <div class="side-all-spacer"></div>`,
    ...DIGITS.map(
      (d) =>
        `        <div id="lower-all-${d}" class="lower-all" onclick="lowerAllButtonClick(${d})" oncontextmenu="return rightClickLowerAllButton(${d})">ALL</div>`,
    ),
    `      </div>`,
  ].join("\n");
}

const CHIPS = [
  [2, "2.png"],
  [5, "5.png"],
  [10, "10ne.png"],
  [20, "20ne.png"],
  [50, "50ne.png"],
  [100, "100ne.png"],
  [200, "200ne.png"],
  [500, "500.svg"],
];

function chipTray() {
  return CHIPS.map(
    ([value, picture], i) =>
      `          <img class="coin${i === 0 ? " active" : ""}" data-value="${value}" src="${ASSETS}${picture}" alt="${value}">`,
  ).join("\n");
}

// The ten digit buttons of one side: Andar (blue) or Bahar (yellow).
function sideRow(side, handler, picture) {
  const button = (d) =>
    `            <div id="${side}-${d}" class="custom-button" onclick="${handler}(${d})" oncontextmenu="return rightClick${handler[0].toUpperCase()}${handler.slice(1)}(${d})"><img src="${ASSETS}${picture}" alt=""><span class="top-box">${d}</span><span class="${side}-bet-box"></span><div class="floating-andar-box floating-${side}"><div class="top-text">0</div><div class="bottom-text">0</div></div></div>`;
  return [`          <div class="side-row ${side}-row">`, ...DIGITS.map(button), `          </div>`].join("\n");
}

export default function render() {
  return `<!DOCTYPE html>
<html lang="en">
<head>
  <meta charset="UTF-8">
  <meta name="viewport" content="width=device-width, initial-scale=1.0">
  <title>Andar-Bahar</title>
  <link rel="stylesheet" href="AndarBahar.css">
  <link rel="stylesheet" href="output.css">
  <link rel="stylesheet" href="setting.css">
  <link rel="stylesheet" href="Gamehistory.css">
</head>
<body class="stopCopy">
  <div class="game-container">
    <div id="message" class="message"><span></span></div>
    <img class="page-background" src="./Assets/andar-bahar-background.png" alt="">

    <header class="header-bar">
      <div class="header-left">
        <img class="lobby" src="./Assets/lobby.png" alt="LOBBY">
        <div id="double-chance-button">Andar Bahar</div>
        <input id="ticket_input" class="ticket-input" type="text" placeholder="Enter Ticket" autocomplete="off">
        <img class="claim-picture" src="./Assets/claim-button.png" alt="CLAIM" onclick="claimManual()">
      </div>
      <div id="welcomeUserName"></div>
      <img class="balance-icon" src="./Assets/point-balance-icon.png" alt="">
      <div id="user_balance">0</div>
      <div class="window-buttons">
        <img class="settingButton" src="./Assets/setting-button.png" alt="Settings">
        <img class="minimize_window" src="./Assets/minimize-icon.png" alt="Minimise">
        <img class="close_window" src="./Assets/cross-icon.png" alt="Close">
      </div>
    </header>

    <div class="board">
${DIGITS.map(boardRow).join("\n")}
${lowerRow()}
    </div>

    <div class="lower-section">
      <div class="lower-top-line">
        <label class="family-check"><input type="checkbox"> Family</label>
        <div class="green-box"></div>
      </div>
      <div class="andar-bahar-panel">
        <img class="andar-bahar-picture" src="./Assets/andar-bahar.png" alt="">
        <div class="chip-tray">
${chipTray()}
        </div>
        <div class="side-rows">
${sideRow("andar", "andarBet", "blueButton.png")}
${sideRow("bahar", "baharBet", "yellowButton.png")}
        </div>
      </div>
      <div class="footer">
        <div class="redirectes_list">
          <div class="redirects" id="andar_bahar_game"><img src="./Assets/andar_bahar_redirect.jpeg" alt=""><span class="redirectOverlay">Andar Bahar</span></div>
          <div class="redirects" id="lucky_card_game"><img src="./Assets/lucky_card_redirect.jpeg" alt=""><span class="redirectOverlay">Lucky Card</span></div>
          <div class="redirects" id="sixteen_card"><img src="./Assets/lucky_card_redirect.jpeg" alt=""><span class="redirectOverlay">16 Card</span></div>
        </div>
        <div class="play-win">
          <div class="amount-box"><img src="./Assets/play-box.png" alt="PLAY"><span id="playBox"></span></div>
          <div class="amount-box"><img src="./Assets/win-box.png" alt="WIN"><span id="winBox"></span></div>
        </div>
      </div>
    </div>

    <div class="clock">Current Time: <span id="current-time"></span></div>
    <div class="ticket-no">1000</div>
    <div class="draw-time"><div class="draw-time-label">Draw Time</div><div class="draw_time_show">00:00 AM</div></div>
    <div class="seconds-box"><div class="seconds-label">Seconds Left</div><div id="seconds-left"></div></div>

    <div class="wheel">
      <img id="roulette-wheel1" class="wheel-ring outer-ring" src="./Assets/spinner/outerCircle.png" alt="">
      <img id="roulette-wheel2" class="wheel-ring inner-ring" src="./Assets/spinner/innerCircle.png" alt="">
      <img id="selected-img" src="./Assets/spinner/green-selector.svg" alt="">
      <img class="center-ball" src="./Assets/spinner/center-ball.svg" alt="">
      <div class="big-small-wrapper"><span id="andarRes"></span><span id="baharRes"></span></div>
      <img class="wood-ring" src="./Assets/spinner/wood-ring.png" alt="">
    </div>

    <div class="result-table-container">
      <div class="fixed-container">
        <div class="fixed-column">TIME</div>
        <div class="fixed-column">ANDAR</div>
        <div class="fixed-column">BAHAR</div>
        <div class="fixed-column">JODI</div>
      </div>
      <div class="scroll-container" onwheel="scrollHorizontally(event)"></div>
    </div>

    <div class="tool-buttons">
      <div class="tool-button reportButtonClick"><img src="./Assets/i-button.png" alt=""><span class="tool-label report-label">REPORT</span></div>
      <div class="tool-button"><img src="./Assets/arrow-up-icon.png" alt=""><span class="tool-label">ADVANCE</span></div>
      <div class="tool-button grows" onclick="clearAllButton()"><img src="./Assets/clear-icon.png" alt=""><span class="tool-label">CLEAR</span></div>
      <div class="tool-button grows"><img src="./Assets/repeat-icon.png" alt="" onclick="repeat()"><span class="tool-label">REPEAT</span></div>
      <div class="tool-button grows" onclick="doubleBet()"><img src="./Assets/2x-icon.png" alt=""><span class="tool-label">DOUBLE</span></div>
      <div id="printButton" class="tool-button grows" onclick="clickPrintButton()"><img src="./Assets/print-icon.png" alt=""><span class="tool-label">PRINT</span></div>
    </div>

${claimModal({ assets: ASSETS, indent: 4 })}
  </div>

${settingsPanel({ assets: ASSETS })}

  <div class="reportPage"></div>

${noInternetNotice({ assets: ASSETS })}

  <script src="./Assets/js/jquery.min.js"></script>
  <script src="./socket.js"></script>
  <script src="../window_manager.js"></script>
  <script src="./index.js"></script>
  <script src="./gameLogic.js"></script>
  <script src="./setting.js"></script>
  <script src="./Report.js"></script>
</body>
</html>
`;
}
