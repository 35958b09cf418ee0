// The toast, the claim modal and the no-internet notice of a game page.

let latestToast = 0;

// Shows a one-line toast; a newer toast replaces it at once, and only the
// newest toast's timer hides the box.
function messageShow(message, duration) {
  const time = duration || 1000;
  const toast = ++latestToast;
  $("#message").css("display", "flex").text(message);
  pageTimers.after(time, () => {
    if (toast === latestToast) $("#message").hide().empty();
  });
}

function showNoInternet() {
  $(".noInternetModal").css("display", "flex");
}

// Second name used by the card pages' result wheel.
function show_no_internt() {
  showNoInternet();
}

function openClaimModal(text) {
  $("#claimMessage").text(text);
  $("#claimModal").show();
}

function winText(points) {
  return "Congratulation you won : " + points + " !";
}

$(document).on("click", ".claimCrossButton", () => $("#claimModal").hide());

// Retry probes the server's base URL and reloads the page once it answers
// (after the answers of waiting bids, page-leave.js).
function bindRetryButton() {
  const $button = $(".retry-button");
  const $failed = $("#retryFailed");
  let probing = false;
  let latestFailure = 0;
  $button.on("click", () => {
    if (probing) return;
    probing = true;
    $button.text("Retrying...");
    fetch(API_BASE, { method: "GET" })
      .then((response) => response.ok, () => false)
      .then((reachable) => {
        probing = false;
        $button.text("Retry");
        if (reachable) {
          leaveGamePage(() => location.reload());
          return;
        }
        const failure = ++latestFailure;
        $failed.stop(true, true).text("No Internet. Please try again later!").show();
        pageTimers.after(4000, () => {
          if (failure === latestFailure) $failed.fadeOut(400);
        });
      });
  });
}
