// The report receipt: the totals of the daily report last drawn, printed
// by Print Report whatever the print preferences hold.

function printReportDetails() {
  if (reportDetails === null) return undefined;
  const userName = localStorage.getItem("user_name");
  const [dateFrom, dateTo] = reportDetails.range.split(" - ");
  const record = {
    retailer_code: userName,
    retailer_name: userName,
    date_from: dateFrom,
    date_to: dateTo,
    total_sale: reportDetails.sale,
    total_claim: reportDetails.claim,
    total_commission: reportDetails.commission,
    total_bonus: reportDetails.bonus,
    total_ntp: reportDetails.ntp,
    report_time: reportTimeStamp(new Date()),
  };
  const gameData = encodeReceipt(record, true);
  console.log("Report totals:", reportDetails, gameData);
  return gameData;
}

// A failed print opens the print-error box; success shows nothing.
function bindPrintReportButton() {
  $("#print_report").on("click", () => {
    const gameData = printReportDetails();
    if (gameData === undefined) return;
    printEncodedReceipt("report", gameData, { preference: null });
  });
}
