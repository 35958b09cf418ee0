// The web view plays media only from blob:, data: and http(s) URLs, so each
// sound is fetched from the page's own store once and played from a blob.
const pageSoundUrls = new Map();

function loadPageSound(path) {
  if (!pageSoundUrls.has(path)) {
    const loading = fetch(path)
      .then((response) => {
        if (!response.ok) throw new Error("status " + response.status);
        return response.blob();
      })
      .then((blob) => URL.createObjectURL(blob));
    loading.catch(() => pageSoundUrls.delete(path));
    pageSoundUrls.set(path, loading);
  }
  return pageSoundUrls.get(path);
}

// Players are kept and reused: a new player for every use held a media
// pipeline each until collected (about 1.8 MiB a sound in the web process,
// so a counter's day of clicks grew it without end). A sound still playing
// gets another player (up to
// MAX_PLAYERS_PER_SOUND overlap), then the longest-playing one starts over.
// stopAfterMs cuts and rewinds the player unless a later use took it over.
const MAX_PLAYERS_PER_SOUND = 4;
const pageSoundPlayers = new Map();

function pagePlayerFor(path, url) {
  if (!pageSoundPlayers.has(path)) pageSoundPlayers.set(path, []);
  const players = pageSoundPlayers.get(path);
  let player = players.find((p) => p.paused || p.ended);
  if (!player && players.length < MAX_PLAYERS_PER_SOUND) {
    player = new Audio(url);
    players.push(player);
  }
  if (!player) player = players[0];
  // The player just taken plays longest from now on: it goes to the end.
  players.splice(players.indexOf(player), 1);
  players.push(player);
  player.currentTime = 0;
  return player;
}

function playPageSound(path, stopAfterMs) {
  loadPageSound(path)
    .then((url) => {
      const player = pagePlayerFor(path, url);
      const use = (player.soundUse = (player.soundUse || 0) + 1);
      player.play().catch((error) => console.warn("Sound not played:", path, error));
      if (stopAfterMs) {
        pageTimers.after(stopAfterMs, () => {
          if (player.soundUse !== use) return;
          player.pause();
          player.currentTime = 0;
        });
      }
    })
    .catch((error) => console.warn("Sound not loaded:", path, error));
}

// The board and wheel sounds play unless the operator switched sound off.
function soundNotSwitchedOff() {
  const stored = localStorage.getItem("sound");
  return stored === null || stored === "" || stored === "true";
}
