// The markup of a Lucky Card page, rendered at staging from the edition's
// row of editions.json: one source for "/game/game.html" and
// "/SixteenCard/sixteen_card.html".
import fs from "node:fs";
import { claimModal, noInternetNotice, settingsPanel } from "../frame/markup.mjs";

const editions = JSON.parse(fs.readFileSync(new URL("./editions.json", import.meta.url), "utf8"));

// The Andar Bahar picture folder, which holds the pictures the game pages share.
const FRAME_ASSETS = "../Andarbahar/Assets/";

const CHIPS = [5, 10, 50, 100, 500];

// Every board element starts open and empty.
const boardData = 'data-bid_val="0" data-status="1"';

function stakeOverlay(overlayClass) {
  return (
    `<div class="tab_btn_wrap ${overlayClass} hide">` +
    `<img class="chip_img" src="./assets/chips100w.png" alt=""><span class="bid_btn_value">0</span></div>`
  );
}

function columnButton({ col, picture }) {
  return (
    `      <div class="bids_td bidable_all_col tr-1 tc-${col}" data-col="${col}" ${boardData}>` +
    `<div class="tab_btn_wrap"><img src="./assets/${picture}" alt=""></div>` +
    stakeOverlay("bet_click_btn2") +
    `<div class="play_lbl_all">Play</div></div>`
  );
}

function cell(key, row, col) {
  return (
    `      <div class="bids_td bidable_btn tr-${row} tc-${col}" data-key="${key}" ${boardData}>` +
    `<div class="tab_btn_wrap"><img src="./assets/${key}.png" alt="${key}"></div>` +
    stakeOverlay("bet_click_btn") +
    `<div class="play_lbl">Play</div></div>`
  );
}

function rowButton(row, picture) {
  return (
    `      <div class="bids_td bidable_all_row tr-${row} tc-5" data-row="${row}" ${boardData}>` +
    `<div class="tab_btn_wrap"><img src="./assets/${picture}" alt=""></div>` +
    stakeOverlay("bet_click_btn3") +
    `<div class="play_lbl_all2">Play</div></div>`
  );
}

// Board order: the column buttons, then each face row's cells in suit order
// followed by its row button.
function board(edition) {
  const lines = edition.columnButtons.map(columnButton);
  edition.faces.forEach((face, index) => {
    const row = index + 2;
    edition.suits.forEach((suit, s) => lines.push(cell(face + suit, row, s + 1)));
    lines.push(rowButton(row, edition.rowButtonPictures[index]));
  });
  return lines.join("\n");
}

function placeholderStrip() {
  const columns = [];
  for (let i = 1; i <= 10; i++) {
    const top =
      i === 1
        ? '<div class="top_his"><div class="top_his_1"><img class="his_most_bg res_1" src="./assets/K.png" alt=""><img class="his_most_bg res_2" src="./assets/heart.png" alt=""></div><div class="his_timer his_timer_1">12.00</div></div>'
        : '<div class="top_his"><img class="img_1" src="./assets/K.png" alt=""><img class="img_2" src="./assets/heart.png" alt=""><div class="his_timer">12.00</div></div>';
    columns.push(
      `          <div class="col${i}">${top}<div class="bottom_his"><img class="bootom_his_background" src="./assets/2x.png" alt=""></div></div>`,
    );
  }
  return columns.join("\n");
}

function wheel(edition) {
  const hiddenInline = edition.selectionFrameHiddenInline ? ' style="display: none"' : "";
  const strip = ["2x", "3x", "2x", "3x", "4x", "2x"]
    .map((x, i) => `<li><img class="roulette-img"${i === 0 ? ' id="imgCenter"' : ""} src="./assets/${x}.png" alt=""></li>`)
    .join("");
  return `    <div class="wheel_container">
      <div class="wrapper">
        <div class="img1 back-img"></div>
        <div id="roulette-wheel1" class="img2 back-img"></div>
        <div id="roulette-wheel2" class="img3 back-img"></div>
        <div id="selected-img" class="img-selection"${hiddenInline}></div>
        <div class="img4 back-img"></div>
        <div class="roulette back-img"><div class="wraper"><div class="window"><ul class="list"></ul><ul class="list">${strip}</ul></div></div></div>
        <div class="back-img final-result">
          <div class="big-small-wrapper"><div id="big-img" class="big-img"></div><div id="small-img" class="small-img"></div></div>
          <div id="n-value" class="n-value"></div>
        </div>
      </div>
      <img id="lucky_curd_lbl" src="./assets/lucky_draw2.png" alt="Lucky Card">
    </div>`;
}

export default function render({ edition: name }) {
  const edition = editions[name];
  if (!edition || name.startsWith("_")) throw new Error(`no Lucky Card edition ${name}`);
  const chips = CHIPS.map(
    (chip) =>
      `      <img class="chip${chip === 5 ? " chip-active" : ""}" src="./assets/chips${chip}.png" alt="${chip}" onclick="update_new_bid(${chip})">`,
  ).join("\n");
  const button = (cls, text) =>
    `<div class="${cls}"><img src="./assets/button_4.png" alt=""><span class="btn-lbl mask">${text}</span></div>`;
  return `<!DOCTYPE html>
<html lang="en">
<head>
  <meta charset="UTF-8">
  <meta name="viewport" content="width=device-width, initial-scale=1.0">
  <title>Game</title>
  <link rel="stylesheet" href="game.css">
  <link rel="stylesheet" href="../loader/loader.css">
  <link rel="stylesheet" href="${edition.wheelFolder}circle.css">
  <link rel="stylesheet" href="${edition.datePickerStyleSheet}">
  <link rel="stylesheet" href="../Andarbahar/setting.css">
  <link rel="stylesheet" href="../Andarbahar/Gamehistory.css">
</head>
<body>
  <div id="loader_wrapper" class="loader_wrapper"><img class="loader_background" src="../assets/images/RAZ.jpg" alt=""></div>

  <div id="wrapper">
    <div class="top_nav">
      <img id="loby_btn" src="../Andarbahar/Assets/lobby.png" alt="LOBBY">
      <div id="timer_btn">${edition.headerLabel}</div>
      <div id="android_download"><div class="manual_claim_container"><input id="manual_claim_front_input" type="text" placeholder="Ticket Id" autocomplete="off"><button id="manual_claim_front_button" type="button" onclick="claimManual()">CLAIM</button></div></div>
      <div class="user_name">Welcome-<span id="user_name">12345678</span></div>
      <div id="balance"><img src="../Andarbahar/Assets/point-balance-icon.png" alt=""><span class="user_balance">0</span></div>
      <img id="lock" src="../Andarbahar/Assets/setting-button.png" alt="Settings">
      <div id="minimize"><img class="minimize_window" src="../Andarbahar/Assets/minimize-icon.png" alt="Minimise"></div>
      <div class="close_wrapper close_window"><img id="close" src="../Andarbahar/Assets/cross-icon.png" alt="Close"></div>
    </div>

    <div class="bids_box">
      <div class="bids_table2">
${board(edition)}
      </div>
      <div class="bids_btn_wrapper">
        <div class="top_right_td"><div class="top_right"><img src="./assets/MINANDMAX_BOX.png" alt="MIN 5 / 10, MAX 10000 / 50000"></div></div>
      </div>
    </div>

    <div class="try_again_with_ths">
      <div class="dialog_box"><span id="dialog_box_lbl">no more game</span></div>
      <div class="last_10_history">
        <div class="history_div">
${placeholderStrip()}
        </div>
        <span class="sp_version_tick">*</span>
      </div>
    </div>

    <div class="chips" id="chips">
${chips}
    </div>

    <div class="buttons">
      <div class="br-1">${button("bet_btn", "Bet")}${button("clear_bid_btn", "Clear")}</div>
      <div class="br-1">${button("double_up_btn", "Double up")}${button("repeat_btn", "Repeat")}</div>
    </div>

    <div class="timer"><span id="time">0</span></div>
    <div class="win-box box-1">Play : <span id="play_amt_lbl" data-original="0" data-secret="0">0</span></div>
    <div class="win-box box-2">Win : <span id="win_amt_lbl">0</span></div>
    <div class="win-box box-3">Game ID : <span id="game_id_lbl"></span></div>
    <img id="info_button" src="./assets/info.png" alt="Report">

${wheel(edition)}

    <div class="redirectes_list">
      <div id="andar_bahar" class="redirects"><img src="../Andarbahar/Assets/andar_bahar_redirect.jpeg" alt=""><div class="redirectOverlay">Andar Bahar</div></div>
      <div id="lucky_card" class="redirects"><img src="../Andarbahar/Assets/lucky_card_redirect.jpeg" alt=""><div class="redirectOverlay">Lucky Card</div></div>
      <div id="sixteen_card" class="redirects"><img src="../Andarbahar/Assets/lucky_card_redirect.jpeg" alt=""><div class="redirectOverlay">16 Card</div></div>
    </div>

    <div id="message" class="message"></div>
  </div>

${claimModal({ assets: FRAME_ASSETS })}

${settingsPanel({ assets: FRAME_ASSETS })}

  <div class="reportPage"></div>

${noInternetNotice({ assets: FRAME_ASSETS })}

  <script src="../assets/js/socket.io.js"></script>
  <script src="../assets/js/jquery.min.js"></script>
  <script src="../assets/js/moment.min.js"></script>
  <script src="../assets/js/daterangepicker.min.js"></script>
  <script src="sound_manager.js"></script>
  <script src="./helpers.js"></script>
  <script src="../loader/loader.js"></script>
  <script src="../window_manager.js"></script>
  <script src="${edition.wheelFolder}round_functionality.js"></script>
  <script src="${edition.wheelFolder}using_img.js"></script>
  <script src="./bidding.js"></script>
  <script src="game.js"></script>
  <script src="game_logic.js"></script>
  <script src="Report.js"></script>
  <script src="../Andarbahar/setting.js"></script>
  <script>new Loader('#loader_wrapper');</script>
</body>
</html>
`;
}
