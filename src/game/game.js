// The card page's start-up handler, the same file on both card pages. The
// report panel's script binds its own opener, #info_button.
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

  $("#lock").on("click", () => openSettingPage());
  applyBetButtonRule();
  bindRetryButton();
  messageShow("!! Welcome !!");
});
