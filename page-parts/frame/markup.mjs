// The markup every game page carries alike, rendered at staging into each
// page (the Andar Bahar page and both Lucky Card editions): the claim modal,
// the settings panel and the no-internet notice. `assets` is the Andar Bahar
// picture folder as the page addresses it ("./Assets/" or
// "../Andarbahar/Assets/"); `indent` how far the page indents the block.

const indented = (text, indent) =>
  text
    .split("\n")
    .map((line) => " ".repeat(indent) + line)
    .join("\n");

const toggle = (key) =>
  `<div class="toggle-container" onclick="toggleSwitch('${key}')"><div class="toggle" id="${key}"><span class="toggle-on">ON</span><span class="toggle-off">OFF</span><div class="toggle-slider"></div></div></div>`;

// The switch column, top to bottom; the bluetooth switch stands apart.
const COLUMN_TOGGLES = ["autoBet", "autoClaim", "printTicket", "printClaim", "printCancel", "sound"];

export function claimModal({ assets, indent = 2 }) {
  return indented(
    `<div id="claimModal" class="claimModal">
  <img id="close_cross_btn" class="claimCrossButton" src="${assets}settingpage/cross-icon2.png" alt="Close">
  <div id="claimMessage" class="claimMessageContainer"></div>
</div>`,
    indent,
  );
}

export function settingsPanel({ assets, indent = 2 }) {
  return indented(
    `<div class="settingPage">
  <img class="bg-setting-image" src="${assets}settingpage/setting-page-bg-2.png" alt="">
  <div class="crossSettingIcon"><img src="${assets}settingpage/cross-icon2.png" alt="Close"></div>
  <div class="sound">Sound</div>
  <div class="button-setting-container">
${COLUMN_TOGGLES.map((key) => "    " + toggle(key)).join("\n")}
  </div>
  <div class="bluetoothToggleButton">${toggle("bluetooth")}</div>
  <select class="selectPrinterType">
    <option value="Bluetooth">Bluetooth Printer</option>
    <option value="wired Printer">USB Printer</option>
  </select>
  <select class="selectPrinter"><option value="Bluetooth"></option></select>
  <img class="printerSettingButton" src="${assets}settingpage/printerButton.png" alt="">
  <img class="searchButton" src="${assets}settingpage/searchButton.png" alt="">
  <img class="saveButton" src="${assets}settingpage/saveButton.png" alt="">
</div>`,
    indent,
  );
}

export function noInternetNotice({ assets, indent = 2 }) {
  return indented(
    `<div class="noInternetModal">
  <div class="no-internet-panel">
    <img class="wifi-off" src="${assets}wifi-off.svg" alt="">
    <div class="modal-text">No Signal!</div>
    <div class="no-internet-lines">
      <p>Your Internet connection seems to be offline.</p>
      <p>Please check your network settings and try again.</p>
    </div>
    <button class="retry-button" type="button">Retry</button>
    <div id="retryFailed"></div>
  </div>
</div>`,
    indent,
  );
}
