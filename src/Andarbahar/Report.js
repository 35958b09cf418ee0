// The report panel overlay: its close button and its message box, which the
// automatic claims write to.

$(document).on("click", ".reportCloseButton", () => $(".reportPage").hide());
$(document).on("click", ".ReportClaimModalCross", () => $(".ReportClaimModal").hide());
