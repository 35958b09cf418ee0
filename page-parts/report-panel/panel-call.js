// The panel's JSON calls: an answer outside the success range opens the
// no-internet notice and gives undefined; any other answer is read as JSON.
async function panelCall(family, endpoint, body) {
  const response = await jsonCall(family, endpoint, body);
  if (!response.ok) {
    showNoInternet();
    return undefined;
  }
  return response.json();
}
