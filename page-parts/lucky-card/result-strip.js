// The win check after each draw and the strip of the last draws.

const WIN_LABEL_STEPS = [
  [2000, "YOU WON!", false],
  [3000, null, true],
  [4000, "YOU WON!", false],
  [5000, "place your chips!", false],
];

function showDialogLabel(text, large) {
  $("#dialog_box_lbl").text(text).toggleClass("win_amount_show", large);
}

function check_result(game_id) {
  formCall(PAGE_PROFILE.gameFamily, "validate_result", { game_id: game_id, user_name: USER_NAME }).then(
    (envelope) => {
      const answer = firstRecord(envelope);
      if (!answer) return;
      const win = answer.win;
      if (win === null || win === undefined) {
        $("#dialog_box_lbl").text("place your chips!");
      } else if (win === 0 || win === "0") {
        $("#dialog_box_lbl").text("Try Again!");
        pageTimers.after(2000, () => $("#dialog_box_lbl").text("Place your chips!"));
      } else {
        const winText = String(win);
        $("#win_amt_lbl").text(winText);
        SoundManager.playSound("./assets/audio/winSound.mp3", 5000);
        showDialogLabel(winText, true);
        for (const [at, text, large] of WIN_LABEL_STEPS) {
          pageTimers.after(at, () => showDialogLabel(text ?? winText, large));
        }
      }
    },
    () => showNoInternet(),
  );
}

// "14:30", "9:5": hour and minute without leading zeros, of the game's
// start plus 101 seconds.
function stripTime(startTime) {
  const at = new Date(new Date(startTime).getTime() + 101 * 1000);
  return at.getHours() + ":" + at.getMinutes();
}

// Picture names come only from the edition's fixed sets; anything else
// leaves its picture empty.
const STRIP_SUITS = ["heart", "spead", "dimond", "club"];
function stripPictures(result) {
  const face = typeof result.res_1 === "string" ? result.res_1.toUpperCase() : "";
  const multiplier = readMultiplier(result.res_3);
  return {
    face: LUCKY_CARD_EDITION.stripFaces.includes(face) ? "./assets/" + face + ".png" : "",
    suit: STRIP_SUITS.includes(result.res_2) ? "./assets/" + result.res_2 + ".png" : "",
    multiplier: result.res_3 === multiplier + "x" && multiplier >= 1 && multiplier <= 20 ? "./assets/" + result.res_3 + ".png" : "",
  };
}

function stripPicture(classes, src) {
  return $("<img>").addClass(classes).attr({ src: src || undefined, alt: "" });
}

function stripColumn(row, index) {
  const pictures = stripPictures(row.result);
  const time = stripTime(row.start_time);
  const $top = $("<div>").addClass("top_his");
  if (index === 0) {
    $top.append(
      $("<div>").addClass("top_his_1").append(stripPicture("his_most_bg res_1", pictures.face), stripPicture("his_most_bg res_2", pictures.suit)),
      $("<div>").addClass("his_timer his_timer_1").text(time),
    );
  } else {
    $top.append(stripPicture("img_1", pictures.face), stripPicture("img_2", pictures.suit), $("<div>").addClass("his_timer").text(time));
  }
  const $bottom = $("<div>").addClass("bottom_his").append(stripPicture("bootom_his_background", pictures.multiplier));
  return $("<div>").addClass("col" + (index + 1)).append($top, $bottom);
}

function sync_gamej_history(update_wheel = false) {
  const [family, endpoint] = LUCKY_CARD_EDITION.stripEndpoint;
  formCall(family, endpoint).then(
    (envelope) => {
      if (envelope?.status !== "success" || !Array.isArray(envelope.extras)) return;
      const $strip = $(".history_div").empty();
      envelope.extras.forEach((row, index) => {
        if (!row || typeof row.result !== "object" || row.result === null) {
          console.error("Strip row without a result; the strip stops here:", row);
          throw new Error("strip row without a result");
        }
        $strip.append(stripColumn(row, index));
        if (index === 0 && update_wheel) setInitial(row.result);
      });
    },
    () => showNoInternet(),
  ).catch((error) => console.error("Strip not fully drawn:", error));
}
