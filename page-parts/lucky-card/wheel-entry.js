// The result wheel's index maps and its two entry points, start_spin and
// setInitial. Staged as the edition's "using_img.js", after the wheel's
// state ("round_functionality.js").

// Face letter and suit word to the number of sectors its ring turns; only
// the exact texts of the edition's rings have an index.
const a_map = FACE_STEPS;
const a_map2 = SUIT_STEPS;
const RESULT_PICTURE_FOLDER = "../circle/center/";
const facesByIndex = Object.entries(a_map).sort((a, b) => a[1] - b[1]).map(([face]) => face);
const suitsByIndex = Object.entries(a_map2).sort((a, b) => a[1] - b[1]).map(([suit]) => suit);
const bigImg = facesByIndex.map((face) => RESULT_PICTURE_FOLDER + LUCKY_CARD_EDITION.resultFacePictures[face]);
const smallImg = suitsByIndex.map((suit) => RESULT_PICTURE_FOLDER + suit + ".png");

var GAME_RESULT;

function ownIndex(map, value) {
  return typeof value === "string" && Object.hasOwn(map, value) ? map[value] : undefined;
}

// "3x" gives 3; a text without leading digits gives no number.
function readMultiplier(text) {
  const digits = /^(\d+)/.exec(typeof text === "string" ? text.replace("x", "") : "");
  return digits ? parseInt(digits[1], 10) : undefined;
}

// Says on the console what of a result the wheel cannot show.
function wheelOptions(result, callbacks) {
  const options = {
    speed: 100,
    duration: 5,
    stopImageNumber: 4,
    selectBig: ownIndex(a_map, result.res_1),
    selectSmall: ownIndex(a_map2, result.res_2),
    xValue: readMultiplier(result.res_3),
    startCallback: () => {},
    slowDownCallback: () => {},
    stopCallback: () => {},
    resultShownCallback: () => {},
    ...callbacks,
  };
  if (options.selectBig === undefined) console.error("Wheel: face not on this wheel, its ring stays:", result.res_1);
  if (options.selectSmall === undefined) console.error("Wheel: suit not on this wheel, its ring stays:", result.res_2);
  if (options.xValue === undefined) console.error("Wheel: multiplier not readable:", result.res_3);
  return options;
}

function isResult(result) {
  return result !== null && typeof result === "object";
}

function start_spin(game_id, round_end_callbacke) {
  formCall(PAGE_PROFILE.gameFamily, "get_game_result", { game_id: game_id }).then(
    (envelope) => {
      GAME_RESULT = firstRecord(envelope)?.result;
      if (!isResult(GAME_RESULT)) {
        console.error("Wheel: the result answer holds no result for game", game_id, envelope);
        return;
      }
      const options = wheelOptions(GAME_RESULT, {
        startCallback: () => SoundManager.playSound("../game/assets/audio/spinnerSound.mp3", 6000),
        stopCallback: round_end_callbacke,
      });
      $(".roulette").show();
      $(".final-result").hide();
      $("#roulette-wheel1").startRound(options);
    },
    () => show_no_internt(),
  );
}

function setInitial(result) {
  if (!isResult(result)) {
    console.error("Wheel: no result to set", result);
    return;
  }
  const options = wheelOptions(result);
  $(".roulette").show();
  $(".final-result").hide();
  $("#roulette-wheel1").startRoundSort(options);
}

// At load: the strip and the panel are hidden, and the strip's six pictures
// are copied four times over into both lists.
(function fillMultiplierStrip() {
  $(".roulette").hide();
  $(".final-result").hide();
  for (let round = 0; round < 4; round++) {
    const $items = $(".roulette .list li").clone();
    $(".roulette .list").append($items);
  }
})();
