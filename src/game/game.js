// The card page's start-up handler, the same file on both card pages.
$(document).ready(() => {
  $("#user_name").text(localStorage.getItem("user_name") ?? "");
  $(".user_balance").text(localStorage.getItem("balance") ?? "");

  $(".chip").on("click", function () {
    $(".chip").removeClass("chip-active");
    $(this).addClass("chip-active");
  });

  $(".clear_bid_btn").on("click", reset_bids);
  $(".double_up_btn").on("click", doubleUp_bids);
  $(".repeat_btn").on("click", repeat_bids);

  // The report panel opens at once; its list fills in when the server answers.
  $("#info_button").on("click", () => {
    if (typeof fetchGameHistory === "function") fetchGameHistory();
    $(".reportPage").show();
  });

  $("#lock").on("click", () => $(".settingPage").show());
  applyBetButtonRule();
  bindRetryButton();
  messageShow("!! Welcome !!");
});
