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

$(document).on("click", ".crossSettingIcon", () => {
  applyBetButtonRule();
  $(".settingPage").hide();
});

document.addEventListener("DOMContentLoaded", () => {
  if (!localStorage.getItem("hasVisited")) {
    for (const key of FIRST_RUN_ON) localStorage.setItem(key, "true");
  }
  for (const key of PREFERENCE_KEYS) {
    $("#" + key + ".toggle").toggleClass("active", localStorage.getItem(key) === "true");
  }
});
