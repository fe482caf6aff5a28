'use strict';
// Draws the app's icons (a red boxing glove on the game's blue) as PNGs:
// node make_icons.js OUT_DIR writes icon-192.png and icon-512.png.
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const CRC = new Uint32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = CRC[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}
function png(size, pixel) {
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) {
    rows[y * (size * 4 + 1)] = 0;
    for (let x = 0; x < size; x++) rows.set(pixel(x / size, y / size), y * (size * 4 + 1) + 1 + x * 4);
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(size, 0);
  ihdr.writeUInt32BE(size, 4);
  ihdr.set([8, 6, 0, 0, 0], 8);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
                        chunk('IDAT', zlib.deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

// The glove: a round fist, a thumb, a white cuff; full-bleed background so a
// maskable crop keeps it whole.
function icon(u, v) {
  const inside = (cx, cy, rx, ry) => ((u - cx) / rx) ** 2 + ((v - cy) / ry) ** 2 <= 1;
  const shade = 1 - 0.35 * Math.hypot(u - 0.4, v - 0.35);
  if (u > 0.36 && u < 0.64 && v > 0.66 && v < 0.8) return [241, 250, 238, 255];
  if (inside(0.5, 0.45, 0.24, 0.24) || inside(0.5, 0.58, 0.17, 0.12))
    return [Math.round(230 * shade), Math.round(57 * shade), Math.round(70 * shade), 255];
  if (inside(0.29, 0.52, 0.08, 0.12)) return [200, 40, 55, 255];
  const g = 0.85 + 0.15 * (1 - v);
  return [Math.round(29 * g), Math.round(53 * g), Math.round(87 * g), 255];
}

const out = process.argv[2] || '.';
fs.mkdirSync(out, { recursive: true });
for (const size of [192, 512]) fs.writeFileSync(path.join(out, `icon-${size}.png`), png(size, icon));
