// Readers for the formats the pages' files come in: enough of each header to
// check the format, the pixel size, the audio stream and the content type the
// asset store gives by its signature table.

// The store's content type rule for the file kinds the pages hold: byte
// signatures first, the extension table after ("mp3" is not in it).
const SIGNATURES = [
  ["image/jpeg", (b) => b.length >= 3 && b[0] === 0xff && b[1] === 0xd8 && b[2] === 0xff],
  ["image/png", (b) => b.length >= 4 && b[0] === 0x89 && b[1] === 0x50 && b[2] === 0x4e && b[3] === 0x47],
  ["image/gif", (b) => b.length >= 3 && b.toString("latin1", 0, 3) === "GIF"],
  ["audio/mpeg", (b) => b.length >= 3 && (b.toString("latin1", 0, 3) === "ID3" || (b[0] === 0xff && b[1] === 0xfb))],
  ["application/font-sfnt", (b) => b.length >= 5 && b[0] === 0 && b[1] === 1 && b[2] === 0 && b[3] === 0 && b[4] === 0],
];
const EXTENSIONS = { css: "text/css", html: "text/html", js: "text/javascript", svg: "image/svg+xml", txt: "text/plain", json: "application/json" };

export function storeContentType(path, bytes) {
  if (!path.endsWith(".svg")) {
    for (const [type, matches] of SIGNATURES) if (matches(bytes)) return type;
    const head = bytes.toString("latin1", 0, 64).replace(/^[ \t\n\f\r]+/, "").toUpperCase();
    if (/^(<!DOCTYPE HTML|<HTML|<HEAD|<SCRIPT|<BODY|<DIV|<P|<!--)[ >]/.test(head)) return "text/html";
  }
  const dot = path.lastIndexOf(".");
  return EXTENSIONS[dot < 0 ? path : path.slice(dot + 1)] ?? "text/html";
}

export function pngSize(b) {
  if (b.readUInt32BE(12) !== 0x49484452) throw new Error("PNG without IHDR first");
  return [b.readUInt32BE(16), b.readUInt32BE(20)];
}

export function jpegSize(b) {
  let at = 2;
  while (at + 9 < b.length) {
    if (b[at] !== 0xff) throw new Error(`JPEG marker expected at ${at}`);
    const marker = b[at + 1];
    const length = b.readUInt16BE(at + 2);
    const startOfFrame = marker >= 0xc0 && marker <= 0xcf && ![0xc4, 0xc8, 0xcc].includes(marker);
    if (startOfFrame) return [b.readUInt16BE(at + 7), b.readUInt16BE(at + 5)];
    at += 2 + length;
  }
  throw new Error("JPEG without a frame header");
}

const MPEG_RATES = { 3: [44100, 48000, 32000], 2: [22050, 24000, 16000] };
const LAYER3_KBPS = {
  3: [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320],
  2: [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160],
};

// Walks the Layer III frames after any ID3v2 tag; the LAME info frame (a
// frame of silence naming "Info" or "Xing") is left out of the length.
export function mp3Stream(b) {
  let at = 0;
  const tagged = b.toString("latin1", 0, 3) === "ID3";
  if (tagged) at = 10 + ((b[6] << 21) | (b[7] << 14) | (b[8] << 7) | b[9]);
  const stream = { tagged, firstFrameAt: at, frames: 0, versions: new Set(), rates: new Set(), kbps: new Set() };
  while (at + 4 <= b.length && b[at] === 0xff && (b[at + 1] & 0xe0) === 0xe0) {
    const version = (b[at + 1] >> 3) & 3;
    const layer = (b[at + 1] >> 1) & 3;
    if (layer !== 1 || !MPEG_RATES[version]) throw new Error(`not a Layer III frame at ${at}`);
    const rate = MPEG_RATES[version][(b[at + 2] >> 2) & 3];
    const kbps = LAYER3_KBPS[version][b[at + 2] >> 4];
    const padding = (b[at + 2] >> 1) & 1;
    const samples = version === 3 ? 1152 : 576;
    const size = Math.floor(((samples / 8) * kbps * 1000) / rate) + padding;
    const body = b.toString("latin1", at + 4, at + 48);
    if (!(stream.frames === 0 && (body.includes("Info") || body.includes("Xing")))) {
      stream.frames += 1;
      stream.versions.add(version === 3 ? "MPEG-1" : "MPEG-2");
      stream.rates.add(rate);
      stream.kbps.add(kbps);
      stream.samplesPerFrame = samples;
    }
    at += size;
  }
  const rate = [...stream.rates][0];
  stream.seconds = rate ? (stream.frames * stream.samplesPerFrame) / rate : 0;
  return stream;
}
