'use strict';
// Reads the 8-bit RGB and RGBA PNGs that the browser's screenshots and the
// references are, into RGBA pixels; and compares two of them.
const zlib = require('zlib');

function decode(buf) {
  if (buf.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('latin1', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      const depth = data[8], color = data[9], interlace = data[12];
      if (depth !== 8 || (color !== 2 && color !== 6) || interlace !== 0)
        throw new Error(`unsupported PNG (depth ${depth}, colour type ${color}, interlace ${interlace})`);
      channels = color === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = v & 255;
    }
  }
  const rgba = Buffer.alloc(width * height * 4, 255);
  for (let i = 0; i < width * height; i++)
    for (let ch = 0; ch < 3; ch++) rgba[i * 4 + ch] = rows[i * channels + ch];
  return { width, height, rgba };
}

// The share of pixels whose colour differs by more than `tolerance` in some
// channel, and the mean absolute difference over all channels.
function compare(a, b, tolerance = 24) {
  if (a.width !== b.width || a.height !== b.height)
    return { sizeMismatch: true, differing: 1, meanDiff: 255 };
  let differing = 0, total = 0;
  for (let i = 0; i < a.rgba.length; i += 4) {
    let worst = 0;
    for (let ch = 0; ch < 3; ch++) {
      const d = Math.abs(a.rgba[i + ch] - b.rgba[i + ch]);
      total += d;
      if (d > worst) worst = d;
    }
    if (worst > tolerance) differing++;
  }
  const pixels = a.width * a.height;
  return { sizeMismatch: false, differing: differing / pixels, meanDiff: total / (pixels * 3) };
}

module.exports = { decode, compare };
