// Settings panel and the preferences in local storage, shared by the three
// game pages.

const PREFERENCE_KEYS = ["autoBet", "autoClaim", "printTicket", "printClaim", "printCancel", "sound", "bluetooth"];
const FIRST_RUN_ON = ["hasVisited", "autoClaim", "printTicket", "printClaim", "printCancel", "sound"];

function toggleSwitch(key) {
  const on = document.getElementById(key).classList.toggle("active");
  localStorage.setItem(key, on ? "true" : "false");
}

// With automatic betting on, the manual bet button is hidden; shown, it
// takes the display its page's style sheet gives it.
function applyBetButtonRule() {
  const hidden = localStorage.getItem("autoBet") === "true";
  $("#printButton, .bet_btn").css("display", hidden ? "none" : "");
}

// Called by the Andar Bahar page's start: the bet button, and the page's
// own sound flag as the preference stands now.
function initSettingPage() {
  applyBetButtonRule();
  window.sound = localStorage.getItem("sound") === "true";
}

// The panel's pictures, decoded: its background is large, and a panel shown
// before it is decoded appears half drawn for a moment. Decoding starts at
// page load, so the first opening rarely has to wait.
function settingPicturesDecoded() {
  return Promise.all($(".settingPage img").map((_, img) => img.decode().catch(() => {})).get());
}

// Opens the panel once its pictures are ready; the pages' settings buttons call it.
function openSettingPage() {
  return settingPicturesDecoded().then(() => $(".settingPage").show());
}

$(document).on("click", ".crossSettingIcon", () => {
  applyBetButtonRule();
  $(".settingPage").hide();
});

document.addEventListener("DOMContentLoaded", () => {
  settingPicturesDecoded();
  if (!localStorage.getItem("hasVisited")) {
    for (const key of FIRST_RUN_ON) localStorage.setItem(key, "true");
  }
  for (const key of PREFERENCE_KEYS) {
    $("#" + key + ".toggle").toggleClass("active", localStorage.getItem(key) === "true");
  }
});
