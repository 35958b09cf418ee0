// The two-ring digit wheel.

// Digits clockwise from the top at rest, one literal array per ring; the
// ring pictures are drawn in the same orders.
const OUTER_RING_DIGITS = [6, 4, 7, 3, 8, 2, 9, 1, 5, 0];
const INNER_RING_DIGITS = [8, 2, 9, 1, 5, 0, 6, 4, 7, 3];

// 36-degree steps that bring each digit under the selector: the outer ring
// turns clockwise, so it needs the digit k sectors counter-clockwise of the
// top; the inner ring turns the other way.
const outerWheelMapping = OUTER_RING_DIGITS.map((_, digit) => (10 - OUTER_RING_DIGITS.indexOf(digit)) % 10);
const innerWheelMapping = INNER_RING_DIGITS.map((_, digit) => INNER_RING_DIGITS.indexOf(digit));

const SPIN_TURNS = 10;
const SPIN_MS = 5000;
const SPIN_CURVE = "cubic-bezier(.17,.67,.12,.99)";

var gameResult = {};

function spinAngles(andar, bahar) {
  return {
    outer: 360 * SPIN_TURNS + outerWheelMapping[andar] * 36,
    inner: 360 * SPIN_TURNS + innerWheelMapping[bahar] * 36,
  };
}

async function fetchGameResult() {
  try {
    const response = await jsonCall("andarbahar", "get_game_result", { game_id: gameDetails.id });
    const envelope = await response.json();
    if (!envelope || !Array.isArray(envelope.extras)) throw new Error("answer without extras");
    gameResult = envelope.extras[0]?.result;
    if (gameResult) startSpin(gameResult.andar, gameResult.bahar, gameResult.x_val);
  } catch (error) {
    console.error("Error fetching game result:", error);
    showNoInternet();
  }
}

function isDigit(value) {
  return /^[0-9]$/.test(String(value));
}

// x carries the draw's multiplier, which the page does not show.
function startSpin(andar, bahar, x) {
  if (!isDigit(andar) || !isDigit(bahar)) {
    console.error("Result is not two digits:", andar, bahar, x);
    return;
  }
  if (soundNotSwitchedOff()) playPageSound("./sounds/spinnerSound.mp3", 6000);
  const angles = spinAngles(Number(andar), Number(bahar));
  $("#andarRes, #baharRes").empty();
  const $outer = $("#roulette-wheel1");
  const $inner = $("#roulette-wheel2");
  $outer.add($inner).css({ transition: "none", transform: "rotate(0deg)" });
  // The pause lets the rest position take effect, so every spin makes its
  // full turns.
  pageTimers.after(100, () => {
    const transition = "transform " + SPIN_MS + "ms " + SPIN_CURVE;
    $outer.css({ transition: transition, transform: "rotate(" + angles.outer + "deg)" });
    $inner.css({ transition: transition, transform: "rotate(-" + angles.inner + "deg)" });
  });
  pageTimers.after(7000, () => {
    $("#andarRes").text(andar);
    $("#baharRes").text(bahar);
    messageShow("!! Welcome !!");
  });
}
