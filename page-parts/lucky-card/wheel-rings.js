// The result wheel's state and the two methods that move it. Staged as the
// edition's "round_functionality.js" after LUCKY_CARD_EDITION and
// WHEEL_RING_ORDER, the ring orders the art generator draws the ring
// pictures from: the steps below come from the same table, so picture and
// angle cannot disagree.

const distinctRingValues = (order) => order.slice(0, new Set(order).size);
// The face ring turns clockwise, so index i is the face drawn i sectors
// counter-clockwise of the top sector; the suit ring turns the other way.
const clockwiseRingSteps = (order) => Object.fromEntries(order.map((v, p) => [v, (order.length - p) % order.length]));
const counterClockwiseRingSteps = (order) => Object.fromEntries(order.map((v, p) => [v, p]));

const FACE_STEPS = clockwiseRingSteps(distinctRingValues(WHEEL_RING_ORDER.faces));
const SUIT_STEPS = counterClockwiseRingSteps(distinctRingValues(WHEEL_RING_ORDER.suits));
const WHEEL_STEP_DEGREES = WHEEL_RING_ORDER.sector_degrees;
const WHEEL_CURVE = "cubic-bezier(.17,.67,.12,.99)";

// Accumulated angles (never brought back into one turn) and the indices of
// the last spin or setting.
var final_position1 = 0;
var final_position2 = 0;
var currentBig = 0;
var currentSmall = 0;

// A ring whose index is unknown is not turned for this draw, so its angle
// stays a number and the next draw turns it normally.
function advanceWheelAngles(options) {
  if (Number.isInteger(options.selectBig)) {
    final_position1 += LUCKY_CARD_EDITION.faceBaseTurn + (options.selectBig - currentBig) * WHEEL_STEP_DEGREES;
    currentBig = options.selectBig;
  }
  if (Number.isInteger(options.selectSmall)) {
    final_position2 += LUCKY_CARD_EDITION.suitBaseTurn + (options.selectSmall - currentSmall) * WHEEL_STEP_DEGREES;
    currentSmall = options.selectSmall;
  }
}

function setRing(selector, angle, ms) {
  $(selector).css({
    transition: "transform " + ms + "ms " + WHEEL_CURVE,
    transform: "translate(-50%, -50%) rotate(" + angle + "deg)",
  });
}

function setRings(faceMs, suitMs) {
  setRing("#roulette-wheel1", final_position1, faceMs);
  setRing("#roulette-wheel2", -final_position2, suitMs);
}

// Pictures of a fixed map only; a value without one leaves its place empty.
function showPicture(selector, url) {
  $(selector).css("background-image", url ? 'url("' + url + '")' : "none");
}

function showResultPictures(options) {
  showPicture("#big-img", bigImg[options.selectBig]);
  showPicture("#small-img", smallImg[options.selectSmall]);
  showPicture("#n-value", multiplierPicture(options.xValue));
}

function multiplierPicture(xValue) {
  return Number.isInteger(xValue) && xValue >= 1 && xValue <= 20 ? "../game/assets/" + xValue + "x.png" : undefined;
}

$.fn.startRound = function (options) {
  return this.each(() => {
    options.startCallback();
    showResultPictures(options);
    advanceWheelAngles(options);
    setRings(options.duration * 1000, (options.duration + 2) * 1000);
    options.resultShownCallback();
    pageTimers.after((options.duration + 2) * 1000, () => {
      $(".roulette").hide();
      $(".final-result").show();
      $("#n-value").css("animation", "imgSmallToBig 1s forwards linear");
      $("#big-img, #small-img").hide();
      pageTimers.after(1000, () => {
        $("#selected-img").css({ display: "block", animation: "blinking 200ms 1s infinite linear" });
        $("#n-value").css("animation", "");
        $("#big-img, #small-img").show();
      });
      options.stopCallback();
    });
    pageTimers.after((options.duration + 6) * 1000, () => {
      $("#selected-img").css({ display: "none", animation: "" });
    });
  });
};

$.fn.startRoundSort = function (options) {
  return this.each(() => {
    options.startCallback();
    showResultPictures(options);
    advanceWheelAngles(options);
    setRings(0, 0);
    $(".roulette").hide();
    $(".final-result").show();
    $("#n-value").css("animation", "");
    $("#big-img, #small-img").show();
  });
};
