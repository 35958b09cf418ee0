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

// Starts a new player for every use, so sounds may overlap; stopAfterMs
// cuts and rewinds it.
function playPageSound(path, stopAfterMs) {
  loadPageSound(path)
    .then((url) => {
      const player = new Audio(url);
      player.play().catch((error) => console.warn("Sound not played:", path, error));
      if (stopAfterMs) {
        pageTimers.after(stopAfterMs, () => {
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
