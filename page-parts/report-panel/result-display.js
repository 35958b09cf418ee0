// How a draw's result shows in the history and the result list: digits on
// the Andar Bahar page, the face with suit and multiplier pictures on the
// card pages. Picture addresses come only from these fixed maps.

const REPORT_SUIT_PICTURES = Object.freeze({ heart: "heart.png", club: "club.png", spead: "spead.png", dimond: "dimond.png" });
const REPORT_MULTIPLIER_PICTURES = Object.freeze(
  Object.fromEntries(Array.from({ length: 20 }, (_, i) => [`${i + 1}x`, `${i + 1}x.png`])),
);

const showsCardResults = () => Boolean(PAGE_PROFILE.reportPictureFolder);

// A result object, or null for a draw without one.
function reportResultOf(result) {
  return result && typeof result === "object" && Object.keys(result).length > 0 ? result : null;
}

const reportMultiplierText = (xVal) => (xVal === "1x" ? "N" : xVal);

// The picture of a map entry; a text outside the map shows as text, since
// the page folders hold no picture for it.
function reportResultPicture(map, key) {
  if (!Object.hasOwn(map, key)) return buildElement("span", { class: "unknown-result" }, [key ?? ""]);
  return buildElement("img", { src: PAGE_PROFILE.reportPictureFolder + map[key], alt: "Res2", class: "result-picture" });
}

// The face with its suit picture, centred in a row.
function reportCardFace(result, faceClass) {
  return buildElement("div", { class: "card-result" }, [
    buildElement("span", { class: faceClass }, [result.res_1 ?? ""]),
    reportResultPicture(REPORT_SUIT_PICTURES, result.res_2),
  ]);
}

function reportMultiplierPicture(result) {
  return reportResultPicture(REPORT_MULTIPLIER_PICTURES, result.res_3);
}
