// Ticket ids made by the card pages: the time in base 36 and two random
// characters of A-Z and 0-9, upper-cased (ten characters in this era).
const TICKET_ID_CHARACTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

function gen_tiket_id() {
  let id = Date.now().toString(36);
  for (let i = 0; i < 2; i++) {
    id += TICKET_ID_CHARACTERS.charAt(Math.floor(Math.random() * TICKET_ID_CHARACTERS.length));
  }
  return id.toUpperCase();
}
