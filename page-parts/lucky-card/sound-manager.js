// The card pages' one sound player, and the click sounds. Staged after the
// frame's sound loader as the page's "sound_manager.js".

const SoundManager = {
  // Plays the sound once, to its end, while the operator's sound preference
  // is exactly "true" at the moment of the call. `duration` is not used.
  playSound(url, duration) {
    if (localStorage.getItem("sound") !== "true") return;
    playPageSound(url);
  },
};

// Bound first of the page's ready handlers, on the elements present then.
// Left clicks only: a right click raises no click event.
$(document).ready(() => {
  const sound = (name) => () => SoundManager.playSound("./assets/audio/" + name + ".mp3", 500);
  $(".chip").on("click", sound("chipsound"));
  $(".tab_btn_wrap").on("click", sound("cardsound"));
  $(".bidable_all_row").on("click", sound("cardsound"));
  $(".mask").on("click", sound("buttonSound"));
});
